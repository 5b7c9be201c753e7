// A topmost window that makes way, on a real X display under a real window
// manager (openbox): the window of another program that becomes active is
// above it afterwards, not only free of being covered by a flag.
//
// The test program runs offscreen; this test runs itself once more in a child
// of the program, drawn by X on a private display (QT_QPA_PLATFORM=xcb), and
// passes when that run passes.
#include "forms/design.h"
#include "forms/form.h"
#include "process_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Set in the child that runs the test on the private display.
constexpr char kOnDisplayVariable[] = "CORVANTH_FORMS_TEST_ON_DISPLAY";

bool onPrivateDisplay()
{
    return qEnvironmentVariableIsSet(kOnDisplayVariable) && QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Runs the current test again in a child of this program on a private X
// display with openbox; the child's run must pass.
void runOnPrivateDisplay()
{
    if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
    if (!testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    testing_support::WindowManager wm(x.name());
    ASSERT_TRUE(wm.running());
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.name());
    env.insert(QString::fromLatin1(kOnDisplayVariable), QStringLiteral("1"));
    // The child runs this one test, whatever share of the suite this run has.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // The X libraries keep what they allocate until the program ends.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                             QString::fromUtf8(test->name()))});
    ASSERT_TRUE(child.waitForStarted(testing_support::kProgramStartMs));
    const bool ended = child.waitForFinished(90000);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_TRUE(ended) << "the run on the display did not end:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Another program on the display: one plain window of its own connection.
// What it does stands for what the office program does: it takes the focus
// itself (the window manager raises nothing then), and it asks the window
// manager to activate a window as a taskbar does when the student clicks it.
class OtherProgram {
public:
    OtherProgram()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(c_);
        const uint32_t values[] = {screen->white_pixel};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        const char title[] = "另一个程序";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            uint32_t(std::strlen(title)), title);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
        ok_ = true;
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool ok() const { return ok_; }
    xcb_window_t window() const { return window_; }

    void takeFocus()
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    // As a taskbar asks for a window the student clicked.
    void activate(xcb_window_t w)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = atom("_NET_ACTIVE_WINDOW");
        e.data.data32[0] = 2;  // asked for by the user
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }

    // The managed windows from the bottom to the top, as the window manager
    // stacks them.
    std::vector<xcb_window_t> stacking()
    {
        std::vector<xcb_window_t> out;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (!r) return out;
        const auto* ws = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        out.assign(ws, ws + xcb_get_property_value_length(r) / int(sizeof(xcb_window_t)));
        std::free(r);
        return out;
    }

    // Whether both are managed and `upper` is stacked above `lower`.
    bool stackedAbove(xcb_window_t upper, xcb_window_t lower)
    {
        const std::vector<xcb_window_t> s = stacking();
        const auto u = std::find(s.begin(), s.end(), upper);
        const auto l = std::find(s.begin(), s.end(), lower);
        return u != s.end() && l != s.end() && u > l;
    }

    bool managed(xcb_window_t w)
    {
        const std::vector<xcb_window_t> s = stacking();
        return std::find(s.begin(), s.end(), w) != s.end();
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    bool ok_ = false;
};

const forms::Control kMakeWayDesign[] = {
    {.name = "Go", .kind = forms::Kind::Button, .left = 120, .top = 120, .width = 1200, .height = 450, .caption = "Go"},
};

class MakeWayForm : public forms::Form {
public:
    MakeWayForm()
        : forms::Form(forms::WindowSpec{"让位窗", "让位窗", 4800, 3600,
                                        forms::FixedSingle | forms::NoMinMax | forms::CenterScreen | forms::Topmost},
                      kMakeWayDesign)
    {
    }
};

// The practice window has opened a document; the office program's window
// (its "document in use" question, say) becomes active without being raised:
// the practice window goes beneath it. When the student comes back, it is on
// top again; the next time the office program takes the focus it goes
// beneath again.
TEST(MakingWayOnADisplay, AnotherProgramsWindowThatBecomesActiveIsAboveTheWindowThatMakesWay)
{
    if (!onPrivateDisplay()) {
        runOnPrivateDisplay();
        return;
    }
    using testing_support::waitFor;
    OtherProgram other;
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(waitFor([&] { return other.managed(other.window()); }));
    MakeWayForm form;
    form.show();
    const auto w = xcb_window_t(form.winId());
    const auto studentComesBack = [&] {
        other.activate(w);
        return waitFor([&] { return form.isActiveWindow() && form.staysOnTopNow() && other.stackedAbove(w, other.window()); });
    };
    ASSERT_TRUE(waitFor([&] { return other.managed(w); }));
    ASSERT_TRUE(studentComesBack()) << "the topmost window is active and above the other";

    form.yieldTopmostUntilActive();  // as when it has opened a document
    for (int round = 1; round <= 2; ++round) {
        other.takeFocus();
        ASSERT_TRUE(waitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; })) << round;
        EXPECT_FALSE(form.staysOnTopNow()) << round;
        EXPECT_TRUE(waitFor([&] { return other.stackedAbove(other.window(), w); }))
            << "round " << round << ": the active window of the other program is above the one that makes way";
        ASSERT_TRUE(studentComesBack()) << "round " << round << ": on top again once the student comes back";
    }
}

}  // namespace
