// The Windows sheet's page turns and the student's answer in D:\SXWIN: the
// question's material arrives once per visit of the window (or when the
// folder is gone); later page turns leave the folder as the student left it,
// and 恢复本题 starts the question over.
#include "common/guards.h"
#include "common/handover.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "forms/runtime.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "scripted_msgbox.h"
#include "task_support.h"
#include "tasks/messages.h"
#include "tasks/taskwindow.h"
#include "test_hooks.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using tasks::TaskWindow;
using testing_support::ScriptedMessageBoxes;

namespace sheet_turns {

const QString kBankMaterial = QStringLiteral("素材/bk/任务项目/题库/windows/素材/01");
const QString kRestoreCopy = QStringLiteral("素材/bk/任务项目/windows/素材/实训素材/01");

class SheetPageTurnTest : public testing_support::DemoTreeTest {
protected:
    SheetPageTurnTest() : DemoTreeTest({QStringLiteral("素材/bk/任务项目")}) {}
    void SetUp() override
    {
        PlatformTest::SetUp();
        hooks_.screenDpi(96);
        hooks_.processes([] { return QStringList(); });
        hooks_.starts([](const QString&, const QStringList&, plat::WindowStyle) { return qint64(-1); });
        hooks_.desktop([](plat::DesktopAction, const QString&) { return true; });
        signIn(kKey, QStringLiteral("2026001"), QStringLiteral("张三"));
        EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("more")));
        // Beside the demo question's 旧文件.txt and 临时\说明.txt: a file the
        // student edits and one the student makes read-only.
        writeBytes(kBankMaterial + QStringLiteral("/资料.txt"), "material as handed out");
        writeBytes(kBankMaterial + QStringLiteral("/档案.txt"), "archive as handed out");
    }
    void TearDown() override
    {
        hooks_.reset();
        PlatformTest::TearDown();
    }

    // A visit of the window on page 2, as the student turns to it.
    TaskWindow* openOnPage2()
    {
        EXPECT_TRUE(uWriteTextFile(common::kTaskAreaFile, QStringLiteral("windows")));
        EXPECT_TRUE(uWriteTextFile(common::kTaskModeFile, QString()));
        auto* w = static_cast<TaskWindow*>(forms::show(kWindow));
        EXPECT_NE(w, nullptr);
        if (w) click(w, "Command7");
        return w;
    }
    static void click(TaskWindow* w, const char* name) { w->ctl<QPushButton>(QString::fromUtf8(name))->click(); }
    // ← and → once.
    static void turnBackAndForth(TaskWindow* w)
    {
        click(w, "上一任务");
        click(w, "Command7");
    }
    QString onD(const QString& rel) const { return drive_ + QStringLiteral("/SXWIN/") + rel; }
    // What the student does on page 2, as the Windows question asks.
    void answer()
    {
        ASSERT_TRUE(QDir(onD(QStringLiteral("临时"))).removeRecursively());
        ASSERT_TRUE(QFile::rename(onD(QStringLiteral("旧文件.txt")), onD(QStringLiteral("改名.txt"))));
        writeBytes(QStringLiteral("../D/SXWIN/新建.txt"), "made by the student");
        writeBytes(QStringLiteral("../D/SXWIN/资料.txt"), "edited by the student");
        ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\SXWIN\\档案.txt"), true));
    }
    // Names in a host folder, sub-folders with a trailing "/", sorted.
    static QStringList entries(const QString& hostFolder)
    {
        QStringList out;
        const QDir d(hostFolder);
        for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            out << e.fileName() + (e.isDir() ? QStringLiteral("/") : QString());
        return out;
    }
    void expectAnswerKept() const
    {
        EXPECT_EQ(entries(drive_ + QStringLiteral("/SXWIN")),
                  (QStringList{QStringLiteral("改名.txt"), QStringLiteral("新建.txt"), QStringLiteral("档案.txt"),
                               QStringLiteral("资料.txt")}));
        EXPECT_EQ(read(onD(QStringLiteral("改名.txt"))), bytes(kBankMaterial + QStringLiteral("/旧文件.txt")));
        EXPECT_EQ(read(onD(QStringLiteral("资料.txt"))), "edited by the student");
        EXPECT_EQ(read(onD(QStringLiteral("新建.txt"))), "made by the student");
        EXPECT_TRUE(plat::fs::isReadOnly(QStringLiteral("D:\\SXWIN\\档案.txt")));
    }
    // D:\SXWIN as the question hands it out.
    void expectMaterial() const
    {
        EXPECT_EQ(entries(drive_ + QStringLiteral("/SXWIN")),
                  (QStringList{QStringLiteral("临时/"), QStringLiteral("旧文件.txt"), QStringLiteral("档案.txt"),
                               QStringLiteral("资料.txt")}));
        EXPECT_TRUE(QFileInfo::exists(onD(QStringLiteral("临时/说明.txt"))));
        EXPECT_EQ(read(onD(QStringLiteral("资料.txt"))), "material as handed out");
    }

    testing_support::TestHooks hooks_;
};

TEST_F(SheetPageTurnTest, PageTurnsLeaveTheStudentsAnswerInPlace)
{
    TaskWindow* w = openOnPage2();
    ASSERT_NE(w, nullptr);
    expectMaterial();
    answer();
    turnBackAndForth(w);
    turnBackAndForth(w);
    expectAnswerKept();
    // The rest of the set-up ran again: the question's text is shown and the
    // restore's source holds the material as handed out.
    EXPECT_TRUE(exists(hostPath(QStringLiteral("素材/bk/任务项目/windows/题目内容/windows01.txt"))));
    EXPECT_EQ(entries(hostPath(kRestoreCopy)), entries(hostPath(kBankMaterial)));
    EXPECT_EQ(bytes(kRestoreCopy + QStringLiteral("/资料.txt")), "material as handed out");
}

TEST_F(SheetPageTurnTest, AFolderThatIsGoneGetsTheMaterialAgain)
{
    TaskWindow* w = openOnPage2();
    ASSERT_NE(w, nullptr);
    answer();
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\SXWIN\\档案.txt"), false));
    ASSERT_TRUE(QDir(drive_ + QStringLiteral("/SXWIN")).removeRecursively());
    turnBackAndForth(w);
    expectMaterial();
}

TEST_F(SheetPageTurnTest, RestoreAfterPageTurnsStartsTheQuestionOver)
{
    TaskWindow* w = openOnPage2();
    ASSERT_NE(w, nullptr);
    answer();
    turnBackAndForth(w);
    ScriptedMessageBoxes boxes;
    boxes.expectRestored();
    click(w, "恢复本题");
    expectMaterial();
    EXPECT_FALSE(plat::fs::isReadOnly(QStringLiteral("D:\\SXWIN\\档案.txt")));
}

// A new visit (the window closed and opened again) hands the material out
// again, over what an earlier run left in D:\SXWIN.
TEST_F(SheetPageTurnTest, ANewVisitGetsTheMaterial)
{
    forms::show(common::kMainWindowName);
    forms::hide(common::kMainWindowName);
    TaskWindow* w = openOnPage2();
    ASSERT_NE(w, nullptr);
    answer();
    {
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(common::msg::kAskExit, true);
        boxes.expectYesNo(tasks::msg::kAskExitSure, true);
        ASSERT_TRUE(forms::unload(kWindow));
    }
    processEvents();
    // What a run that ended without its close would have left behind.
    writeBytes(QStringLiteral("../D/SXWIN/改名.txt"), "renamed by the student");
    writeBytes(QStringLiteral("../D/SXWIN/资料.txt"), "edited by the student");
    forms::hide(common::kMainWindowName);
    w = openOnPage2();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(QFileInfo::exists(onD(QStringLiteral("旧文件.txt"))));
    EXPECT_TRUE(QFileInfo::exists(onD(QStringLiteral("临时/说明.txt"))));
    EXPECT_EQ(read(onD(QStringLiteral("资料.txt"))), "material as handed out");
    EXPECT_EQ(read(onD(QStringLiteral("改名.txt"))), "renamed by the student");
}

// A set-up that a guard stopped prepared nothing: the next turn is the
// visit's first set-up and hands the material out. A later turn copies
// nothing into D:\SXWIN, so a file the student holds open there does not
// stop it.
TEST_F(SheetPageTurnTest, AGuardStopsTheTurnAndTheNextTurnHandsOutTheMaterial)
{
    writeBytes(QStringLiteral("../D/SXWIN/资料.txt"), "left from an earlier run");
    TaskWindow* w = nullptr;
    {
        testing_support::FileHolder held(onD(QStringLiteral("资料.txt")));
        ASSERT_TRUE(held.holding());
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::filesOpenMessage(QStringLiteral("SXWIN")));
        w = openOnPage2();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(QFileInfo::exists(onD(QStringLiteral("旧文件.txt"))));
    }
    turnBackAndForth(w);
    expectMaterial();
    answer();
    testing_support::FileHolder held(onD(QStringLiteral("资料.txt")));
    ASSERT_TRUE(held.holding());
    ScriptedMessageBoxes boxes;
    turnBackAndForth(w);
    EXPECT_TRUE(boxes.shown.isEmpty());
    expectAnswerKept();
    // The rest of the set-up ran: the restore's source is there again.
    EXPECT_EQ(bytes(kRestoreCopy + QStringLiteral("/资料.txt")), "material as handed out");
}

// D:\SXWIN shown in a file manager: the visit's first turn, which fills the
// folder, is refused with the window's message and copies nothing; a later
// turn, which leaves the folder as the student left it, goes on without a
// word.
using SheetUnderAFileManager = testing_support::WithPrivateX<SheetPageTurnTest>;

TEST_F(SheetUnderAFileManager, OnlyATurnThatFillsTheFolderAsksForItsWindowToClose)
{
    writeBytes(QStringLiteral("../D/SXWIN/资料.txt"), "left from an earlier run");
    TaskWindow* w = nullptr;
    {
        testing_support::ClassedWindow shown(x_->name(), "Thunar", QStringLiteral("SXWIN"));
        ASSERT_TRUE(shown.ok());
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::explorerOpenMessage(QStringLiteral("SXWIN")));
        w = openOnPage2();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(onD(QStringLiteral("旧文件.txt"))));
    }
    turnBackAndForth(w);
    expectMaterial();
    answer();
    testing_support::ClassedWindow shown(x_->name(), "Thunar", QStringLiteral("SXWIN"));
    ASSERT_TRUE(shown.ok());
    ScriptedMessageBoxes boxes;
    turnBackAndForth(w);
    EXPECT_TRUE(boxes.shown.isEmpty());
    expectAnswerKept();
}

}  // namespace sheet_turns
