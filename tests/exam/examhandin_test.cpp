// The hand-in: checks, both questions, the verified packing and submission
// file, and only then the record, the success message and the close that
// removes the working folders. Every fault leaves the exam going on with
// nothing marked or deleted. And the close before and after a hand-in.
#include "common/messages.h"
#include "common/servers.h"
#include "exam/messages.h"
#include "exam_support.h"
#include "common/probeleftover.h"
#include "tasks/messages.h"
#include "tasks/taskwindow.h"
#include "forms/design.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "faults.h"
#include "rename_back_faults.h"
#include "process_support.h"

#include <QProgressBar>
#include <functional>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

using exam_support::ExamTest;
using exam_support::kKey;
using testing_support::ScriptedMessageBoxes;

namespace {

class ExamHandIn : public ExamTest {
protected:
    using ExamTest::ExamTest;
    // A running exam with an answer and a piece of work, the FTP server on.
    exam::ExamWindow* answered()
    {
        exam::ExamWindow* w = started();
        click(w, QStringLiteral("理论题"));
        box(w, 3)->setText(QStringLiteral("B"));
        click(w, QStringLiteral("x返回"));
        write(d(QStringLiteral("KS/KSDOC/作答.docx")), "my work");
        return w;
    }
    void chooseTarget(exam::ExamWindow* w)
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::kHandInFolderWarning);
        picker.next = target;
        click(w, QStringLiteral("操作题选择提交路径"));
        EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->text(), target);
    }
    // Both hand-in questions answered Yes.
    static void confirmHandIn(ScriptedMessageBoxes& boxes)
    {
        boxes.expectYesNo(exam::msg::kAskHandIn, true);
        boxes.expectYesNo(exam::msg::kAskHandInAgain, true);
    }
    // Both questions answered Yes, and the hand-in told packed.
    void handInPacked(exam::ExamWindow* w)
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk(common::msg::kHandInPacked);
        click(w, QStringLiteral("操作题提交"));
        processEvents();
    }
    // The submission's entries by name, with their sizes; none (and the
    // test failed) when it cannot be listed.
    QMap<QString, qint64> submittedSizes() const
    {
        QMap<QString, qint64> sizes;
        const auto entries = plat::listArchive(submission());
        if (!entries) {
            ADD_FAILURE() << "the submission cannot be listed: " << submission().toStdString();
            return sizes;
        }
        for (const auto& e : *entries) sizes.insert(e.name, e.size);
        return sizes;
    }
    QString archiverHost() const { return hostPath(QStringLiteral("素材/bk/soft/RAR/Rar.exe")); }
    void archiverScript(const QByteArray& body) const
    {
        QFile::remove(archiverHost());
        write(archiverHost(), "#!/bin/sh\n" + body);
        QFile::setPermissions(archiverHost(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString packed() const { return ex(QStringLiteral("已提交/") + kKey + QStringLiteral(".rar")); }
    QString submission() const { return target + QStringLiteral("/Exam_1_") + kKey + QStringLiteral(".qvexam"); }
    // Nothing marked or deleted; the exam goes on.
    void expectExamGoesOn(exam::ExamWindow* w)
    {
        EXPECT_TRUE(windowOpen());
        EXPECT_NE(w->state.退出检测, QStringLiteral("1"));
        EXPECT_FALSE(exists(packed()));
        EXPECT_TRUE(exists(ex(QStringLiteral("提交/") + kKey + QStringLiteral("/考生须知.txt"))));
        EXPECT_EQ(read(d(QStringLiteral("KS/KSDOC/作答.docx"))), "my work");
        EXPECT_TRUE(exists(d(QStringLiteral("PracticalTraining/考试说明.txt"))));
        for (const char* b : {"理论题", "操作题word", "操作题network", "操作题选择提交路径", "操作题提交"})
            EXPECT_TRUE(w->ctl(QString::fromUtf8(b))->isEnabled()) << b;
        EXPECT_TRUE(starts.filter(QStringLiteral("kill")).isEmpty()) << "the servers keep running";
    }
};

TEST_F(ExamHandIn, AVerifiedHandInRecordsClosesCleansUpAndRefusesASecondExam)
{
    exam::ExamWindow* w = answered();
    // The FTP paper's answer is what the student uploaded.
    write(d(QStringLiteral("PracticalTraining/上传的作答.txt")), "uploaded");
    chooseTarget(w);
    // A file a question had the student make read-only: the clean-up after
    // the hand-in takes it too, so the next student can start.
    write(d(QStringLiteral("KS/KSWIN/资料/旧文件.txt")), "ro");
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\KS\\KSWIN\\资料\\旧文件.txt"), true));
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(forms::loaded(exam_support::kMain)->isVisible());
    ASSERT_TRUE(exists(submission()));
    EXPECT_EQ(read(submission()), read(packed()));
    EXPECT_TRUE(QDir(target).entryList(QDir::Files) == QStringList{QFileInfo(submission()).fileName()}) << "no temporary name is left";
    // An ordinary archive: the examinee archive with the paper, the answers and the work.
    const QMap<QString, qint64> sizes = submittedSizes();
    EXPECT_EQ(sizes.value(kKey + QStringLiteral("/选择题/answer.txt"), -1), 23);
    EXPECT_EQ(sizes.value(kKey + QStringLiteral("/KSDOC/作答.docx"), -1), 7);
    EXPECT_TRUE(sizes.contains(kKey + QStringLiteral("/考生须知.txt")));
    EXPECT_TRUE(sizes.contains(kKey + QStringLiteral("/word/题目文档/word考查题.docx")));
    EXPECT_EQ(sizes.value(kKey + QStringLiteral("/PracticalTraining/上传的作答.txt"), -1), 8);
    EXPECT_FALSE(exists(ex(QStringLiteral("提交/") + kKey)));
    EXPECT_FALSE(exists(d(QStringLiteral("KS"))));
    EXPECT_FALSE(exists(d(QStringLiteral("PracticalTraining"))));
    EXPECT_TRUE(starts.contains(QStringLiteral("f-kill_app.exe")));

    ScriptedMessageBoxes boxes;
    boxes.expectOk(exam::msg::handedIn(kKey));
    w = open();
    EXPECT_FALSE(w->startAllowed());
}

TEST_F(ExamHandIn, UploadsGoAlongWhenThePapersNetworkTextCannotBeRead)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传的作答.txt")), "uploaded");
    // The text that says the paper is an FTP one is there but is no file:
    // what the student uploaded must not be left out of the hand-in.
    const QString text = ex(QStringLiteral("试卷/network/题目内容/network.txt"));
    ASSERT_TRUE(QFile::remove(text));
    ASSERT_TRUE(QDir().mkpath(text));
    chooseTarget(w);
    handInPacked(w);
    ASSERT_TRUE(exists(submission()));
    const QMap<QString, qint64> sizes = submittedSizes();
    EXPECT_EQ(sizes.value(kKey + QStringLiteral("/PracticalTraining/上传的作答.txt"), -1), 8);
}

// While the archiver packs, the bar moves (no range), as the task window's
// does; afterwards it shows the share of the submission file written.
TEST_F(ExamHandIn, TheBarMovesWhileTheArchiverPacks)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    const QByteArray started = QFile::encodeName(dir_->path() + QStringLiteral("/archiver started"));
    const QByteArray go = QFile::encodeName(dir_->path() + QStringLiteral("/go on"));
    ASSERT_TRUE(QFile::copy(archiverHost(), archiverHost() + QStringLiteral(".real")));
    // The archiver waits for the test (at most ten seconds) before it packs.
    archiverScript("touch '" + started + "'\nn=0\nwhile [ ! -e '" + go + "' ] && [ $n -lt 500 ]; do sleep 0.02; n=$((n+1)); done\n"
                   "exec \"$0.real\" \"$@\"\n");
    auto* bar = w->ctl<QProgressBar>(QStringLiteral("ProgressBar2"));
    int maximumWhilePacking = -1;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (maximumWhilePacking >= 0 || !QFile::exists(QFile::decodeName(started))) return;
        maximumWhilePacking = bar->maximum();
        QFile f(QFile::decodeName(go));
        f.open(QIODevice::WriteOnly);
    });
    look.start();
    QList<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { values << v; });
    handInPacked(w);
    look.stop();
    EXPECT_EQ(maximumWhilePacking, 0) << "a bar without range while the archiver runs";
    EXPECT_TRUE(values.contains(100)) << "the copy's share afterwards";
    EXPECT_FALSE(windowOpen());
}

// A link in D:\KS to a folder elsewhere is named with what to do; nothing
// is gathered or packed and the exam goes on.
TEST_F(ExamHandIn, ALinkInTheWorkTreeIsNamedAndTheExamGoesOn)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    const QString outside = dir_->path() + QStringLiteral("/别处的资料");
    QDir().mkpath(outside);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(d(QStringLiteral("KS/KSWIN/资料链接"))).constData()), 0);
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk(common::msg::linkInWork(plat::displayPath(QStringLiteral("D:\\KS\\KSWIN\\资料链接"))));
        click(w, QStringLiteral("操作题提交"));
    }
    expectExamGoesOn(w);
    EXPECT_TRUE(QDir(target).isEmpty());
    closeRunning(w);
}

// Each attempt packs what the student has now: a file deleted after a
// failed attempt is not in the submission.
TEST_F(ExamHandIn, AFileDeletedAfterAFailedAttemptIsNotHandedIn)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("KS/KSDOC/草稿.docx")), "draft");
    chooseTarget(w);
    ASSERT_TRUE(QFile::rename(archiverHost(), archiverHost() + QStringLiteral(".away")));
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk();
        click(w, QStringLiteral("操作题提交"));
    }
    ASSERT_TRUE(QFile::rename(archiverHost() + QStringLiteral(".away"), archiverHost()));
    ASSERT_TRUE(QFile::remove(d(QStringLiteral("KS/KSDOC/草稿.docx"))));
    handInPacked(w);
    const QMap<QString, qint64> sizes = submittedSizes();
    EXPECT_TRUE(sizes.contains(kKey + QStringLiteral("/KSDOC/作答.docx"))) << sizes.keys().join(' ').toStdString();
    EXPECT_FALSE(sizes.contains(kKey + QStringLiteral("/KSDOC/草稿.docx")));
}

// The record's flush fails once it has taken its name (a record folder on a
// share that hiccups): the student is told that the submission is saved but
// the record not confirmed, and that the work can be handed in again. The
// exam goes on; handed in again with a changed answer, it succeeds, and the
// stick and the record hold the new submission alone.
TEST_F(ExamHandIn, ARecordNotConfirmedOnTheDiskIsHandedInAgainWithTheChangedAnswer)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    bool failed = false;
    hooks_.stepFault([&](plat::fs::Step step) {
        if (failed || step != plat::fs::Step::Flush || !QFileInfo::exists(packed())) return 0;
        failed = true;
        return EIO;
    });
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk(common::msg::handInRecordNotOnDisk(submission(), packed(),
                                                          QStringLiteral("无法确认已保存到磁盘：") + plat::fs::reasonForError(EIO)) +
                       '\n' + common::msg::kWorkKeptNote);
        click(w, QStringLiteral("操作题提交"));
    }
    hooks_.stepFault(nullptr);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(w->ctl(QStringLiteral("操作题提交"))->isEnabled());

    write(d(QStringLiteral("KS/KSDOC/作答.docx")), "my changed work");
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(read(submission()), read(packed()));
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/KSDOC/作答.docx"), -1), 15);
    EXPECT_TRUE(QDir(ex(QStringLiteral("打包中"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The record folder on a file system of its own (a school that keeps the
// records on a share): the record is a verified copy there, renamed there,
// and the hand-in goes through; nothing is left under another name.
TEST_F(ExamHandIn, ARecordFolderOnAnotherFileSystemTakesTheRecord)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    const QString records = ex(QStringLiteral("已提交"));
    ASSERT_TRUE(QDir().mkpath(records));
    if (::mount("tmpfs", QFile::encodeName(records).constData(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "no second file system can be mounted here";
    handInPacked(w);
    const QStringList left = QDir(records).entryList(QDir::Files | QDir::Hidden);
    const QByteArray record = read(packed());
    ::umount2(QFile::encodeName(records).constData(), MNT_DETACH);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(left, QStringList{kKey + QStringLiteral(".rar")});
    EXPECT_FALSE(record.isEmpty());
    EXPECT_EQ(record, read(submission()));
    EXPECT_TRUE(QDir(ex(QStringLiteral("打包中"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A record folder nobody may write (protected by the administrator): the
// student reads the real cause and that the teacher must be told, not that
// the disk refuses the name (another hand-in folder would not help).
TEST_F(ExamHandIn, AProtectedRecordFolderIsNamedWithItsCauseForTheTeacher)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    const QString records = ex(QStringLiteral("已提交"));
    ASSERT_TRUE(QDir().mkpath(records));
    testing_support::Immutable locked(records);
    if (!locked.ok()) GTEST_SKIP() << "no immutable mark here";
    ScriptedMessageBoxes boxes;
    confirmHandIn(boxes);
    boxes.expectOk();
    click(w, QStringLiteral("操作题提交"));
    processEvents();
    hooks_.listingFault(nullptr);
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown.last(), QStringLiteral("交卷记录无法写入：") +
                                      QDir::toNativeSeparators(packed()) +
                                      QStringLiteral("（没有权限）\n请告诉老师。\n作答没有丢失，可以重新提交。"));
    expectExamGoesOn(w);
    EXPECT_TRUE(QDir(target).isEmpty());
    closeRunning(w);
}

// Killed after the record but before the examinee archive went: the record
// says handed in, so the next examinee is not asked about that student.
TEST_F(ExamHandIn, AnArchiveLeftAfterTheRecordIsNotAnExamInProgress)
{
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        confirmHandIn(boxes);
        click(w, QStringLiteral("操作题提交"));
        processEvents();
    }
    ASSERT_TRUE(exists(packed()));
    write(ex(QStringLiteral("提交/") + kKey + QStringLiteral("/考生须知.txt")), "left behind");
    setKey(exam_support::kOther);
    started();
    EXPECT_TRUE(exists(ex(QStringLiteral("提交/") + exam_support::kOther)));
    EXPECT_FALSE(exists(ex(QStringLiteral("提交/") + kKey)));
}

// The close after a hand-in deletes the working folders. A file-manager
// window showing one of them, or a folder inside it, stops that: the
// hand-in stands, nothing is deleted or stopped, the window stays open and
// handed in (no second hand-in, no question about an unfinished exam), and
// once the student has closed the file-manager window the close goes
// through. (The hand-in itself already refuses a window on the FTP folder,
// so one opened there afterwards stops the second close.)
struct FolderWindowCase {
    const char* name;
    const char* windowClass;
    const char* title;
    const char* named;  // the folder the message names
};
void PrintTo(const FolderWindowCase& c, std::ostream* os) { *os << c.name; }

class ExamHandedInClose : public testing_support::WithPrivateX<ExamHandIn>,
                          public ::testing::WithParamInterface<FolderWindowCase> {};

TEST_P(ExamHandedInClose, WaitsForAFileManagerWindowOnAFolderItDeletes)
{
    const FolderWindowCase& c = GetParam();
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    write(d(QStringLiteral("KS/KSDOC/图表/说明.txt")), "a folder the student made");
    // Folders inside them count when the program opened them.
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\KS\\KSDOC\\图表")));
    ASSERT_TRUE(plat::openFolder(QStringLiteral("D:\\PracticalTraining\\上传")));
    chooseTarget(w);
    auto window = std::make_unique<testing_support::ClassedWindow>(x_->name(), c.windowClass, QString::fromUtf8(c.title));
    ASSERT_TRUE(window->ok());
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk(common::msg::kHandInPacked);
        boxes.expectOk(exam::msg::closeFolderWindowAfterHandIn(QString::fromUtf8(c.named)));
        click(w, QStringLiteral("操作题提交"));
        processEvents();
    }
    ASSERT_TRUE(windowOpen());
    const auto heldBack = [&] {
        EXPECT_TRUE(exists(submission()));
        EXPECT_TRUE(exists(packed()));
        EXPECT_EQ(read(d(QStringLiteral("KS/KSDOC/作答.docx"))), "my work");
        EXPECT_EQ(read(d(QStringLiteral("PracticalTraining/上传/作答.txt"))), "uploaded");
        EXPECT_TRUE(starts.filter(QStringLiteral("kill")).isEmpty()) << "the servers keep running";
        EXPECT_FALSE(w->ctl(QStringLiteral("操作题提交"))->isEnabled()) << "handed in once";
    };
    heldBack();

    // Closed again with a file-manager window inside the FTP folder instead.
    window = std::make_unique<testing_support::ClassedWindow>(x_->name(), "Thunar", QStringLiteral("上传 - Thunar"));
    ASSERT_TRUE(window->ok());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(exam::msg::closeFolderWindowAfterHandIn(QStringLiteral("PracticalTraining")));
        EXPECT_FALSE(forms::unload(w));
        processEvents();
    }
    ASSERT_TRUE(windowOpen());
    heldBack();

    window.reset();
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(forms::unload(w));
    processEvents();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('|').toStdString();
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(forms::loaded(exam_support::kMain)->isVisible());
    EXPECT_FALSE(exists(d(QStringLiteral("KS"))));
    EXPECT_FALSE(exists(d(QStringLiteral("PracticalTraining"))));
    EXPECT_TRUE(starts.contains(QStringLiteral("f-kill_app.exe")));
    EXPECT_TRUE(exists(packed()));
}

INSTANTIATE_TEST_SUITE_P(Table, ExamHandedInClose,
                         ::testing::Values(FolderWindowCase{"OnTheWorkTree", "Nautilus", "KS", "KS"},
                                           FolderWindowCase{"OnAKindsFolder", "Caja", "KSXLS", "KSXLS"},
                                           FolderWindowCase{"InsideAKindsFolder", "Thunar", "图表 - Thunar", "KSDOC"}));

struct FaultCase {
    const char* name;
    const char* fault;
    const char* message;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ExamHandInFault : public ExamHandIn, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ExamHandInFault, NothingIsMarkedOrDeletedAndTheExamGoesOn)
{
    const FaultCase& c = GetParam();
    exam::ExamWindow* w = answered();
    chooseTarget(w);
    const QString fault = QString::fromUtf8(c.fault);
    if (fault == QStringLiteral("no archiver")) QFile::remove(archiverHost());
    if (fault == QStringLiteral("archiver fails")) archiverScript("exit 2\n");
    if (fault == QStringLiteral("archive unreadable")) archiverScript("printf 'not an archive' > \"$2\"\n");
    if (fault == QStringLiteral("archive short")) archiverScript("printf 'PK\\005\\006' > \"$2\"; head -c 18 /dev/zero >> \"$2\"\n");
    if (fault == QStringLiteral("target gone")) QDir(target).removeRecursively();
    if (fault == QStringLiteral("record blocked")) {
        QDir(ex(QStringLiteral("已提交"))).removeRecursively();
        write(ex(QStringLiteral("已提交")), "a file where the folder should be");
    }
    // Every folder listing breaks off as on a disk taken out: the archive is
    // not cleared (nor packed) by half a list.
    if (fault == QStringLiteral("listing breaks off")) hooks_.listingFault([] { return EIO; });
    ScriptedMessageBoxes boxes;
    confirmHandIn(boxes);
    boxes.expectOk();
    click(w, QStringLiteral("操作题提交"));
    processEvents();
    hooks_.listingFault(nullptr);
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_TRUE(boxes.shown.last().contains(QString::fromUtf8(c.message))) << boxes.shown.last().toStdString();
    EXPECT_FALSE(boxes.shown.contains(common::msg::kHandInPacked));
    if (fault == QStringLiteral("listing breaks off")) {
        EXPECT_TRUE(boxes.shown.last().contains(ex(QStringLiteral("提交/") + kKey) + QStringLiteral("（读写错误（磁盘可能已被拔出或已损坏））")))
            << boxes.shown.last().toStdString();
    }
    if (fault == QStringLiteral("record blocked")) {
        EXPECT_TRUE(windowOpen());
        EXPECT_NE(w->state.退出检测, QStringLiteral("1"));
        EXPECT_EQ(read(d(QStringLiteral("KS/KSDOC/作答.docx"))), "my work");
    } else {
        expectExamGoesOn(w);
        if (QFileInfo(target).isDir()) {
            EXPECT_TRUE(QDir(target).isEmpty());
        }
    }
    closeRunning(w);  // still a running exam: the close asks
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExamHandInFault,
    ::testing::Values(FaultCase{"NoArchiver", "no archiver", "找不到打包程序"},
                      FaultCase{"ArchiverFails", "archiver fails", "打包失败"},
                      FaultCase{"ArchiveUnreadable", "archive unreadable", "压缩包检查未通过"},
                      FaultCase{"ArchiveMissesFiles", "archive short", "压缩包检查未通过"},
                      FaultCase{"TargetGone", "target gone", "不存在"},
                      FaultCase{"RecordCannotBeWritten", "record blocked", "交卷记录无法写入"},
                      FaultCase{"ArchiveListingBreaksOff", "listing breaks off", "考生档案中上次的内容无法清除："}));

struct RefusalCase {
    const char* name;
    const char* setup;  // "open" a file held open in the FTP folder, "leftover" D:\n改名, "" none
    std::vector<std::pair<QString, int>> boxes;  // text, answer (-1 OK, 0 No, 1 Yes)
    bool folder;        // a hand-in folder chosen
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ExamHandInRefusal : public ExamHandIn, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExamHandInRefusal, ChangesNothing)
{
    const RefusalCase& c = GetParam();
    exam::ExamWindow* w = answered();
    if (c.folder) chooseTarget(w);
    const QString setup = QString::fromUtf8(c.setup);
    std::unique_ptr<testing_support::FileHolder> holder;
    if (setup == QStringLiteral("open")) {
        holder = std::make_unique<testing_support::FileHolder>(d(QStringLiteral("PracticalTraining/考试说明.txt")));
        ASSERT_TRUE(holder->holding());
    }
    if (setup == QStringLiteral("leftover")) QDir().mkpath(d(QStringLiteral("n改名")));
    ScriptedMessageBoxes boxes;
    for (const auto& [text, answer] : c.boxes) {
        if (answer < 0)
            boxes.expectOk(text);
        else
            boxes.expectYesNo(text, answer == 1);
    }
    click(w, QStringLiteral("操作题提交"));
    if (setup == QStringLiteral("leftover")) {
        ASSERT_FALSE(boxes.shown.isEmpty());
        EXPECT_TRUE(boxes.shown.first().contains(QStringLiteral("n改名_留存_"))) << "the leftover is kept and named";
        EXPECT_FALSE(exists(d(QStringLiteral("n改名"))));
    }
    expectExamGoesOn(w);
    if (c.folder) {
        EXPECT_TRUE(QDir(target).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExamHandInRefusal,
    ::testing::Values(
        RefusalCase{"FileOpenInFtpFolder", "open", {{common::filesOpenMessage(QStringLiteral("PracticalTraining")), -1}}, true},
        RefusalCase{"LeftoverProbeNameKeptThenNo", "leftover", {{QString(), -1}, {exam::msg::kAskHandIn, 0}}, true},
        RefusalCase{"NoAtFirst", "", {{exam::msg::kAskHandIn, 0}}, true},
        RefusalCase{"NoAtSecond", "", {{exam::msg::kAskHandIn, 1}, {exam::msg::kAskHandInAgain, 0}}, true},
        RefusalCase{"NoFolder", "", {{exam::msg::kAskHandIn, 1}, {exam::msg::kAskHandInAgain, 1}, {exam::msg::kChooseHandInFolder, -1}}, false}));

// The hand-in's in-use check renames the FTP folder to "D:\\n改名" and back,
// a name the network folders of the task projects and the mock test are
// probed under too. Killed at each of the check's changes on the disk: the
// next start puts the folder back under its own name before it lays the
// server's folder, and the next hand-in takes what the student uploaded.
// Nothing is kept aside, and nothing is said about a leftover.
struct CheckCut {
    const char* name;
    int change;  // the check's change on the disk that is cut
};
void PrintTo(const CheckCut& c, std::ostream* os) { *os << c.name; }

class ExamFtpCheckCut : public ExamHandIn, public ::testing::WithParamInterface<CheckCut> {};

TEST_P(ExamFtpCheckCut, TheNextStartPutsTheFolderBackAndTheHandInTakesTheUpload)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    chooseTarget(w);
    struct Killed {};
    int changes = 0;
    bool betweenRenames = false;
    hooks_.changes([&] {
        if (++changes < GetParam().change) return;
        betweenRenames = exists(d(QStringLiteral("n改名"))) && !exists(d(QStringLiteral("PracticalTraining")));
        throw Killed{};
    });
    bool killed = false;
    try {
        ScriptedMessageBoxes boxes;
        w->handIn();
    } catch (const Killed&) {
        killed = true;
    }
    hooks_.changes(nullptr);
    ASSERT_TRUE(killed) << "the check makes this many changes";
    EXPECT_EQ(betweenRenames, GetParam().change == 3);

    // The next start of the platform.
    forms::resetForTests();
    w = open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(exam::msg::kGoOn);
        click(w, QStringLiteral("开始考试"));
    }
    EXPECT_EQ(read(d(QStringLiteral("PracticalTraining/上传/作答.txt"))), "uploaded");
    chooseTarget(w);
    handInPacked(w);
    const QMap<QString, qint64> sizes = submittedSizes();
    EXPECT_EQ(sizes.value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
    EXPECT_TRUE(QDir(drive_).entryList({QStringLiteral("n改名*")}, QDir::AllEntries).isEmpty())
        << QDir(drive_).entryList().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ExamFtpCheckCut,
                         ::testing::Values(CheckCut{"BeforeItsNote", 1}, CheckCut{"BeforeTheRename", 2},
                                           CheckCut{"BetweenTheRenames", 3}, CheckCut{"BeforeTheNoteGoes", 4}),
                         [](const ::testing::TestParamInfo<CheckCut>& i) { return std::string(i.param.name); });

// The hand-in's check cannot give the FTP folder its name back (the FTP
// server made its folder again meanwhile, or the disk failed): the hand-in
// stops with the message that says where the uploads stand, before it asks
// anything; nothing is packed or marked, the exam goes on, and the uploads
// lie whole under the probe name. Once the cause is gone (the teacher
// removes the folder the server made), the next hand-in puts the folder back
// and takes the uploads.
class ExamFtpNotBack : public ExamHandIn, public ::testing::WithParamInterface<testing_support::RenameBackFaultCase> {};

TEST_P(ExamFtpNotBack, StopsTheHandInAndTheUploadsStayWhole)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    chooseTarget(w);
    const bool taken = GetParam().fault == testing_support::RenameBackFault::NameTaken;
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::probedPathNotBack(plat::displayPath(common::kFtpFolder), plat::displayPath(exam::kFtpFolderProbe),
                                                      true, QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"), taken, false));
        testing_support::armRenameBackFault(hooks_, GetParam().fault, d(QStringLiteral("PracticalTraining")), d(QStringLiteral("n改名")),
                                            boxes);
        click(w, QStringLiteral("操作题提交"));
        testing_support::disarmRenameBackFault(hooks_);
    }
    EXPECT_TRUE(windowOpen());
    EXPECT_NE(w->state.退出检测, QStringLiteral("1"));
    EXPECT_FALSE(exists(packed()));
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_EQ(read(d(QStringLiteral("n改名/上传/作答.txt"))), "uploaded");
    EXPECT_TRUE(exists(d(QStringLiteral("n改名/考试说明.txt"))));
    EXPECT_EQ(read(d(QStringLiteral("KS/KSDOC/作答.docx"))), "my work");
    EXPECT_TRUE(w->ctl(QStringLiteral("操作题提交"))->isEnabled());

    QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively();
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
}

INSTANTIATE_TEST_SUITE_P(Table, ExamFtpNotBack,
                         testing_support::renameBackFaults(), testing_support::renameBackFaultName);

// The check could not give the FTP folder its name back (the FTP server made
// its folder again), and the student clicks 交卷 again before the teacher
// has put it back: the uploads are kept under a name of their own, and the
// hand-in does not go on with the server's new folder in their place; it
// stops saying where they are. So does every later hand-in, and every start
// of the exam (it would lay the folder out), while the server's folder is
// there. Once it is gone, the uploads go back under their own name before
// anything lays that folder out or packs it, also after a restart, unless the
// teacher has put them back by hand; the hand-in takes them.
struct KeptUploadsCase {
    const char* name;
    bool stillTaken;       // a hand-in (and a start) again while the server's folder stays
    bool restart;          // the exam is opened and started again before the hand-in
    bool teacherPutsBack;  // the teacher renames the kept folder back by hand
};
void PrintTo(const KeptUploadsCase& c, std::ostream* os) { *os << c.name; }

class ExamKeptUploads : public ExamHandIn, public ::testing::WithParamInterface<KeptUploadsCase> {
protected:
    // The exam opened and started again, as after a restart of the platform,
    // with the boxes the start shows.
    exam::ExamWindow* restarted(const QStringList& shown)
    {
        forms::resetForTests();
        exam::ExamWindow* w = open();
        ScriptedMessageBoxes boxes;
        for (const QString& text : shown) boxes.expectOk(text);
        click(w, QStringLiteral("开始考试"));
        return w;
    }
};

TEST_P(ExamKeptUploads, AHandInNeverPacksTheFolderMadeInPlaceOfTheUploads)
{
    const KeptUploadsCase& c = GetParam();
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    chooseTarget(w);
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        testing_support::armRenameBackFault(hooks_, testing_support::RenameBackFault::NameTaken, d(QStringLiteral("PracticalTraining")),
                                            d(QStringLiteral("n改名")), boxes);
        click(w, QStringLiteral("操作题提交"));
        testing_support::disarmRenameBackFault(hooks_);
    }
    ASSERT_EQ(read(d(QStringLiteral("n改名/上传/作答.txt"))), "uploaded");
    QString kept;
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        click(w, QStringLiteral("操作题提交"));
        const QStringList aside = QDir(drive_).entryList({QStringLiteral("n改名_留存_*")}, QDir::Dirs);
        ASSERT_EQ(aside.size(), 1);
        kept = aside.first();
        EXPECT_EQ(boxes.shown, QStringList{common::msg::ownFolderKeptAside(plat::displayPath(common::kFtpFolder),
                                                                           plat::displayPath(QStringLiteral("D:\\") + kept), common::msg::AsideStep::Stopped)});
        EXPECT_EQ(read(d(kept + QStringLiteral("/上传/作答.txt"))), "uploaded");
        EXPECT_TRUE(windowOpen());
        EXPECT_FALSE(exists(packed()));
        EXPECT_TRUE(QDir(target).isEmpty());
    }
    if (c.stillTaken) {
        // Every box that stops for want of the uploads names where they are.
        const QString keptWords =
            common::msg::ownFolderKeptAside(plat::displayPath(common::kFtpFolder), plat::displayPath(QStringLiteral("D:\\") + kept), common::msg::AsideStep::Stopped);
        {
            ScriptedMessageBoxes boxes;
            boxes.expectOk(keptWords);
            click(w, QStringLiteral("操作题提交"));
        }
        EXPECT_TRUE(windowOpen());
        EXPECT_FALSE(exists(packed()));
        EXPECT_TRUE(QDir(target).isEmpty());
        if (c.restart) {
            w = restarted({keptWords});
            EXPECT_TRUE(w->state.学生信息.isEmpty()) << "the start stops before it lays anything out";
        }
        EXPECT_FALSE(exists(d(QStringLiteral("PracticalTraining/上传"))));
        EXPECT_EQ(read(d(kept + QStringLiteral("/上传/作答.txt"))), "uploaded");
    }
    // The teacher removes the server's folder.
    ASSERT_TRUE(QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively());
    if (c.teacherPutsBack) {
        ASSERT_TRUE(QDir().rename(d(kept), d(QStringLiteral("PracticalTraining"))));
    }
    if (c.restart) {
        w = restarted({exam::msg::kGoOn});
        EXPECT_EQ(w->state.学生信息, kKey);
        EXPECT_EQ(read(d(QStringLiteral("PracticalTraining/上传/作答.txt"))), "uploaded") << "put back, not laid out anew";
        EXPECT_FALSE(exists(d(kept)));
        chooseTarget(w);
    }
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
    EXPECT_TRUE(QDir(drive_).entryList({QStringLiteral("n改名*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << "nothing kept, no note: " << QDir(drive_).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ExamKeptUploads,
                         ::testing::Values(KeptUploadsCase{"TheTeacherPutsThemBack", false, false, true},
                                           KeptUploadsCase{"TheServersFolderGoes", false, false, false},
                                           KeptUploadsCase{"TheServersFolderGoesThenTheExamStartsAgain", false, true, false},
                                           KeptUploadsCase{"TheServersFolderStaysForAWhile", true, false, false},
                                           KeptUploadsCase{"TheServersFolderStaysOverARestart", true, true, false}),
                         [](const ::testing::TestParamInfo<KeptUploadsCase>& i) { return std::string(i.param.name); });

// The exam's check of the FTP folder is cut between its two renames (the
// platform killed): the uploads lie under "n改名" with the note of whose they
// are, and the FTP server makes a new folder at D:\PracticalTraining
// meanwhile. The task window is the next to open; its check of the network
// task's folder, which shares that probe name, meets the uploads first. They
// are never forgotten: every box that stops names where they are, the task
// window's close clears nothing, and the exam neither lays the folder out
// anew nor packs the server's. Once the server's folder is gone they go back
// under their name, and the hand-in takes them. Where the note beside the
// kept folder is emptied (a disk that lost its data), nothing moves and
// every check of a folder they may be stops, naming them, until the teacher
// has put them back.
struct MetFirstCase {
    const char* name;
    bool noteLost;
};
void PrintTo(const MetFirstCase& c, std::ostream* os) { *os << c.name; }

class ExamUploadsMetFirstByTheTaskWindow : public ExamHandIn, public ::testing::WithParamInterface<MetFirstCase> {
protected:
    ExamUploadsMetFirstByTheTaskWindow()
        : ExamHandIn({QStringLiteral("素材/bk/任务项目"), QStringLiteral("素材/bk/soft/FtpSever for mission"),
                      QStringLiteral("素材/bk/soft/WebSever for mission")})
    {
    }
    // The boxes a step showed, every one answered OK, and these questions Yes.
    QStringList shownBy(const std::function<void()>& step, const QStringList& questions = {})
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        for (const QString& q : questions) boxes.expectYesNo(q, true);
        step();
        processEvents();
        return boxes.shown;
    }
};

TEST_P(ExamUploadsMetFirstByTheTaskWindow, TheyAreNamedUntilTheyAreBackAndHandedIn)
{
    const MetFirstCase& c = GetParam();
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    // The check's first rename, then the platform killed.
    ASSERT_TRUE(common::noteProbedFolder(common::kFtpFolder, exam::kFtpFolderProbe).ok());
    ASSERT_TRUE(QDir().rename(d(QStringLiteral("PracticalTraining")), d(QStringLiteral("n改名"))));
    forms::resetForTests();
    write(d(QStringLiteral("PracticalTraining/服务器.txt")), "server");

    // The task window opens (Word), through the main window.
    const QString shownFtp = plat::displayPath(common::kFtpFolder);
    QString kept;
    {
        const QStringList shown = shownBy([] {
            forms::show(exam_support::kMain);
            forms::loaded(exam_support::kMain)->ctl<QAbstractButton>(QStringLiteral("word"))->click();
        });
        ASSERT_TRUE(forms::isLoaded(QString::fromUtf8(tasks::TaskWindow::kName))) << shown.join('|').toStdString();
        const QStringList aside = QDir(drive_).entryList({QStringLiteral("n改名_留存_*")}, QDir::Dirs);
        ASSERT_EQ(aside.size(), 1) << shown.join('|').toStdString();
        kept = QStringLiteral("D:\\") + aside[0];
        // One box: where the uploads are kept, and that the window opens
        // while every step that would use the folder at their name waits.
        const QStringList naming = shown.filter(plat::displayPath(kept));
        ASSERT_EQ(naming.size(), 1) << shown.join('|').toStdString();
        EXPECT_TRUE(naming[0].contains(common::msg::leftoverKeptFor(true, plat::displayPath(QStringLiteral("D:\\n改名")), shownFtp,
                                                                    plat::displayPath(kept))))
            << naming[0].toStdString();
        EXPECT_TRUE(naming[0].endsWith(common::msg::ownFolderKeptAside(shownFtp, plat::displayPath(kept), common::msg::AsideStep::Opening)))
            << naming[0].toStdString();
    }
    const QString keptHost = d(kept.mid(3));
    if (c.noteLost) write(keptHost + QStringLiteral("_原名.txt"), "");
    // Its close.
    {
        const QStringList shown = shownBy([] { EXPECT_TRUE(forms::unload(QString::fromUtf8(tasks::TaskWindow::kName))); },
                                          {common::msg::kAskExit, tasks::msg::kAskExitSure});
        EXPECT_FALSE(shown.filter(plat::displayPath(kept)).isEmpty()) << shown.join('|').toStdString();
    }
    EXPECT_EQ(read(keptHost + QStringLiteral("/上传/作答.txt")), "uploaded");
    EXPECT_EQ(exists(d(QStringLiteral("PracticalTraining/服务器.txt"))), !c.noteLost)
        << "the close clears nothing while the uploads lie aside for their own folder";

    // The exam's start stops, naming them, as often as it is tried.
    for (int again = 0; again < 2; ++again) {
        forms::resetForTests();
        w = open();
        const QStringList shown = shownBy([&] { click(w, QStringLiteral("开始考试")); });
        EXPECT_TRUE(w->state.学生信息.isEmpty()) << "the start stops before it lays anything out";
        EXPECT_FALSE(shown.filter(plat::displayPath(kept)).isEmpty()) << shown.join('|').toStdString();
        EXPECT_FALSE(exists(d(QStringLiteral("PracticalTraining/上传"))));
        EXPECT_FALSE(exists(d(QStringLiteral("PracticalTraining/考试说明.txt")))) << "not laid out anew";
    }
    // The teacher: the server's folder goes; with the note lost, the
    // uploads are put back by hand.
    QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively();
    if (c.noteLost) {
        ASSERT_TRUE(QDir().rename(keptHost, d(QStringLiteral("PracticalTraining"))));
        ASSERT_TRUE(QFile::remove(keptHost + QStringLiteral("_原名.txt")));
    }
    forms::resetForTests();
    w = open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(exam::msg::kGoOn);
        click(w, QStringLiteral("开始考试"));
    }
    EXPECT_EQ(w->state.学生信息, kKey);
    EXPECT_EQ(read(d(QStringLiteral("PracticalTraining/上传/作答.txt"))), "uploaded");
    chooseTarget(w);
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/服务器.txt"), -1), -1);
    EXPECT_TRUE(QDir(drive_).entryList({QStringLiteral("n改名*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << QDir(drive_).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ExamUploadsMetFirstByTheTaskWindow,
                         ::testing::Values(MetFirstCase{"TheNoteBringsThemBack", false}, MetFirstCase{"TheirNoteIsLost", true}),
                         [](const ::testing::TestParamInfo<MetFirstCase>& i) { return std::string(i.param.name); });

// The hand-in's check cannot rename the FTP folder away at all (a disk
// error): it changed nothing, and the box says so, the work kept and the
// hand-in again possible; the exam goes on and the next hand-in goes through.
TEST_F(ExamHandIn, ACheckThatCannotRenameTheUploadsAwaySaysTheWorkIsKept)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    chooseTarget(w);
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        hooks_.stepFault([&](plat::fs::Step step) { return step == plat::fs::Step::Change && boxes.shown.isEmpty() ? EIO : 0; });
        click(w, QStringLiteral("操作题提交"));
        hooks_.stepFault(nullptr);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown.first().startsWith(QStringLiteral("无法检查“") + plat::displayPath(common::kFtpFolder)))
            << boxes.shown.first().toStdString();
        EXPECT_TRUE(boxes.shown.first().endsWith(QStringLiteral("\n") + common::msg::kWorkKeptNote)) << boxes.shown.first().toStdString();
    }
    EXPECT_TRUE(windowOpen());
    EXPECT_FALSE(exists(packed()));
    EXPECT_EQ(read(d(QStringLiteral("PracticalTraining/上传/作答.txt"))), "uploaded");
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
}

// An FTP paper's upload folder is gone at the hand-in (moved away). Every
// start of a paper with network material lays the folder out, so the
// hand-in stops and says so, and goes through once the folder is back; a
// paper without network material gets none and is handed in without it.
struct MissingUploadsCase {
    const char* name;
    bool laidOut;  // the paper has network material
};
void PrintTo(const MissingUploadsCase& c, std::ostream* os) { *os << c.name; }

class ExamMissingUploads : public ExamHandIn, public ::testing::WithParamInterface<MissingUploadsCase> {};

TEST_P(ExamMissingUploads, StopTheHandInUnlessThePaperLaysNoneOut)
{
    exam::ExamWindow* w = answered();
    write(d(QStringLiteral("PracticalTraining/上传/作答.txt")), "uploaded");
    chooseTarget(w);
    if (!GetParam().laidOut) {
        ASSERT_TRUE(QDir(ex(QStringLiteral("试卷/network/素材"))).removeRecursively());
    }
    const QString away = dir_->path() + QStringLiteral("/别处");
    ASSERT_TRUE(QDir().rename(d(QStringLiteral("PracticalTraining")), away));
    if (!GetParam().laidOut) {
        handInPacked(w);
        EXPECT_FALSE(windowOpen());
        EXPECT_TRUE(submittedSizes().keys().filter(QStringLiteral("PracticalTraining")).isEmpty());
        return;
    }
    {
        ScriptedMessageBoxes boxes;
        confirmHandIn(boxes);
        boxes.expectOk(exam::msg::ftpFolderMissing(plat::displayPath(common::kFtpFolder)));
        click(w, QStringLiteral("操作题提交"));
    }
    EXPECT_TRUE(windowOpen());
    EXPECT_NE(w->state.退出检测, QStringLiteral("1"));
    EXPECT_FALSE(exists(packed()));
    EXPECT_TRUE(QDir(target).isEmpty());
    EXPECT_TRUE(w->ctl(QStringLiteral("操作题提交"))->isEnabled());
    EXPECT_EQ(read(away + QStringLiteral("/上传/作答.txt")), "uploaded");

    ASSERT_TRUE(QDir().rename(away, d(QStringLiteral("PracticalTraining"))));
    handInPacked(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(submittedSizes().value(kKey + QStringLiteral("/PracticalTraining/上传/作答.txt"), -1), 8);
}

INSTANTIATE_TEST_SUITE_P(Table, ExamMissingUploads,
                         ::testing::Values(MissingUploadsCase{"PaperWithNetworkMaterial", true},
                                           MissingUploadsCase{"PaperWithoutNetworkMaterial", false}),
                         [](const ::testing::TestParamInfo<MissingUploadsCase>& i) { return std::string(i.param.name); });

TEST_F(ExamHandIn, ThePickerKeepsTheFolderOnCancelAndWarnsEveryTime)
{
    exam::ExamWindow* w = started();
    chooseTarget(w);
    ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kHandInFolderWarning);
    picker.next.clear();
    click(w, QStringLiteral("操作题选择提交路径"));
    EXPECT_EQ(w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->text(), target);
}

TEST_F(ExamTest, TheHandInControlsSitWhereTheDesignPutsThem)
{
    exam::ExamWindow* w = open();
    const struct {
        const char* name;
        int left, top, width, height;
    } design[] = {{"任务提交区", 240, 720, 5580, 1215},
                  {"操作题选择提交路径", 120, 240, 1100, 375},
                  {"操作题保存路径", 1320, 240, 4155, 375},
                  {"操作题提交", 120, 720, 1100, 375},
                  {"ProgressBar2", 1320, 720, 4155, 375}};
    for (const auto& c : design) {
        SCOPED_TRACE(c.name);
        QWidget* x = w->ctl(QString::fromUtf8(c.name));
        ASSERT_NE(x, nullptr);
        // Twips are placed on whole pixels (15 twips at 96 dpi).
        EXPECT_NEAR(forms::leftTw(x), c.left, 15);
        EXPECT_NEAR(forms::topTw(x), c.top, 15);
        EXPECT_NEAR(forms::widthTw(x), c.width, 15);
        EXPECT_NEAR(forms::heightTw(x), c.height, 15);
    }
    EXPECT_TRUE(w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->isReadOnly());
}

// ---- closing --------------------------------------------------------------------------

TEST_F(ExamTest, ClosingBeforeTheStartAsksNothing)
{
    exam::ExamWindow* w = open();
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(forms::unload(w));
    processEvents();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(forms::loaded(exam_support::kMain)->isVisible());
}

TEST_F(ExamTest, ClosingARunningExamAsksAndKeepsEverything)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("操作题excel"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(exam::msg::kAskLeaveUnfinished, false);
        EXPECT_FALSE(forms::unload(w));
    }
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(w->ctl(QStringLiteral("操作题区"))->isVisible()) << "the page stays as it was";
    closeRunning(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(forms::loaded(exam_support::kMain)->isVisible());
    EXPECT_TRUE(exists(d(QStringLiteral("KS/KSXLS/说明.txt"))));
    EXPECT_TRUE(exists(d(QStringLiteral("PracticalTraining/考试说明.txt"))));
    EXPECT_TRUE(exists(ex(QStringLiteral("提交/") + kKey)));
    EXPECT_TRUE(running.contains(QStringLiteral("FTPServer.exe")));
    EXPECT_TRUE(starts.filter(QStringLiteral("kill")).isEmpty());
    EXPECT_FALSE(ended_);
}

}  // namespace
