// A hand-in killed at each of its steps on the disk in turn (the change hook
// of the file service stops it there), with an earlier submission of the
// same name in the chosen folder; then the next start settles it. Whatever
// the step: exactly one whole submission under its name, the recorded one
// when the hand-in was recorded and the earlier one when it was not, the
// materials tree as the record says, and none of the platform's own
// temporary files or notes left anywhere.
#include "common/handin.h"
#include "common/messages.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kCrashKey = QStringLiteral("2026001张三");

// Thrown by the change hook: the hand-in stops where a kill would stop it.
struct Killed {};

class HandInCopyLeftoverTest : public testing_support::PlatformTest {};

// The shapes of hand-in: a task's (the marks file records it, the packed
// archive stays, an earlier one is there), the Windows sheet's (the packed
// archive itself records it) and the exam's (a copy of the archive in the
// record folder records it, the packing goes).
struct CrashShape {
    const char* label;
    bool exam;
    bool record;  // a record file beside the packed archive
};
void PrintTo(const CrashShape& c, std::ostream* os) { *os << c.label; }

class HandInCrashTest : public testing_support::PlatformTest, public ::testing::WithParamInterface<CrashShape> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        const QString archiver = plat::toHost(plat::appPath(common::kArchiverExe));
        QDir().mkpath(QFileInfo(archiver).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiver));
        QFile::setPermissions(archiver, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        target_ = dir_->path() + QStringLiteral("/U盘");
        exam_ = GetParam().exam;
        hasRecord_ = GetParam().record;
        const QString tree = exam_ ? QStringLiteral("\\素材\\bk\\期末考查") : QStringLiteral("\\素材\\bk\\任务项目");
        folder_ = plat::appPath(tree + (exam_ ? QStringLiteral("\\提交\\") : QStringLiteral("\\提交\\word\\")) + kCrashKey);
        packed_ = plat::appPath(tree + (exam_ ? QStringLiteral("\\打包中\\") : QStringLiteral("\\已提交\\word\\")) + kCrashKey +
                                QStringLiteral(".rar"));
        recordFolder_ = plat::appPath(tree + (exam_ ? QStringLiteral("\\已提交") : QStringLiteral("\\已提交\\word")));
        record_ = recordFolder_ + '\\' + kCrashKey + (exam_ ? QStringLiteral(".rar") : QStringLiteral(".txt"));
        // A task area handed in before: its packed archive and marks.
        if (!exam_) {
            writeWork("earlier work");
            ASSERT_TRUE(common::uPackFolder(packed_, folder_, nullptr, 60000).ok);
            earlierPacked_ = read(plat::toHost(packed_));
            if (hasRecord_) {
                ASSERT_TRUE(plat::writeWholeFileAtomic(record_, "old marks"));
            }
        }
        earlierSubmission_ = exam_ ? QByteArray("an earlier file of the same name") : earlierPacked_;
    }

    void writeWork(const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(plat::toHost(folder_) + QStringLiteral("/Mission_One")));
        write(plat::toHost(folder_) + QStringLiteral("/作答.docx"), text);
        write(plat::toHost(folder_) + QStringLiteral("/Mission_One/图.jpg"), text + " picture");
    }
    // The state before each attempt: the work to hand in, the earlier
    // packed archive and marks (a task) and the earlier submission.
    void lay()
    {
        QDir(target_).removeRecursively();
        QDir(plat::toHost(folder_)).removeRecursively();
        if (exam_) QDir(plat::toHost(recordFolder_)).removeRecursively();
        QDir(QFileInfo(plat::toHost(packed_)).absolutePath()).removeRecursively();
        if (!exam_) {
            write(plat::toHost(packed_), earlierPacked_);
            if (hasRecord_) write(plat::toHost(record_), "old marks");
        }
        writeWork("new work");
        write(submission(), earlierSubmission_);
    }
    QString packedFolder() const { return packed_.section('\\', 0, -2); }
    QString submission() const { return target_ + QStringLiteral("/Exam_1_") + kCrashKey + QStringLiteral(".qvexam"); }

    // A hand-in killed at its first change once the new submission stands
    // under its name (the earlier one set aside, the record not yet written).
    void handInKilledOnceTheNewSubmissionIsNamed()
    {
        testing_support::TestHooks hooks;
        hooks.changes([&] {
            if (QFileInfo::exists(submission() + QStringLiteral(".earlier")) && !QFileInfo::exists(submission() + QStringLiteral(".part")))
                throw Killed{};
        });
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_THROW((void)handIn(), Killed);
    }
    common::HandInResult handIn()
    {
        common::HandIn h;
        h.folder = folder_;
        h.packedArchive = packed_;
        h.targetFolder = target_;
        h.submissionName = QFileInfo(submission()).fileName();
        h.timeoutMs = 60000;
        h.recordFile = hasRecord_ ? record_ : QString();
        if (exam_) {
            h.dropPackedWhenRecorded = true;
            h.writeRecord = [this](const QString& pending, const QString& verified) -> plat::Result<> {
                if (!plat::fs::makePath(recordFolder_).ok()) return plat::failure(QStringLiteral("no record folder"));
                return plat::copyFileVerified(verified, pending);
            };
        } else {
            h.writeRecord = [](const QString& pending, const QString&) {
                return plat::writeWholeFileAtomic(pending, "new marks");
            };
            h.replaces << kCrashKey + QStringLiteral("/作答.docx") << kCrashKey + QStringLiteral("/Mission_One/");
        }
        if (hasRecord_) h.record = [this](const QString& pending) { return plat::renameOver(pending, plat::toHost(record_)); };
        else h.writeRecord = nullptr;
        return common::handInFolder(h);
    }

    // Files whose names only the platform's own unfinished steps give.
    QStringList leftovers() const
    {
        QStringList out;
        for (const QString& root : {dir_->path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = QFileInfo(it.next()).fileName();
                if (name.contains(QLatin1String(".earlier")) || name.endsWith(QLatin1String(".part")) ||
                    name.startsWith(QLatin1String(".~copy-")) || name.contains(QLatin1String(".handin")) ||
                    name.contains(QLatin1String(".packing.")) || name.startsWith('.' + kCrashKey) ||
                    name.contains(QStringLiteral("_留存_")))
                    out << it.filePath();
            }
        }
        return out;
    }

    QString target_, folder_, packed_, recordFolder_, record_;
    bool exam_ = false;
    bool hasRecord_ = true;
    QByteArray earlierPacked_, earlierSubmission_;
};

TEST_P(HandInCrashTest, KilledAtEveryStepTheNextStartLeavesOneWholeSubmissionAsRecorded)
{
    int recordedRuns = 0, notRecordedRuns = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed at step " + std::to_string(n));
        lay();
        int steps = 0;
        bool killed = false;
        {
            testing_support::TestHooks hooks;
            hooks.changes([&] {
                if (++steps == n) throw Killed{};
            });
            try {
                testing_support::ScriptedMessageBoxes boxes;
                boxes.allowAnyOk = true;
                const common::HandInResult r = handIn();
                ASSERT_TRUE(r.ok) << r.message.toStdString();
            } catch (const Killed&) {
                killed = true;
            }
        }
        if (!killed) {
            ASSERT_GT(n, 10) << "the hook saw the hand-in's steps";
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            break;
        }

        // The next start.
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        const bool recorded = exam_        ? QFileInfo::exists(plat::toHost(record_))
                              : hasRecord_ ? read(plat::toHost(record_)) == "new marks"
                                           : read(plat::toHost(packed_)) != earlierPacked_;
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QFileInfo(submission()).fileName()});
        if (recorded) {
            ++recordedRuns;
            const QByteArray handedIn = read(plat::toHost(exam_ ? record_ : packed_));
            EXPECT_EQ(read(submission()), handedIn);
            const auto entries = plat::listArchive(submission());
            ASSERT_TRUE(entries);
            EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [](const plat::ArchiveEntry& e) {
                return e.name == kCrashKey + QStringLiteral("/作答.docx") && e.size == 8;
            }));
            EXPECT_FALSE(plat::fs::folderExists(folder_)) << "handed in: the packed folder goes";
            EXPECT_EQ(plat::fs::fileExists(packed_), !exam_);
            EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();
        } else {
            ++notRecordedRuns;
            EXPECT_EQ(read(submission()), earlierSubmission_);
            if (exam_)
                EXPECT_FALSE(plat::fs::fileExists(packed_));
            else
                EXPECT_EQ(read(plat::toHost(packed_)), earlierPacked_);
            if (!exam_ && hasRecord_) {
                EXPECT_EQ(read(plat::toHost(record_)), "old marks");
            }
            EXPECT_EQ(read(plat::toHost(folder_) + QStringLiteral("/作答.docx")), "new work");
            // Told only when the earlier submission had to be put back.
            for (const QString& text : boxes.shown)
                EXPECT_EQ(text, common::msg::interruptedHandInSettled(target_, submission(), {}));
        }
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(recordedRuns, 0);
    EXPECT_GT(notRecordedRuns, 0);
}

// Killed once the new submission has its name and before the record, the
// stick taken out before the next start: the start names the folder and
// settles the materials tree alone; a hand-in into another folder goes on;
// the next start with the stick back puts the earlier submission back and
// says so.
TEST_P(HandInCrashTest, AFolderThatIsNotThereIsNamedAndSettledWhenItIsBack)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString away = target_ + QStringLiteral("-拔出");
    ASSERT_TRUE(QDir().rename(target_, away));
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInFolderAbsent(target_));
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    if (!exam_) {
        EXPECT_EQ(read(plat::toHost(packed_)), earlierPacked_);
    }
    EXPECT_FALSE(plat::fs::fileExists(record_ + (exam_ ? QStringLiteral(".first.part") : QStringLiteral(".part"))));
    {
        SCOPED_TRACE("a hand-in into another folder");
        const QString other = target_;
        ASSERT_TRUE(QDir().mkpath(other));
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInFolderAbsent(target_));
        ASSERT_TRUE(handIn().ok);
        ASSERT_TRUE(QDir(other).removeRecursively());
        if (exam_) {
            ASSERT_TRUE(QFile::remove(plat::toHost(record_)));
        }
        writeWork("new work");
    }
    ASSERT_TRUE(QDir().rename(away, target_));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::interruptedHandInSettled(target_, submission(), {}));
    common::settleInterruptedHandIns(packedFolder(), nullptr);
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A set-aside file the note does not know (not the earlier submission this
// hand-in set aside) is kept under a name of its own and named, never
// deleted; nothing else is said.
TEST_P(HandInCrashTest, ASetAsideFileTheNoteDoesNotKnowIsKeptAndNamed)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    write(submission() + QStringLiteral(".earlier"), "something else");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    common::settleInterruptedHandIns(packedFolder(), nullptr);
    const QStringList files = QDir(target_).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    const QString kept = target_ + '/' + files.first();
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("Exam_1_") + kCrashKey + QStringLiteral("_留存_"))) << kept.toStdString();
    EXPECT_EQ(read(kept), "something else");
    EXPECT_EQ(boxes.shown, QStringList{common::msg::interruptedHandInSettled(target_, QString(), {kept})});
}

// The stick taken out while packing: the hand-in fails as such, and as
// nothing was written into the folder yet, nothing waits for it.
TEST_P(HandInCrashTest, AFolderGoneWhilePackingLeavesNothingWaiting)
{
    lay();
    const QString archiver = plat::toHost(plat::appPath(common::kArchiverExe));
    QFile::remove(archiver);
    write(archiver, "#!/bin/sh\nrm -rf \"" + QFile::encodeName(target_) + "\"\nexit 3\n");
    QFile::setPermissions(archiver, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        testing_support::ScriptedMessageBoxes boxes;  // none expected
        EXPECT_FALSE(handIn().ok);
    }
    testing_support::ScriptedMessageBoxes boxes;  // none expected
    common::settleInterruptedHandIns(packedFolder(), nullptr);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, HandInCrashTest, ::testing::Values(CrashShape{"Task", false, true}, CrashShape{"Sheet", false, false},
                                                                    CrashShape{"Exam", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A copy cut short leaves the file service's hidden name in the folder a
// hand-in packs: it never reaches the archive.
TEST_F(HandInCopyLeftoverTest, AHalfWrittenCopyIsNotPacked)
{
    const QString folder = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\提交\\word\\")) + kCrashKey;
    ASSERT_TRUE(QDir().mkpath(plat::toHost(folder) + QStringLiteral("/Mission_One")));
    writeBytes(QStringLiteral("素材/bk/任务项目/提交/word/") + kCrashKey + QStringLiteral("/作答.docx"), "work");
    writeBytes(QStringLiteral("素材/bk/任务项目/提交/word/") + kCrashKey + QStringLiteral("/Mission_One/.~copy-4242-7"), "half");
    const QString archiver = plat::toHost(plat::appPath(common::kArchiverExe));
    QDir().mkpath(QFileInfo(archiver).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiver));
    QFile::setPermissions(archiver, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString packed = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\已提交\\word\\")) + kCrashKey + QStringLiteral(".rar");
    ASSERT_TRUE(common::uPackFolder(packed, folder, nullptr, 60000).ok);
    const auto entries = plat::listArchive(plat::toHost(packed));
    ASSERT_TRUE(entries);
    QStringList names;
    for (const plat::ArchiveEntry& e : *entries) names << e.name;
    EXPECT_TRUE(names.filter(QStringLiteral(".~copy")).isEmpty()) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains(kCrashKey + QStringLiteral("/作答.docx"))) << names.join(' ').toStdString();
}

// An earlier submission left set aside beside one the record may know (no
// note tells) is kept under a free name: a file that takes that name between
// the look and the move is not replaced, and the hand-in stops naming it.
TEST_F(HandInCopyLeftoverTest, AKeptNameTakenMeanwhileIsNotReplaced)
{
    const QString target = dir_->path() + QStringLiteral("/U盘");
    const QString name = QStringLiteral("word_1_") + kCrashKey + QStringLiteral(".vorqv");
    writeBytes(QStringLiteral("../U盘/") + name, "a newer submission");
    writeBytes(QStringLiteral("../U盘/") + name + QStringLiteral(".earlier"), "an older submission");
    writeBytes(QStringLiteral("素材/bk/任务项目/提交/word/") + kCrashKey + QStringLiteral("/作答.docx"), "work");
    const auto kept = [&](const QDateTime& at) {
        return target + QStringLiteral("/word_1_") + kCrashKey + QStringLiteral("_留存_") +
               at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".vorqv");
    };
    testing_support::TestHooks hooks;
    QStringList taken;
    hooks.changes([&] {
        if (!taken.isEmpty()) return;
        const QDateTime now = QDateTime::currentDateTime();
        for (const QDateTime& at : {now, now.addSecs(-1)}) {
            taken << kept(at);
            QFile f(taken.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            f.write("another file");
        }
    });
    common::HandIn h;
    h.folder = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\提交\\word\\")) + kCrashKey;
    h.packedArchive = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\已提交\\word\\")) + kCrashKey + QStringLiteral(".rar");
    h.targetFolder = target;
    h.submissionName = name;
    const common::HandInResult r = common::handInFolder(h);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(common::msg::earlierSubmissionInTheWay(target + '/' + name + QStringLiteral(".earlier"),
                                                                            QStringLiteral("已存在"))))
        << r.message.toStdString();
    ASSERT_EQ(taken.size(), 2);
    for (const QString& other : taken) EXPECT_EQ(bytes(QStringLiteral("../U盘/") + QFileInfo(other).fileName()), "another file");
    EXPECT_EQ(bytes(QStringLiteral("../U盘/") + name + QStringLiteral(".earlier")), "an older submission");
    EXPECT_EQ(bytes(QStringLiteral("../U盘/") + name), "a newer submission");
}

}  // namespace
