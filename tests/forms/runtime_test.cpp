// The window runtime: load, show, hide, unload, cancel and the program's end;
// twips; line controls, frames and self-sizing labels.
#include "forms/controls.h"
#include "forms/design.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform_fixture.h"
#include "test_hooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string_view>
#include <gtest/gtest.h>

namespace {

using forms::Control;
using forms::Kind;

// One button, Go, placed in twips; every probe window is built from this design, so each one has a
// single control a test can click or focus.
const Control kProbeDesign[] = {
    {.name = "Go", .kind = Kind::Button, .left = 120, .top = 120, .width = 1200, .height = 450, .caption = "Go"},
};

// Records what happens to the small test windows "甲", "乙" and "丙".
struct Journal {
    // Holds "load <name>" and "unload <name>" in the order the runtime called them, plus whatever
    // an onLoad callback appends after its load entry.
    QStringList events;
    // Copied into the cancel flag on every unload request, so while it is true every window
    // refuses to unload, whether by unload() or its close box.
    bool cancelUnload = false;
    std::function<void(forms::Form*)> onLoad;
    std::function<void(forms::Form*)> onGo;
};

// A single instance shared by all probe windows and all tests; SetUp assigns a fresh Journal, so
// callbacks that captured a finished test's locals never run in the next one.
Journal& journal()
{
    static Journal j;
    return j;
}

class ProbeForm : public forms::Form {
public:
    explicit ProbeForm(const char* name) : forms::Form(forms::WindowSpec{name, name, 4800, 3600}, kProbeDesign)
    {
        // The handler looks up journal().onGo at click time rather than at construction, so a test
        // may set or replace onGo after the window is already shown.
        onClick(QStringLiteral("Go"), [this] {
            if (journal().onGo) journal().onGo(this);
        });
    }
    void onLoad() override
    {
        // Logged before the callback runs, so the callback's own entry always follows "load
        // <name>", as the first test expects.
        journal().events << "load " + formName();
        if (journal().onLoad) journal().onLoad(this);
    }
    void onUnload(bool& cancel) override
    {
        journal().events << "unload " + formName();
        // Read on each request rather than once, so a test can flip cancelUnload between two
        // closes of the same window.
        cancel = journal().cancelUnload;
    }
};

// Both names have factories registered in SetUp; any other name, such as 没有这个窗格, has none and show
// gives nullptr.
const QString kA = QStringLiteral("甲");
const QString kB = QStringLiteral("乙");

class RuntimeTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        journal() = Journal{};
        // The lambda keeps the pointer n, which points to a string literal and so stays valid for
        // as long as the factory is kept.
        for (const char* n : {"甲", "乙"}) forms::registerForm(QString::fromUtf8(n), [n] { return new ProbeForm(n); });
    }
};

TEST_F(RuntimeTest, ShowRunsTheLoadToTheEndBeforeItReturnsAndOnlyOnce)
{
    journal().onLoad = [](forms::Form* f) {
        journal().events << (forms::isLoaded(f->formName()) ? "loaded during load" : "not loaded during load");
    };
    forms::Form* a = forms::show(kA);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(journal().events, (QStringList{"load 甲", "loaded during load"}));
    EXPECT_TRUE(a->isVisible());
    // A second show of a loaded window returns the same object and runs no second load, so the
    // count below stays at 1.
    EXPECT_EQ(forms::show(kA), a);
    EXPECT_EQ(journal().events.count("load 甲"), 1);
    EXPECT_EQ(forms::show(QStringLiteral("没有这个窗格")), nullptr);
}

TEST_F(RuntimeTest, LoadWithoutShowKeepsTheWindowHidden)
{
    forms::Form* a = forms::load(kA);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isVisible());
    // Only 甲 is listed although 乙 is registered too: registering a factory loads nothing.
    EXPECT_EQ(forms::loadedNames(), QStringList{kA});
}

TEST_F(RuntimeTest, AHiddenWindowCountsAsLoaded)
{
    forms::show(kA);
    forms::hide(kA);
    // Runs the pending events, so anything the hide queued has happened before the checks,
    // including any end of the program, which must not come.
    processEvents();
    EXPECT_TRUE(forms::isLoaded(kA));
    EXPECT_FALSE(forms::loaded(kA)->isVisible());
    EXPECT_FALSE(ended_);
}

TEST_F(RuntimeTest, UnloadMayCancelAndTheCloseBoxAsksTheSameUnload)
{
    forms::Form* a = forms::show(kA);
    journal().cancelUnload = true;
    // A refused unload returns false. The close box below asks the same onUnload, so the journal
    // ends with two unload entries and the window stays shown.
    EXPECT_FALSE(forms::unload(kA));
    a->close();
    processEvents();
    EXPECT_EQ(journal().events.count("unload 甲"), 2);
    EXPECT_TRUE(forms::isLoaded(kA));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(ended_);

    journal().cancelUnload = false;
    // With the refusal lifted, this close unloads 甲, the only loaded window, so the program ends.
    a->close();
    processEvents();
    EXPECT_FALSE(forms::isLoaded(kA));
    EXPECT_TRUE(ended_);
}

TEST_F(RuntimeTest, ABusyWindowIgnoresItsCloseBoxAndButtons)
{
    forms::Form* a = forms::show(kA);
    int clicks = 0;
    journal().onGo = [&](forms::Form*) { ++clicks; };
    {
        // Busy lasts until the end of this block; while it exists both the close and the click are
        // dropped without asking onUnload. After it, the same click counts again.
        forms::Form::Busy busy(a);
        a->close();
        a->ctl<QPushButton>(QStringLiteral("Go"))->click();
        processEvents();
        EXPECT_TRUE(forms::isLoaded(kA));
        EXPECT_EQ(clicks, 0);
    }
    a->ctl<QPushButton>(QStringLiteral("Go"))->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(journal().events.contains("unload 甲"));
}

// A focused command button is clicked by Enter and Return as by Space: once
// per press, a held key included; with Control or Alt the key is not a click,
// and a busy window's button does nothing.
TEST_F(RuntimeTest, EnterReturnAndSpaceClickTheFocusedButtonOnce)
{
    forms::Form* a = forms::show(kA);
    auto* go = a->ctl<QPushButton>(QStringLiteral("Go"));
    a->activateWindow();
    go->setFocus();
    int clicks = 0;
    journal().onGo = [&](forms::Form*) { ++clicks; };
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int repeats;  // auto-repeated presses after the first
    };
    // Sends repeats+1 presses, every press after the first flagged as auto-repeat, then a single
    // release. For example, repeats 3 gives four presses and one release, and the case still
    // expects one click.
    const auto press = [go](const Key& k) {
        for (int i = 0; i <= k.repeats; ++i) {
            QKeyEvent down(QEvent::KeyPress, k.key, k.modifiers, QString(), i > 0);
            QApplication::sendEvent(go, &down);
        }
        QKeyEvent up(QEvent::KeyRelease, k.key, k.modifiers);
        QApplication::sendEvent(go, &up);
    };
    const struct {
        const char* what;
        Key key;
        bool busy;
        int clicks;
        // A default member initializer, so only the two hidden-button cases name this field.
        bool hidden = false;  // the button hidden while it has the focus
    } cases[] = {
        {"Return", {Qt::Key_Return, Qt::NoModifier, 0}, false, 1},
        {"Enter of the keypad", {Qt::Key_Enter, Qt::KeypadModifier, 0}, false, 1},
        {"Shift+Return", {Qt::Key_Return, Qt::ShiftModifier, 0}, false, 1},
        {"Return held down", {Qt::Key_Return, Qt::NoModifier, 3}, false, 1},
        {"Space", {Qt::Key_Space, Qt::NoModifier, 0}, false, 1},
        {"Control+Return", {Qt::Key_Return, Qt::ControlModifier, 0}, false, 0},
        {"Alt+Enter", {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, 0}, false, 0},
        {"Return while busy", {Qt::Key_Return, Qt::NoModifier, 0}, true, 0},
        // A button the window hid (a start button once the exam runs) keeps
        // the focus it had: no key runs it again.
        {"Return on a hidden button", {Qt::Key_Return, Qt::NoModifier, 0}, false, 0, true},
        {"Space on a hidden button", {Qt::Key_Space, Qt::NoModifier, 0}, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        {
            // Busy is made only for the busy case and destroyed at the end of this block, so the
            // next case starts with the window no longer busy.
            std::optional<forms::Form::Busy> busy;
            if (c.busy) busy.emplace(a);
            // Hides the focused button only in the hidden cases; the show() after the press
            // restores it before the next case runs.
            go->setVisible(!c.hidden);
            press(c.key);
            processEvents();
            go->show();
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(RuntimeTest, ShowingAgainAfterAnUnloadRunsANewLoad)
{
    forms::show(kA);
    forms::show(kB);
    // Succeeds and does not end the program, because 乙 is still loaded; showing 甲 again then runs
    // a new load.
    ASSERT_TRUE(forms::unload(kA));
    processEvents();
    forms::show(kA);
    EXPECT_EQ(journal().events.count("load 甲"), 2);
    EXPECT_FALSE(ended_);
}

TEST_F(RuntimeTest, EndingTheProgramClosesEveryWindowAndRunsNoUnload)
{
    forms::show(kA);
    forms::load(kB);
    // Ends without asking any window: no unload entry appears, and afterwards show refuses even a
    // registered name.
    forms::endProgram();
    processEvents();
    EXPECT_TRUE(ended_);
    EXPECT_TRUE(forms::loadedNames().isEmpty());
    EXPECT_FALSE(journal().events.contains("unload 甲"));
    EXPECT_FALSE(journal().events.contains("unload 乙"));
    EXPECT_EQ(forms::show(kA), nullptr);
}

TEST_F(RuntimeTest, TheProgramEndsOnceNoWindowIsLoaded)
{
    forms::show(kA);
    forms::load(kB);
    EXPECT_TRUE(forms::unload(kA));
    processEvents();
    EXPECT_FALSE(ended_);  // 乙 is loaded, though never shown
    EXPECT_TRUE(forms::unload(kB));
    processEvents();
    EXPECT_TRUE(ended_);
}

TEST_F(RuntimeTest, AHandlerThatUnloadsItsWindowAndShowsAnotherDoesNotEndTheProgram)
{
    // The handler unloads its own window and shows 乙 before it returns; the moment in between,
    // with no window loaded, must not end the program.
    journal().onGo = [](forms::Form* self) {
        EXPECT_TRUE(forms::unload(self));
        forms::show(kB);
    };
    forms::Form* a = forms::show(kA);
    a->ctl<QPushButton>(QStringLiteral("Go"))->click();
    processEvents();
    EXPECT_FALSE(ended_);
    EXPECT_EQ(forms::loadedNames(), QStringList{kB});
    EXPECT_TRUE(forms::loaded(kB)->isVisible());
}

TEST_F(RuntimeTest, ALoadThatUnloadsItsOwnWindowLeavesItUnloaded)
{
    // A load that unloads its own window makes show return nullptr, and with nothing else loaded
    // the program ends.
    journal().onLoad = [](forms::Form* self) { EXPECT_TRUE(forms::unload(self)); };
    EXPECT_EQ(forms::show(kA), nullptr);
    processEvents();
    EXPECT_FALSE(forms::isLoaded(kA));
    EXPECT_TRUE(ended_);
}

struct TwipsCase {
    double dpi;
    int twips;
    int pixels;
};

class Twips : public ::testing::TestWithParam<TwipsCase> {
protected:
    testing_support::TestHooks hooks;
};

TEST_P(Twips, ConvertsWithTheScreensDpi)
{
    hooks.screenDpi(GetParam().dpi);
    EXPECT_EQ(forms::tw(GetParam().twips), GetParam().pixels);
    // The reverse conversion is checked against pixels*1440/dpi in integer division: 831*1440/96
    // gives 12465 and 921*1440/144 gives 9210, so these cases come back exactly.
    EXPECT_EQ(forms::toTw(GetParam().pixels), GetParam().pixels * 1440 / static_cast<int>(GetParam().dpi));
}

// 1440 twips make an inch, so at 96 dpi a pixel is 15 twips. 7 twips is 0.47 pixel and gives 0,
// while 8 twips is 0.53 pixel and gives 1: the conversion rounds to the nearest pixel.
INSTANTIATE_TEST_SUITE_P(Cases, Twips,
                         ::testing::Values(TwipsCase{96, 15, 1}, TwipsCase{96, 1440, 96}, TwipsCase{96, 12465, 831},
                                           TwipsCase{96, 7, 0}, TwipsCase{96, 8, 1}, TwipsCase{120, 1440, 120},
                                           TwipsCase{144, 9210, 921}));

class ControlsTest : public ::testing::Test {
protected:
    // Every control test runs at 96 dpi, so tw() divides twips by 15.
    void SetUp() override { hooks.screenDpi(96); }
    testing_support::TestHooks hooks;
    QWidget parent;
};

TEST_F(ControlsTest, LineCoversItsEndPointsAndMovesOneEnd)
{
    forms::LineControl line(&parent);
    line.setLineWidth(2);
    line.setPoints(40, 345, 4320, 345);
    EXPECT_EQ(line.x1(), 40);
    EXPECT_EQ(line.x2(), 4320);
    EXPECT_LE(line.x(), forms::tw(40));
    EXPECT_GE(line.x() + line.width(), forms::tw(4320));
    EXPECT_LE(line.y(), forms::tw(345) - 1);
    EXPECT_GE(line.y() + line.height(), forms::tw(345) + 1);
    // Moves only the second end: x1 and both y values are kept, and the bounds grow to cover the
    // new end.
    line.setX2(6000);
    EXPECT_EQ(line.x1(), 40);
    EXPECT_EQ(line.y2(), 345);
    EXPECT_GE(line.x() + line.width(), forms::tw(6000));
    // The line lets mouse events pass through, so it never takes a click from a control beneath
    // it.
    EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ControlsTest, AutoSizeLabelFollowsItsText)
{
    forms::AutoSizeLabel label(&parent);
    forms::setCaption(&label, QStringLiteral("学号：0"));
    const int shortWidth = label.width();
    forms::setCaption(&label, QStringLiteral("【学号：20240101010101010101】"));
    EXPECT_GT(label.width(), shortWidth);
    EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text()));
    const int oneLine = label.height();
    // The stored caption turns "\r\n" into "\n", and the two lines make the label taller.
    forms::setCaption(&label, QStringLiteral("一\r\n二"));
    EXPECT_EQ(forms::caption(&label), QStringLiteral("一\n二"));
    EXPECT_GT(label.height(), oneLine);
}

// A frame shows its caption set into an etched edge; one without a border
// shows its caption and no edge. Both keep their caption as the title.
TEST_F(ControlsTest, FrameDrawsItsEdgeUnlessItHasNoBorder)
{
    const Control design[] = {
        {.name = "Edged", .kind = Kind::Frame, .left = 120, .top = 120, .width = 3000, .height = 1500, .caption = "任务标题"},
        {.name = "Plain", .kind = Kind::Frame, .left = 120, .top = 1800, .width = 3000, .height = 1500, .caption = "任务标题",
         .flags = forms::NoBorder},
        {.name = "Bare", .kind = Kind::Frame, .left = 3300, .top = 120, .width = 3000, .height = 1500},
    };
    forms::Form w(forms::WindowSpec{"戊", "戊", 7200, 4000}, design);
    // The colours the pixel samples are compared with: the window background for clear areas and
    // the palette's dark colour for the etched edge.
    const QRgb back = w.palette().color(QPalette::Window).rgb();
    const QRgb edge = w.palette().color(QPalette::Dark).rgb();
    struct Case {
        const char* name;
        bool edged;
        bool captioned;
    };
    for (const Case& c : {Case{"Edged", true, true}, Case{"Plain", false, true}, Case{"Bare", true, false}}) {
        SCOPED_TRACE(c.name);
        auto* frame = w.ctl<QGroupBox>(QString::fromUtf8(c.name));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), c.captioned ? QStringLiteral("任务标题") : QString());
        const QImage img = frame->grab().toImage();
        // Samples the left edge at mid height, the bottom edge two pixels above the last row, and
        // the centre, which must stay the background colour in every case.
        const int mid = img.height() / 2;
        const int bottom = img.height() - 2;
        EXPECT_EQ(img.pixel(0, mid) == edge, c.edged);
        EXPECT_EQ(img.pixel(img.width() / 2, bottom) == edge, c.edged);
        EXPECT_EQ(img.pixel(img.width() / 2, mid), back);  // the inside stays clear
        // The caption's strokes lie in its band at the top left.
        const QFontMetrics fm(frame->font());
        int inked = 0;
        // Scans the band of one font height from x 8 across the title's advance. For Bare the
        // title is empty, so the band has no width and nothing counts as ink.
        for (int y = 0; y < fm.height(); ++y)
            for (int x = 8; x < 8 + fm.horizontalAdvance(frame->title()); ++x)
                if (img.pixel(x, y) != back && img.pixel(x, y) != edge) ++inked;
        EXPECT_EQ(inked > 0, c.captioned);
    }
}

// A deferred frame and what lies in it are built on the first look-up of any
// of them (or of a name the window has not got), in place, as the design
// places them; the rest of the design is there from the start.
const Control kDeferringDesign[] = {
    {.name = "Go", .kind = Kind::Button, .left = 120, .top = 120, .width = 1200, .height = 450, .caption = "Go"},
    {.name = "Aux", .kind = Kind::Frame, .left = 2000, .top = 120, .width = 1500, .height = 1500,
     .flags = forms::Hidden | forms::Deferred},
    {.name = "AuxList", .kind = Kind::Combo, .parent = "Aux", .left = 60, .top = 120, .width = 1095, .height = 300},
    {.name = "AuxLabel", .kind = Kind::Label, .parent = "Aux", .left = 60, .top = 600, .width = 900, .height = 300,
     .caption = "辅助"},
    {.name = "After", .kind = Kind::Label, .left = 120, .top = 900, .width = 900, .height = 300, .caption = "之后"},
};

TEST_F(ControlsTest, DeferredControlsAreBuiltOnTheirFirstLookUp)
{
    // A new window for each kind of first look-up: a child of the deferred frame, the frame
    // itself, and a name the design does not have.
    for (const char* first : {"AuxLabel", "Aux", "NoSuchControl"}) {
        SCOPED_TRACE(first);
        forms::Form w(forms::WindowSpec{"丁", "丁", 4800, 3600}, kDeferringDesign);
        EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("Go")), nullptr);
        EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("After")), nullptr);
        // Deferred keeps the frame and both its children unbuilt, while Go and After exist from
        // construction.
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Aux")), nullptr);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("AuxList")), nullptr);
        // A name the design lacks gives nullptr, but this look-up still builds the deferred part,
        // as the checks below show.
        EXPECT_EQ(w.ctl(QString::fromUtf8(first)) == nullptr, std::string_view(first) == "NoSuchControl");
        auto* list = w.ctl<QComboBox>(QStringLiteral("AuxList"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->parentWidget(), w.ctl(QStringLiteral("Aux")));
        // Placed inside Aux, at its design position converted at 96 dpi: 60, 120, 1095 and 300
        // twips become 4, 8, 73 and 20 pixels.
        EXPECT_EQ(list->geometry(), QRect(forms::tw(60), forms::tw(120), forms::tw(1095), forms::tw(300)));
        EXPECT_EQ(forms::caption(w.ctl(QStringLiteral("AuxLabel"))), QStringLiteral("辅助"));
        EXPECT_TRUE(w.ctl(QStringLiteral("Aux"))->isHidden());
        EXPECT_FALSE(list->isHidden());
        // Only one combo exists after several look-ups, so the first look-up builds the deferred
        // part and later ones find it.
        EXPECT_EQ(w.findChildren<QComboBox*>().size(), 1);  // built once
    }
}

}  // namespace
