// 任务项目窗格 and the main window's task-project area buttons: entry, start-up
// per area and mode, choice, start, mission servers, knowledge points and
// the close, driven through the real widgets on the demo tree.
#include "common/guards.h"
#include "common/handover.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "common/processes.h"
#include "fake_servers.h"
#include "faults.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shellwait.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "rename_back_faults.h"
#include "scripted_msgbox.h"
#include "task_support.h"
#include "tasks/messages.h"
#include "tasks/missionservers.h"
#include "tasks/taskentry.h"
#include "tasks/taskwindow.h"
#include "test_hooks.h"

#include <QCheckBox>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using tasks::TaskWindow;
using testing_support::gbk;
using testing_support::ScriptedMessageBoxes;

namespace {


// Fixture for the task window tests: it copies the task tree, the archiver and both mission
// servers' folders from the demo tree, then installs fake servers and hooks. Each test begins
// signed in as kKey with launch mode "more". A test reaches the window either through the main
// window's area buttons (enter) or by writing the area and mode files and showing the window
// itself (openDirect). The onStart callback fills hiddenServers and ftpHomeAtKill, which the start
// and close tests read afterwards.
class TaskWindowTest : public testing_support::DemoTreeTest, protected testing_support::FakeServerState {
protected:
    // The task tree, the archiver and the mission servers' folders.
    TaskWindowTest()
        : DemoTreeTest({QStringLiteral("素材/bk/任务项目"), QStringLiteral("素材/bk/soft/RAR"),
                        QStringLiteral("素材/bk/soft/FtpSever for mission"), QStringLiteral("素材/bk/soft/WebSever for mission")})
    {
    }
    void SetUp() override
    {
        // The platform fixture's set-up runs first, so the hooks and files written below land in
        // the environment it prepares.
        PlatformTest::SetUp();
        // At a fixed 96 dpi one pixel is 1440 / 96 = 15 twips. The height checks therefore use
        // whole-twip sums with a tolerance of 15, which is one pixel of rounding.
        hooks_.screenDpi(96);
        // Pairs each mission server's executable name with the name of its kill tool, for the fake
        // servers installed below.
        servers_.tools = {{QStringLiteral("Ftpconsole.exe"), QStringLiteral("mission_ftp_kill_app.exe")},
                          {QStringLiteral("MyWebServer0.exe"), QStringLiteral("mission_web_kill_app.exe")}};
        // Called for every start the fakes see. hiddenServers is ANDed over the two server starts,
        // so a single start that is not Hidden leaves it false for the rest of the test. When the
        // FTP kill tool starts, ftpHomeAtKill records whether the student's FTP home folder still
        // exists at that moment.
        servers_.onStart = [this](const QString& name, plat::WindowStyle style) {
            if (name == QStringLiteral("Ftpconsole.exe") || name == QStringLiteral("MyWebServer0.exe"))
                hiddenServers = hiddenServers && style == plat::WindowStyle::Hidden;
            // The close test needs this snapshot taken at the kill, not afterwards, because the
            // close removes the project archive that holds this folder.
            if (name == QStringLiteral("mission_ftp_kill_app.exe"))
                ftpHomeAtKill = QFileInfo::exists(hostPath(QStringLiteral("素材/bk/任务项目/提交/network/") + kKey + QStringLiteral("/ftp")));
        };
        servers_.install();
        // The lambda reads the fixture's addresses member each time it is called, so a test can
        // change it before the window asks for it.
        hooks_.addresses([this] { return addresses; });
        // Every path the window hands to the desktop is appended to desktop in call order, and the
        // document/folder test checks that order.
        hooks_.recordDesktop(desktop);
        // The key and number given here come back in the caption check of the start-up test.
        signIn(kKey, QStringLiteral("2026001"), QStringLiteral("张三"));
        // "more" is the default launch mode. Tests that need mission mode overwrite this file
        // before the window loads.
        EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("more")));
    }
    void TearDown() override
    {
        hooks_.reset();  // before the fixture's own end, which may start the kill tools
        // Runs after the hooks are reset, so whatever the fixture's own end starts goes through
        // the real platform calls.
        PlatformTest::TearDown();
    }

    // Through the main window, as a student does.
    TaskWindow* enter(const QString& area)
    {
        // The main window is shown first because the area buttons live on it. Clicking one runs
        // the entry path: it writes the request files and prepares the archive.
        forms::show(common::kMainWindowName);
        forms::loaded(common::kMainWindowName)->ctl<QPushButton>(area)->click();
        // Returns nullptr when entry refused to load the window. The static_cast keeps that null,
        // and several tests rely on it.
        return static_cast<TaskWindow*>(forms::loaded(kWindow));
    }
    // Directly, as the start-up finds the files.
    TaskWindow* openDirect(const QString& area, const QString& mode = QString())
    {
        // Writes the area and mode files the window reads at load. The default empty mode is the
        // plain practice case, and "自由练习" loads the hand-in marks.
        EXPECT_TRUE(uWriteTextFile(common::kTaskAreaFile, area));
        EXPECT_TRUE(uWriteTextFile(common::kTaskModeFile, mode));
        // Shows the window without going through the main window, so no archive prompts come from
        // the area buttons.
        return static_cast<TaskWindow*>(forms::show(kWindow));
    }
    QPushButton* button(TaskWindow* w, const QString& name) const { return w->ctl<QPushButton>(name); }
    QString task(const QString& rel) const { return QStringLiteral("素材/bk/任务项目/") + rel; }
    bool exists(const QString& rel) const { return QFileInfo::exists(hostPath(rel)); }
    // Looks under drive_, where the D: working folders such as Word_Mission or SXNET are created.
    bool onD(const QString& rel) const { return QFileInfo::exists(drive_ + '/' + rel); }
    // Decodes code page 936 before comparing, so the checks compare text and not encodings.
    QString read936(const QString& rel) const { return plat::decode936(bytes(rel)); }

    testing_support::TestHooks hooks_;
    // Starts true and can only fall, because onStart ANDs into it.
    bool hiddenServers = true;
    // Stays false unless the FTP kill tool started while the student's ftp folder existed.
    bool ftpHomeAtKill = false;
};

// ---- entry from the main window -----------------------------------------

TEST_F(TaskWindowTest, AnAreaOrModeFileThatCannotBeWrittenKeepsTheTaskWindowClosed)
{
    // Each file in turn is blocked by a folder of the same name: first the mode file, then the
    // area file.
    for (const QString& file : {common::kTaskModeFile, common::kTaskAreaFile}) {
        // Names the file in any failure message, because the loop body is identical for both.
        SCOPED_TRACE(file.toStdString());
        // A folder where the file goes: the write fails, whoever runs the test.
        const QString host = plat::toHost(plat::appPath(file));
        // The file is removed first; otherwise mkpath would fail on an existing regular file.
        QFile::remove(host);
        // A folder fails the write even for a user who could write a read-only file, so the check
        // does not depend on who runs the test.
        ASSERT_TRUE(QDir().mkpath(host));
        ScriptedMessageBoxes boxes;
        // The message names the file and gives the folder as the cause, exactly once.
        boxes.expectOk(common::requestNotWrittenMessage(file, QStringLiteral("同名文件夹已存在")));
        TaskWindow* w = enter(QStringLiteral("excel"));
        // Either the window was never loaded or it was loaded but never shown. Both count as kept
        // closed.
        EXPECT_TRUE(w == nullptr || !w->isVisible());
        EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
        EXPECT_EQ(boxes.shown.size(), 1);
        // The folder is removed so the next iteration, and the files the window writes later,
        // start from a normal state.
        ASSERT_TRUE(QDir(host).removeRecursively());
    }
}

// The disk fills while the archive is copied from its template: the student
// is told, no half archive is left to be taken for the student's, and the
// next entry makes it whole.
TEST_F(TaskWindowTest, AnArchiveThatCannotBeMadeIsTakenBackAndTheTaskWindowStaysClosed)
{
    // A 64 KiB file in the word template is larger than the 16 KiB limit set below, so copying the
    // template into the archive fails partway.
    writeBytes(task(QStringLiteral("题库/提交初始化/word/大文件.dat")), QByteArray(64 * 1024, 'x'));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk();
        // The limit lasts only for this block, so the second entry below copies under normal
        // conditions.
        testing_support::FileSizeLimit full(16 * 1024);
        ASSERT_TRUE(full.ok());
        TaskWindow* w = enter(QStringLiteral("word"));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
        ASSERT_EQ(boxes.shown.size(), 1);
        // Only the start of the text is checked; the cause appended after it may vary with the
        // platform.
        EXPECT_TRUE(boxes.shown.first().startsWith(QStringLiteral("项目档案没有创建成功")))
            << boxes.shown.first().toStdString();
    }
    EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
    // An empty area folder shows the half-copied archive was taken back rather than left as if it
    // were the student's.
    EXPECT_TRUE(QDir(hostPath(task(QStringLiteral("提交/word")))).isEmpty());

    // With the large file gone the same entry succeeds, which shows the failed attempt left
    // nothing that blocks a new archive.
    ASSERT_TRUE(QFile::remove(hostPath(task(QStringLiteral("题库/提交初始化/word/大文件.dat")))));
    ScriptedMessageBoxes boxes;
    boxes.expectOk(tasks::msg::kArchiveCreated);
    TaskWindow* w = enter(QStringLiteral("word"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(exists(task(QStringLiteral("提交/word/") + kKey + QStringLiteral("/说明.txt"))));
}

// Whether the archive is kept or replaced goes by the listing of the area's
// archive folder: one that breaks off is named with its cause, and no
// archive is offered for replacement or made.
TEST_F(TaskWindowTest, AnArchiveFolderWhoseListingBreaksOffIsNamedAndNothingIsReplaced)
{
    // Another student's archive is present. With a working listing it would lead to the replace
    // prompt, but here it must survive untouched.
    writeBytes(task(QStringLiteral("提交/word/2026009李四/说明.txt")), "other");
    // Every folder listing now breaks off with EIO, and that error is shown as the read/write
    // cause text in the expected message.
    hooks_.listingFault([] { return EIO; });
    ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::folderNotListed(plat::displayPath(tasks::archiveAreaFolder(QStringLiteral("word"))) +
                                                QStringLiteral("（读写错误（磁盘可能已被拔出或已损坏））")));
    // The preparation is called directly; passing nullptr as the last argument skips the window.
    EXPECT_FALSE(tasks::uPrepareProjectArchive(QStringLiteral("word"), kKey, nullptr));
    // The fault is cleared right away so the checks below and later steps list folders normally.
    hooks_.listingFault(nullptr);
    EXPECT_EQ(bytes(task(QStringLiteral("提交/word/2026009李四/说明.txt"))), "other");
    EXPECT_FALSE(exists(task(QStringLiteral("提交/word/") + kKey)));
}

// Which area the window lays out goes by the listing of the archive
// folders: when it breaks off, the folder is named with its cause and no
// task is offered.
TEST_F(TaskWindowTest, AnArchiveListingThatBreaksOffAtTheLoadIsNamedAndNoTaskIsOffered)
{
    // The expected text is the display form of the tree's 提交 folder followed by the EIO cause in
    // full-width brackets.
    const QString archives = plat::displayPath(tasks::taskTreePath(QStringLiteral("\\提交"))) +
                             QStringLiteral("（读写错误（磁盘可能已被拔出或已损坏））");
    hooks_.listingFault([] { return EIO; });
    ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::folderNotListed(archives));
    // The window is loaded while listings fail, and the fault is cleared as soon as the load
    // returns.
    TaskWindow* w = openDirect(QStringLiteral("word"));
    hooks_.listingFault(nullptr);
    ASSERT_NE(w, nullptr);
    // laidOut stays false when the area cannot be decided, and none of the task buttons or their
    // check boxes is shown.
    EXPECT_FALSE(w->laidOut());
    for (const auto& m : tasks::kTaskMembers) {
        EXPECT_FALSE(button(w, QString::fromUtf8(m.button))->isVisible()) << m.button;
        EXPECT_FALSE(w->ctl(QString::fromUtf8(m.check))->isVisible()) << m.check;
    }
}

// One entry scenario: the area, whether a hand-in already exists, and what is already in the
// area's archive folder.
struct EntryCase {
    const char* area;
    bool handedIn;
    const char* archive;  // "" none, "own", "other-yes", "other-no"
};

class TaskEntryTest : public TaskWindowTest, public ::testing::WithParamInterface<EntryCase> {};

// Each row enters through the main window, and the scripted boxes must appear in exactly the
// expected order.
TEST_P(TaskEntryTest, RecordsAreaAndModeAndPreparesTheArchive)
{
    const EntryCase c = GetParam();
    const QString area = QString::fromUtf8(c.area);
    const QString archive = c.archive;
    // The windows area hands in an archived .rar, while the office and network areas hand in a
    // marks .txt; the pre-made hand-in file follows that split.
    const bool windows = area == QStringLiteral("windows");
    if (c.handedIn)
        writeBytes(task(QStringLiteral("已提交/") + area + '/' + kKey + (windows ? QStringLiteral(".rar") : QStringLiteral(".txt"))), "x");
    // "own" seeds an archive under the student's own key, which entry must keep rather than
    // recreate.
    if (archive == QStringLiteral("own")) writeBytes(task(QStringLiteral("提交/") + area + '/' + kKey + QStringLiteral("/作业.txt")), "mine");
    const QString other = QStringLiteral("2026009李四");
    // Both "other" cases seed an archive under a different key, which entry offers to replace.
    if (archive.startsWith(QStringLiteral("other")))
        writeBytes(task(QStringLiteral("提交/") + area + '/' + other + QStringLiteral("/作业.txt")), "his");

    ScriptedMessageBoxes boxes;
    // The already-handed-in notice comes before any archive prompt. The creation notice appears
    // only when the folder was empty.
    if (c.handedIn) boxes.expectOk(tasks::msg::alreadyHandedIn(kKey));
    if (archive.isEmpty()) boxes.expectOk(tasks::msg::kArchiveCreated);
    const bool yes = archive == QStringLiteral("other-yes");
    if (archive.startsWith(QStringLiteral("other"))) {
        // The answer to the replace question decides the case: yes shows the replaced notice, and
        // no ends entry.
        boxes.expectYesNo(tasks::msg::askReplaceArchive(other), yes);
        if (yes) boxes.expectOk(tasks::msg::kArchiveReplaced);
    }
    TaskWindow* w = enter(area);

    EXPECT_EQ(uReadLastLine(common::kTaskAreaFile), area);
    // A row with a prior hand-in switches the mode to free practice ("自由练习"); otherwise the mode
    // file is left empty.
    EXPECT_EQ(uReadLastLine(common::kTaskModeFile), c.handedIn ? QStringLiteral("自由练习") : QString());
    const QString own = task(QStringLiteral("提交/") + area + '/' + kKey);
    // When replacement is refused, the window never loads, the main window stays up, and the other
    // archive keeps its bytes.
    if (archive == QStringLiteral("other-no")) {
        EXPECT_EQ(w, nullptr);
        EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
        EXPECT_EQ(bytes(task(QStringLiteral("提交/") + area + '/' + other + QStringLiteral("/作业.txt"))), "his");
        EXPECT_FALSE(exists(own));
        return;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(forms::loaded(common::kMainWindowName)->isVisible());
    // A fresh or replaced archive has 说明.txt from the template. An own archive is kept as it was,
    // so it need not have one.
    EXPECT_TRUE(exists(own + QStringLiteral("/说明.txt")) || archive == QStringLiteral("own"));
    if (archive == QStringLiteral("own")) {
        EXPECT_EQ(bytes(own + QStringLiteral("/作业.txt")), "mine");
    }
    if (yes) {
        // Replacing removes the other student's folder entirely.
        EXPECT_FALSE(exists(task(QStringLiteral("提交/") + area + '/' + other)));
    }
    // On the windows area a prior hand-in disables the hand-in button and shows the handed-in text
    // in the path field.
    if (c.handedIn && windows) {
        EXPECT_FALSE(button(w, QStringLiteral("win提交"))->isEnabled());
        EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("保存路径"))->text(), tasks::msg::kSheetHandedInShown);
    }
}

// The rows cover a new archive, a prior hand-in, keeping one's own archive, replacing and refusing
// another's, and the windows area with and without a hand-in.
INSTANTIATE_TEST_SUITE_P(Table, TaskEntryTest,
                         ::testing::Values(EntryCase{"word", false, ""}, EntryCase{"word", true, ""},
                                           EntryCase{"excel", false, "own"}, EntryCase{"ppt", true, "other-yes"},
                                           EntryCase{"network", false, "other-no"}, EntryCase{"windows", true, ""},
                                           EntryCase{"windows", false, "other-yes"}));

TEST_F(TaskWindowTest, OnlyTheMarksFileCountsForOfficeAreasAndOnlyTheWholeKey)
{
    // The office areas look for "*.txt" marks files, so the three near misses below must all be
    // rejected.
    const QString f = tasks::submittedFolder(QStringLiteral("word"));
    // A .rar under the exact key is the wrong kind for an office area.
    writeBytes(task(QStringLiteral("已提交/word/")) + kKey + QStringLiteral(".rar"), "x");
    // A name that only starts with the key does not match.
    writeBytes(task(QStringLiteral("已提交/word/")) + kKey + QStringLiteral("X.txt"), "x");
    // A name that only ends with the key does not match either.
    writeBytes(task(QStringLiteral("已提交/word/x.")) + kKey + QStringLiteral(".txt"), "x");
    EXPECT_FALSE(tasks::uIsSubmitted(f, QStringLiteral("*.txt"), false, kKey));
    writeBytes(task(QStringLiteral("已提交/word/2026001ZHANG.txt")), "x");
    // The match ignores case: a key in lower case matches "2026001ZHANG.txt".
    EXPECT_TRUE(tasks::uIsSubmitted(f, QStringLiteral("*.txt"), false, QStringLiteral("2026001zhang")));
}

// A hand-in killed while packing leaves "<key>.packing.rar" (and the
// archiver's own "<key>.packing.rar.part"): neither counts as handed in, and
// the next entry removes them.
TEST_F(TaskWindowTest, AnInterruptedPackingNeitherCountsNorStays)
{
    // Two leftovers, each under a name that ends differently from the plain "<key>.rar".
    const QString leftover = task(QStringLiteral("已提交/windows/")) + kKey + QStringLiteral(".packing.rar");
    writeBytes(leftover, "half");
    writeBytes(leftover + QStringLiteral(".part"), "half");
    // Neither leftover counts as a hand-in, so entry must not show the already-handed-in notice.
    EXPECT_FALSE(tasks::uIsSubmitted(tasks::submittedFolder(QStringLiteral("windows")), QStringLiteral("*.rar"), true, kKey));
    ScriptedMessageBoxes boxes;
    // Entry may show other notices, such as the archive creation, so any OK box is accepted and
    // the texts are checked below.
    boxes.allowAnyOk = true;
    TaskWindow* w = enter(QStringLiteral("windows"));
    ASSERT_NE(w, nullptr);
    for (const QString& shown : boxes.shown) EXPECT_FALSE(shown.contains(QStringLiteral("已提交"))) << shown.toStdString();
    // Both leftovers are deleted during entry.
    EXPECT_FALSE(exists(leftover));
    EXPECT_FALSE(exists(leftover + QStringLiteral(".part")));
}

TEST_F(TaskWindowTest, AKeyThatCannotNameAFolderIsRefusedBeforeAnythingIsWritten)
{
    // This key has path separators and ".." parts, so a folder named after it would lie outside
    // the archive folder.
    signIn(QStringLiteral("..\\..\\x"), QStringLiteral("1"), QStringLiteral("x"));
    ScriptedMessageBoxes boxes;
    boxes.expectOk();
    // Entry refuses such a key with one message, and the area's archive folder stays empty.
    EXPECT_EQ(enter(QStringLiteral("word")), nullptr);
    EXPECT_TRUE(QDir(hostPath(task(QStringLiteral("提交/word")))).isEmpty());
}

TEST_F(TaskWindowTest, ATreeLeftUnderItsProbeNameIsPutBackAtTheNextEntry)
{
    // The area file still holds the previous visit's area, and entry must replace it with the new
    // one.
    EXPECT_TRUE(uWriteTextFile(common::kTaskAreaFile, QStringLiteral("excel")));  // the last visit's
    // The whole task tree is moved to the probe name 任务项目0, as if an earlier check was cut off
    // before renaming it back.
    ASSERT_TRUE(QDir().rename(hostPath(task(QString())), hostPath(QStringLiteral("素材/bk/任务项目0"))));
    ScriptedMessageBoxes boxes;
    boxes.expectOk(tasks::msg::kArchiveCreated);
    // Entry puts the tree back under its own name before writing, so the area file and the bank
    // are both found in place.
    ASSERT_NE(enter(QStringLiteral("word")), nullptr);
    EXPECT_EQ(uReadLastLine(common::kTaskAreaFile), QStringLiteral("word"));
    EXPECT_TRUE(exists(task(QStringLiteral("题库/word/任务列表.txt"))));
    EXPECT_FALSE(exists(QStringLiteral("素材/bk/任务项目0")));
}

// The row's opener writes the task mode into the tree before any area
// button is pressed: the tree left under its probe name comes back first,
// and the area opens.
TEST_F(TaskWindowTest, TheRowOpenerPutsTheTreeBackBeforeItWritesTheMode)
{
    // The mode file holds the previous visit's free-practice mode, which the row opener must
    // clear.
    EXPECT_TRUE(uWriteTextFile(common::kTaskModeFile, QStringLiteral("自由练习")));  // the last visit's
    // The tree is again left under its probe name, so writing the mode without first restoring it
    // would miss the tree.
    ASSERT_TRUE(QDir().rename(hostPath(task(QString())), hostPath(QStringLiteral("素材/bk/任务项目0"))));
    forms::show(common::kMainWindowName);
    forms::Form* main = forms::loaded(common::kMainWindowName);
    {
        ScriptedMessageBoxes boxes;
        // Clicking Command2 opens the task-project row on the main window, and no message may
        // appear while it does.
        main->ctl<QPushButton>(QStringLiteral("Command2"))->click();
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();
    }
    EXPECT_FALSE(exists(QStringLiteral("素材/bk/任务项目0")));
    EXPECT_TRUE(exists(task(QStringLiteral("题库/word/任务列表.txt"))));
    // The row is visible within the main window, and the mode file is now empty.
    EXPECT_TRUE(main->ctl(QStringLiteral("任务项目区"))->isVisibleTo(main));
    EXPECT_EQ(uReadLastLine(common::kTaskModeFile), QString());
    ScriptedMessageBoxes boxes;
    boxes.expectOk(tasks::msg::kArchiveCreated);
    EXPECT_NE(enter(QStringLiteral("word")), nullptr);
}

TEST_F(TaskWindowTest, ALeftoverProbeNameBesideTheTreeIsKeptOnDAndNamedAndTheTaskStarts)
{
    // Here the real tree is present and a folder under the probe name sits next to it, holding a
    // file tree of its own.
    QDir().mkpath(hostPath(QStringLiteral("素材/bk/任务项目0/题库/作业")));
    ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    EXPECT_NE(enter(QStringLiteral("word")), nullptr);
    ASSERT_FALSE(boxes.shown.isEmpty());
    // The first message names the copy kept with the "_留存_" suffix, and the probe name is freed.
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("任务项目0_留存_"))) << boxes.shown[0].toStdString();
    EXPECT_FALSE(exists(QStringLiteral("素材/bk/任务项目0")));
    // Exactly one kept folder appears at the top of drive_, with its contents intact.
    const QStringList kept = QDir(drive_).entryList({QStringLiteral("任务项目0_留存_*")}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(drive_ + '/' + kept[0] + QStringLiteral("/题库/作业")));
}

// ---- start-up per area and mode ----------------------------------------

struct StartupCase {
    // Area whose window is loaded.
    const char* area;
    const char* mode;  // launch mode
    // Caption prefix, before the student's number and name.
    const char* title;
    // Document extension the office areas use, stored in state.extension.
    const char* ext;
    // Folder on D: that holds the area's task steps.
    const char* folder;
    // How many of the six task buttons should show; the windows area uses its own layout and none
    // of them.
    int tasks;
};

class TaskStartupTest : public TaskWindowTest, public ::testing::WithParamInterface<StartupCase> {};

// Loads the window the way start-up finds the files and checks the layout for each area and launch
// mode.
TEST_P(TaskStartupTest, LaysOutTheAreaFromTheBank)
{
    const StartupCase c = GetParam();
    const QString area = QString::fromUtf8(c.area);
    ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    // In mission mode the area comes from the mission file. The task area and mode files hold
    // stale values (excel, free practice), and the load must ignore them.
    if (QString::fromUtf8(c.mode) == QStringLiteral("mission")) {
        EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("mission")));
        EXPECT_TRUE(uWriteTextFile(common::kMissionAreaFile, area));
        EXPECT_TRUE(uWriteTextFile(common::kTaskAreaFile, QStringLiteral("excel")));
        EXPECT_TRUE(uWriteTextFile(common::kTaskModeFile, QStringLiteral("自由练习")));
    } else {
        EXPECT_TRUE(uWriteTextFile(common::kTaskAreaFile, area));
        EXPECT_TRUE(uWriteTextFile(common::kTaskModeFile, QString()));
    }
    // A document left in the area's work folder by an earlier visit must be removed when the
    // window loads.
    writeBytes(task(area + QStringLiteral("/题目文档/旧作业.docx")), "left from the last visit");
    auto* w = static_cast<TaskWindow*>(forms::show(kWindow));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->laidOut());
    // The caption is the area title followed by the student number and name in brackets.
    EXPECT_EQ(w->caption(), QString::fromUtf8(c.title) + QStringLiteral("【学号：2026001】【姓名：张三】"));
    EXPECT_EQ(w->state.area, area);
    EXPECT_EQ(w->state.studentKey, kKey);
    EXPECT_FALSE(exists(task(area + QStringLiteral("/题目文档/旧作业.docx"))));
    if (QString::fromUtf8(c.mode) == QStringLiteral("mission")) {
        // A mission load clears the mode, creates the student's archive and records the mission
        // area in state.
        EXPECT_EQ(uReadLastLine(common::kTaskModeFile), QString());
        EXPECT_TRUE(exists(task(QStringLiteral("提交/") + area + '/' + kKey)));
        EXPECT_EQ(w->state.missionArea, area);
    }
    // The windows area shows its own panel, filled from the bank, with an outer height of 9135 +
    // 440 = 9575 twips.
    if (area == QStringLiteral("windows")) {
        EXPECT_TRUE(w->ctl(QStringLiteral("windows任务区1"))->isVisible());
        EXPECT_TRUE(w->ctl<QPlainTextEdit>(QStringLiteral("win8"))->toPlainText().contains(QStringLiteral("实训资料")));
        EXPECT_NEAR(w->outerHeightTw(), 9135 + 440, 15);
        return;
    }
    EXPECT_TRUE(w->ctl(QStringLiteral("office任务区"))->isVisible());
    EXPECT_EQ(w->state.extension, QString::fromUtf8(c.ext));
    EXPECT_EQ(w->state.workFolder, QString::fromUtf8(c.folder));
    // The office layout is the sum 735 + 2895 + 1335 + 1300 = 6265 twips, about 417.7 pixels at 96
    // dpi, so the 15-twip tolerance allows one pixel.
    EXPECT_NEAR(w->outerHeightTw(), 735 + 2895 + 1335 + 1300, 15);
    // Buttons and check boxes 1 to c.tasks show, and the rest are hidden. With 3 tasks, numbers 4,
    // 5 and 6 are hidden.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(w->ctl(QString::fromUtf8(tasks::kTaskMembers[n - 1].button))->isVisible(), n <= c.tasks) << n;
        EXPECT_EQ(w->ctl(QString::fromUtf8(tasks::kTaskMembers[n - 1].check))->isVisible(), n <= c.tasks) << n;
    }
    // Starting is disabled until a task is chosen.
    EXPECT_FALSE(button(w, QStringLiteral("开始任务"))->isEnabled());
    // The network area offers no document to open, so its 开始 button is hidden within the content
    // area.
    EXPECT_EQ(button(w, QStringLiteral("开始"))->isVisibleTo(w->ctl(QStringLiteral("任务内容区"))), area != QStringLiteral("network"));
}

// Network shows two tasks in both launch modes, and windows has no extension or work folder.
INSTANTIATE_TEST_SUITE_P(
    Areas, TaskStartupTest,
    ::testing::Values(StartupCase{"word", "more", "任务项目_Word", "docx", "Word_Mission", 3},
                      StartupCase{"excel", "more", "任务项目_Excel", "xlsx", "Excel_Mission", 3},
                      StartupCase{"ppt", "mission", "任务项目_PowerPoint", "pptx", "Ppt_Mission", 3},
                      StartupCase{"network", "more", "任务项目_Network", "net", "SXNET", 2},
                      StartupCase{"network", "mission", "任务项目_Network", "net", "SXNET", 2},
                      StartupCase{"windows", "more", "任务项目_Windows", "", "", 0},
                      StartupCase{"windows", "mission", "任务项目_Windows", "", "", 0}));

TEST_F(TaskWindowTest, FreePracticeLoadsTheMarksAndAShortMarksFileLeavesTheRest)
{
    // This marks file has only two lines, so only the first two marks are taken from the file.
    writeBytes(task(QStringLiteral("已提交/excel/")) + kKey + QStringLiteral(".txt"), gbk(QStringLiteral("任务一已提交标记\r\n已提交\r\n")));
    TaskWindow* w = openDirect(QStringLiteral("excel"), QStringLiteral("自由练习"));
    // Index 1 is task two, and it holds the second line of the file.
    EXPECT_EQ(w->state.handedInMarks[1], QStringLiteral("已提交"));
    // Index 2 is past the end of the file and keeps its default mark for task three.
    EXPECT_EQ(w->state.handedInMarks[2], QStringLiteral("任务三已提交标记"));
}

TEST_F(TaskWindowTest, AListWithAnEmptyLineHidesThatTaskAndAMissingListIsReported)
{
    // The list has seven lines and the second is empty: task two is hidden, while task six still
    // shows.
    writeBytes(task(QStringLiteral("题库/ppt/任务列表.txt")), gbk(QStringLiteral("甲\r\n\r\n丙\r\n丁\r\n戊\r\n己\r\n庚\r\n")));
    TaskWindow* w = openDirect(QStringLiteral("ppt"));
    EXPECT_FALSE(w->ctl(QStringLiteral("任务二"))->isVisible());
    EXPECT_TRUE(w->ctl(QStringLiteral("任务六"))->isVisible());
    // The names count all seven lines, the empty one and the seventh (which has no button)
    // included.
    EXPECT_EQ(w->state.taskNames.size(), 7);
    // Unloads every form so the word window below is a fresh load rather than the ppt window
    // reused.
    forms::resetForTests();

    // With no list file at all, the load still completes, shows one message naming 任务列表, and
    // offers no task.
    QFile::remove(hostPath(task(QStringLiteral("题库/word/任务列表.txt"))));
    ScriptedMessageBoxes boxes;
    boxes.expectOk();
    w = openDirect(QStringLiteral("word"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(boxes.shown.value(0).contains(QStringLiteral("任务列表")));
    EXPECT_FALSE(w->ctl(QStringLiteral("任务一"))->isVisible());
}

// A task list that is there but no list: the window comes up at once, no
// task offered, and the message names the file (an empty list says so).
struct BadList {
    const char* name;
    std::function<void(const QString& host)> make;
    bool saysEmpty;
};
// Lets gtest print a case by its name instead of the bytes of the struct.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.name; }

class TaskBadList : public TaskWindowTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(TaskBadList, IsNamedAndOffersNoTask)
{
    // The real list is removed first so the maker can put its own kind of file in its place.
    const QString list = hostPath(task(QStringLiteral("题库/word/任务列表.txt")));
    QFile::remove(list);
    GetParam().make(list);
    ScriptedMessageBoxes boxes;
    boxes.expectOk();
    TaskWindow* w = openDirect(QStringLiteral("word"));
    ASSERT_NE(w, nullptr);
    // Exactly one message, whatever the kind of file, and it quotes the path in backslash display
    // form.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("“素材\\bk\\任务项目\\题库\\word\\任务列表.txt”"))) << boxes.shown[0].toStdString();
    if (GetParam().saysEmpty) {
        // The empty cases must show exactly the empty-list message; the others need only name the
        // file.
        EXPECT_EQ(boxes.shown[0], tasks::msg::taskListEmpty(QStringLiteral("素材\\bk\\任务项目\\题库\\word\\任务列表.txt")));
    }
    // The first and the last task buttons are both hidden.
    for (const char* b : {"任务一", "任务六"}) EXPECT_FALSE(w->ctl(QString::fromUtf8(b))->isVisible()) << b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskBadList,
    ::testing::Values(
        BadList{"Empty", [](const QString& h) { testing_support::writeHostFile(h, {}); }, true},
        BadList{"BlankLines", [](const QString& h) { testing_support::writeHostFile(h, "\r\n\r\n"); }, true},
        BadList{"Fifo", [](const QString& h) { ASSERT_EQ(::mkfifo(QFile::encodeName(h).constData(), 0644), 0); }, false},
        BadList{"LinkToDevZero", [](const QString& h) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(h).constData()), 0); }, false},
        BadList{"Binary", [](const QString& h) { testing_support::writeHostFile(h, QByteArray("\x80\xff\x00\x01\r\n", 6)); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A list saved on a UTF-8 desktop reads as written: many characters outside
// ASCII that read as UTF-8 are certain enough.
TEST_F(TaskWindowTest, ATaskListSavedAsUtf8ReadsAsWritten)
{
    // The names are written as UTF-8 rather than the code page 936 used elsewhere, and must read
    // back unchanged.
    writeBytes(task(QStringLiteral("题库/word/任务列表.txt")),
               QStringLiteral("制作招生简章\r\n编排校园通讯\r\n设计个人简历\r\n").toUtf8());
    TaskWindow* w = openDirect(QStringLiteral("word"));
    EXPECT_EQ(w->state.taskNames, (QStringList{QStringLiteral("制作招生简章"), QStringLiteral("编排校园通讯"), QStringLiteral("设计个人简历")}));
    EXPECT_TRUE(w->ctl(QStringLiteral("任务三"))->isVisible());
    // Three names give three tasks, so task four is hidden.
    EXPECT_FALSE(w->ctl(QStringLiteral("任务四"))->isVisible());
}

TEST_F(TaskWindowTest, AKnowledgePointListThatIsAPipeIsNamedAndTheTaskStarts)
{
    TaskWindow* w = openDirect(QStringLiteral("word"));
    // Task three's knowledge-point list is replaced below, after the task is chosen but before it
    // starts.
    button(w, QStringLiteral("任务三"))->click();
    const QString points = hostPath(task(QStringLiteral("题库/word/涉及知识点/设计个人简历.txt")));
    QFile::remove(points);
    // A FIFO in place of the points file. Reading it would block, and starting the task must not
    // wait on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(points).constData(), 0644), 0);
    ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    button(w, QStringLiteral("开始任务"))->click();
    // The task still starts even though its points file cannot be read.
    EXPECT_TRUE(w->ctl(QStringLiteral("任务内容区"))->isVisible());
    // Command11 opens the knowledge points. None is offered, and the path is named in a message.
    button(w, QStringLiteral("Command11"))->click();
    EXPECT_FALSE(button(w, QStringLiteral("知识点1"))->isVisible());
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.join('|').contains(QStringLiteral("“素材\\bk\\任务项目\\题库\\word\\涉及知识点\\设计个人简历.txt”")))
        << boxes.shown.join('|').toStdString();
}

// ---- choice, start, copy-once ---------------------------------------------

TEST_F(TaskWindowTest, ChoosingAndWithdrawingATask)
{
    TaskWindow* w = openDirect(QStringLiteral("word"));
    // Choosing task three fills the title from the list and sets its step folder and label.
    button(w, QStringLiteral("任务三"))->click();
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("任务标题"))->text(), QStringLiteral("设计个人简历"));
    EXPECT_EQ(w->state.taskStep, QStringLiteral("Mission_Three"));
    EXPECT_EQ(w->state.taskLabel, QStringLiteral("任务3"));
    // Other task buttons lock while one task is chosen.
    EXPECT_FALSE(button(w, QStringLiteral("任务一"))->isEnabled());
    EXPECT_TRUE(button(w, QStringLiteral("开始任务"))->isEnabled());
    button(w, QStringLiteral("开始任务"))->click();
    EXPECT_TRUE(w->ctl(QStringLiteral("任务内容区"))->isVisible());
    // Withdrawing hides the content and hint areas, unlocks the buttons and clears the title.
    button(w, QStringLiteral("重选任务"))->click();
    EXPECT_FALSE(w->ctl(QStringLiteral("任务内容区"))->isVisible());
    EXPECT_FALSE(w->ctl(QStringLiteral("涉及知识点提示区"))->isVisible());
    EXPECT_TRUE(button(w, QStringLiteral("任务一"))->isEnabled());
    EXPECT_TRUE(w->ctl<QLineEdit>(QStringLiteral("任务标题"))->text().isEmpty());
    // The label is not cleared, so it keeps naming the last chosen task.
    EXPECT_EQ(w->state.taskLabel, QStringLiteral("任务3"));
    // The window returns to the folded office height from start-up.
    EXPECT_NEAR(w->outerHeightTw(), 735 + 2895 + 1335 + 1300, 15);
}

// One start scenario: the area, the task number (1 to 6), the document extension, the D: folder,
// and whether the task has material and sample pictures.
struct StartCase {
    const char* area;
    int n;
    const char* ext;
    const char* folder;
    // True when the task copies material to D: and shows the task folder button.
    bool material;
    // True when the task has sample pictures and shows the style button.
    bool pictures;
};

class TaskStartTest : public TaskWindowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TaskStartTest, PersonalisesCopiesAndOffersTheTask)
{
    const StartCase c = GetParam();
    const QString area = QString::fromUtf8(c.area);
    TaskWindow* w = openDirect(area);
    // kTaskMembers is indexed from zero, so task n uses entry n - 1.
    button(w, QString::fromUtf8(tasks::kTaskMembers[c.n - 1].button))->click();
    const QString t = w->ctl<QLineEdit>(QStringLiteral("任务标题"))->text();
    button(w, QStringLiteral("开始任务"))->click();

    // For example, word task 1 gives "Word_Mission/" plus entry 0's step folder on drive_.
    const QString step = QString::fromUtf8(c.folder) + '/' + QString::fromUtf8(tasks::kTaskMembers[c.n - 1].step);
    EXPECT_TRUE(onD(step));
    const QString shown = w->ctl<QPlainTextEdit>(QStringLiteral("任务内容"))->toPlainText();
    // The placeholders for the material folder and the local IP must both be replaced in the shown
    // text.
    EXPECT_FALSE(shown.contains(QStringLiteral("任务素材文件夹")));
    EXPECT_FALSE(shown.contains(QStringLiteral("strLocalIP")));
    if (area == QStringLiteral("network")) {
        // Network tasks show the address that the addresses hook returns.
        EXPECT_TRUE(shown.contains(QStringLiteral("10.1.2.3")));
    }
    // The personalised text under the area's 题目内容 matches the bank's 题目内容_改 copy, compared as
    // decoded text.
    EXPECT_EQ(read936(task(QStringLiteral("题库/") + area + QStringLiteral("/题目内容_改/") + t + QStringLiteral(".txt"))),
              read936(task(area + QStringLiteral("/题目内容/") + t + QStringLiteral(".txt"))));
    const QString doc = t + '.' + QString::fromUtf8(c.ext);
    // The task document is copied from the bank, and a backup copy is placed under bk.
    EXPECT_EQ(bytes(task(area + QStringLiteral("/题目文档/") + doc)), bytes(task(QStringLiteral("题库/") + area + QStringLiteral("/题目文档/") + doc)));
    EXPECT_TRUE(exists(task(area + QStringLiteral("/bk/") + doc)));
    EXPECT_TRUE(exists(QStringLiteral("素材/bk/题库/操作题/") + area + QStringLiteral("/server/ipd_mission.txt")));
    // Starting marks the task as one that may be handed in and enables its check box.
    EXPECT_EQ(w->state.mayHandIn[c.n - 1], QStringLiteral("1"));
    EXPECT_TRUE(w->ctl(QString::fromUtf8(tasks::kTaskMembers[c.n - 1].check))->isEnabled());
    EXPECT_EQ(w->ctl(QStringLiteral("任务文件夹"))->isVisibleTo(w), c.material);
    EXPECT_EQ(w->ctl(QStringLiteral("样式"))->isVisibleTo(w), c.pictures);
    if (c.material) {
        // Material tasks leave a non-empty step folder on D:.
        EXPECT_FALSE(QDir(drive_ + '/' + step).isEmpty());
    }
    if (area == QStringLiteral("network")) {
        // Network tasks lock the reselect button and start both servers hidden, with the FTP home
        // holding 通知.txt.
        EXPECT_FALSE(button(w, QStringLiteral("重选任务"))->isEnabled());
        EXPECT_TRUE(starts.contains(QStringLiteral("Ftpconsole.exe")));
        EXPECT_TRUE(starts.contains(QStringLiteral("MyWebServer0.exe")));
        EXPECT_TRUE(hiddenServers);
        EXPECT_TRUE(exists(task(QStringLiteral("提交/network/")) + kKey + QStringLiteral("/ftp/通知.txt")));
    } else {
        EXPECT_FALSE(starts.contains(QStringLiteral("Ftpconsole.exe")));
    }
}

// Covers material with and without pictures, neither, and the network case with its servers.
INSTANTIATE_TEST_SUITE_P(Areas, TaskStartTest,
                         ::testing::Values(StartCase{"word", 1, "docx", "Word_Mission", true, true},
                                           StartCase{"excel", 2, "xlsx", "Excel_Mission", false, true},
                                           StartCase{"ppt", 3, "pptx", "Ppt_Mission", false, false},
                                           StartCase{"network", 1, "net", "SXNET", true, true}));

TEST_F(TaskWindowTest, StartingATaskAgainKeepsTheStudentsEditedDocument)
{
    TaskWindow* w = openDirect(QStringLiteral("word"));
    button(w, QStringLiteral("任务一"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    const QString doc = task(QStringLiteral("word/题目文档/制作招生简章.docx"));
    // The student's edits to the document and to the material on D: must survive starting the same
    // task again.
    writeBytes(doc, "edited by the student");
    // The "../D" path reaches drive_ from the tree root.
    writeBytes(QStringLiteral("../D/Word_Mission/Mission_One/校徽.txt"), "changed");
    button(w, QStringLiteral("重选任务"))->click();
    button(w, QStringLiteral("任务一"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Restarting copies nothing over existing files, while the content area still shows the task
    // text.
    EXPECT_EQ(bytes(doc), "edited by the student");
    QFile f(drive_ + QStringLiteral("/Word_Mission/Mission_One/校徽.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "changed");
    EXPECT_TRUE(w->ctl(QStringLiteral("任务内容区"))->isVisible());
    EXPECT_FALSE(w->ctl<QPlainTextEdit>(QStringLiteral("任务内容"))->toPlainText().isEmpty());
}

TEST_F(TaskWindowTest, AHandedInTaskIsShownButNotOfferedAgain)
{
    // The second line marks task two as handed in; every other line keeps its task's default mark.
    writeBytes(task(QStringLiteral("已提交/word/")) + kKey + QStringLiteral(".txt"),
               gbk(QStringLiteral("任务一已提交标记\r\n已提交\r\n任务三已提交标记\r\n任务四已提交标记\r\n任务五已提交标记\r\n任务六已提交标记\r\n")));
    TaskWindow* w = openDirect(QStringLiteral("word"), QStringLiteral("自由练习"));
    button(w, QStringLiteral("任务二"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Index 1 is task two. "0" means it may not be handed in again, so its check box and hand-in
    // button are disabled.
    EXPECT_EQ(w->state.mayHandIn[1], QStringLiteral("0"));
    EXPECT_FALSE(w->ctl(QStringLiteral("选择任务二"))->isEnabled());
    EXPECT_FALSE(button(w, QStringLiteral("操作题提交"))->isEnabled());
    // Resetting stays available, and the path field shows the handed-in text for 任务2.
    EXPECT_TRUE(button(w, QStringLiteral("操作题重置任务"))->isVisibleTo(w));
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->text(), tasks::msg::taskHandedInShown(QStringLiteral("任务2")));
}

TEST_F(TaskWindowTest, AMissingTaskTextIsReportedAndNothingIsStarted)
{
    // Task one's text is removed from the bank before the window loads.
    QFile::remove(hostPath(task(QStringLiteral("题库/excel/题目内容/统计学生成绩.txt"))));
    TaskWindow* w = openDirect(QStringLiteral("excel"));
    button(w, QStringLiteral("任务一"))->click();
    ScriptedMessageBoxes boxes;
    boxes.expectOk();
    button(w, QStringLiteral("开始任务"))->click();
    // The message names the task, nothing is copied to D:, and the start button stays enabled so
    // the student can try again.
    EXPECT_TRUE(boxes.shown.value(0).contains(QStringLiteral("统计学生成绩")));
    EXPECT_FALSE(w->ctl(QStringLiteral("任务内容区"))->isVisible());
    EXPECT_FALSE(onD(QStringLiteral("Excel_Mission")));
    EXPECT_TRUE(button(w, QStringLiteral("开始任务"))->isEnabled());
}

TEST_F(TaskWindowTest, DocumentAndFolderButtonsHandTheTaskToTheDesktop)
{
    TaskWindow* w = openDirect(QStringLiteral("word"));
    button(w, QStringLiteral("任务一"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // The document button hands over first, then the folder button, so they appear in that order
    // in desktop.
    button(w, QStringLiteral("开始"))->click();
    button(w, QStringLiteral("任务文件夹"))->click();
    ASSERT_EQ(desktop.size(), 2);
    EXPECT_TRUE(desktop[0].endsWith(QStringLiteral("制作招生简章.docx")));
    EXPECT_TRUE(desktop[1].endsWith(QStringLiteral("Word_Mission/Mission_One")));
}

TEST_F(TaskWindowTest, StylePanelOpensPagesWithWrapAroundAndFoldsBack)
{
    TaskWindow* w = openDirect(QStringLiteral("word"));
    // The folded height is the baseline that folding must return to.
    const int folded = w->outerHeightTw();
    button(w, QStringLiteral("任务二"))->click();  // two sample pictures
    button(w, QStringLiteral("开始任务"))->click();
    ASSERT_TRUE(button(w, QStringLiteral("样式"))->isVisibleTo(w));
    EXPECT_TRUE(button(w, QStringLiteral("样式下一张"))->isVisibleTo(w));
    // The arrows show as soon as there are two pictures but stay disabled until the panel opens.
    EXPECT_FALSE(button(w, QStringLiteral("样式下一张"))->isEnabled());
    button(w, QStringLiteral("样式"))->click();
    EXPECT_TRUE(w->ctl(QStringLiteral("样式区"))->isVisible());
    EXPECT_TRUE(button(w, QStringLiteral("折叠"))->isVisible());
    EXPECT_FALSE(button(w, QStringLiteral("样式"))->isVisible());
    // Opening replaces the style button with the fold button and makes the window taller.
    EXPECT_GT(w->outerHeightTw(), folded);
    const int opened = w->outerHeightTw();
    EXPECT_EQ(w->stylePanel().selected(), 0);
    // Going back from picture 0 of 2 wraps to picture 1.
    button(w, QStringLiteral("样式上一张"))->click();
    EXPECT_EQ(w->stylePanel().selected(), 1);
    // Going forward from the last picture wraps to picture 0.
    button(w, QStringLiteral("样式下一张"))->click();
    EXPECT_EQ(w->stylePanel().selected(), 0);
    button(w, QStringLiteral("折叠"))->click();
    // Folding restores the baseline and disables the arrows again.
    EXPECT_NEAR(w->outerHeightTw(), folded, 15);
    EXPECT_FALSE(button(w, QStringLiteral("样式下一张"))->isEnabled());
    button(w, QStringLiteral("样式"))->click();
    // Reopening gives exactly the same height as the first opening.
    EXPECT_EQ(w->outerHeightTw(), opened);

    button(w, QStringLiteral("重选任务"))->click();
    // Withdrawing hides the style button. Task one has a single picture, so its start shows no
    // arrows.
    EXPECT_FALSE(button(w, QStringLiteral("样式"))->isVisibleTo(w));
    button(w, QStringLiteral("任务一"))->click();  // one picture: no arrows
    button(w, QStringLiteral("开始任务"))->click();
    EXPECT_FALSE(button(w, QStringLiteral("样式下一张"))->isVisibleTo(w));
}

// ---- mission servers ------------------------------------------------------

TEST_F(TaskWindowTest, FtpUsersFileIsReplacedWholeWithTheKeyEscaped)
{
    const QString xml = QStringLiteral("素材/bk/soft/FtpSever for mission/ftpusers.xml");
    // A 5000-byte leftover is longer than the new file, so a write that did not truncate would
    // leave trailing x characters.
    writeBytes(xml, QByteArray(5000, 'x'));  // a longer leftover
    // The key contains <, & and >, and each must be escaped as an entity in the XML.
    EXPECT_TRUE(tasks::uSetupMissionFtpServer(QStringLiteral("network"), QStringLiteral("2026001<李&四>")));
    const QString text = read936(xml);
    EXPECT_FALSE(text.contains(QStringLiteral("xxx")));
    // The template's home folder placeholder is replaced by a path under the network archive
    // folder.
    EXPECT_FALSE(text.contains(QStringLiteral("主目录")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026001&lt;李&amp;四&gt;")));
    EXPECT_TRUE(text.contains(QStringLiteral("/素材/bk/任务项目/提交/network/")));
    // The setup leaves ftpusers0.txt present and ftpusers.txt absent.
    EXPECT_TRUE(exists(QStringLiteral("素材/bk/soft/FtpSever for mission/ftpusers0.txt")));
    EXPECT_FALSE(exists(QStringLiteral("素材/bk/soft/FtpSever for mission/ftpusers.txt")));
    // Only the FTP server was started.
    EXPECT_EQ(starts, QStringList{QStringLiteral("Ftpconsole.exe")});
}

TEST_F(TaskWindowTest, WithoutItsTemplateTheFtpUsersFileIsKeptAndTheServerNotStarted)
{
    const QString xml = QStringLiteral("素材/bk/soft/FtpSever for mission/ftpusers.xml");
    writeBytes(xml, "<users of the last start/>");
    // Without the template the setup fails with one message, keeps the last start's file byte for
    // byte, and starts nothing.
    ASSERT_TRUE(QFile::remove(hostPath(QStringLiteral("素材/bk/soft/FtpSever for mission/BK/ftpusers_模板.xml"))));
    ScriptedMessageBoxes boxes;
    boxes.expectOk(tasks::missionFtpTemplateMissingMessage());
    EXPECT_FALSE(tasks::uSetupMissionFtpServer(QStringLiteral("network"), kKey));
    EXPECT_EQ(bytes(xml), "<users of the last start/>");
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(TaskWindowTest, MissionServerIniKeepsUnwrittenKeysAndWritesTheTable)
{
    // The web setup writes the given address into server.ini.
    EXPECT_TRUE(tasks::uSetupMissionWebServer(QStringLiteral("10.9.8.7")));
    const QString ini = read936(QStringLiteral("素材/bk/soft/WebSever for mission/server.ini"));
    // Afterwards the working server.ini and the one under BK read the same.
    EXPECT_EQ(ini, read936(QStringLiteral("素材/bk/soft/WebSever for mission/BK/server.ini")));
    EXPECT_TRUE(ini.startsWith(QStringLiteral("; mission web server configuration")));
    // Keys the setup writes appear with CRLF endings; keys it does not write, like the leading
    // comment, are kept.
    EXPECT_TRUE(ini.contains(QStringLiteral("ServerIP=10.9.8.7\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Serverport=8088\r\n")));
    // tproxy appears once, so no key is duplicated when the file is rewritten.
    EXPECT_EQ(ini.count(QStringLiteral("tproxy=")), 1);
    EXPECT_TRUE(ini.contains(QStringLiteral(".tif=image/tiff")));
    // The table that is written has 71 entries.
    EXPECT_EQ(tasks::missionServerTable().size(), 71u);
}

TEST_F(TaskWindowTest, RunningMissionServersAreLeftAlone)
{
    // Both servers are already listed as running.
    running = {QStringLiteral("Ftpconsole.exe"), QStringLiteral("MyWebServer0.exe")};
    TaskWindow* w = openDirect(QStringLiteral("network"));
    button(w, QStringLiteral("任务二"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Starting a network task neither restarts the FTP server nor writes its users file.
    EXPECT_FALSE(starts.contains(QStringLiteral("Ftpconsole.exe")));
    EXPECT_FALSE(exists(QStringLiteral("素材/bk/soft/FtpSever for mission/ftpusers.xml")));
}

// ---- knowledge points -----------------------------------------------------

// The knowledge point opens the exercise window on the network bank.
class TaskKnowledgePointTest : public TaskWindowTest {
protected:
    // Also copies the network exercise bank and the web server folder, which the knowledge window
    // uses.
    TaskKnowledgePointTest()
    {
        demoParts_ << QStringLiteral("素材/bk/题库/操作题/network") << QStringLiteral("素材/bk/soft/WebServer");
    }
};

TEST_F(TaskKnowledgePointTest, KnowledgePointRoundTripToTheExerciseWindowAndBack)
{
    TaskWindow* w = openDirect(QStringLiteral("network"));
    button(w, QStringLiteral("任务二"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Opening the points hides the hint area and shows one button per point, two for this task.
    button(w, QStringLiteral("Command11"))->click();
    EXPECT_FALSE(w->ctl(QStringLiteral("涉及知识点提示区"))->isVisible());
    EXPECT_EQ(button(w, QStringLiteral("知识点1"))->text(), QStringLiteral("保存网页"));
    EXPECT_TRUE(button(w, QStringLiteral("知识点2"))->isVisible());
    EXPECT_FALSE(button(w, QStringLiteral("知识点3"))->isVisible());
    // The call marker names the task window as the caller, so the knowledge window knows where to
    // return.
    EXPECT_EQ(uReadLastLine(common::kCallMarkerFile), QStringLiteral("任务项目"));

    button(w, QStringLiteral("知识点1"))->click();
    // The request file holds the area, the point and the extension, one per line in code page 936.
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), gbk(QStringLiteral("network\r\n保存网页\r\nnet\r\n")));
    // The task window hides but stays loaded as the same object.
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(forms::isLoaded(QStringLiteral("知识点与课本实训窗格")));
    EXPECT_EQ(forms::loaded(kWindow), w);

    ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    // Unloading the knowledge window returns to the caller. processEvents lets that return run
    // before the checks.
    ASSERT_TRUE(forms::unload(QStringLiteral("知识点与课本实训窗格")));
    processEvents();
    // The window reappears with its points and chosen task unchanged.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(button(w, QStringLiteral("知识点1"))->text(), QStringLiteral("保存网页"));
    EXPECT_EQ(w->state.taskLabel, QStringLiteral("任务2"));
}

// The knowledge window returns by the call marker: a marker that cannot be
// written opens nothing, as the window would return where an earlier caller
// wanted.
TEST_F(TaskKnowledgePointTest, AKnowledgePointWhoseCallMarkerCannotBeWrittenOpensNothing)
{
    TaskWindow* w = openDirect(QStringLiteral("network"));
    button(w, QStringLiteral("任务二"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    button(w, QStringLiteral("Command11"))->click();
    const QString marker = hostPath(QStringLiteral("素材/bk/题库/调用标记.txt"));
    // The marker file is replaced by a folder, so writing it fails.
    ASSERT_TRUE(QFile::remove(marker));
    ASSERT_TRUE(QDir().mkpath(marker));
    ScriptedMessageBoxes boxes;
    // The message names the marker in display form, with the folder as the cause.
    boxes.expectOk(QStringLiteral("无法写入“") + plat::displayPath(plat::appPath(common::kCallMarkerFile)) +
                   QStringLiteral("”（同名文件夹已存在），请联系老师。"));
    button(w, QStringLiteral("知识点1"))->click();
    EXPECT_EQ(boxes.shown.size(), 1);
    // Nothing opens and the task window stays visible, because the knowledge window would
    // otherwise return to the wrong caller.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("知识点与课本实训窗格")));
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(QDir(marker).removeRecursively());
}

// ---- close ------------------------------------------------------------------

TEST_F(TaskWindowTest, CloseAsksTwiceGuardsThenCleansUpAndReturns)
{
    // The main window is loaded but hidden, so the close can be seen showing it again.
    forms::show(common::kMainWindowName);
    forms::hide(common::kMainWindowName);
    TaskWindow* w = openDirect(QStringLiteral("network"));
    button(w, QStringLiteral("任务一"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Hand-in files written after the start, which the close must keep.
    writeBytes(task(QStringLiteral("已提交/network/")) + kKey + QStringLiteral(".rar"), "handed in earlier");
    writeBytes(task(QStringLiteral("已提交/network/")) + kKey + QStringLiteral(".txt"), "marks");
    {
        ScriptedMessageBoxes boxes;
        // Yes to the first question and no to the second leaves the window open, and the task's D:
        // folder stays.
        boxes.expectYesNo(common::msg::kAskExit, true);
        boxes.expectYesNo(tasks::msg::kAskExitSure, false);
        EXPECT_FALSE(forms::unload(kWindow));
    }
    EXPECT_TRUE(onD(QStringLiteral("SXNET/Mission_One")));
    {
        // A file inside SXNET is held open, so the close reports open files in SXNET and stays;
        // the FTP server keeps running.
        testing_support::FileHolder held(drive_ + QStringLiteral("/SXNET/Mission_One/作业.txt"));
        ASSERT_TRUE(held.holding());
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(common::msg::kAskExit, true);
        boxes.expectYesNo(tasks::msg::kAskExitSure, true);
        boxes.expectOk(common::filesOpenMessage(QStringLiteral("SXNET")));
        EXPECT_FALSE(forms::unload(kWindow));
        EXPECT_TRUE(running.contains(QStringLiteral("Ftpconsole.exe")));
    }
    // With nothing held, both yeses close the window.
    ScriptedMessageBoxes boxes;
    boxes.expectYesNo(common::msg::kAskExit, true);
    boxes.expectYesNo(tasks::msg::kAskExitSure, true);
    EXPECT_TRUE(forms::unload(kWindow));
    // The FTP server was stopped before its home folder went away.
    EXPECT_TRUE(ftpHomeAtKill) << "the FTP server is stopped while its folder still exists";
    EXPECT_TRUE(running.isEmpty());
    // Every server is stopped, SXNET is gone, and the project archive is emptied, while both
    // hand-in files keep their bytes.
    EXPECT_FALSE(onD(QStringLiteral("SXNET")));
    EXPECT_TRUE(QDir(hostPath(task(QStringLiteral("提交/network")))).isEmpty());
    EXPECT_EQ(bytes(task(QStringLiteral("已提交/network/")) + kKey + QStringLiteral(".rar")), "handed in earlier");
    EXPECT_EQ(bytes(task(QStringLiteral("已提交/network/")) + kKey + QStringLiteral(".txt")), "marks");
    EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
}

// The close's check cannot give "D:\SXNET" its name back (another program
// made a folder at its name meanwhile, or the disk failed): the student is
// told where the folder stands and leaves the window, but nothing is
// deleted: neither the folder under its probe name nor another working
// folder, the area's project archive or a folder the other program made.
class TaskCloseNotBack : public TaskWindowTest, public ::testing::WithParamInterface<testing_support::RenameBackFaultCase> {};

TEST_P(TaskCloseNotBack, ClosesAndDeletesNothing)
{
    forms::show(common::kMainWindowName);
    forms::hide(common::kMainWindowName);
    TaskWindow* w = openDirect(QStringLiteral("network"));
    button(w, QStringLiteral("任务一"))->click();
    button(w, QStringLiteral("开始任务"))->click();
    // Work in the task's folder and in another area's folder, neither of which the close may
    // delete.
    writeBytes(QStringLiteral("../D/SXNET/Mission_One/作业.txt"), "work");
    writeBytes(QStringLiteral("../D/Word_Mission/作业.docx"), "word work");
    // The archive listing taken before the close; afterwards the archive must list the same.
    const QStringList archive = QDir(hostPath(task(QStringLiteral("提交/network")))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_FALSE(archive.isEmpty());
    // NameTaken is the case where another folder takes the SXNET name; the other cases are disk
    // errors.
    const bool taken = GetParam().fault == testing_support::RenameBackFault::NameTaken;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(common::msg::kAskExit, true);
        boxes.expectYesNo(tasks::msg::kAskExitSure, true);
        // The message gives D:\SXNET and the probe name D:\n改名, the disk cause, and whether the
        // name was taken.
        boxes.expectOk(common::msg::probedPathNotBack(plat::displayPath(QStringLiteral("D:\\SXNET")),
                                                      plat::displayPath(QStringLiteral("D:\\n改名")), true,
                                                      QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"), taken, true));
        // Makes the rename of n改名 back to SXNET fail in the chosen way; the hook is disarmed right
        // after the close.
        testing_support::armRenameBackFault(hooks_, GetParam().fault, drive_ + QStringLiteral("/SXNET"), drive_ + QStringLiteral("/n改名"),
                                            boxes, 2);
        // The close still succeeds, so the student leaves the window.
        EXPECT_TRUE(forms::unload(kWindow));
        testing_support::disarmRenameBackFault(hooks_);
    }
    // The work stays under the probe name. SXNET exists afterwards only in the name-taken case,
    // where the other folder holds it.
    EXPECT_EQ(bytes(QStringLiteral("../D/n改名/Mission_One/作业.txt")), "work");
    EXPECT_EQ(onD(QStringLiteral("SXNET")), taken);
    // The other area's folder and the project archive are both untouched.
    EXPECT_EQ(bytes(QStringLiteral("../D/Word_Mission/作业.docx")), "word work");
    EXPECT_EQ(QDir(hostPath(task(QStringLiteral("提交/network")))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), archive);
    EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
}

// One instance per rename-back fault, named by renameBackFaultName.
INSTANTIATE_TEST_SUITE_P(Table, TaskCloseNotBack,
                         testing_support::renameBackFaults(), testing_support::renameBackFaultName);

// A leftover under a probe name of the close that the system does not let
// be renamed (or one under a name the mock test shares, with its folder
// absent) is kept whole and named; the student still leaves the window.
class TaskWindowLeftoverTest : public TaskWindowTest {
protected:
    // Closes the window with the leftover folder "w改名" on D:, the system
    // keeping it from being renamed when `immutable`.
    void closeWithLeftover(bool immutable)
    {
        forms::show(common::kMainWindowName);
        forms::hide(common::kMainWindowName);
        openDirect(QStringLiteral("word"));
        // No task was started, so Word_Mission must not exist before or after the close.
        ASSERT_FALSE(onD(QStringLiteral("Word_Mission")));
        // The leftover folder holds a 4-byte file, "work", whose size is checked at the end.
        writeBytes(QStringLiteral("../D/w改名/作业.docx"), "work");
        // Made immutable only when asked. The test is skipped where the file system cannot do
        // this, because the case could not be set up.
        std::optional<testing_support::Immutable> fixed;
        if (immutable) {
            fixed.emplace(drive_ + QStringLiteral("/w改名"));
            if (!fixed->ok()) GTEST_SKIP() << "the file system cannot make a folder immutable here";
        }
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(common::msg::kAskExit, true);
        boxes.expectYesNo(tasks::msg::kAskExitSure, true);
        // The third box, after the two exit questions, must name D:\w改名.
        boxes.expectOk();  // the leftover named
        EXPECT_TRUE(forms::unload(kWindow));
        ASSERT_EQ(boxes.shown.size(), 3);
        EXPECT_TRUE(boxes.shown[2].contains(plat::displayPath(QStringLiteral("D:\\w改名"))))
            << boxes.shown[2].toStdString();
        const QStringList kept = QDir(drive_).entryList({QStringLiteral("w改名_留存_*")}, QDir::Dirs);
        // A renamable leftover is moved to one "_留存_" copy. An immutable one stays under its own
        // name with no copy.
        EXPECT_EQ(kept.size(), immutable ? 0 : 1);
        // The 4-byte file survives in whichever place the folder ended up.
        EXPECT_EQ(
            QFile(drive_ + '/' + (immutable ? QStringLiteral("w改名") : kept.value(0)) + QStringLiteral("/作业.docx"))
                .size(),
            4);
        EXPECT_FALSE(onD(QStringLiteral("Word_Mission")));
    }
};

TEST_F(TaskWindowLeftoverTest, UnderASharedProbeNameItIsKeptAndNamed) { closeWithLeftover(false); }

TEST_F(TaskWindowLeftoverTest, ThatCannotBeRenamedIsNamedAndLeftWhole) { closeWithLeftover(true); }

TEST_F(TaskWindowTest, QuietCloseOnlyAfterAVerifiedHandIn)
{
    EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("mission")));
    // Mission mode on the word area. Loading the window creates the archive, so its notice is
    // expected.
    EXPECT_TRUE(uWriteTextFile(common::kMissionAreaFile, QStringLiteral("word")));
    ScriptedMessageBoxes boxes;
    boxes.expectOk(tasks::msg::kArchiveCreated);
    TaskWindow* w = static_cast<TaskWindow*>(forms::show(kWindow));
    // An exit check of "1" alone is not enough; the close still asks and a no keeps the window.
    w->state.exitCheck = QStringLiteral("1");  // without a verified hand-in: still asks
    boxes.expectYesNo(common::msg::kAskExit, false);
    EXPECT_FALSE(forms::unload(kWindow));
    // Once a hand-in is recorded, the close asks nothing, and the fixture's ended_ flag is set.
    w->state.handedIn = true;
    EXPECT_TRUE(forms::unload(kWindow));
    EXPECT_TRUE(ended_);
}

}  // namespace
