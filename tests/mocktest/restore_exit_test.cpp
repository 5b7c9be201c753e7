// 恢复本题 and the close of the mock test: sources checked before anything
// is deleted, every kind guarded, servers stopped before their folders go,
// a held or read-only folder named and kept.
#include "faults.h"
#include "mock_support.h"
#include "mocktest/paper/restore.h"
#include "platform/officelock.h"
#include "process_support.h"
#include "rename_back_faults.h"
#include "faults.h"
#include "platform/paths.h"

#include <QFile>
#include <cerrno>

#include <QSysInfo>

#include <optional>
#include <pwd.h>
#include <unistd.h>

using mock_support::MockTest;
using testing_support::ScriptedMessageBoxes;
using namespace mocktest;

namespace {

class MockRestoreTest : public MockTest {};

TEST_F(MockRestoreTest, RestoreRebuildsTheSlotFolderAndDocumentPerLevel)
{
    struct Case {
        const char* level;
        const char* page;
        int slot;
        const char* folder;    // the rebuilt material folder on D:
        const char* material;  // a file of the material
    };
    const Case cases[] = {
        {"入门", "word", 3, "KSDOC/03", "校园.jpg"},
        {"普通", "word", 1, "KSDOC", "名单.xlsx"},  // flat; the last-numbers paper draws word 2
        {"困难", "word", 1, "KSDOC/01", ""},      // no material: the folder is removed
        {"入门", "windows", 3, "KSWIN/03", "资料/目录.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.page);
        hooks.random(QByteArray(c.level) == "普通" ? mock_support::last : mock_support::first);
        auto* w = paperFor(QString::fromUtf8(c.level), true);
        ScriptedMessageBoxes& boxes = levelBoxes();
        openSlot(w, QString::fromUtf8(c.page), c.slot);
        const QString kind = w->state.操作题题型;
        const QString doc = plat::toHost(workingDocument(kind, w->state.扩展名, w->state.序号));
        touch(doc, "edited");
        touch(d(QString::fromUtf8(c.folder) + QStringLiteral("/学生.txt")));
        boxes.expectRestored();
        click(w, QStringLiteral("恢复本题"));
        EXPECT_FALSE(exists(d(QString::fromUtf8(c.folder) + QStringLiteral("/学生.txt"))));
        if (*c.material) { EXPECT_TRUE(exists(d(QString::fromUtf8(c.folder) + '/' + QString::fromUtf8(c.material)))); }
        else EXPECT_FALSE(exists(d(QString::fromUtf8(c.folder))));
        EXPECT_EQ(read(doc), read(plat::toHost(pristineDocument(kind, w->state.扩展名, w->state.序号))));
    }
}

// A missing source is found after the question and before any deletion.
TEST_F(MockRestoreTest, MissingSourceChangesNothing)
{
    struct Case {
        const char* page;
        int slot;
        const char* remove;  // under the working tree
        const char* folder;  // slot folder that must survive
    };
    const Case cases[] = {
        {"word", 3, "word/bk/word03.docx", "KSDOC/03"},
        {"word", 3, "word/素材/考试素材/03", "KSDOC/03"},
        {"windows", 2, "windows/素材/考试素材/02", "KSWIN/02"},
        {"网络", 1, "network/bk/network01.net", "KSNET/01"},
    };
    // One paper for all cases: each source comes back after its case.
    auto* w = paperFor(QStringLiteral("入门"), true);
    ScriptedMessageBoxes& boxes = levelBoxes();
    boxes.allowAnyOk = true;
    const QString away = hostPath(QStringLiteral("移走的源"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        openSlot(w, QString::fromUtf8(c.page), c.slot);
        const QString removed = mt(QString::fromUtf8(c.remove));
        ASSERT_TRUE(QDir().rename(removed, away));
        touch(d(QString::fromUtf8(c.folder) + QStringLiteral("/学生.txt")));
        boxes.shown.clear();
        boxes.expectYesNo(common::msg::kAskRestore, true);
        click(w, QStringLiteral("恢复本题"));
        ASSERT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown[1], mocktest::msg::kRestoreSourceMissing);
        EXPECT_TRUE(exists(d(QString::fromUtf8(c.folder) + QStringLiteral("/学生.txt"))));
        ASSERT_TRUE(QDir().rename(away, removed));
    }
}

TEST_F(MockRestoreTest, NetworkRestoreIsGuardedAndNoMeansNoChange)
{
    ScriptedMessageBoxes boxes;
    auto* w = paper(QStringLiteral("入门"), boxes);
    openSlot(w, QStringLiteral("网络"), 2);
    touch(d(QStringLiteral("KSNET/02/学生.txt")));
    {
        testing_support::FileHolder held(d(QStringLiteral("KSNET/02/学生.txt")));
        ASSERT_TRUE(held.holding());
        boxes.expectOk(common::filesOpenMessage(QStringLiteral("KSNET")));
        click(w, QStringLiteral("恢复本题"));
    }
    boxes.expectYesNo(common::msg::kAskRestore, false);
    click(w, QStringLiteral("恢复本题"));
    EXPECT_TRUE(exists(d(QStringLiteral("KSNET/02/学生.txt"))));
}

// A slot folder an interrupted restore left under the probe name: put back
// and restored when its own name is free; kept under a name of its own and
// named otherwise, and the restore goes on.
TEST_F(MockRestoreTest, LeftoverRestoreProbeIsPutBackOrKeptAside)
{
    struct Case {
        bool ownNameTaken;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.ownNameTaken);
        auto* w = paperFor(QStringLiteral("入门"), true);
        ScriptedMessageBoxes& boxes = levelBoxes();
        openSlot(w, QStringLiteral("word"), 3);
        touch(d(QStringLiteral("KSDOC/03/学生.txt")));
        ASSERT_TRUE(QDir().rename(d(QStringLiteral("KSDOC")), d(QStringLiteral("改名w"))));
        if (c.ownNameTaken) {
            touch(d(QStringLiteral("KSDOC/01/新.txt")));
            boxes.shown.clear();
            boxes.expectOk();  // the leftover named
        }
        boxes.expectRestored();
        click(w, QStringLiteral("恢复本题"));
        EXPECT_FALSE(exists(d(QStringLiteral("改名w"))));
        if (c.ownNameTaken) {
            ASSERT_EQ(boxes.shown.size(), 3);
            const QStringList kept = QDir(drive_).entryList({QStringLiteral("改名w_留存_*")}, QDir::Dirs);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(boxes.shown[0].contains(kept[0])) << boxes.shown[0].toStdString();
            EXPECT_TRUE(exists(d(kept[0] + QStringLiteral("/03/学生.txt"))));
            EXPECT_TRUE(exists(d(QStringLiteral("KSDOC/01/新.txt"))));
            EXPECT_TRUE(exists(d(QStringLiteral("KSDOC/03/校园.jpg"))));
            QDir(d(kept[0])).removeRecursively();
        } else {
            EXPECT_FALSE(exists(d(QStringLiteral("KSDOC/03/学生.txt"))));
            EXPECT_TRUE(exists(d(QStringLiteral("KSDOC/03/校园.jpg"))));
            EXPECT_TRUE(exists(d(QStringLiteral("KSDOC/06"))));  // the other slots came back with it
        }
    }
}

// The slot's document open in an editor: held open by a process, or locked
// by a running office program. A rename would pass either; the restore asks
// nothing and changes nothing.
TEST_F(MockRestoreTest, AnOpenSlotDocumentRefusesTheRestore)
{
    for (const bool officeLock : {false, true}) {
        SCOPED_TRACE(officeLock ? "office lock" : "held open");
        auto* w = paperFor(QStringLiteral("入门"), true);
        ScriptedMessageBoxes& boxes = levelBoxes();
        openSlot(w, QStringLiteral("excel"), 2);
        const QString doc = plat::toHost(workingDocument(w->state.操作题题型, w->state.扩展名, w->state.序号));
        touch(doc, "edited");
        touch(d(QStringLiteral("KSXLS/02/学生.txt")));
        std::unique_ptr<testing_support::FileHolder> held;
        if (officeLock) {
            // Its lock of this user, while the office program's open files
            // cannot be read: it cannot be judged and counts.
            plat::setOfficeProcessesForTests(QList<plat::OfficeProcess>{{::getuid(), QString(), 0}});
            const passwd* me = ::getpwuid(::getuid());
            ASSERT_TRUE(me);
            touch(QFileInfo(doc).absolutePath() + '/' + plat::officeLockName(QFileInfo(doc).fileName()),
                  QByteArray(",") + me->pw_name + ',' + QSysInfo::machineHostName().toUtf8() + ",12.12.2026 05:39,file:///tmp/p;");
        } else {
            held = std::make_unique<testing_support::FileHolder>(doc);
            ASSERT_TRUE(held->holding());
        }
        boxes.shown.clear();
        boxes.expectOk(officeLock ? common::msg::kCloseDocument + '\n' + common::msg::closeInOfficeProgram({QFileInfo(doc).fileName()})
                                  : common::msg::kCloseDocument);
        click(w, QStringLiteral("恢复本题"));
        plat::setOfficeProcessesForTests(std::nullopt);
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(read(doc), QByteArray("edited"));
        EXPECT_TRUE(exists(d(QStringLiteral("KSXLS/02/学生.txt"))));
        EXPECT_EQ(QDir(QFileInfo(doc).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("excel02")).size(), 0)
            << "nothing left under the probe name";
    }
}

// A file the question had the student make read-only: the restore clears
// the slot folder all the same and copies the material back.
TEST_F(MockRestoreTest, AReadOnlyFileInTheSlotFolderIsRestoredOver)
{
    auto* w = paperFor(QStringLiteral("入门"), true);
    ScriptedMessageBoxes& boxes = levelBoxes();
    openSlot(w, QStringLiteral("windows"), 3);
    touch(d(QStringLiteral("KSWIN/03/资料/旧文件.txt")));
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\KSWIN\\03\\资料\\旧文件.txt"), true));
    boxes.shown.clear();
    boxes.expectRestored();
    click(w, QStringLiteral("恢复本题"));
    EXPECT_FALSE(exists(d(QStringLiteral("KSWIN/03/资料/旧文件.txt"))));
    EXPECT_TRUE(exists(d(QStringLiteral("KSWIN/03/资料/目录.txt"))));
}

// A file the system keeps from being deleted, or a slot folder reached
// through a link: the restore says so before it deletes, and the slot keeps
// all of the student's files (it was emptied of all but the one file).
TEST_F(MockRestoreTest, ASlotThatCannotGoWholeIsLeftAsItWasAndNamed)
{
    auto* w = paperFor(QStringLiteral("入门"), true);
    ScriptedMessageBoxes& boxes = levelBoxes();
    openSlot(w, QStringLiteral("windows"), 3);
    touch(d(QStringLiteral("KSWIN/03/资料/学生.txt")), "mine");
    touch(d(QStringLiteral("KSWIN/03/stuck.txt")), "stuck");
    const QString doc = plat::toHost(workingDocument(w->state.操作题题型, w->state.扩展名, w->state.序号));
    touch(doc, "edited");
    testing_support::Immutable stuck(QFile::encodeName(d(QStringLiteral("KSWIN/03/stuck.txt"))).constData());
    if (!stuck.ok()) GTEST_SKIP() << "no immutable files here";
    boxes.shown.clear();
    boxes.expectYesNo(common::msg::kAskRestore, true);
    boxes.expectOk();
    click(w, QStringLiteral("恢复本题"));
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1], common::msg::restoreWouldLeaveFiles(plat::displayPath(QStringLiteral("D:\\KSWIN\\03\\stuck.txt")) +
                                                                   QStringLiteral("（没有权限）")));
    EXPECT_EQ(read(d(QStringLiteral("KSWIN/03/资料/学生.txt"))), "mine");
    EXPECT_TRUE(exists(d(QStringLiteral("KSWIN/03/资料/目录.txt"))));
    EXPECT_EQ(read(doc), "edited");
}

class MockExitTest : public MockRestoreTest {};

TEST_F(MockExitTest, HeldFolderRefusesTheClose)
{
    ScriptedMessageBoxes boxes;
    auto* w = paper(QStringLiteral("入门"), boxes);
    testing_support::FileHolder held(d(QStringLiteral("KSDOC/03/校园.jpg")));
    ASSERT_TRUE(held.holding());
    expectCloseQuestions(boxes);
    boxes.expectOk(common::filesOpenMessage(QStringLiteral("KSDOC")));
    EXPECT_FALSE(forms::unload(w));
    EXPECT_TRUE(exists(d(QStringLiteral("KSDOC/03/校园.jpg"))));
    EXPECT_TRUE(exists(d(QStringLiteral("KSWIN"))));
    // No at the second question: nothing looked at.
    expectCloseQuestions(boxes, false);
    EXPECT_FALSE(forms::unload(w));
}

TEST_F(MockExitTest, ServersStopBeforeTheirFoldersGoAndReadOnlyFilesGoWithTheirFolders)
{
    ScriptedMessageBoxes boxes;
    auto* w = paper(QStringLiteral("入门"), boxes);
    openSlot(w, QStringLiteral("网络"), 1);  // FTP server started
    bool servedAtKill = false;
    hooks.starts([&](const QString& host, const QStringList&, plat::WindowStyle) {
        const QString name = QFileInfo(host).fileName();
        starts << name;
        if (name == QStringLiteral("f-kill_app.exe")) {
            servedAtKill = exists(d(QStringLiteral("PracticalTraining")));
            running.removeAll(QStringLiteral("FTPServer.exe"));
        }
        return qint64(999999);
    });
    touch(d(QStringLiteral("KSXLS/01/只读.txt")));
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\KSXLS\\01\\只读.txt"), true));
    touch(d(QStringLiteral("KSXLS/01/其他.txt")));
    expectCloseQuestions(boxes);
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(servedAtKill);
    EXPECT_TRUE(starts.contains(QStringLiteral("f-kill_app.exe")));
    for (const char* f : {"KSDOC", "KSXLS", "KSPPT", "KSWIN", "KSNET", "PracticalTraining", "IPtemp0000.txt"})
        EXPECT_FALSE(exists(d(QString::fromUtf8(f)))) << f;
}

// The close's check cannot give "D:\KSDOC" its name back (another program
// made a folder at its name meanwhile, or the disk failed): the student is
// told where the folder stands and leaves, but no folder is deleted.
class MockExitNotBack : public MockExitTest, public ::testing::WithParamInterface<testing_support::RenameBackFaultCase> {};

TEST_P(MockExitNotBack, ClosesAndDeletesNothing)
{
    ScriptedMessageBoxes boxes;
    auto* w = paper(QStringLiteral("入门"), boxes);
    touch(d(QStringLiteral("KSDOC/03/作业.docx")), "work");
    QStringList others;  // the paper's other folders
    for (const char* f : {"KSXLS", "KSPPT", "KSWIN", "KSNET", "PracticalTraining"})
        if (exists(d(QString::fromUtf8(f)))) others << QString::fromUtf8(f);
    ASSERT_FALSE(others.isEmpty());
    const bool taken = GetParam().fault == testing_support::RenameBackFault::NameTaken;
    const qsizetype asked = boxes.shown.size() + 2;
    expectCloseQuestions(boxes);
    boxes.expectOk(common::msg::probedPathNotBack(plat::displayPath(QStringLiteral("D:\\KSDOC")),
                                                  plat::displayPath(QStringLiteral("D:\\w改名")), true,
                                                  QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"), taken, true));
    testing_support::armRenameBackFault(hooks, GetParam().fault, d(QStringLiteral("KSDOC")), d(QStringLiteral("w改名")), boxes, asked);
    EXPECT_TRUE(forms::unload(w));
    testing_support::disarmRenameBackFault(hooks);
    EXPECT_EQ(read(d(QStringLiteral("w改名/03/作业.docx"))), QByteArray("work"));
    EXPECT_EQ(exists(d(QStringLiteral("KSDOC"))), taken);
    for (const QString& f : others) EXPECT_TRUE(exists(d(f))) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, MockExitNotBack,
                         testing_support::renameBackFaults(), testing_support::renameBackFaultName);

// Leftovers under the close's probe names. One under a name the Word task
// probes its own folder with ("D:\\w改名") is never taken for KSDOC, not even
// with KSDOC absent; one the system does not let be renamed does not keep
// the student in the window. Either stays whole and is named, and the close
// goes on.
struct ExitLeftover {
    const char* name;
    const char* leftover;  // on D:, holding 作业.docx
    const char* removed;   // working folder deleted before the close ("" none)
    bool immutable;
    int named;  // messages naming it: one per guarded folder probed under that name
};
void PrintTo(const ExitLeftover& c, std::ostream* os) { *os << c.name; }

class MockExitLeftover : public MockExitTest, public ::testing::WithParamInterface<ExitLeftover> {};

TEST_P(MockExitLeftover, IsKeptAndNamedAndTheCloseGoesOn)
{
    const ExitLeftover& c = GetParam();
    ScriptedMessageBoxes boxes;
    auto* w = paper(QStringLiteral("入门"), boxes);
    if (*c.removed) { ASSERT_TRUE(QDir(d(QString::fromUtf8(c.removed))).removeRecursively()); }
    const QString left = QString::fromUtf8(c.leftover);
    touch(d(left + QStringLiteral("/作业.docx")), "work");
    std::optional<testing_support::Immutable> fixed;
    if (c.immutable) {
        fixed.emplace(d(left));
        if (!fixed->ok()) GTEST_SKIP() << "the file system cannot make a folder immutable here";
    }
    expectCloseQuestions(boxes);
    for (int i = 0; i < c.named; ++i) boxes.expectOk();  // the leftover named
    EXPECT_TRUE(forms::unload(w));
    ASSERT_GE(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.last().contains(plat::displayPath(QStringLiteral("D:\\") + left)))
        << boxes.shown.last().toStdString();
    const QStringList kept = QDir(drive_).entryList({left + QStringLiteral("_留存_*")}, QDir::Dirs);
    if (c.immutable) {
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_EQ(read(d(left + QStringLiteral("/作业.docx"))), QByteArray("work"));
    } else {
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(read(d(kept[0] + QStringLiteral("/作业.docx"))), QByteArray("work"));
        EXPECT_FALSE(exists(d(left)));
    }
    for (const char* f : {"KSDOC", "KSXLS", "KSPPT", "KSWIN", "KSNET", "PracticalTraining"})
        EXPECT_FALSE(exists(d(QString::fromUtf8(f)))) << f;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MockExitLeftover,
    ::testing::Values(ExitLeftover{"SharedProbeNameWithItsFolderAbsent", "w改名", "KSDOC", false, 1},
                      ExitLeftover{"CannotBeRenamed", "n改名", "", true, 2},
                      ExitLeftover{"CannotBeRenamedWithItsFolderAbsent", "w改名", "KSDOC", true, 1}));

}  // namespace
