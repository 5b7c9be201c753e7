// 更改 (change of user) and closing the main window, with Yes and No answers.
#include "common/navigation.h"
#include "common/messages.h"
#include "common/processes.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/process.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "scripted_msgbox.h"
#include "startup/cleanup.h"
#include "startup/loginwindow.h"
#include "startup/mainwindow.h"
#include "startup/messages.h"
#include "test_hooks.h"
#include "startup_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString& kChange1 = startup::msg::kAskChangeUser;
const QString& kChange2 = startup::msg::kConfirmChangeUser;
const QString& kExit1 = common::msg::kAskExit;
const QString& kExit2 = startup::msg::kConfirmExit;
// The in-use message is built for 实训素材 because that is the folder whose document the stop tests
// keep open with FileHolder.
const QString kInUse = startup::msg::cleanupFolderInUse(QStringLiteral("实训素材"));

// The stand-in servers and their kill tools are the only part of the demo
// tree used (by the end-to-end test).
class ChangeUserTest : public testing_support::DemoTreeTest {
protected:
    // The fixture is given only these four relative paths of the demo tree: the two servers and
    // their two kill tools.
    ChangeUserTest()
        : DemoTreeTest({QStringLiteral("素材/bk/soft/WebServer/MyWebServer.exe"),
                        QStringLiteral("素材/bk/soft/FtpServer/FTPServer.exe"),
                        QStringLiteral("素材/bk/模拟测试/题库/入门/network/sever/kill_app.exe"),
                        QStringLiteral("素材/bk/模拟测试/题库/入门/network/sever/f-kill_app.exe")})
    {
    }
    // The hooks, folders and then the window are set up in that order, so the main window is shown
    // with the faked process list and the three drive folders already in place.
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The faked list names only MyWebServer.exe, which is why a completed step is expected to
        // start exactly one tool, kWebTool, and not the FTP kill tool.
        hooks.processes([] { return QStringList{QStringLiteral("MyWebServer.exe")}; });
        // Each start cuts the program_ prefix off the host path (host.mid(program_.size())), so
        // started_ holds paths relative to that root; the fixed nonzero id reports the start as
        // successful.
        hooks.starts([this](const QString& host, const QStringList&, plat::WindowStyle) {
            started_ << host.mid(program_.size());
            return qint64(4242);
        });
        // Three folders on the test drive, each with an empty 作业.docx; cleaned() is true only once
        // all of them are gone.
        for (const char* f : {"DocxNew", "实训素材", "综合实训word06"}) {
            ASSERT_TRUE(QDir().mkpath(drive_ + '/' + QString::fromUtf8(f)));
            // Opening the QFile for writing creates the empty file, which is closed when doc
            // leaves scope at the end of each pass.
            QFile doc(drive_ + '/' + QString::fromUtf8(f) + QStringLiteral("/作业.docx"));
            ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        }
        // qobject_cast yields null if the shown form is not a startup::MainWindow, and the ASSERT
        // stops the test there.
        main_ = qobject_cast<startup::MainWindow*>(forms::show(common::kMainWindowName));
        ASSERT_TRUE(main_);
    }
    // The tests script the change-of-user questions for this button, so clicking Command26 is the
    // change entry point.
    void clickChange() { main_->ctl<QAbstractButton>(QStringLiteral("Command26"))->click(); }
    // Closing the window is the second entry point, which the tests script with the exit
    // questions.
    void closeBox() { main_->close(); }
    // QDir::isEmpty counts every entry except "." and "..", so a leftover folder kept aside still
    // makes this false.
    bool cleaned() const { return QDir(drive_).isEmpty(); }

    testing_support::TestHooks hooks;
    startup::MainWindow* main_ = nullptr;
    QStringList started_;
};

// Yes twice: the drive is cleared and only the web tool is started. The main window is unloaded
// and the visible login replaces it without ending. The exact list of shown boxes proves that the
// unload asked no exit questions.
TEST_F(ChangeUserTest, ChangeYesYesCleansUpShowsTheLoginAndUnloadsWithoutExitQuestions)
{
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kChange1, true);
    boxes.expectYesNo(kChange2, true);
    clickChange();
    processEvents();
    EXPECT_TRUE(cleaned());
    EXPECT_EQ(started_, QStringList{kWebTool});
    EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
    ASSERT_TRUE(forms::isLoaded(kLogin));
    EXPECT_TRUE(forms::loaded(kLogin)->isVisible());
    EXPECT_FALSE(ended_);
    EXPECT_EQ(boxes.shown, (QStringList{kChange1, kChange2}));
}

// Two Yes answers at the close box end the program instead of loading the login, and each exit
// question is shown once rather than again during the unload.
TEST_F(ChangeUserTest, CloseBoxYesYesCleansUpAndEndsAskingOnce)
{
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kExit1, true);
    boxes.expectYesNo(kExit2, true);
    closeBox();
    processEvents();
    EXPECT_TRUE(cleaned());
    EXPECT_EQ(started_, QStringList{kWebTool});
    EXPECT_TRUE(ended_);
    EXPECT_FALSE(forms::isLoaded(kLogin));
    EXPECT_EQ(boxes.shown, (QStringList{kExit1, kExit2}));
}

// A No at either question changes nothing, for either entry point.
struct NoCase {
    // The label printed for the case; viaChange picks the entry point; firstYes decides whether
    // the second question is reached.
    const char* what;
    bool viaChange;
    bool firstYes;
};

// gtest calls PrintTo to describe a parameter, so failures name the case by its label.
void PrintTo(const NoCase& c, std::ostream* os) { *os << c.what; }

class AnsweredNo : public ChangeUserTest, public ::testing::WithParamInterface<NoCase> {};

TEST_P(AnsweredNo, ChangesNothing)
{
    const NoCase& c = GetParam();
    testing_support::ScriptedMessageBoxes boxes;
    // With firstYes false only the first question is scripted; with it true the second question
    // gets the No.
    boxes.expectYesNo(c.viaChange ? kChange1 : kExit1, c.firstYes);
    if (c.firstYes) boxes.expectYesNo(c.viaChange ? kChange2 : kExit2, false);
    c.viaChange ? clickChange() : closeBox();
    processEvents();
    EXPECT_FALSE(cleaned());
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));
    EXPECT_TRUE(main_->isVisible());
    EXPECT_FALSE(forms::isLoaded(kLogin));
    EXPECT_FALSE(ended_);
    // After a No the flag still holds this value, not 更换, so a later close asks the exit questions
    // again.
    EXPECT_EQ(main_->state.changeOrExit, QStringLiteral("更换或退出指令"));
}

// Two entry points times two No positions give the four cases.
INSTANTIATE_TEST_SUITE_P(Cases, AnsweredNo,
                         ::testing::Values(NoCase{"change, first No", true, false},
                                           NoCase{"change, second No", true, true},
                                           NoCase{"close box, first No", false, false},
                                           NoCase{"close box, second No", false, true}));

TEST_F(ChangeUserTest, AStoppedCleanUpUnderChangeKeepsTheUserAndALaterCloseAsksAgain)
{
    // FileHolder keeps the 实训素材 document open, so the clean-up cannot remove that folder.
    testing_support::FileHolder holder(drive_ + QStringLiteral("/实训素材/作业.docx"));
    ASSERT_TRUE(holder.holding());
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kChange1, true);
    boxes.expectYesNo(kChange2, true);
    boxes.expectOk(kInUse);
    clickChange();
    processEvents();
    // Traced here: DocxNew is gone while 实训素材 and 综合实训word06 remain, so the clean-up stopped at
    // the held folder and did not go on past it.
    EXPECT_FALSE(QFileInfo::exists(drive_ + QStringLiteral("/DocxNew")));  // before the stop: gone
    EXPECT_TRUE(QFileInfo::exists(drive_ + QStringLiteral("/实训素材/作业.docx")));
    EXPECT_TRUE(QFileInfo::exists(drive_ + QStringLiteral("/综合实训word06")));
    // With the clean-up stopped, no kill tool is started and the user stays on the main window.
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));
    EXPECT_FALSE(forms::isLoaded(kLogin));
    EXPECT_EQ(main_->state.changeOrExit, QStringLiteral("更换或退出指令"));

    // The same stop at the close box keeps the window open.
    boxes.expectYesNo(kExit1, true);
    // The holder is still alive, so the close box meets the same stop and must leave the window
    // loaded.
    boxes.expectYesNo(kExit2, true);
    boxes.expectOk(kInUse);
    closeBox();
    processEvents();
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));
    EXPECT_FALSE(ended_);
}

// Once the student has closed the file that stopped the clean-up, the same
// step asks both questions again and now completes.
struct RetryCase {
    // Label for test names and failure output, and the entry point to drive.
    const char* what;
    bool viaChange;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.what; }

class AfterAStop : public ChangeUserTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AfterAStop, TheNextTryAsksBothQuestionsAgainAndCompletes)
{
    const RetryCase& c = GetParam();
    const QString first = c.viaChange ? kChange1 : kExit1;
    const QString second = c.viaChange ? kChange2 : kExit2;
    testing_support::ScriptedMessageBoxes boxes;
    {
        // The holder's scope ends at the closing brace, so the file is released before the second
        // try.
        testing_support::FileHolder holder(drive_ + QStringLiteral("/实训素材/作业.docx"));
        ASSERT_TRUE(holder.holding());
        boxes.expectYesNo(first, true);
        boxes.expectYesNo(second, true);
        boxes.expectOk(kInUse);
        c.viaChange ? clickChange() : closeBox();
        processEvents();
        ASSERT_TRUE(forms::isLoaded(common::kMainWindowName));
        EXPECT_TRUE(QFileInfo::exists(drive_ + QStringLiteral("/实训素材/作业.docx")));
    }
    // A fresh pair of Yes answers is scripted: the stop must not leave the questions skipped.
    boxes.expectYesNo(first, true);
    boxes.expectYesNo(second, true);
    c.viaChange ? clickChange() : closeBox();
    processEvents();
    EXPECT_TRUE(cleaned());
    EXPECT_EQ(started_, QStringList{kWebTool});
    EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
    // The login loads only after a change of user, and ended_ is set only after the close box.
    EXPECT_EQ(forms::isLoaded(kLogin), c.viaChange);
    EXPECT_EQ(ended_, !c.viaChange);
    // Each question shown twice in total, once per try.
    EXPECT_EQ(boxes.shown.count(first), 2);
    EXPECT_EQ(boxes.shown.count(second), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterAStop,
                         ::testing::Values(RetryCase{"change of user", true}, RetryCase{"close box", false}),
                         [](const auto& info) { return std::string(info.param.viaChange ? "Change" : "CloseBox"); });

// A round cut short earlier (killed after "D:\\DocxNew" had gone to its probe
// name, or stopped by a write-protected folder in it), and "D:\\DocxNew" made
// again since: the student still leaves or hands over. The leftover is kept
// aside whole and named; the rest is cleaned.
class AfterACutShortRound : public ChangeUserTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AfterACutShortRound, TheStepGoesOnAndTheLeftoverIsKeptAside)
{
    const RetryCase& c = GetParam();
    // DocxNew0000 stands for the leftover of the cut-short round, next to the DocxNew that SetUp
    // made again.
    const QString left = drive_ + QStringLiteral("/DocxNew0000");
    ASSERT_TRUE(QDir().mkpath(left + QStringLiteral("/只读")));
    QFile doc(left + QStringLiteral("/只读/作业.docx"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // The file and its folder lose owner write access, so the leftover cannot be removed. The
    // folder keeps ExeOwner so the file inside can still be checked after it is renamed.
    ASSERT_TRUE(QFile::setPermissions(doc.fileName(), QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::setPermissions(left + QStringLiteral("/只读"), QFile::ReadOwner | QFile::ExeOwner));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(c.viaChange ? kChange1 : kExit1, true);
    boxes.expectYesNo(c.viaChange ? kChange2 : kExit2, true);
    // No text is fixed because the naming message carries the leftover's new name, which the test
    // only checks by prefix.
    boxes.expectOk();  // the leftover named
    c.viaChange ? clickChange() : closeBox();
    processEvents();
    // The leftover must not be reported as a folder in use, since it does not stop the step.
    EXPECT_FALSE(boxes.shown.contains(startup::msg::cleanupFolderInUse(QStringLiteral("DocxNew"))));
    const QStringList onD = QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Exactly one entry may remain, the renamed leftover; on failure the stream prints what is
    // there.
    ASSERT_EQ(onD.size(), 1) << onD.join(' ').toStdString();
    EXPECT_TRUE(onD[0].startsWith(QStringLiteral("DocxNew0000_留存_")));
    EXPECT_TRUE(QFileInfo::exists(drive_ + '/' + onD[0] + QStringLiteral("/只读/作业.docx")));
    EXPECT_EQ(started_, QStringList{kWebTool});
    EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
    EXPECT_EQ(forms::isLoaded(kLogin), c.viaChange);
    EXPECT_EQ(ended_, !c.viaChange);
    // Gives write access back to the kept folder that the test made unwritable; the result is not
    // checked.
    QFile::setPermissions(drive_ + '/' + onD[0] + QStringLiteral("/只读"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterACutShortRound,
                         ::testing::Values(RetryCase{"change of user", true}, RetryCase{"close box", false}),
                         [](const auto& info) { return std::string(info.param.viaChange ? "Change" : "CloseBox"); });

TEST_F(ChangeUserTest, AnotherWindowUnloadingTheHiddenMainWindowMeetsTheExitQuestions)
{
    // The window is hidden, not unloaded, so the unload below still goes through the exit
    // questions.
    forms::hide(common::kMainWindowName);
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kExit1, false);
    // A No makes unload return false and keeps the window loaded and still hidden.
    EXPECT_FALSE(forms::unload(common::kMainWindowName));
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));
    EXPECT_FALSE(main_->isVisible());

    boxes.expectYesNo(kExit1, true);
    boxes.expectYesNo(kExit2, true);
    EXPECT_TRUE(forms::unload(common::kMainWindowName));
    processEvents();
    EXPECT_TRUE(ended_);
    EXPECT_TRUE(cleaned());
}

TEST_F(ChangeUserTest, OnlyTheExactFlagSkipsTheExitQuestions)
{
    // The trailing space makes this differ from 更换, so the close still asks, and the scripted No
    // keeps the window.
    main_->state.changeOrExit = QStringLiteral("更换 ");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kExit1, false);
    closeBox();
    EXPECT_TRUE(forms::isLoaded(common::kMainWindowName));

    // Only the exact value 更换 skips the questions. No boxes are scripted for this close, and the
    // drive is left untouched.
    main_->state.changeOrExit = QStringLiteral("更换");
    closeBox();
    processEvents();
    EXPECT_FALSE(forms::isLoaded(common::kMainWindowName));
    EXPECT_FALSE(cleaned());  // no clean-up either
}

// End to end on the demo tree: real stand-in servers, the real process list.
TEST_F(ChangeUserTest, ChangeStopsTheRunningStandInServers)
{
    // Passing nullptr to both hooks sends starts and the process list to the real platform.
    hooks.starts(nullptr);
    hooks.processes(nullptr);
    testing_support::RunningProgram web(hostPath(QStringLiteral("素材/bk/soft/WebServer/MyWebServer.exe")));
    testing_support::RunningProgram ftp(hostPath(QStringLiteral("素材/bk/soft/FtpServer/FTPServer.exe")));
    ASSERT_TRUE(web.started() && ftp.started());
    // The test waits until the real list shows FTPServer.exe, so the change sees both servers
    // running.
    ASSERT_TRUE(testing_support::waitFor([] { return uIsProcessRunning(QStringLiteral("FTPServer.exe")); }));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(kChange1, true);
    boxes.expectYesNo(kChange2, true);
    clickChange();
    EXPECT_TRUE(web.waitEnded());
    EXPECT_TRUE(ftp.waitEnded());
    EXPECT_TRUE(cleaned());
    EXPECT_TRUE(forms::isLoaded(kLogin));
}

// A process list that cannot be read says nothing about the servers: both
// kill tools are started, on the change of user and on leaving alike (a
// server taken for stopped would go on serving unnoticed).
TEST_F(ChangeUserTest, AnUnreadableProcessListStopsBothServersAtTheChangeAndAtTheExit)
{
    // Each pass lists the entry point and the two questions it must show, in order.
    const struct {
        const char* what;
        bool viaChange;
        QStringList questions;
    } cases[] = {{"change of user", true, {kChange1, kChange2}}, {"exit", false, {kExit1, kExit2}}};
    const QString ftpTool = QStringLiteral("/素材/bk/模拟测试/题库/入门/network/sever/f-kill_app.exe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The change pass unloads the main window, so the exit pass resets the forms and shows a
        // new one first.
        if (!forms::isLoaded(common::kMainWindowName)) {
            forms::resetForTests();
            main_ = qobject_cast<startup::MainWindow*>(forms::show(common::kMainWindowName));
            ASSERT_TRUE(main_);
        }
        // started_ is cleared so that each pass checks only its own starts.
        started_.clear();
        common::setProcessListUnreadableForTests(true);
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectYesNo(c.questions[0], true);
        boxes.expectYesNo(c.questions[1], true);
        c.viaChange ? clickChange() : closeBox();
        processEvents();
        // With the list unreadable, both tools are started, the web tool first, even though the
        // hook reports a running web server.
        EXPECT_EQ(started_, (QStringList{kWebTool, ftpTool}));
        EXPECT_EQ(boxes.shown, c.questions);
    }
}

}  // namespace
