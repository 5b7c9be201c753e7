// The login: refusals write nothing; a login writes the identity and the
// launch mode and opens a new main window with the new student.
#include "common/messages.h"
#include "common/navigation.h"
#include "forms/design.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "faults.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "startup/loginwindow.h"
#include "startup/mainwindow.h"
#include "startup/messages.h"
#include "test_hooks.h"
#include "startup_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::gbk;

namespace {

// The launch-mode file. SetUp seeds it with "mission"; a successful login must turn it into
// "more", and every refusal or close must leave "mission" in place.
const QString kLaunch = QStringLiteral("素材/bk/one_or_more.txt");
// The mission file is seeded with "excel". The login test checks that it is still "excel"
// afterwards, so a login rewrites the launch mode but not this file.
const QString kMission = QStringLiteral("素材/bk/xz.txt");

// These are references to the shared message texts, one for each kind of refusal. Tests compare
// them with the exact text the box shows, so changing a message here changes every expectation
// together.
const QString& kEmpty = common::msg::kStudentKeyEmpty;
const QString& kBadChar = common::msg::kStudentKeyForbiddenCharacter;
const QString& kBadCodePage = common::msg::kStudentKeyNotCodePage936;
const QString& kBadEdge = common::msg::kStudentKeyBadEdge;
const QString& kTooLong = common::msg::kStudentKeyTooLong;

// Each test starts from a known earlier identity, a known launch mode and a login form already
// shown. Because of that, expectNothingWritten can compare raw bytes against the seeded ones.
class LoginTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The screen is fixed at 96 dpi so that the twip-to-pixel conversion done by forms::tw
        // gives the same geometry on every machine the tests run on.
        hooks.screenDpi(96);
        // The identity file has three GBK lines ending in CRLF: the key (number directly followed
        // by name), the number, then the name. A login must write this same shape.
        writeBytes(kIdentity, gbk(QStringLiteral("1张三\r\n1\r\n张三\r\n")));
        writeBytes(kLaunch, "mission\r\n");
        writeBytes(kMission, "excel\r\n");
        // The ASSERT stops SetUp when the form fails to show, so no test dereferences a null
        // login.
        login = forms::show(kLogin);
        ASSERT_NE(login, nullptr);
    }
    void type(const QString& number, const QString& name)
    {
        // Text is set straight into the line edits. Nothing is validated until the button is
        // pressed.
        login->ctl<QLineEdit>(QStringLiteral("学号"))->setText(number);
        login->ctl<QLineEdit>(QStringLiteral("姓名"))->setText(name);
    }
    void press()
    {
        login->ctl<QPushButton>(QStringLiteral("登陆"))->click();
        // Pending events are processed after the click so that closing the login and showing the
        // main window have finished before anything is checked.
        processEvents();
    }
    void expectNothingWritten()
    {
        // The identity file must be byte for byte the seeded GBK text. A refusal must not even
        // rewrite it with equal content in a different encoding.
        EXPECT_EQ(bytes(kIdentity), gbk(QStringLiteral("1张三\r\n1\r\n张三\r\n")));
        EXPECT_EQ(bytes(kLaunch), "mission\r\n");
        EXPECT_TRUE(forms::isLoaded(kLogin));
        EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
        // ended_ is set when the program ends. A refusal must keep it running with the login open.
        EXPECT_FALSE(ended_);
    }

    testing_support::TestHooks hooks;
    testing_support::ScriptedMessageBoxes boxes;
    forms::Form* login = nullptr;
};

TEST_F(LoginTest, DesignSizeAndKeyboardOrder)
{
    EXPECT_EQ(login->caption(), QStringLiteral("认证登陆"));
    // Outer sizes are in twips, as designed, rather than pixels. That makes them independent of
    // the dpi conversion.
    EXPECT_EQ(login->outerWidthTw(), 6780);
    EXPECT_EQ(login->outerHeightTw(), 5820);
    EXPECT_EQ(login->palette().color(QPalette::Window), QColor(224, 224, 224));
    // Design positions are given in twips relative to the parent. Each is converted with forms::tw
    // and compared to the pixel geometry. Frame1 sits at -120, slightly above its parent's top
    // edge, exactly as designed.
    struct {
        const char* name;
        const char* parent;
        int left, top, width, height;
        const char* caption;
    } const controls[] = {
        {"Frame2", "认证登陆窗格", 1343, 2160, 3855, 2175, ""},
        {"Frame1", "Frame2", 0, -120, 3855, 1335, ""},
        {"Label1", "Frame1", 120, 240, 1335, 375, "学           号："},
        {"学号", "Frame1", 1440, 240, 2295, 375, ""},
        {"Label2", "Frame1", 120, 840, 1335, 375, "姓           名："},
        {"姓名", "Frame1", 1440, 840, 2295, 375, ""},
        {"登陆", "Frame2", 1080, 1605, 1695, 540, "登陆"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = login->ctl(QString::fromUtf8(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(c.parent));
        EXPECT_EQ(w->geometry(), QRect(forms::tw(c.left), forms::tw(c.top), forms::tw(c.width), forms::tw(c.height)));
        EXPECT_EQ(forms::caption(w), QString::fromUtf8(c.caption));
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(forms::caption(login->ctl(QStringLiteral("Label3"))), QStringLiteral("《Corvanth》实训平台"));
    EXPECT_EQ(forms::topTw(login->ctl(QStringLiteral("Label3"))), 1200);
    for (const char* l : {"Line7", "Line1"}) EXPECT_NE(login->ctl(QString::fromUtf8(l)), nullptr) << l;
    // The Tab key goes 学号, 姓名, 登陆 and round again.
    auto nextTabStop = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
        return w->objectName();
    };
    QWidget* number = login->ctl(QStringLiteral("学号"));
    EXPECT_EQ(nextTabStop(number), QStringLiteral("姓名"));
    EXPECT_EQ(nextTabStop(login->ctl(QStringLiteral("姓名"))), QStringLiteral("登陆"));
    EXPECT_EQ(nextTabStop(login->ctl(QStringLiteral("登陆"))), QStringLiteral("学号"));
    // Both default flags of the login button are pinned off. The button is only activated by a
    // click or by focus and key, never as a form default.
    auto* button = login->ctl<QPushButton>(QStringLiteral("登陆"));
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
}

struct Refusal {
    const char* name;
    QString number;
    QString student;
    QString message;
};

// gtest prints the case by this name instead of dumping the struct's bytes in failure messages.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class LoginRefusal : public LoginTest, public ::testing::WithParamInterface<Refusal> {};

// The windowed suite runs only kRefusals indices 0, 5, 15, 17 and 23, which cover one case per
// message: empty, bad character, not code page 936, bad edge and too long. Reordering the table
// changes which inputs reach the window.
TEST_P(LoginRefusal, ShowsItsMessageAndWritesNothing)
{
    type(GetParam().number, GetParam().student);
    boxes.expectOk(GetParam().message);
    press();
    // A refusal must leave both files, the open forms and the program state exactly as they were.
    expectNothingWritten();
    // The texts stay as typed.
    EXPECT_EQ(login->ctl<QLineEdit>(QStringLiteral("学号"))->text(), GetParam().number);
}

// Every refused number and name, with its message.
const Refusal kRefusals[] = {
    Refusal{"both_empty", "", "", kEmpty}, Refusal{"name_empty", "2024", "", kEmpty},
    Refusal{"number_empty", "", QStringLiteral("张三"), kEmpty},
    Refusal{"number_blanks", "   ", QStringLiteral("张三"), kEmpty},
    Refusal{"name_blanks", "2024", QStringLiteral("　 "), kEmpty},
    Refusal{"backslash", "20\\24", QStringLiteral("张三"), kBadChar},
    Refusal{"slash", "2024", QStringLiteral("张/三"), kBadChar},
    Refusal{"colon", "D:2024", QStringLiteral("张三"), kBadChar},
    Refusal{"star", "2024", QStringLiteral("张*"), kBadChar},
    Refusal{"question", "2024?", QStringLiteral("张三"), kBadChar},
    Refusal{"quote", "2024", QStringLiteral("张\"三"), kBadChar},
    Refusal{"less", "<2024", QStringLiteral("张三"), kBadChar},
    Refusal{"greater", "2024", QStringLiteral("张三>"), kBadChar},
    Refusal{"bar", "2024", QStringLiteral("张|三"), kBadChar},
    Refusal{"tab", "2024", QStringLiteral("张\t三"), kBadChar},
    Refusal{"emoji", "2024", QStringLiteral("张三\U0001F600"), kBadCodePage},
    Refusal{"hangul", QStringLiteral("2024한"), QStringLiteral("张三"), kBadCodePage},
    // The key (number and name) names folders: never "." or
    // "..", no dot or blank at its ends, not too long.
    Refusal{"dot_dot", ".", ".", kBadEdge},
    Refusal{"dots_then_name", "..", QStringLiteral("张三"), kBadEdge},
    Refusal{"leading_blank", " 2024", QStringLiteral("张三"), kBadEdge},
    Refusal{"trailing_blank", "2024", QStringLiteral("张三 "), kBadEdge},
    Refusal{"trailing_wide_blank", "2024", QStringLiteral("张三　"), kBadEdge},
    Refusal{"trailing_dot", "2024", QStringLiteral("张三."), kBadEdge},
    Refusal{"too_long", "2024", QString(50, QChar(0x5F20)), kTooLong},
};

// The static check is exercised on all 24 cases without the window. Some cases show how the rules
// divide. Blanks alone, including the full-width space, count as empty. A full-width space at the
// end of a name is an edge fault. A name of 50 characters after "2024" gives a 54-character key,
// which is too long.
TEST_F(LoginTest, EachRefusedInputHasItsMessage)
{
    for (const Refusal& c : kRefusals)
        EXPECT_EQ(startup::LoginWindow::refusal(c.number, c.student), c.message) << c.name;
}

// In the window, one refusal of each message.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRefusal,
    ::testing::Values(kRefusals[0], kRefusals[5], kRefusals[15], kRefusals[17], kRefusals[23]),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, WritesIdentityAndLaunchModeAndOpensANewMainWindow)
{
    // The inner space in the name is accepted. Only blanks at the ends of the key are refused.
    type(QStringLiteral("20240517"), QStringLiteral("欧阳 修"));
    press();
    // The key line is the number and the name joined with no separator, for example "20240517"
    // plus the name.
    EXPECT_EQ(bytes(kIdentity), gbk(QStringLiteral("20240517欧阳 修\r\n20240517\r\n欧阳 修\r\n")));
    // A login switches the launch mode from "mission" to "more" and leaves the mission file alone.
    EXPECT_EQ(bytes(kLaunch), "more\r\n");
    EXPECT_EQ(bytes(kMission), "excel\r\n");
    EXPECT_FALSE(forms::isLoaded(kLogin));
    auto* main = qobject_cast<startup::MainWindow*>(forms::loaded(common::kMainWindowName));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->state.studentKey, QStringLiteral("20240517欧阳 修"));
    EXPECT_EQ(forms::caption(main->ctl(QStringLiteral("学号内容"))), QStringLiteral("【学号：20240517】"));
    EXPECT_EQ(forms::caption(main->ctl(QStringLiteral("姓名内容"))), QStringLiteral("【姓名：欧阳 修】"));
    EXPECT_FALSE(ended_);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(LoginTest, ASecondPressAfterARefusalLogsIn)
{
    // The empty name triggers the empty-key refusal. The second press with a name must then
    // succeed, which shows that a refusal leaves no state that blocks later logins.
    type(QStringLiteral("2024"), QString());
    boxes.expectOk(kEmpty);
    press();
    type(QStringLiteral("2024"), QStringLiteral("李四"));
    press();
    EXPECT_EQ(bytes(kIdentity), gbk(QStringLiteral("2024李四\r\n2024\r\n李四\r\n")));
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));
    EXPECT_FALSE(forms::isLoaded(kLogin));
}

TEST_F(LoginTest, ClosingTheLoginAloneEndsTheProgramAndWritesNothing)
{
    // Closing the login without logging in ends the program. The launch-mode file keeps "mission".
    login->close();
    processEvents();
    EXPECT_TRUE(ended_);
    EXPECT_EQ(bytes(kLaunch), "mission\r\n");
}

TEST_F(LoginTest, AnUnwritableIdentityFileIsReportedAndTheLoginStays)
{
    // Removing the whole materials folder makes the identity file's folder disappear. The expected
    // message names that file by its backslash path and gives the folder as the reason.
    QDir(hostPath(QStringLiteral("素材/bk"))).removeRecursively();
    type(QStringLiteral("2024"), QStringLiteral("李四"));
    // Which file and why, not a guess about the materials folder.
    boxes.expectOk(QStringLiteral("无法保存学生信息：文件“素材\\bk\\studentnumber.txt”无法写入（所在的文件夹不存在）。\n请联系老师。"));
    press();
    EXPECT_TRUE(forms::isLoaded(kLogin));
    EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
}

TEST_F(LoginTest, AFullVolumeKeepsTheOldIdentityWholeAndTellsTheStudent)
{
    type(QStringLiteral("20240517"), QStringLiteral("欧阳修"));
    // expectOk with no text accepts any message. The reason inside the brackets depends on the
    // system, so only the message's start is checked below.
    boxes.expectOk();
    // The press runs under a file-size limit that the new identity exceeds. expectNothingWritten
    // then shows that a failed save leaves the old identity whole rather than truncated or half
    // written.
    ASSERT_TRUE(testing_support::withFileSizeLimit(8, [&] { press(); }));
    expectNothingWritten();
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.last().startsWith(QStringLiteral("无法保存学生信息：文件“素材\\bk\\studentnumber.txt”无法写入（")))
        << boxes.shown.last().toStdString();
}

}  // namespace
