// Workspace guards: the in-use probe, the file-manager check, guard lists,
// the tool sets and the stopping of practice servers with real stand-ins.
#include "common/guards.h"
#include "common/messages.h"
#include "common/processes.h"
#include "platform/desktop.h"
#include "platform/filemanager.h"
#include "platform/filesystem.h"
#include "platform/officelock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/proclist.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "rename_back_faults.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::waitFor;

namespace {

class GuardsTest : public testing_support::PlatformTest {
protected:
    QString d(const QString& rel) const { return drive_ + '/' + rel; }
    void mkdir(const QString& rel) const { ASSERT_TRUE(QDir().mkpath(d(rel))); }
    void touch(const QString& rel) const
    {
        QFile f(d(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(d(rel)); }
    QByteArray readOnD(const QString& rel) const { return read(d(rel)); }
    void writeOnD(const QString& rel, const QByteArray& bytes) const
    {
        QFile f(d(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// The names renamed away in a folder (not below it) while this object
// lives, as the kernel reports them: a rename that is undone at once is
// seen as well.
class RenameWatch {
public:
    explicit RenameWatch(const QString& hostFolder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ok_ = fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(hostFolder).constData(), IN_MOVED_FROM) >= 0;
    }
    ~RenameWatch()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;
    bool ok() const { return ok_; }
    QStringList renamed() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
                if (ev->len > 0) names << QFile::decodeName(ev->name);
                at += ssize_t(sizeof(inotify_event) + ev->len);
            }
        return names;
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

// ---- In-use probe --------------------------------------------------------

struct ProbeCase {
    const char* what;
    bool folder, file, leftover;  // what lies on D: first
    bool renameBack;
    bool inUse;
    bool pathAfter, probeAfter;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.what; }

class Probe : public GuardsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(Probe, FollowsTheRenameRules)
{
    const ProbeCase& c = GetParam();
    if (c.folder) touch((mkdir(QStringLiteral("KSDOC")), QStringLiteral("KSDOC/a.docx")));
    if (c.file) touch(QStringLiteral("KSDOC"));
    if (c.leftover) touch((mkdir(QStringLiteral("KSDOC0000")), QStringLiteral("KSDOC0000/old.docx")));
    EXPECT_EQ(common::uProbeInUse(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\KSDOC0000"), c.renameBack), c.inUse);
    EXPECT_EQ(exists(QStringLiteral("KSDOC")), c.pathAfter);
    EXPECT_EQ(exists(QStringLiteral("KSDOC0000")), c.probeAfter);
    if (c.folder && c.pathAfter && !c.leftover) {
        EXPECT_TRUE(exists(QStringLiteral("KSDOC/a.docx")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Probe,
    ::testing::Values(
        ProbeCase{"folder, rename back", true, false, false, true, false, true, false},
        ProbeCase{"folder, left under the probe name", true, false, false, false, false, false, true},
        ProbeCase{"plain file, left under the probe name", false, true, false, false, false, false, true},
        ProbeCase{"absent", false, false, false, true, false, false, false},
        ProbeCase{"leftover takes the path's name", false, false, true, true, false, true, false},
        ProbeCase{"leftover stays without rename back", false, false, true, false, false, false, true},
        ProbeCase{"folder and leftover: in use", true, false, true, true, true, true, true},
        ProbeCase{"folder and leftover, no rename back: in use", true, false, true, false, true, true, true}));

TEST_F(GuardsTest, ProbeReportsAFileHeldOpenByAnotherProcessAndMovesNothing)
{
    mkdir(QStringLiteral("实训素材/sub"));
    touch(QStringLiteral("实训素材/sub/文档.docx"));
    {
        testing_support::FileHolder holder(d(QStringLiteral("实训素材/sub/文档.docx")));
        ASSERT_TRUE(holder.holding());
        for (bool back : {true, false})
            EXPECT_TRUE(common::uProbeInUse(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\实训素材0000"), back));
        EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/文档.docx")));
        EXPECT_FALSE(exists(QStringLiteral("实训素材0000")));
        // A file of another folder being open does not count.
        mkdir(QStringLiteral("winsys"));
        EXPECT_FALSE(common::uProbeInUse(QStringLiteral("D:\\winsys"), QStringLiteral("D:\\winsys0000"), true));
    }
    EXPECT_FALSE(common::uProbeInUse(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\实训素材0000"), true));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/文档.docx")));
}

// A lock file as LibreOffice writes it for this user on this machine.
QByteArray officeLockOfMine()
{
    const passwd* pw = ::getpwuid(::getuid());
    return (QStringLiteral(",") + QString::fromLocal8Bit(pw ? pw->pw_name : "") + ',' + QSysInfo::machineHostName() +
            QStringLiteral(",12.12.2026 05:39,file:///home/s/.config/libreoffice/4;"))
        .toUtf8();
}

// The office program runs, but what it holds open cannot be read: its lock
// cannot be judged, the document counts as open and the student is told
// how to go on.
TEST_F(GuardsTest, AnOfficeLockThatCannotBeJudgedIsInUseNothingMovesAndTheStudentIsToldHowToGoOn)
{
    testing_support::TestHooks hooks;
    hooks.officeProcesses({{::getuid(), QString(), 0}});
    touch((mkdir(QStringLiteral("实训素材/sub")), QStringLiteral("实训素材/sub/报告.docx")));
    writeOnD(QStringLiteral("实训素材/sub/.~lock.报告.docx#"), officeLockOfMine());
    touch((mkdir(QStringLiteral("题目文档")), QStringLiteral("题目文档/题目_word分栏.docx")));
    writeOnD(QStringLiteral("题目文档/.~lock.题目_word分栏.docx#"), officeLockOfMine());
    EXPECT_TRUE(common::uProbeInUse(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\改名"), true));
    EXPECT_TRUE(common::uProbeInUse(QStringLiteral("D:\\题目文档\\题目_word分栏.docx"), QStringLiteral("D:\\题目文档\\1.docx"), true));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/报告.docx")));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/.~lock.报告.docx#")));
    EXPECT_FALSE(exists(QStringLiteral("改名")));
    EXPECT_FALSE(exists(QStringLiteral("题目文档/1.docx")));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kCloseDocument + '\n' + common::msg::closeInOfficeProgram({QStringLiteral("题目_word分栏.docx")}));
    EXPECT_FALSE(common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\题目文档\\题目_word分栏.docx"),
                                                                      QStringLiteral("D:\\题目文档\\1.docx"), true,
                                                                      common::msg::kCloseDocument)}));
    EXPECT_EQ(boxes.shown.size(), 1);
    // Once LibreOffice has let go (its lock file gone), the probe passes.
    QFile::remove(d(QStringLiteral("实训素材/sub/.~lock.报告.docx#")));
    EXPECT_FALSE(common::uProbeInUse(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\改名"), true));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/报告.docx")));
}

// LibreOffice still runs with another document of the student's: the locks
// beside the exercise's documents that no office program holds (left by a
// crash, empty, garbage) are removed and the guards pass; a folder named
// like a lock is no lock and stays. The document it does hold stops them.
TEST_F(GuardsTest, WithTheOfficeProgramOnAnotherDocumentOnlyTheDocumentItHoldsCounts)
{
    touch((mkdir(QStringLiteral("我的文档")), QStringLiteral("我的文档/日记.docx")));
    writeOnD(QStringLiteral("我的文档/.~lock.日记.docx#"), officeLockOfMine());
    testing_support::FileHolder office(d(QStringLiteral("我的文档/日记.docx")));
    ASSERT_TRUE(office.holding());
    testing_support::TestHooks hooks;
    hooks.officeProcesses({{::getuid(), QString(), office.pid()}});
    touch((mkdir(QStringLiteral("实训素材/sub")), QStringLiteral("实训素材/sub/报告.docx")));
    touch(QStringLiteral("实训素材/sub/表格.xlsx"));
    touch(QStringLiteral("实训素材/sub/演示.pptx"));
    writeOnD(QStringLiteral("实训素材/sub/.~lock.报告.docx#"), officeLockOfMine());  // left by a crash
    writeOnD(QStringLiteral("实训素材/sub/.~lock.表格.xlsx#"), "");
    writeOnD(QStringLiteral("实训素材/sub/.~lock.演示.pptx#"), "\x7f\x01garbage");
    touch((mkdir(QStringLiteral("题目文档")), QStringLiteral("题目文档/题目_word分栏.docx")));
    mkdir(QStringLiteral("题目文档/.~lock.题目_word分栏.docx#"));
    const common::GuardList list{
        common::GuardEntry::probe(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\改名"), true, common::msg::kCloseOpenWorkFiles),
        common::GuardEntry::probe(QStringLiteral("D:\\题目文档\\题目_word分栏.docx"), QStringLiteral("D:\\题目文档\\1.docx"), true,
                                  common::msg::kCloseDocument)};
    {
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_TRUE(common::uCheckFoldersFree(list));
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('|').toStdString();
    }
    EXPECT_TRUE(QDir(d(QStringLiteral("实训素材/sub"))).entryList({QStringLiteral(".~lock.*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo(d(QStringLiteral("题目文档/.~lock.题目_word分栏.docx#"))).isDir());
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/报告.docx")));
    EXPECT_TRUE(exists(QStringLiteral("我的文档/.~lock.日记.docx#")));

    // Now it holds the exercise's document.
    writeOnD(QStringLiteral("实训素材/sub/.~lock.报告.docx#"), officeLockOfMine());
    testing_support::FileHolder editing(d(QStringLiteral("实训素材/sub/报告.docx")));
    ASSERT_TRUE(editing.holding());
    hooks.officeProcesses({{::getuid(), QString(), office.pid()}, {::getuid(), QString(), editing.pid()}});
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kCloseOpenWorkFiles);
    EXPECT_FALSE(common::uCheckFoldersFree(list));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/.~lock.报告.docx#")));
    EXPECT_FALSE(exists(QStringLiteral("改名")));
}

TEST_F(GuardsTest, ALockLeftByAnOfficeProgramThatIsGoneIsRemovedAndTheProbePasses)
{
    testing_support::TestHooks hooks;
    hooks.officeProcesses({});
    touch((mkdir(QStringLiteral("实训素材/sub")), QStringLiteral("实训素材/sub/报告.docx")));
    touch(QStringLiteral("实训素材/sub/.~lock.报告.docx#"));
    touch((mkdir(QStringLiteral("题目文档")), QStringLiteral("题目文档/题目_word分栏.docx")));
    touch(QStringLiteral("题目文档/.~lock.题目_word分栏.docx#"));
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(common::uCheckFoldersFree(
        {common::GuardEntry::probe(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\改名"), true, QStringLiteral("实训素材")),
         common::GuardEntry::probe(QStringLiteral("D:\\题目文档\\题目_word分栏.docx"), QStringLiteral("D:\\题目文档\\1.docx"), true,
                                   QStringLiteral("题目文档"))}));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("实训素材/sub/.~lock.报告.docx#")));
    EXPECT_FALSE(exists(QStringLiteral("题目文档/.~lock.题目_word分栏.docx#")));
    EXPECT_TRUE(exists(QStringLiteral("实训素材/sub/报告.docx")));
    EXPECT_TRUE(exists(QStringLiteral("题目文档/题目_word分栏.docx")));
}

TEST_F(GuardsTest, AReadOnlyFileIsNotInUse)
{
    touch((mkdir(QStringLiteral("KSWIN/01/资料")), QStringLiteral("KSWIN/01/资料/旧文件.txt")));
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\KSWIN\\01\\资料\\旧文件.txt"), true));
    EXPECT_FALSE(common::uProbeInUse(QStringLiteral("D:\\KSWIN"), QStringLiteral("D:\\win改名"), true));
    EXPECT_TRUE(exists(QStringLiteral("KSWIN/01/资料/旧文件.txt")));
}

// ---- Guard lists ---------------------------------------------------------

// A file held open under a later entry refuses the list before any entry
// renames its folder: the entries before it are not moved for nothing.
TEST_F(GuardsTest, AFileHeldOpenAnywhereInTheListRefusesItBeforeAnyFolderIsRenamed)
{
    mkdir(QStringLiteral("KSDOC"));
    touch((mkdir(QStringLiteral("KSXLS")), QStringLiteral("KSXLS/表.xlsx")));
    mkdir(QStringLiteral("KSPPT"));
    testing_support::FileHolder holder(d(QStringLiteral("KSXLS/表.xlsx")));
    ASSERT_TRUE(holder.holding());
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::filesOpenMessage(QStringLiteral("KSXLS")));
    const common::GuardList list = {
        common::GuardEntry::probe(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\KSDOC0000"), false,
                                  common::filesOpenMessage(QStringLiteral("KSDOC"))),
        common::GuardEntry::probe(QStringLiteral("D:\\KSXLS"), QStringLiteral("D:\\KSXLS0000"), true,
                                  common::filesOpenMessage(QStringLiteral("KSXLS"))),
        common::GuardEntry::probe(QStringLiteral("D:\\KSPPT"), QStringLiteral("D:\\KSPPT0000"), false,
                                  common::filesOpenMessage(QStringLiteral("KSPPT"))),
    };
    const plat::Result<common::ProbedPaths> free = common::uCheckFoldersFree(list);
    EXPECT_FALSE(free);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(free.error(), boxes.shown[0]);
    EXPECT_TRUE(exists(QStringLiteral("KSDOC")));  // the first entry passed, but moved nothing
    EXPECT_FALSE(exists(QStringLiteral("KSDOC0000")));
    EXPECT_TRUE(exists(QStringLiteral("KSXLS/表.xlsx")));
    EXPECT_TRUE(exists(QStringLiteral("KSPPT")));
    EXPECT_FALSE(exists(QStringLiteral("KSPPT0000")));
}

// A leftover of an interrupted run goes back under the name of the folder it
// is, whichever probe name of the entry's folder it lies under, when that
// can be told: a probe moves its folder away, so a leftover under a name
// that several working folders are probed under is the one of them that is
// absent now. Otherwise it is kept under a name of its own and named; the
// list goes on either way.
TEST_F(GuardsTest, LeftoversUnderProbeNamesGoBackWhereTheyCanBeToldOtherwiseAreKeptAsideAndNamed)
{
    const struct {
        const char* what;
        const char* folder;  // on D:, "" none
        const char* leftover;
        const char* probe;   // the entry's own probe name
        const char* goesTo;  // "" kept aside and named
    } cases[] = {
        {"own probe name, folder there: the Excel task's, the only other folder probed so", "KSXLS", "e改名", "D:\\e改名",
         "Excel_Mission"},
        {"the restore's probe name, seen by the paper, folder there", "KSXLS", "改名e", "D:\\e改名", ""},
        {"the restore's probe name, folder absent", "", "改名e", "D:\\e改名", "KSXLS"},
        {"own probe name shared with the Excel task, both absent", "", "e改名", "D:\\e改名", ""},
        {"own probe name of this folder alone, folder absent", "", "改名e", "D:\\改名e", "KSXLS"},
        {"the close's probe name, seen by the restore: the Windows task's", "KSWIN", "win改名", "D:\\改名win", "SXWIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        const QString folder = QString::fromUtf8(*c.folder ? c.folder : "KSXLS");
        if (*c.folder) touch((mkdir(folder), folder + QStringLiteral("/new.txt")));
        const QString left = QString::fromUtf8(c.leftover);
        touch((mkdir(left), left + QStringLiteral("/作业.docx")));
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_TRUE(common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\") + folder, QString::fromUtf8(c.probe), true,
                                                                         common::filesOpenMessage(folder))}));
        EXPECT_FALSE(exists(left));
        EXPECT_EQ(exists(folder + QStringLiteral("/new.txt")), *c.folder != '\0');
        if (*c.goesTo) {
            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_TRUE(exists(QString::fromUtf8(c.goesTo) + QStringLiteral("/作业.docx")));
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1);
        const QStringList kept = QDir(drive_).entryList({left + QStringLiteral("_留存_*")}, QDir::Dirs);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(exists(kept[0] + QStringLiteral("/作业.docx")));
        EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(QStringLiteral("D:\\") + kept[0]))) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("老师")));
    }
}

// "D:\\n改名" is the probe name of the FTP folder (the exam's hand-in, the
// task projects' and the mock test's close), of the network task's folder
// and of the mock test's network folder. A leftover under it goes back to
// the folder its probe noted, else to the one of them that is absent; where
// that name is taken, it is kept aside with the note of whose it is, and
// where it is the checked folder's own the check refuses: the step would go
// on with the folder that took its name. One never noted that cannot be
// told is kept aside and named. One whose note stands but says nothing (it
// cannot be read, is empty, names no folder probed so), with several of them
// absent, may be any of them: it stays as it is, named, and the check
// refuses.
TEST_F(GuardsTest, ALeftoverUnderAProbeNameOfSeveralFoldersGoesBackOnlyWhereItCanBeTold)
{
    enum class End { Back, KeptAndNamed, KeptOwn, Stays };
    const struct {
        const char* what;
        QStringList present;  // working folders on D:
        const char* note;     // what the note beside the probe name says, nullptr none
        End end;
        const char* goesTo = "";  // Back: where it is now
    } cases[] = {
        {"exactly one of them absent", {"SXNET", "KSNET"}, nullptr, End::Back, "PracticalTraining"},
        {"exactly one of them absent, not the entry's", {"PracticalTraining", "KSNET"}, nullptr, End::Back, "SXNET"},
        {"several absent", {"KSNET"}, nullptr, End::KeptAndNamed},
        {"all absent", {}, nullptr, End::KeptAndNamed},
        {"several absent, the probe noted the folder", {}, "D:\\PracticalTraining", End::Back, "PracticalTraining"},
        {"noted another than the entry's", {"PracticalTraining"}, "D:\\SXNET", End::Back, "SXNET"},
        {"the noted folder's name taken", {"PracticalTraining"}, "D:\\PracticalTraining", End::KeptOwn},
        {"the note unreadable, exactly one absent", {"SXNET", "KSNET"}, "\xff\xfe\xfd", End::Back, "PracticalTraining"},
        {"the note names no folder probed so", {}, "D:\\KS", End::Stays},
        {"the note unreadable", {}, "\xff\xfe\xfd", End::Stays},
        {"the note emptied", {"KSNET"}, "", End::Stays},
        {"the note unreadable, none absent", {"PracticalTraining", "SXNET", "KSNET"}, "\xff\xfe\xfd", End::Stays},
    };
    const auto check = [] {
        return common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\PracticalTraining"), QStringLiteral("D:\\n改名"), true,
                                                                    common::filesOpenMessage(QStringLiteral("PracticalTraining")))});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        for (const QString& f : c.present) touch((mkdir(f), f + QStringLiteral("/现有.txt")));
        touch((mkdir(QStringLiteral("n改名/上传")), QStringLiteral("n改名/上传/作答.txt")));
        if (c.note) writeOnD(QStringLiteral("n改名_原名.txt"), *c.note ? QByteArray(c.note) + "\r\n" : QByteArray());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_EQ(bool(check()), c.end == End::Back || c.end == End::KeptAndNamed);
        for (const QString& f : c.present) EXPECT_TRUE(exists(f + QStringLiteral("/现有.txt"))) << f.toStdString();
        const QStringList kept = QDir(drive_).entryList({QStringLiteral("n改名_留存_*")}, QDir::Dirs);
        if (c.end == End::Stays) {
            // Nothing moves: the teacher decides whose it is.
            EXPECT_TRUE(exists(QStringLiteral("n改名/上传/作答.txt")));
            EXPECT_EQ(exists(QStringLiteral("n改名_原名.txt")), true);
            EXPECT_TRUE(kept.isEmpty());
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(QStringLiteral("D:\\n改名")) + QStringLiteral("”（它旁边的说明“") +
                                                plat::displayPath(QStringLiteral("D:\\n改名_原名.txt"))))
                << boxes.shown[0].toStdString();
            EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("也不检查“") + plat::displayPath(QStringLiteral("D:\\PracticalTraining"))))
                << boxes.shown[0].toStdString();
            // Told again at the next check, as long as it stands.
            testing_support::ScriptedMessageBoxes again;
            again.allowAnyOk = true;
            EXPECT_FALSE(check());
            EXPECT_EQ(again.shown, boxes.shown);
            continue;
        }
        EXPECT_FALSE(exists(QStringLiteral("n改名")));
        EXPECT_FALSE(exists(QStringLiteral("n改名_原名.txt"))) << "the note goes with its leftover";
        if (c.end == End::Back) {
            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_TRUE(kept.isEmpty());
            EXPECT_TRUE(exists(QString::fromUtf8(c.goesTo) + QStringLiteral("/上传/作答.txt")));
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(exists(kept[0] + QStringLiteral("/上传/作答.txt")));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(QStringLiteral("D:\\") + kept[0]))) << boxes.shown[0].toStdString();
        if (c.end == End::KeptAndNamed) continue;
        // The checked folder's own goes back at the next check once the
        // folder at its name is gone.
        ASSERT_TRUE(QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively());
        testing_support::ScriptedMessageBoxes none;
        EXPECT_TRUE(check());
        EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/上传/作答.txt")));
        EXPECT_TRUE(QDir(drive_).entryList({QStringLiteral("n改名*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << QDir(drive_).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
    }
}

// A folder of the checked path that an earlier check kept aside under a name
// of its own, with the note of whose it is beside it (as it lies after a
// restart), goes back under the path's name before the probe once that name
// is free, and nothing is said. While another folder stands there the check
// refuses, naming where it is kept (a window being closed closes and clears
// nothing); a rename back that fails is told with its cause. Either way it
// goes back at the first check after. A note whose folder is gone (put back
// by hand) goes; one of another working folder is left alone.
TEST_F(GuardsTest, AFolderKeptAsideGoesBackOnceItsNameIsFreeAndIsNamedUntilThen)
{
    const QString keptAside = QStringLiteral("n改名_留存_20260101_080000");
    const QString note = keptAside + QStringLiteral("_原名.txt");
    const QString shownPath = plat::displayPath(QStringLiteral("D:\\PracticalTraining"));
    const QString shownKept = plat::displayPath(QStringLiteral("D:\\") + keptAside);
    const QString diskError = QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）");
    const struct {
        const char* what;
        bool taken;           // another folder stands at D:\PracticalTraining
        bool keptThere;       // the kept folder is still there
        const char* noted;    // what its note says
        int fault;            // an errno every change on the disk fails with
        common::UncheckedProbe mode;
        QString shown;        // the one box ("" none), which refuses unless closing
        bool back;            // the uploads stand at the path afterwards
    } cases[] = {
        {"its name free", false, true, "D:\\PracticalTraining", 0, common::UncheckedProbe::Refuse, {}, true},
        {"its name taken", true, true, "D:\\PracticalTraining", 0, common::UncheckedProbe::Refuse,
         common::msg::ownFolderKeptAside(shownPath, shownKept, common::msg::AsideStep::Stopped), false},
        {"its name taken, a window being closed", true, true, "D:\\PracticalTraining", 0, common::UncheckedProbe::GoOn,
         common::msg::ownFolderKeptAside(shownPath, shownKept, common::msg::AsideStep::Closing), false},
        {"its name free, the rename back fails", false, true, "D:\\PracticalTraining", EIO, common::UncheckedProbe::Refuse,
         common::msg::ownFolderNotPutBack(shownPath, shownKept, diskError, common::msg::AsideStep::Stopped), false},
        {"its name free, the rename back fails, a window being closed", false, true, "D:\\PracticalTraining", EIO,
         common::UncheckedProbe::GoOn, common::msg::ownFolderNotPutBack(shownPath, shownKept, diskError, common::msg::AsideStep::Closing), false},
        {"put back by hand", false, false, "D:\\PracticalTraining", 0, common::UncheckedProbe::Refuse, {}, true},
        {"the note names another working folder", false, true, "D:\\SXNET", 0, common::UncheckedProbe::Refuse, {}, false},
    };
    const auto check = [](common::UncheckedProbe mode) {
        return common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\PracticalTraining"), QStringLiteral("D:\\n改名"), true,
                                                                    common::filesOpenMessage(QStringLiteral("PracticalTraining")))},
                                         nullptr, mode);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        const QString uploads = c.keptThere ? keptAside : QStringLiteral("PracticalTraining");
        touch((mkdir(uploads + QStringLiteral("/上传")), uploads + QStringLiteral("/上传/作答.txt")));
        if (c.taken) touch((mkdir(QStringLiteral("PracticalTraining")), QStringLiteral("PracticalTraining/现有.txt")));
        writeOnD(note, QByteArray(c.noted) + "\r\n");
        const bool closing = c.mode == common::UncheckedProbe::GoOn;
        {
            testing_support::TestHooks hooks;
            hooks.stepFault([&c](plat::fs::Step step) { return step == plat::fs::Step::Change ? c.fault : 0; });
            testing_support::ScriptedMessageBoxes boxes;
            boxes.allowAnyOk = true;
            const plat::Result<common::ProbedPaths> free = check(c.mode);
            hooks.stepFault(nullptr);
            EXPECT_EQ(boxes.shown, c.shown.isEmpty() ? QStringList{} : QStringList{c.shown});
            ASSERT_EQ(bool(free), c.shown.isEmpty() || closing);
            if (free) {
                EXPECT_EQ(*free, c.shown.isEmpty() ? common::ProbedPaths::InPlace : common::ProbedPaths::NotAllBack);
            }
        }
        EXPECT_EQ(exists(QStringLiteral("PracticalTraining/上传/作答.txt")), c.back);
        EXPECT_EQ(exists(QStringLiteral("PracticalTraining/现有.txt")), c.taken) << "nothing is renamed over";
        const bool stays = c.keptThere && !c.back;
        EXPECT_EQ(exists(keptAside + QStringLiteral("/上传/作答.txt")), stays);
        EXPECT_EQ(exists(note), stays) << "the note goes with its folder";
        if (!stays || QByteArray(c.noted) != "D:\\PracticalTraining") continue;
        // The next check once the cause is gone.
        QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively();
        testing_support::ScriptedMessageBoxes none;
        ASSERT_TRUE(check(common::UncheckedProbe::Refuse));
        EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/上传/作答.txt")));
        EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("PracticalTraining")});
    }
}

// The FTP folder's check was cut between its renames, and the FTP server
// made a new folder at its name since. The network task's check, sharing
// the probe name, meets the leftover first: it keeps it aside with the note
// of whose it is, says so, and goes on. From then on the FTP folder's own
// check refuses, naming where the uploads are, until its name is free; then
// they go back. Nothing is ever left that nothing brings back.
TEST_F(GuardsTest, ALeftoverAnotherFoldersCheckMeetsFirstIsKeptForItsOwnerAndComesBack)
{
    touch((mkdir(QStringLiteral("n改名/上传")), QStringLiteral("n改名/上传/作答.txt")));
    writeOnD(QStringLiteral("n改名_原名.txt"), "D:\\PracticalTraining\r\n");
    touch((mkdir(QStringLiteral("PracticalTraining")), QStringLiteral("PracticalTraining/服务器.txt")));
    const auto check = [](const char* folder, common::UncheckedProbe mode = common::UncheckedProbe::Refuse) {
        const QString name = QString::fromUtf8(folder);
        return common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\") + name, QStringLiteral("D:\\n改名"), true,
                                                                    common::filesOpenMessage(name))},
                                         nullptr, mode);
    };
    QString kept;
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_TRUE(check("SXNET")) << "the network task's step goes on";
        const QStringList aside = QDir(drive_).entryList({QStringLiteral("n改名_留存_*")}, QDir::Dirs);
        ASSERT_EQ(aside.size(), 1);
        kept = QStringLiteral("D:\\") + aside[0];
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(common::msg::leftoverKeptFor(true, plat::displayPath(QStringLiteral("D:\\n改名")),
                                                                         plat::displayPath(QStringLiteral("D:\\PracticalTraining")),
                                                                         plat::displayPath(kept))))
            << boxes.shown[0].toStdString();
    }
    EXPECT_EQ(readOnD(kept.mid(3) + QStringLiteral("_原名.txt")).trimmed(), QByteArray("D:\\PracticalTraining"));
    EXPECT_FALSE(exists(QStringLiteral("n改名_原名.txt")));
    const QString ownWords =
        common::msg::ownFolderKeptAside(plat::displayPath(QStringLiteral("D:\\PracticalTraining")), plat::displayPath(kept), common::msg::AsideStep::Stopped);
    for (int again = 0; again < 2; ++again) {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(ownWords);
        EXPECT_FALSE(check("PracticalTraining"));
        testing_support::ScriptedMessageBoxes none;
        EXPECT_TRUE(check("SXNET")) << "said once, by the check that kept it";
    }
    {
        // A window being closed closes and clears nothing.
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::ownFolderKeptAside(plat::displayPath(QStringLiteral("D:\\PracticalTraining")), plat::displayPath(kept), common::msg::AsideStep::Closing));
        const plat::Result<common::ProbedPaths> closing = check("PracticalTraining", common::UncheckedProbe::GoOn);
        ASSERT_TRUE(closing);
        EXPECT_EQ(*closing, common::ProbedPaths::NotAllBack);
    }
    EXPECT_EQ(readOnD(kept.mid(3) + QStringLiteral("/上传/作答.txt")), QByteArray("x"));
    ASSERT_TRUE(QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively());
    testing_support::ScriptedMessageBoxes none;
    EXPECT_TRUE(check("PracticalTraining"));
    EXPECT_EQ(readOnD(QStringLiteral("PracticalTraining/上传/作答.txt")), QByteArray("x"));
    EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("PracticalTraining")});
}

// A folder kept from under a probe name whose note of whose it is cannot be
// used (emptied by a disk that lost its data, not text, naming no folder
// probed under that name) may be the checked folder's own: it is named,
// nothing moves, and no folder probed under that name is checked until the
// teacher has put it back. A folder probed under other names goes on.
TEST_F(GuardsTest, AKeptFolderWhoseNoteSaysNothingIsNamedAndStopsTheChecksItMayBelongTo)
{
    const QString kept = QStringLiteral("n改名_留存_20260101_080000");
    const QString note = kept + QStringLiteral("_原名.txt");
    const struct {
        const char* what;
        QByteArray noted;
    } cases[] = {
        {"emptied", QByteArray()},
        {"not text", QByteArray("\xff\xfe\xfd\r\n")},
        {"names no folder probed so", QByteArray("D:\\KS\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        touch((mkdir(kept + QStringLiteral("/上传")), kept + QStringLiteral("/上传/作答.txt")));
        writeOnD(note, c.noted);
        touch((mkdir(QStringLiteral("PracticalTraining")), QStringLiteral("PracticalTraining/服务器.txt")));
        for (const char* folder : {"PracticalTraining", "SXNET", "KSNET"}) {
            SCOPED_TRACE(folder);
            const QString name = QString::fromUtf8(folder);
            testing_support::ScriptedMessageBoxes boxes;
            boxes.allowAnyOk = true;
            EXPECT_FALSE(common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\") + name, QStringLiteral("D:\\n改名"), true,
                                                                              common::filesOpenMessage(name))}));
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(QStringLiteral("D:\\") + kept) + QStringLiteral("”（它旁边的说明“") +
                                                plat::displayPath(QStringLiteral("D:\\") + note)))
                << boxes.shown[0].toStdString();
            EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("也不检查“") + plat::displayPath(QStringLiteral("D:\\") + name)));
        }
        {
            testing_support::ScriptedMessageBoxes none;
            touch((mkdir(QStringLiteral("KSDOC")), QStringLiteral("KSDOC/a.txt")));
            EXPECT_TRUE(common::uCheckFoldersFree({common::GuardEntry::probe(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\w改名"), true,
                                                                             common::filesOpenMessage(QStringLiteral("KSDOC")))}));
        }
        EXPECT_EQ(readOnD(kept + QStringLiteral("/上传/作答.txt")), QByteArray("x"));
        EXPECT_TRUE(exists(note));
        EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/服务器.txt")));
        EXPECT_FALSE(exists(QStringLiteral("PracticalTraining/上传")));
    }
}

// The checked folder's own, left under its probe name with another folder at
// its name, is kept aside only once the note of whose it is stands beside
// it: a note that cannot be written leaves it where it is, with the note of
// its probe, and the check refuses saying why. With the disk sound again it
// is kept aside and named, and goes back once its name is free.
TEST_F(GuardsTest, AFolderIsKeptAsideOnlyWithTheNoteThatBringsItBack)
{
    touch((mkdir(QStringLiteral("n改名/上传")), QStringLiteral("n改名/上传/作答.txt")));
    writeOnD(QStringLiteral("n改名_原名.txt"), "D:\\PracticalTraining\r\n");
    touch((mkdir(QStringLiteral("PracticalTraining")), QStringLiteral("PracticalTraining/现有.txt")));
    const common::GuardList guards{common::GuardEntry::probe(QStringLiteral("D:\\PracticalTraining"), QStringLiteral("D:\\n改名"), true,
                                                             common::filesOpenMessage(QStringLiteral("PracticalTraining")))};
    {
        testing_support::TestHooks hooks;
        hooks.stepFault([](plat::fs::Step step) { return step == plat::fs::Step::Change ? ENOSPC : 0; });
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_FALSE(common::uCheckFoldersFree(guards));
        hooks.stepFault(nullptr);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(QStringLiteral("D:\\n改名")) + QStringLiteral("”（磁盘空间不足）")))
            << boxes.shown[0].toStdString();
    }
    EXPECT_TRUE(exists(QStringLiteral("n改名/上传/作答.txt")));
    EXPECT_TRUE(exists(QStringLiteral("n改名_原名.txt")));
    EXPECT_TRUE(QDir(drive_).entryList({QStringLiteral("*_留存_*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_FALSE(common::uCheckFoldersFree(guards));
        const QStringList kept = QDir(drive_).entryList({QStringLiteral("n改名_留存_*")}, QDir::Dirs);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(boxes.shown, QStringList{common::msg::ownFolderKeptAside(plat::displayPath(QStringLiteral("D:\\PracticalTraining")),
                                                                           plat::displayPath(QStringLiteral("D:\\") + kept[0]), common::msg::AsideStep::Stopped)});
    }
    ASSERT_TRUE(QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively());
    testing_support::ScriptedMessageBoxes none;
    EXPECT_TRUE(common::uCheckFoldersFree(guards));
    EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/上传/作答.txt")));
    EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("PracticalTraining")});
}

// A probe under a name several folders share notes which one it moves, and
// drops the note once the folder is back: cut between its two renames, the
// folder comes back under its own name at the next check, though the other
// folders probed so are absent too. Cut anywhere else, nothing is left.
TEST_F(GuardsTest, AProbeCutShortUnderASharedNameLeavesItsFolderToComeBack)
{
    struct Cut {};
    for (int step = 1;; ++step) {
        SCOPED_TRACE("cut at change " + std::to_string(step));
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        touch((mkdir(QStringLiteral("SXNET/01")), QStringLiteral("SXNET/01/作答.txt")));
        const common::GuardList guards{common::GuardEntry::probe(QStringLiteral("D:\\SXNET"), QStringLiteral("D:\\n改名"), true,
                                                                 common::filesOpenMessage(QStringLiteral("SXNET")))};
        int changes = 0;
        bool betweenRenames = false;
        testing_support::TestHooks hooks;
        hooks.changes([&] {
            if (++changes < step) return;
            betweenRenames = exists(QStringLiteral("n改名")) && !exists(QStringLiteral("SXNET"));
            throw Cut{};
        });
        bool cut = false;
        try {
            ASSERT_TRUE(common::uCheckFoldersFree(guards));
        } catch (const Cut&) {
            cut = true;
        }
        hooks.changes(nullptr);
        if (!cut) {
            EXPECT_GT(step, 3) << "the note, the two renames";
            EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("SXNET")});
            break;
        }
        if (step == 3) {
            EXPECT_TRUE(betweenRenames);
        }
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_TRUE(common::uCheckFoldersFree(guards));
        EXPECT_TRUE(exists(QStringLiteral("SXNET/01/作答.txt")));
        EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("SXNET")})
            << "no leftover, no note";
    }
}

// The rename back of a check fails: tried again, it either succeeds (the
// folder is back and the list passes) or the folder stays whole under its
// probe name with its note, and the message says where it stands. A step
// (Refuse) fails; a window being closed (GoOn) passes with NotAllBack, so that
// it deletes nothing. No further folder of the list is renamed either way
// (the second one's probe names are not the first one's: its leftover
// recovery would put the first one back).
// Once the cause is gone (the folder made at the name removed, as the
// teacher would, or the disk sound again), the next check puts the folder
// back under its own name.
struct RenameBackCase {
    const char* name;
    testing_support::RenameBackFault fault;
    common::UncheckedProbe mode;
    bool back;  // the tries again bring it back
};
void PrintTo(const RenameBackCase& c, std::ostream* os) { *os << c.name; }

class ProbeRenameBack : public GuardsTest, public ::testing::WithParamInterface<RenameBackCase> {};

TEST_P(ProbeRenameBack, PutsTheFolderBackOrSaysWhereItStands)
{
    const RenameBackCase& c = GetParam();
    using testing_support::RenameBackFault;
    touch((mkdir(QStringLiteral("PracticalTraining/上传")), QStringLiteral("PracticalTraining/上传/作答.txt")));
    touch((mkdir(QStringLiteral("KSDOC")), QStringLiteral("KSDOC/a.txt")));
    const common::GuardList guards{
        common::GuardEntry::probe(QStringLiteral("D:\\PracticalTraining"), QStringLiteral("D:\\n改名"), true,
                                  common::filesOpenMessage(QStringLiteral("PracticalTraining"))),
        common::GuardEntry::probe(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\w改名"), true,
                                  common::filesOpenMessage(QStringLiteral("KSDOC")))};
    const bool closing = c.mode == common::UncheckedProbe::GoOn;
    {
        RenameWatch renames(drive_);
        ASSERT_TRUE(renames.ok());
        testing_support::TestHooks hooks;
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;  // what was shown is compared below
        testing_support::armRenameBackFault(hooks, c.fault, d(QStringLiteral("PracticalTraining")), d(QStringLiteral("n改名")), boxes);
        const plat::Result<common::ProbedPaths> free = common::uCheckFoldersFree(guards, nullptr, c.mode);
        testing_support::disarmRenameBackFault(hooks);
        if (c.back) {
            ASSERT_TRUE(free);
            EXPECT_EQ(*free, common::ProbedPaths::InPlace);
            EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('|').toStdString();
            EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/上传/作答.txt")));
            EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      (QStringList{QStringLiteral("KSDOC"), QStringLiteral("PracticalTraining")}))
                << "no probe name, no note";
            return;
        }
        const bool taken = c.fault == RenameBackFault::NameTaken;
        const QString shown = common::msg::probedPathNotBack(
            plat::displayPath(QStringLiteral("D:\\PracticalTraining")), plat::displayPath(QStringLiteral("D:\\n改名")), true,
            QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"), taken, closing);
        EXPECT_EQ(boxes.shown, QStringList{shown});
        EXPECT_TRUE(shown.contains(plat::displayPath(QStringLiteral("D:\\n改名")) + QStringLiteral("”，里面的文件没有丢失")));
        if (closing) {
            ASSERT_TRUE(free);
            EXPECT_EQ(*free, common::ProbedPaths::NotAllBack);
        } else {
            ASSERT_FALSE(free);
            EXPECT_EQ(free.error(), shown);
        }
        // (The note is written under a temporary name and renamed too.)
        const QStringList renamed = renames.renamed();
        EXPECT_TRUE(renamed.contains(QStringLiteral("PracticalTraining"))) << renamed.join(' ').toStdString();
        EXPECT_FALSE(renamed.contains(QStringLiteral("n改名"))) << "never back";
        EXPECT_FALSE(renamed.contains(QStringLiteral("KSDOC"))) << "no further folder is probed";
    }
    EXPECT_TRUE(exists(QStringLiteral("n改名/上传/作答.txt")));
    EXPECT_TRUE(exists(QStringLiteral("n改名_原名.txt"))) << "the note stays with the folder";
    EXPECT_EQ(exists(QStringLiteral("PracticalTraining")), c.fault == RenameBackFault::NameTaken);

    QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively();
    testing_support::ScriptedMessageBoxes none;
    const plat::Result<common::ProbedPaths> again = common::uCheckFoldersFree(guards, nullptr, c.mode);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, common::ProbedPaths::InPlace);
    EXPECT_TRUE(exists(QStringLiteral("PracticalTraining/上传/作答.txt")));
    EXPECT_EQ(QDir(drive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("KSDOC"), QStringLiteral("PracticalTraining")}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProbeRenameBack,
    ::testing::Values(
        RenameBackCase{"FolderMadeAtTheName", testing_support::RenameBackFault::NameTaken, common::UncheckedProbe::Refuse, false},
        RenameBackCase{"FolderMadeAtTheNameOnAClose", testing_support::RenameBackFault::NameTaken, common::UncheckedProbe::GoOn, false},
        RenameBackCase{"DiskError", testing_support::RenameBackFault::DiskError, common::UncheckedProbe::Refuse, false},
        RenameBackCase{"DiskErrorOnAClose", testing_support::RenameBackFault::DiskError, common::UncheckedProbe::GoOn, false},
        RenameBackCase{"DiskErrorOnce", testing_support::RenameBackFault::DiskErrorOnce, common::UncheckedProbe::Refuse, true},
        RenameBackCase{"DiskErrorOnceOnAClose", testing_support::RenameBackFault::DiskErrorOnce, common::UncheckedProbe::GoOn, true}),
    [](const ::testing::TestParamInfo<RenameBackCase>& i) { return std::string(i.param.name); });

// Every probe name the windows give a working folder of drive D:, with
// every working folder absent and a leftover under that name: put back only
// where no other working folder is probed under the same name (the mock test, the
// task projects, the exam, the exercises and the advanced exercises share
// several).
TEST_F(GuardsTest, ALeftoverIsPutBackOnlyUnderANameNoOtherWorkingFolderUses)
{
    const struct {
        const char* folder;
        const char* probe;
        bool putBack;
    } cases[] = {
        {"KSDOC", "w改名", false},
        {"Word_Mission", "w改名", false},
        {"KSXLS", "e改名", false},
        {"Excel_Mission", "e改名", false},
        {"KSPPT", "p改名", false},
        {"Ppt_Mission", "p改名", false},
        {"KSWIN", "win改名", false},
        {"SXWIN", "win改名", false},
        {"KSWIN", "改名win", false},
        {"SXWIN", "改名win", false},
        {"KSNET", "n改名", false},
        {"SXNET", "n改名", false},
        {"PracticalTraining", "n改名", false},
        {"PracticalTraining", "改名0", false},
        {"考生文件夹", "改名0", false},
        {"实训素材", "改名", false},
        {"考生文件夹", "改名", false},
        {"KSDOC", "改名w", true},
        {"KSXLS", "改名e", true},
        {"KSPPT", "改名p", true},
        {"KSNET", "改名n", true},
        {"winsys", "改名winsys", true},
        {"KS", "KS改名", true},
    };
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        const QString left = QString::fromUtf8(c.probe);
        SCOPED_TRACE((folder + ' ' + left).toStdString());
        QDir(drive_).removeRecursively();
        QDir().mkpath(drive_);
        touch((mkdir(left), left + QStringLiteral("/作业.docx")));
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_TRUE(common::uCheckFoldersFree({common::GuardEntry::probe(
            QStringLiteral("D:\\") + folder, QStringLiteral("D:\\") + left, true, common::filesOpenMessage(folder))}));
        EXPECT_FALSE(exists(left));
        EXPECT_EQ(exists(folder + QStringLiteral("/作业.docx")), c.putBack);
        EXPECT_EQ(boxes.shown.size(), c.putBack ? 0 : 1);
        EXPECT_EQ(QDir(drive_).entryList({left + QStringLiteral("_留存_*")}, QDir::Dirs).size(), c.putBack ? 0 : 1);
    }
}

TEST_F(GuardsTest, GuardListPassesWhenEveryEntryPasses)
{
    mkdir(QStringLiteral("KSDOC"));
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(common::uCheckFoldersFree(
        {common::GuardEntry::explorer(QStringLiteral("KSDOC"), common::explorerOpenMessage(QStringLiteral("KSDOC"))),
         common::GuardEntry::probe(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\KSDOC0000"), true,
                                   common::filesOpenMessage(QStringLiteral("KSDOC")))}));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("KSDOC")));
}

// ---- File-manager windows, on a private X server -------------------------

using ExplorerCheck = testing_support::WithPrivateX<GuardsTest>;

// Windows that name no process of this machine (these fake ones) are judged
// by their titles, for the folders of drive D: that exist.
TEST_F(ExplorerCheck, FindsAFileManagerWindowByItsWholeTitleCaseAside)
{
    testing_support::ClassedWindow nautilus(x_->name(), "Nautilus", QStringLiteral("www"));
    testing_support::ClassedWindow thunar(x_->name(), "Thunar", QStringLiteral("实训素材"));
    testing_support::ClassedWindow path(x_->name(), "Dolphin", QStringLiteral("/home/s/KSDOC"));
    testing_support::ClassedWindow editor(x_->name(), "XTerm", QStringLiteral("KSXLS"));
    testing_support::ClassedWindow html(x_->name(), "Pcmanfm", QStringLiteral("html"));
    ASSERT_TRUE(nautilus.ok() && thunar.ok() && path.ok() && editor.ok() && html.ok());
    for (const char* f : {"WWW", "WW", "WWW2", "实训素材", "KSDOC", "KSXLS", "winsys"}) mkdir(QString::fromUtf8(f));
    const struct {
        const char* name;
        bool open;
    } cases[] = {{"WWW", true},    {"WW", false},    {"WWW2", false},   {"实训素材", true},
                 {"KSDOC", false}, {"KSXLS", false}, {"winsys", false}, {"HTML", false}};
    for (const auto& c : cases)
        EXPECT_EQ(common::uIsFolderOpenInExplorer(QString::fromUtf8(c.name)), c.open) << c.name;
    // D:\HTML does not exist: no window is taken to show it, until it does.
    mkdir(QStringLiteral("HTML"));
    EXPECT_TRUE(common::uIsFolderOpenInExplorer(QStringLiteral("HTML")));
}

TEST_F(ExplorerCheck, AnOpenWindowStopsTheGuardListBeforeTheProbe)
{
    mkdir(QStringLiteral("KSDOC"));
    testing_support::ClassedWindow w(x_->name(), "Caja", QStringLiteral("ksdoc"));
    ASSERT_TRUE(w.ok());
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::explorerOpen(QStringLiteral("KSDOC")));
    EXPECT_FALSE(common::uCheckFoldersFree(
        {common::GuardEntry::explorer(QStringLiteral("KSDOC"), common::explorerOpenMessage(QStringLiteral("KSDOC"))),
         common::GuardEntry::probe(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\KSDOC0000"), false,
                                   common::filesOpenMessage(QStringLiteral("KSDOC")))}));
    EXPECT_TRUE(exists(QStringLiteral("KSDOC")));
    EXPECT_FALSE(exists(QStringLiteral("KSDOC0000")));
}

// The window entries of a list are judged together: the first shown, in the
// list's order, gives its message, whatever the order of the windows.
TEST_F(ExplorerCheck, TheFirstShownWindowEntryOfTheListRefuses)
{
    testing_support::ClassedWindow xls(x_->name(), "Nautilus", QStringLiteral("KSXLS"));
    testing_support::ClassedWindow ppt(x_->name(), "Thunar", QStringLiteral("KSPPT - Thunar"));
    ASSERT_TRUE(xls.ok() && ppt.ok());
    for (const char* f : {"KSDOC", "KSPPT", "KSXLS", "KSWIN"}) mkdir(QString::fromUtf8(f));
    common::GuardList list;
    for (const char* name : {"KSDOC", "KSPPT", "KSXLS"})
        list << common::GuardEntry::explorer(QString::fromUtf8(name),
                                             common::explorerOpenMessage(QString::fromUtf8(name)));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::explorerOpenMessage(QStringLiteral("KSPPT")));
    EXPECT_FALSE(common::uCheckFoldersFree(list));
    EXPECT_EQ(boxes.shown.size(), 1);
    // With neither shown among them, the list passes.
    testing_support::ScriptedMessageBoxes none;
    EXPECT_TRUE(common::uCheckFoldersFree(
        {list[0],
         common::GuardEntry::explorer(QStringLiteral("KSWIN"), common::explorerOpenMessage(QStringLiteral("KSWIN")))}));
    EXPECT_TRUE(none.shown.isEmpty());
}

// The entries that rename nothing (file-manager windows, files held open)
// are judged for the whole list before any folder is renamed: a folder
// renamed under its window (even for a moment) has the file manager close
// that window, and the student would then be asked to close a window that is
// gone. The message is that of the first failing entry in the list's order.
TEST_F(ExplorerCheck, NoFolderIsRenamedWhileAWindowOrAnOpenFileRefusesTheList)
{
    using Entry = common::GuardEntry;
    const auto probe = [](const char* name, bool back) {
        const QString n = QString::fromUtf8(name);
        return Entry::probe(QStringLiteral("D:\\") + n, QStringLiteral("D:\\") + n + QStringLiteral("0000"), back,
                            common::filesOpenMessage(n));
    };
    const auto window = [](const char* name) {
        return Entry::explorer(QString::fromUtf8(name), common::explorerOpenMessage(QString::fromUtf8(name)));
    };
    const struct {
        const char* what;
        const char* shown;  // the title of the file-manager window
        const char* held;   // a file held open ("" none)
        common::GuardList list;
        QString refusal;
    } cases[] = {
        {"the mock restore's list, a window on the probed folder", "KSWIN", "",
         {probe("KSWIN", true), window("KSWIN"), probe("KSDOC", true)}, common::explorerOpenMessage(QStringLiteral("KSWIN"))},
        {"a window on another folder, the probe left under its name", "KSXLS", "",
         {probe("KSDOC", false), window("KSXLS")}, common::explorerOpenMessage(QStringLiteral("KSXLS"))},
        {"an open file before the shown window: its message", "KSPPT", "KSXLS/表.xlsx",
         {probe("KSDOC", false), probe("KSXLS", true), window("KSPPT")}, common::filesOpenMessage(QStringLiteral("KSXLS"))},
        {"the shown window before the open file: its message", "KSPPT", "KSXLS/表.xlsx",
         {probe("KSDOC", false), window("KSPPT"), probe("KSXLS", true)}, common::explorerOpenMessage(QStringLiteral("KSPPT"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"KSWIN", "KSDOC", "KSXLS", "KSPPT"}) touch((mkdir(QString::fromUtf8(f)), QString::fromUtf8(f) + QStringLiteral("/a.txt")));
        touch(QStringLiteral("KSXLS/表.xlsx"));
        std::unique_ptr<testing_support::FileHolder> holder;
        if (*c.held) {
            holder = std::make_unique<testing_support::FileHolder>(d(QString::fromUtf8(c.held)));
            ASSERT_TRUE(holder->holding());
        }
        testing_support::ClassedWindow w(x_->name(), "Pcmanfm", QString::fromUtf8(c.shown));
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(waitFor([&] { return common::uIsFolderOpenInExplorer(QString::fromUtf8(c.shown)); }));
        RenameWatch renames(drive_);
        ASSERT_TRUE(renames.ok());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(c.refusal);
        EXPECT_FALSE(common::uCheckFoldersFree(c.list));
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(renames.renamed(), QStringList{});
        for (const char* f : {"KSWIN", "KSDOC", "KSXLS", "KSPPT"}) EXPECT_TRUE(exists(QString::fromUtf8(f) + QStringLiteral("/a.txt"))) << f;
    }
}

// The program opens folders inside guarded ones itself (a slot "05" of
// D:\KSDOC): their windows, titled "05", count for the folder they lie in.
// A window titled like any other folder inside it is the student's own
// ("图片", "下载") and stops nothing.
TEST_F(ExplorerCheck, AWindowOnAFolderInsideTheGuardedOneCountsOnlyWhenTheProgramOpenedThatFolder)
{
    mkdir(QStringLiteral("KSDOC/05/图片"));
    mkdir(QStringLiteral("KSDOC/05/素材"));
    mkdir(QStringLiteral("KSDOC/下载"));
    mkdir(QStringLiteral("KSXLS/01"));
    testing_support::TestHooks hooks;
    QStringList opened;
    hooks.recordDesktop(opened);
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KSDOC\\05")));
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KSXLS\\01")));
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KSDOC\\05\\素材")));  // deeper down
    ASSERT_EQ(opened.size(), 3);
    const struct {
        const char* title;
        bool ksdocRefused;
    } cases[] = {{"05 - Thunar", true},        {"05", true},  {"KSDOC - Thunar", true},
                 {"图片 - Thunar", false},      {"下载", false}, {"06 - Thunar", false},
                 {"素材 - Thunar", true},
                 {"01 - Thunar", false}};  // opened by the program, but in another folder
    for (const auto& c : cases) {
        testing_support::ClassedWindow w(x_->name(), "Thunar", QString::fromUtf8(c.title));
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(waitFor([&] { return testing_support::hasWindowTitled(x_->name(), QString::fromUtf8(c.title)); }))
            << c.title;
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        EXPECT_EQ(common::uCheckFoldersFree({common::GuardEntry::explorer(QStringLiteral("KSDOC"), common::explorerOpenMessage(QStringLiteral("KSDOC")))}).ok(), !c.ksdocRefused) << c.title;
        EXPECT_EQ(boxes.shown.size(), c.ksdocRefused ? 1 : 0) << c.title;
        // The exit clean-up asks by the bare name of a folder of drive D:.
        EXPECT_EQ(common::uIsFolderOpenInExplorer(QStringLiteral("KSDOC")), c.ksdocRefused) << c.title;
        EXPECT_TRUE(exists(QStringLiteral("KSDOC/05/图片"))) << c.title;
    }
}

// A folder the program opened whose window is found no more, once the file
// manager had had the time to show it, is forgotten: a later window of that
// name is the student's own. Until then it is kept: its window may still be
// on its way.
TEST_F(ExplorerCheck, AFolderTheProgramOpenedIsForgottenOnceItsWindowIsGone)
{
    mkdir(QStringLiteral("KSDOC/05"));
    qint64 now = 1'000'000;
    plat::setFolderNoteClockForTests([&now] { return now; });
    testing_support::TestHooks hooks;
    hooks.desktop([](plat::DesktopAction, const QString&) { return true; });
    const auto slotShown = [] { return common::uIsFolderOpenInExplorer(QStringLiteral("KSDOC")); };
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KSDOC\\05")));
    now += plat::kFolderWindowGraceMs - 1;
    EXPECT_FALSE(slotShown());  // not shown yet, and not forgotten
    {
        testing_support::ClassedWindow w(x_->name(), "Caja", QStringLiteral("05"));
        ASSERT_TRUE(w.ok());
        EXPECT_TRUE(waitFor(slotShown));
        now += plat::kFolderWindowGraceMs;
        EXPECT_TRUE(slotShown()) << "its window is there: kept";
    }
    // A check while no window shows it forgets it.
    ASSERT_TRUE(waitFor([&] { return !slotShown(); }));
    testing_support::ClassedWindow students(x_->name(), "Caja", QStringLiteral("05"));
    ASSERT_TRUE(students.ok());
    ASSERT_TRUE(waitFor([&] { return testing_support::hasWindowTitled(x_->name(), QStringLiteral("05")); }));
    EXPECT_FALSE(slotShown());
    // Opened once more: known again.
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KSDOC\\05")));
    EXPECT_TRUE(slotShown());
}

using Program = testing_support::FileManagerWindow::Program;

// Real Thunar and PCManFM under a window manager: a window counts for the
// folder it shows and the folders that folder lies in, whatever its title.
class RealFileManagerGuards : public ExplorerCheck, public ::testing::WithParamInterface<Program> {
protected:
    void SetUp() override
    {
        ExplorerCheck::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
        if (!testing_support::FileManagerWindow::available(GetParam())) GTEST_SKIP() << "file manager not installed";
        wm_ = std::make_unique<testing_support::WindowManager>(x_->name());
        ASSERT_TRUE(wm_->running());
        ASSERT_TRUE(home_.isValid());
    }
    void TearDown() override
    {
        wm_.reset();
        ExplorerCheck::TearDown();
    }
    // Waits until the file manager watches this host folder (it shows it).
    ::testing::AssertionResult watching(testing_support::FileManagerWindow& fm, const QString& host)
    {
        const auto watched = [&] {
            struct stat st {};
            if (::stat(QFile::encodeName(host).constData(), &st) != 0) return false;
            const std::optional<std::vector<plat::FileId>> w = plat::inotifyWatchesOf(fm.pid());
            return w &&
                   std::find(w->begin(), w->end(), plat::FileId{quint64(st.st_dev), quint64(st.st_ino)}) != w->end();
        };
        if (waitFor(watched, testing_support::kDesktopProgramStartMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << host.toStdString() << " not shown: " << fm.report().toStdString() << "\nwindows:\n"
               << testing_support::describeWindows(x_->name()).toStdString();
    }
    QString own(const char* rel) const { return home_.path() + '/' + QString::fromUtf8(rel); }
    std::unique_ptr<testing_support::WindowManager> wm_;
    QTemporaryDir home_;  // the student's own folders
};

// A window on a folder inside a guarded one (which a question names and the
// program opens nothing for), or a PCManFM tab on the guarded folder behind
// another: the list refuses with the folder's message before anything is
// renamed (a rename would have the file manager close that window or tab).
TEST_P(RealFileManagerGuards, AWindowOrATabOnAFolderInsideAGuardedOneRefusesTheListBeforeAnyRename)
{
    mkdir(QStringLiteral("KSWIN/01/资料"));
    touch(QStringLiteral("KSWIN/01/a.txt"));
    touch((mkdir(QStringLiteral("SXWIN/资料")), QStringLiteral("SXWIN/资料/b.txt")));
    ASSERT_TRUE(QDir().mkpath(own("桌面")));
    const struct {
        const char* shown;
        bool tabInFront;  // PCManFM: a tab on a folder of the student's before it
        const char* guarded;
        const char* other;
    } cases[] = {{"KSWIN/01", false, "KSWIN", "SXWIN"},
                 {"SXWIN/资料", false, "SXWIN", "KSWIN"},
                 {"KSWIN", true, "KSWIN", "SXWIN"}};
    for (const auto& c : cases) {
        if (c.tabInFront && GetParam() != Program::PCManFM) continue;
        SCOPED_TRACE(c.shown);
        testing_support::FileManagerWindow fm(x_->name(), d(QString::fromUtf8(c.shown)), GetParam());
        ASSERT_TRUE(fm.started());
        ASSERT_TRUE(watching(fm, d(QString::fromUtf8(c.shown))));
        // A file manager watches the folder before the window manager lists
        // its window: the check looks at the windows listed.
        ASSERT_TRUE(waitFor(
            [&] { return testing_support::hasWindowTitled(x_->name(), QFileInfo(d(QString::fromUtf8(c.shown))).fileName()); },
            testing_support::kDesktopProgramStartMs));
        if (c.tabInFront) {
            ASSERT_TRUE(fm.openTab(own("桌面")));
            ASSERT_TRUE(watching(fm, own("桌面")));
            ASSERT_TRUE(waitFor([&] { return testing_support::hasWindowTitled(x_->name(), QStringLiteral("桌面")); },
                                testing_support::kDesktopProgramStartMs));
        }
        const QString guarded = QString::fromUtf8(c.guarded);
        EXPECT_FALSE(common::uIsFolderOpenInExplorer(QString::fromUtf8(c.other)));
        RenameWatch renames(drive_);
        ASSERT_TRUE(renames.ok());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::explorerOpenMessage(guarded));
        EXPECT_FALSE(common::uCheckFoldersFree(
            {common::GuardEntry::probe(QStringLiteral("D:\\") + guarded, QStringLiteral("D:\\改名win"), true,
                                       common::filesOpenMessage(guarded)),
             common::GuardEntry::explorer(guarded, common::explorerOpenMessage(guarded))}));
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(renames.renamed(), QStringList{});
        EXPECT_TRUE(exists(QStringLiteral("KSWIN/01/a.txt")));
        EXPECT_TRUE(exists(QStringLiteral("SXWIN/资料/b.txt")));
    }
}

// Windows on folders of the student's own that bear a guarded folder's name
// stop nothing: "D:\HTML" does not exist, "D:\实训素材" does but is not shown.
TEST_P(RealFileManagerGuards, AWindowOnAStudentsOwnFolderOfAGuardedNameStopsNothing)
{
    touch((mkdir(QStringLiteral("实训素材")), QStringLiteral("实训素材/a.txt")));
    for (const char* f : {"作业/html", "桌面/实训素材"}) ASSERT_TRUE(QDir().mkpath(own(f)));
    testing_support::FileManagerWindow first(x_->name(), own("桌面/实训素材"), GetParam());
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(watching(first, own("桌面/实训素材")));
    // The second in a tab in front of the first, or in a window of its own.
    std::unique_ptr<testing_support::FileManagerWindow> second;
    if (GetParam() == Program::PCManFM) {
        ASSERT_TRUE(first.openTab(own("作业/html")));
        ASSERT_TRUE(watching(first, own("作业/html")));
    } else {
        second = std::make_unique<testing_support::FileManagerWindow>(x_->name(), own("作业/html"), GetParam());
        ASSERT_TRUE(second->started());
        ASSERT_TRUE(watching(*second, own("作业/html")));
        ASSERT_TRUE(waitFor([&] { return testing_support::hasWindowTitled(x_->name(), QStringLiteral("实训素材")); },
                            testing_support::kDesktopProgramStartMs));
    }
    ASSERT_TRUE(waitFor([&] { return testing_support::hasWindowTitled(x_->name(), QStringLiteral("html")); },
                        testing_support::kDesktopProgramStartMs));
    EXPECT_FALSE(common::uIsFolderOpenInExplorer(QStringLiteral("HTML")));
    EXPECT_FALSE(common::uIsFolderOpenInExplorer(QStringLiteral("实训素材")));
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(common::uCheckFoldersFree(
        {common::GuardEntry::explorer(QStringLiteral("HTML"), common::explorerOpenMessage(QStringLiteral("HTML"))),
         common::GuardEntry::explorer(QStringLiteral("实训素材"),
                                      common::explorerOpenMessage(QStringLiteral("实训素材"))),
         common::GuardEntry::probe(QStringLiteral("D:\\实训素材"), QStringLiteral("D:\\改名"), true,
                                   common::filesOpenMessage(QStringLiteral("实训素材")))}));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('|').toStdString();
    EXPECT_TRUE(exists(QStringLiteral("实训素材/a.txt")));
}

INSTANTIATE_TEST_SUITE_P(Programs, RealFileManagerGuards, ::testing::Values(Program::Thunar, Program::PCManFM),
                         [](const auto& info) { return info.param == Program::Thunar ? "Thunar" : "PCManFM"; });

TEST(ExplorerCheckWithoutDisplay, FindsNothing)
{
    testing_support::TestHooks hooks;
    hooks.display({});
    EXPECT_FALSE(common::uIsFolderOpenInExplorer(QStringLiteral("WWW")));
    hooks.display(":98765");  // no such server
    EXPECT_FALSE(common::uIsFolderOpenInExplorer(QStringLiteral("WWW")));
}

// ---- Tool sets and stopping servers --------------------------------------

// The folders of the demo tree that hold the stand-in servers and the kill
// tools of every tool set.
class ToolSets : public testing_support::DemoTreeTest {
protected:
    ToolSets()
        : DemoTreeTest({QStringLiteral("素材/bk/soft/WebServer"), QStringLiteral("素材/bk/soft/FtpServer"),
                        QStringLiteral("素材/bk/soft/Mailserver/cmail"), QStringLiteral("素材/bk/soft/FtpSever for mission"),
                        QStringLiteral("素材/bk/soft/WebSever for mission"), QStringLiteral("素材/bk/题库/操作题/network/server"),
                        QStringLiteral("素材/bk/模拟测试/题库/入门/network/sever"),
                        QStringLiteral("素材/bk/模拟测试/题库/普通/network/sever"),
                        QStringLiteral("素材/bk/模拟测试/题库/困难/network/sever")})
    {
    }
};

TEST_F(ToolSets, EveryKillToolAndServerOfTheToolSetsIsInTheDemoTree)
{
    common::ToolSet all = common::exerciseTools() + common::missionTools();
    for (const char* level : {"入门", "普通", "困难"}) all += common::mockTestTools(QString::fromUtf8(level));
    ASSERT_EQ(all.size(), 3 + 2 + 3 * 2);
    for (const common::ToolPair& t : all) {
        const QFileInfo tool(plat::toHost(plat::appPath(t.killTool)));
        EXPECT_TRUE(tool.isFile() && tool.isExecutable() && !tool.isSymLink()) << qPrintable(t.killTool);
    }
    EXPECT_EQ(common::mockTestTools(QStringLiteral("入门")).at(1).killTool,
              QStringLiteral("\\素材\\bk\\模拟测试\\题库\\入门\\network\\sever\\f-kill_app.exe"));
}

// Real stand-in servers of this test's own tree; the process list is limited
// to programs of that tree so that tests running beside this one do not count.
class StopServers : public ToolSets {
protected:
    void SetUp() override
    {
        ToolSets::SetUp();
        if (!QFileInfo::exists(hostPath(QStringLiteral("素材/bk/soft/WebServer/MyWebServer.exe"))))
            GTEST_SKIP() << "stand-ins not built";
        const QString tree = QFileInfo(program_).canonicalFilePath() + '/';
        hooks_.processes([tree] {
            QStringList names;
            for (const plat::RunningProcess& p : plat::runningProcesses().value_or(QList<plat::RunningProcess>{}))
                if (p.exePath.startsWith(tree)) names << p.name;
            return names;
        });
        hooks_.starts([this](const QString& host, const QStringList&, plat::WindowStyle style) {
            started_ << QFileInfo(host).fileName();
            styles_ << style;
            return qint64(-1);  // the real start follows
        });
    }
    void TearDown() override
    {
        hooks_.reset();
        ToolSets::TearDown();
    }
    std::unique_ptr<testing_support::RunningProgram> server(const char* rel)
    {
        auto p = std::make_unique<testing_support::RunningProgram>(hostPath(QString::fromUtf8(rel)));
        EXPECT_TRUE(p->started());
        return p;
    }
    testing_support::TestHooks hooks_;
    QStringList started_;
    QList<plat::WindowStyle> styles_;
};

TEST_F(StopServers, StartsTheKillToolsOfTheRunningServersInOrderAndTheyStopThem)
{
    const struct {
        bool web, ftp;
        QStringList tools;
    } cases[] = {
        {false, false, {}},
        {true, false, {QStringLiteral("kill_app.exe")}},
        {false, true, {QStringLiteral("f-kill_app.exe")}},
        {true, true, {QStringLiteral("kill_app.exe"), QStringLiteral("f-kill_app.exe")}},
    };
    for (const auto& c : cases) {
        started_.clear();
        styles_.clear();
        auto web = c.web ? server("素材/bk/soft/WebServer/MyWebServer.exe") : nullptr;
        auto ftp = c.ftp ? server("素材/bk/soft/FtpServer/FTPServer.exe") : nullptr;
        ASSERT_TRUE(!web || waitFor([] { return uIsProcessRunning(QStringLiteral("MyWebServer.exe")); }));
        ASSERT_TRUE(!ftp || waitFor([] { return uIsProcessRunning(QStringLiteral("FTPServer.exe")); }));
        common::uStopPracticeServers(common::mockTestTools(QStringLiteral("入门")));
        EXPECT_EQ(started_, c.tools);
        for (plat::WindowStyle s : styles_) EXPECT_EQ(s, plat::WindowStyle::Hidden);
        EXPECT_TRUE(!web || web->waitEnded());
        EXPECT_TRUE(!ftp || ftp->waitEnded());
    }
}

TEST_F(StopServers, ExerciseToolsStopTheMailServerAndMissionToolsTheMissionServers)
{
    auto mail = server("素材/bk/soft/Mailserver/cmail/CMailServer.exe");
    auto missionFtp = server("素材/bk/soft/FtpSever for mission/Ftpconsole.exe");
    auto missionWeb = server("素材/bk/soft/WebSever for mission/MyWebServer0.exe");
    ASSERT_TRUE(waitFor([] { return uIsProcessRunning(QStringLiteral("MyWebServer0.exe")); }));
    common::uStopPracticeServers(common::exerciseTools());
    // "MyWebServer0.exe" is not "MyWebServer.exe": only the mail tool starts.
    EXPECT_EQ(started_, QStringList{QStringLiteral("mail-kill_app.exe")});
    EXPECT_TRUE(mail->waitEnded());
    common::uStopPracticeServers(common::missionTools());
    EXPECT_EQ(started_, (QStringList{QStringLiteral("mail-kill_app.exe"), QStringLiteral("mission_ftp_kill_app.exe"),
                                     QStringLiteral("mission_web_kill_app.exe")}));
    EXPECT_TRUE(missionFtp->waitEnded());
    EXPECT_TRUE(missionWeb->waitEnded());
}

TEST_F(StopServers, AMissingKillToolIsPassedOverSilently)
{
    auto web = server("素材/bk/soft/WebServer/MyWebServer.exe");
    ASSERT_TRUE(waitFor([] { return uIsProcessRunning(QStringLiteral("MyWebServer.exe")); }));
    ASSERT_TRUE(QFile::remove(hostPath(QStringLiteral("素材/bk/模拟测试/题库/入门/network/sever/kill_app.exe"))));
    testing_support::ScriptedMessageBoxes boxes;  // no box at all
    common::uStopPracticeServers(common::mockTestTools(QStringLiteral("入门")));
    EXPECT_FALSE(web->waitEnded(300));
    EXPECT_TRUE(uIsProcessRunning(QStringLiteral("MyWebServer.exe")));
}

TEST_F(StopServers, AKillToolLeavesTheServersOfAnotherMaterialsTreeAlone)
{
    QTemporaryDir other;
    const QString otherServer = other.path() + QStringLiteral("/程序/素材/bk/soft/WebServer/MyWebServer.exe");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(otherServer).absolutePath()));
    ASSERT_TRUE(QFile::copy(hostPath(QStringLiteral("素材/bk/soft/WebServer/MyWebServer.exe")), otherServer));
    testing_support::RunningProgram foreign(otherServer);
    ASSERT_TRUE(foreign.started());
    auto own = server("素材/bk/soft/WebServer/MyWebServer.exe");
    ASSERT_TRUE(waitFor([] { return uIsProcessRunning(QStringLiteral("MyWebServer.exe")); }));
    common::uStopPracticeServers(common::exerciseTools());
    EXPECT_TRUE(own->waitEnded());
    EXPECT_FALSE(foreign.waitEnded(300));
}

}  // namespace
