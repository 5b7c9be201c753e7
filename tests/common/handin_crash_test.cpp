// A hand-in killed at each of its steps on the disk in turn (the change hook
// of the file service stops it there), with an earlier submission of the
// same name in the chosen folder; then the next start settles it, itself
// killed at each of its own steps and settled again. Whatever the steps:
// exactly one whole submission under its name, the recorded one when the
// record had taken its name before the kill and the earlier one when it had
// not, the materials tree as the record says, the student told exactly when
// the earlier submission came back, and none of the platform's own
// temporary files or notes left anywhere, whatever the step: a copy cut
// before the earlier submission was set aside is the platform's own alone,
// and goes without a word.
#include "common/handin.h"
#include "common/handinsettle.h"
#include "common/handinnote.h"
#include "common/messages.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "faults.h"
#include "killed_start.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "stick.h"
#include "test_hooks.h"
#include "unexpected_boxes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include <sys/mount.h>

namespace {

const QString kCrashKey = QStringLiteral("2026001张三");

// Thrown by the change hook: the hand-in stops where a kill would stop it.
struct Killed {};

// Folder flushes made to fail by the tests.
int gFlushFailures = 0;  // folder flushes still to fail
int failingFlush()
{
    if (gFlushFailures <= 0) return 0;
    --gFlushFailures;
    return EIO;
}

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

class HandInCrashFixture : public testing_support::PlatformTest {
protected:
    void setUpShape(const CrashShape& shape)
    {
        const QString archiver = plat::toHost(plat::appPath(common::kArchiverExe));
        QDir().mkpath(QFileInfo(archiver).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiver));
        QFile::setPermissions(archiver, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        target_ = dir_->path() + QStringLiteral("/U盘");
        exam_ = shape.exam;
        hasRecord_ = shape.record;
        const QString tree = exam_ ? QStringLiteral("\\素材\\bk\\期末考查") : QStringLiteral("\\素材\\bk\\任务项目");
        tree_ = plat::toHost(plat::appPath(tree));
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
        QDir().mkpath(target_);
        if (earlierThere_) write(submission(), earlierSubmission_);
    }
    QString packedFolder() const { return packed_.section('\\', 0, -2); }
    QString mark() const { return packedFolder() + QStringLiteral("\\") + kCrashKey + QStringLiteral(".staging"); }
    QString submission() const { return target_ + QStringLiteral("/Exam_1_") + kCrashKey + QStringLiteral(".qvexam"); }

    // Whether the record has taken its name: the step that makes the
    // hand-in count.
    bool recordedNow() const
    {
        if (exam_) return QFileInfo::exists(plat::toHost(record_));
        if (hasRecord_) return read(plat::toHost(record_)) == "new marks";
        return QFileInfo::exists(plat::toHost(packed_)) && read(plat::toHost(packed_)) != earlierPacked_;
    }
    // A hand-in killed at its first change once `when` holds.
    void handInKilledWhen(const std::function<bool()>& when)
    {
        testing_support::TestHooks hooks;
        hooks.changes([&] {
            if (when()) throw Killed{};
        });
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_THROW((void)handIn(), Killed);
    }
    // ... once the new submission stands under its name (the earlier one
    // set aside, the record not yet written).
    void handInKilledOnceTheNewSubmissionIsNamed()
    {
        handInKilledWhen([&] {
            return QFileInfo::exists(submission() + QStringLiteral(".earlier")) && !QFileInfo::exists(submission() + QStringLiteral(".part"));
        });
    }
    // ... once recorded, while it cleans up (the student told already).
    void handInKilledOnceRecorded()
    {
        handInKilledWhen([&] { return recordedNow(); });
    }
    // The next start puts the earlier submission back under its name and
    // says so: the folder holds it alone, and nothing of the platform's is left.
    void expectTheNextStartPutsTheEarlierBack()
    {
        {
            testing_support::ScriptedMessageBoxes boxes;
            boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        }
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
        EXPECT_EQ(read(submission()), earlierSubmission_);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
    // A hand-in whose chosen folder's flush fails, as the new submission
    // takes its name (the next folder flush is the chosen folder's).
    common::HandInResult handInWhoseFolderFlushFails()
    {
        testing_support::TestHooks hooks;
        hooks.folderFlushFault(failingFlush);
        bool armed = false;
        hooks.changes([&] {
            if (!armed && QFileInfo::exists(submission() + QStringLiteral(".earlier")) &&
                QFileInfo::exists(submission() + QStringLiteral(".part")) && !QFileInfo::exists(submission())) {
                armed = true;
                gFlushFailures = 1;
            }
        });
        const common::HandInResult r = handIn();
        gFlushFailures = 0;
        EXPECT_TRUE(armed);
        return r;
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
            h.packAnew = true;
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
        if (!hasRecord_) h.writeRecord = nullptr;
        // A task's mark that its hand-in is under way, written anew by each
        // attempt, goes once the hand-in is recorded.
        if (!exam_ && hasRecord_) h.dropWhenRecorded << mark();
        h.record = [this](const QString& pending) -> plat::Result<> {
            if (hasRecord_)
                if (const plat::Result<> named = plat::renameOver(pending, plat::toHost(record_)); !named) return named;
            if (afterRecord_) afterRecord_();
            return plat::Ok;
        };
        return common::handInFolder(h);
    }

    // Files whose names only the platform's own unfinished steps give.
    QStringList leftovers() const
    {
        QStringList out;
        for (const QString& root : {dir_->path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.contains(QLatin1String(".kept/")) || path.contains(QLatin1String(".cut/"))) continue;
                const QString name = QFileInfo(path).fileName();
                if (name.contains(QLatin1String(".earlier")) || name.endsWith(QLatin1String(".part")) ||
                    name.startsWith(QLatin1String(".~copy-")) || name.contains(QLatin1String(".handin")) ||
                    name.contains(QLatin1String(".packing.")) || name.contains(QLatin1String(".kept-")) || name.startsWith('.' + kCrashKey) ||
                    name.contains(QStringLiteral("_留存_")) || name.startsWith(QLatin1String(".corvanth-probe-")))
                    out << it.filePath();
            }
        }
        return out;
    }

    // The hand-in killed at each of its steps; `comesBack` runs after the
    // kill and after each kill of the settling (the stick mounted again, or
    // nothing). Whatever the steps: exactly one whole submission under its
    // name, the materials tree as the record says, the student told exactly
    // when the earlier submission came back, no leftovers of the platform.
    void killedAtEveryStep(const std::function<void()>& comesBack);

    QString target_, folder_, packed_, recordFolder_, record_, tree_;
    // Runs once the hand-in is recorded, before anything else.
    std::function<void()> afterRecord_;
    // An earlier submission of the same name in the chosen folder.
    bool earlierThere_ = true;
    // The chosen folder is on a stick mounted again after each kill.
    bool remounted_ = false;
    bool exam_ = false;
    bool hasRecord_ = true;
    QByteArray earlierPacked_, earlierSubmission_;
};

class HandInCrashTest : public HandInCrashFixture, public ::testing::WithParamInterface<CrashShape> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setUpShape(GetParam());
    }
};

// The sweeps over every step of a hand-in: the suite's long tests, each run
// alone.
class HandInSweepTest : public HandInCrashTest {};

void HandInCrashFixture::killedAtEveryStep(const std::function<void()>& comesBack)
{
    int recordedRuns = 0, notRecordedRuns = 0, settlesCut = 0, cutInCopy = 0;
    const QStringList cut{target_, tree_};
    for (int n = 1;; ++n) {
        SCOPED_TRACE("hand-in killed at step " + std::to_string(n));
        lay();
        int steps = 0;
        bool killed = false;
        // As the kill found them: whether the record had taken its name,
        // and whether the earlier submission stood aside.
        bool recorded = false, earlierAside = false;
        // With no earlier submission, the new one stood under its name, not
        // recorded: nothing in the folder shows it for the platform's own
        // (a folder elsewhere may hold the student's copy of it under that
        // name), so it stays, and the note goes without a word.
        bool unrecordedUnderName = false;
        QByteArray unrecordedBytes;
        // The new archive as the kill found it.
        QByteArray freshBytes;
        {
            testing_support::TestHooks hooks;
            hooks.changes([&] {
                if (++steps != n) return;
                recorded = recordedNow();
                earlierAside = QFileInfo::exists(submission() + QStringLiteral(".earlier"));
                unrecordedUnderName = !recorded && !earlierThere_ && QFileInfo::exists(submission());
                if (unrecordedUnderName) unrecordedBytes = read(submission());
                freshBytes = read(common::handin::packingName(packed_));
                throw Killed{};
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
        (recorded ? recordedRuns : notRecordedRuns)++;
        // Told exactly when the earlier submission comes back under its name.
        const QStringList told = !recorded && earlierAside
                                     ? QStringList{common::msg::interruptedHandInSettled(target_, {.putBack = submission()})}
                                     : QStringList();
        // Cut in the copy, before anything of the student's was set aside:
        // only the platform's own copy is at stake. The start removes it (a
        // start of the new archive, which the platform keeps while its note
        // waits) and lets the note go without a word.
        bool freshNoted = false;  // cut after the new archive was verified and noted
        for (const QString& note : common::handin::notesIn(plat::toHost(packedFolder()), QString()))
            if (const auto n = common::handin::readNote(note); n && !n->fresh.isEmpty()) freshNoted = true;
        if (freshNoted && !recorded && !earlierAside && read(submission() + QStringLiteral(".part")) != freshBytes) ++cutInCopy;
        ASSERT_NO_FATAL_FAILURE(comesBack());
        testing_support::keepAside(cut, QStringLiteral(".cut"));

        // The next start, killed at each of its own steps and started again.
        for (int m = 1;; ++m) {
            SCOPED_TRACE("settle killed at step " + std::to_string(m));
            // Laid again into the same folders: the chosen one stays the
            // folder the hand-in wrote into.
            ASSERT_NO_FATAL_FAILURE(testing_support::layAgain(cut, QStringLiteral(".cut")));
            testing_support::ScriptedMessageBoxes boxes;
            boxes.allowAnyOk = true;
            bool settleKilled = false;
            qsizetype shownAtKill = 0;
            {
                testing_support::TestHooks hooks;
                int settleSteps = 0;
                hooks.changes([&] {
                    if (++settleSteps != m) return;
                    shownAtKill = boxes.shown.size();
                    throw Killed{};
                });
                try {
                    common::settleInterruptedHandIns(packedFolder(), nullptr);
                } catch (const Killed&) {
                    settleKilled = true;
                }
            }
            if (settleKilled) {
                ++settlesCut;
                ASSERT_NO_FATAL_FAILURE(comesBack());
                common::settleInterruptedHandIns(packedFolder(), nullptr);
            }

            EXPECT_EQ(recordedNow(), recorded);
            EXPECT_FALSE(QFileInfo::exists(submission() + QStringLiteral(".part"))) << "a copy cut short stays";
            // The folder is there, on the same mount or mounted again: no
            // note waits, whatever step the hand-in or its settling was cut at.
            EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
            testing_support::expectToldUntilSeen(boxes.shown, told, shownAtKill);
            EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      recorded || earlierThere_ || unrecordedUnderName ? QStringList{QFileInfo(submission()).fileName()} : QStringList());
            if (recorded) {
                const QByteArray handedIn = read(plat::toHost(exam_ ? record_ : packed_));
                EXPECT_EQ(read(submission()), handedIn);
                const auto entries = plat::listArchive(submission());
                ASSERT_TRUE(entries);
                EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [](const plat::ArchiveEntry& e) {
                    return e.name == kCrashKey + QStringLiteral("/作答.docx") && e.size == 8;
                }));
                EXPECT_FALSE(plat::fs::folderExists(folder_)) << "handed in: the packed folder goes";
                EXPECT_EQ(plat::fs::fileExists(packed_), !exam_);
            } else {
                EXPECT_EQ(read(submission()), earlierThere_ ? earlierSubmission_ : unrecordedBytes);
                if (exam_)
                    EXPECT_FALSE(plat::fs::fileExists(packed_));
                else
                    EXPECT_EQ(read(plat::toHost(packed_)), earlierPacked_);
                if (!exam_ && hasRecord_) {
                    EXPECT_EQ(read(plat::toHost(record_)), "old marks");
                }
                EXPECT_EQ(read(plat::toHost(folder_) + QStringLiteral("/作答.docx")), "new work");
            }
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            if (::testing::Test::HasFailure() || !settleKilled) break;
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(recordedRuns, 0);
    EXPECT_GT(notRecordedRuns, 0);
    EXPECT_GT(settlesCut, 0);
    EXPECT_GT(cutInCopy, 0) << "a hand-in cut in its copy";
}

TEST_P(HandInSweepTest, KilledAtEveryStepTheNextStartLeavesOneWholeSubmissionAsRecorded)
{
    killedAtEveryStep([] {});
}

// The machine off while a hand-in writes to a stick: the stick comes back
// mounted again from another device, after the kill and after each kill of
// the settling. The folder is known by the platform's own files there, and
// settled as on the same mount; what the hand-in left without such a file is
// left as it is. On ext4 through the kernel's driver and exFAT through
// exfat-fuse; with an earlier submission of the same name on the stick, and
// on a stick that held none: then a copy cut short, or an unrecorded
// submission, is all the hand-in left there. The copy goes; the unrecorded
// submission under its name stays (nothing shows it for the platform's own:
// another stick can hold the student's copy of it), and the note goes
// without a word.
struct StickCase {
    CrashShape shape;
    testing_support::Stick::Kind kind;
    bool earlier;
};
void PrintTo(const StickCase& c, std::ostream* os)
{
    *os << c.shape.label << (c.kind == testing_support::Stick::Kind::Ext4 ? "/ext4" : "/exFAT")
        << (c.earlier ? "/earlier" : "/none");
}

class HandInStickCrashTest : public HandInCrashFixture, public ::testing::WithParamInterface<StickCase> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setUpShape(GetParam().shape);
    }
};

TEST_P(HandInStickCrashTest, KilledAtEveryStepOnAStickThatComesBackMountedAgain)
{
    const bool ext4 = GetParam().kind == testing_support::Stick::Kind::Ext4;
    const QString at = dir_->path() + (ext4 ? QStringLiteral("/ext4") : QStringLiteral("/exfat"));
    testing_support::Stick stick(GetParam().kind, at);
    if (!stick.ok()) GTEST_SKIP() << stick.why().toStdString();
    target_ = at + QStringLiteral("/交卷");
    earlierThere_ = GetParam().earlier;
    remounted_ = true;
    killedAtEveryStep([&] { stick.comeBack(); });
}

// A stick made read-only for the life of the object, as a write-protected
// stick is: a read-only bind mount of the folder (its mode would not stop
// root). ok() is false where no bind mount can be made.
class WriteProtectedStick {
public:
    explicit WriteProtectedStick(const QString& host) : host_(QFile::encodeName(host))
    {
        mounted_ = ::mount(host_.constData(), host_.constData(), nullptr, MS_BIND, nullptr) == 0;
        ok_ = mounted_ && ::mount(nullptr, host_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~WriteProtectedStick()
    {
        if (mounted_) ::umount2(host_.constData(), MNT_DETACH);
    }
    WriteProtectedStick(const WriteProtectedStick&) = delete;
    WriteProtectedStick& operator=(const WriteProtectedStick&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray host_;
    bool mounted_ = false, ok_ = false;
};

// A hand-in killed before or after it was recorded, its stick not to be
// settled at the next start: taken out, another folder at its path (another
// stick, or the stick formatted), or write-protected. The start names it
// once, in words true for what it found, and settles the materials tree
// alone; later starts say nothing more, and a hand-in into another folder
// goes through with the folder it staged. Once the stick is back and
// writable, a start or a hand-in into it settles what is left there, and
// the student hears of it only when the earlier submission came back.
TEST_P(HandInCrashTest, AFolderThatCannotBeSettledNowWaitsAloneAndIsToldOnceByWhatWasFound)
{
    enum class Cause { Absent, Changed, ReadOnly };
    const struct {
        const char* label;
        Cause cause;
        bool recorded;
        bool handInToSettle;  // settled by a hand-in into it, else by a start
    } rows[] = {{"拔出-未记录", Cause::Absent, false, true},  {"拔出-已记录", Cause::Absent, true, false},
                {"换盘-未记录", Cause::Changed, false, false}, {"换盘-已记录", Cause::Changed, true, true},
                {"写保护-未记录", Cause::ReadOnly, false, false}, {"写保护-已记录", Cause::ReadOnly, true, true}};
    const QString base = target_;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // A folder of its own per row: each is told once in the run.
        target_ = base + '-' + QString::fromUtf8(row.label);
        lay();
        if (row.recorded)
            handInKilledOnceRecorded();
        else
            handInKilledOnceTheNewSubmissionIsNamed();
        ASSERT_EQ(recordedNow(), row.recorded);
        const QByteArray settled = row.recorded ? read(submission()) : earlierSubmission_;
        const QString away = target_ + QStringLiteral("-拔出");
        std::optional<WriteProtectedStick> locked;
        QString told;
        switch (row.cause) {
        case Cause::Absent:
            ASSERT_TRUE(QDir().rename(target_, away));
            told = common::msg::interruptedHandInFolderAbsent(target_, row.recorded);
            break;
        case Cause::Changed:
            ASSERT_TRUE(QDir().rename(target_, away));
            ASSERT_TRUE(QDir().mkpath(target_));
            told = common::msg::interruptedHandInNothingFound(target_, submission() + QStringLiteral(".earlier"), row.recorded);
            break;
        case Cause::ReadOnly:
            locked.emplace(target_);
            told = common::msg::interruptedHandInFolderNotWritable(target_, row.recorded);
            break;
        }
        if (locked && !locked->ok()) {
            // Only this row needs a bind mount; the rows before it have run.
            std::printf("[  SKIPPED ] row \"%s\": no bind mount here\n", row.label);
            continue;
        }
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            testing_support::ScriptedMessageBoxes boxes;
            if (start == 1) boxes.expectOk(told);
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        }
        EXPECT_EQ(recordedNow(), row.recorded);
        if (!exam_ && !row.recorded) {
            EXPECT_EQ(read(plat::toHost(packed_)), earlierPacked_);
        }
        for (const char* pending : {".part", ".first.part"})
            EXPECT_FALSE(QFileInfo::exists(plat::toHost(record_) + QLatin1String(pending)));
        {
            SCOPED_TRACE("a hand-in into another folder, its work staged anew");
            const QString waiting = target_;
            target_ = waiting + QStringLiteral("-另一个");
            ASSERT_TRUE(QDir().mkpath(target_));
            writeWork("newer work");
            testing_support::ScriptedMessageBoxes boxes;  // nothing more to tell
            const common::HandInResult r = handIn();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
            ASSERT_TRUE(QDir(target_).removeRecursively());
            target_ = waiting;
        }
        switch (row.cause) {
        case Cause::Absent:
            ASSERT_TRUE(QDir().rename(away, target_));
            break;
        case Cause::Changed:
            ASSERT_TRUE(QDir(target_).removeRecursively());
            ASSERT_TRUE(QDir().rename(away, target_));
            break;
        case Cause::ReadOnly:
            locked.reset();
            break;
        }
        testing_support::ScriptedMessageBoxes boxes;
        if (!row.recorded) boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
        if (row.handInToSettle) {
            writeWork("newest work");
            const common::HandInResult r = handIn();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
        } else {
            common::settleInterruptedHandIns(packedFolder(), nullptr);
            EXPECT_EQ(read(submission()), settled);
        }
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (::testing::Test::HasFailure()) break;
    }
}

// A hand-in cut in its copy to the stick, as it opened the copy or half-way
// through it, before anything of the student's was set aside: only the
// platform's own copy is at stake, and no box ever speaks of it. The stick
// kept: the next start removes the cut copy and lets the note go. The stick
// write-protected: an empty copy holds nothing, and the note goes all the
// same. The stick taken out: the note waits without a word, start after
// start; a hand-in of the same work into another folder lets it go, and the
// stick comes back with the earlier submission untouched beside the cut
// copy, which no note speaks for any more (a hand-in into the stick deals
// with it). A hand-in elsewhere that fails after it packed anew leaves the
// note waiting, and the note still knows its cut copy when the stick comes
// back: the start removes it without a word.
TEST_P(HandInCrashTest, ACopyCutBeforeAnythingWasSetAsideNeverWaitsWithABox)
{
    enum class Then { StickKept, WriteProtected, TakenOutHandedInElsewhere, TakenOutFailedElsewhere };
    const struct {
        const char* label;
        bool halfWay;  // cut half-way through the copy, else as it opened it
        Then then;
    } rows[] = {{"打开时-U盘在", false, Then::StickKept},
                {"写到一半-U盘在", true, Then::StickKept},
                {"打开时-写保护", false, Then::WriteProtected},
                {"打开时-拔出-提交到别处", false, Then::TakenOutHandedInElsewhere},
                {"写到一半-拔出-提交到别处", true, Then::TakenOutHandedInElsewhere},
                {"写到一半-拔出-别处提交失败", true, Then::TakenOutFailedElsewhere}};
    const QString base = target_;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        target_ = base + '-' + QString::fromUtf8(row.label);
        lay();
        const QString copy = submission() + QStringLiteral(".part");
        handInKilledWhen([&] { return QFileInfo::exists(copy); });
        ASSERT_EQ(QFileInfo(copy).size(), 0);
        const QByteArray packing = read(common::handin::packingName(packed_));
        ASSERT_FALSE(packing.isEmpty());
        // What a kill half-way through the copy leaves: a start of the new archive.
        if (row.halfWay) write(copy, packing.left(packing.size() / 2));
        const QByteArray cut = read(copy);
        const QStringList stick{QFileInfo(submission()).fileName(), QFileInfo(copy).fileName()};
        const auto notes = [&] { return common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(); };
        const auto startsSayNothing = [&](int starts) {
            for (int start = 1; start <= starts; ++start) {
                SCOPED_TRACE("start " + std::to_string(start));
                // Whoever starts: another student, then the student.
                signIn(start == 1 ? QStringLiteral("2026999李四") : kCrashKey, QStringLiteral("1"), QStringLiteral("x"));
                testing_support::ScriptedMessageBoxes boxes;  // none
                common::settleInterruptedHandIns(packedFolder(), nullptr);
            }
        };
        const QString away = target_ + QStringLiteral("-拔出");
        if (row.then == Then::StickKept) {
            startsSayNothing(2);
            EXPECT_EQ(notes(), 0);
            EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{stick.first()});
        } else if (row.then == Then::WriteProtected) {
            {
                WriteProtectedStick locked(target_);
                if (!locked.ok()) {
                    std::printf("[  SKIPPED ] row \"%s\": no bind mount here\n", row.label);
                    continue;
                }
                startsSayNothing(2);
                EXPECT_EQ(notes(), 0);
            }
            EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), stick);
        } else {
            ASSERT_TRUE(QDir().rename(target_, away));
            startsSayNothing(3);
            EXPECT_EQ(notes(), 1) << "waits for the stick, without a word";
            const QString waiting = target_;
            target_ = waiting + QStringLiteral("-另一个");
            ASSERT_TRUE(QDir().mkpath(target_));
            writeWork("newer work");
            {
                testing_support::ScriptedMessageBoxes boxes;  // no box but the caller's
                if (row.then == Then::TakenOutFailedElsewhere) {
                    // The hand-in packs anew, then its copy there cannot be
                    // flushed, and it is taken back.
                    testing_support::TestHooks hooks;
                    hooks.stepFault([&](plat::fs::Step step) {
                        return step == plat::fs::Step::Flush && QFileInfo::exists(submission() + QStringLiteral(".part")) ? EIO : 0;
                    });
                    EXPECT_FALSE(handIn().ok);
                    EXPECT_FALSE(recordedNow());
                } else {
                    const common::HandInResult r = handIn();
                    ASSERT_TRUE(r.ok) << r.message.toStdString();
                }
            }
            ASSERT_TRUE(QDir(target_).removeRecursively());
            target_ = waiting;
            EXPECT_EQ(notes(), row.then == Then::TakenOutFailedElsewhere ? 1 : 0);
            startsSayNothing(2);
            ASSERT_TRUE(QDir().rename(away, target_));
            startsSayNothing(2);
            EXPECT_EQ(notes(), 0);
            if (row.then == Then::TakenOutFailedElsewhere) {
                EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{stick.first()}) << "the cut copy is known";
            } else {
                EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), stick);
                EXPECT_EQ(read(copy), cut);
            }
        }
        if (earlierThere_) {
            EXPECT_EQ(read(submission()), earlierSubmission_);
        }
        QFile::remove(copy);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (HasFailure()) return;
    }
}

// A hand-in cut once it had set the earlier submission aside, the stick
// taken out: the note waits for it, and says so to its own student once:
// not to another student who starts the platform, nor at any later start,
// nor when a hand-in of the same work into another folder is recorded.
// Only when what it finds changes does it say so again; the stick back, the
// earlier submission takes its name again when its own student starts the
// platform, and that student hears it.
TEST_P(HandInCrashTest, ANoteThatWaitsForTheStudentsFileTellsItsOwnStudentOnce)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString away = target_ + QStringLiteral("-拔出");
    ASSERT_TRUE(QDir().rename(target_, away));
    const QString absent = common::msg::interruptedHandInFolderAbsent(target_, false);
    const auto start = [&](const QString& student, const QStringList& told) {
        signIn(student, QStringLiteral("1"), QStringLiteral("x"));
        testing_support::ScriptedMessageBoxes boxes;
        for (const QString& text : told) boxes.expectOk(text);
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_EQ(boxes.shown, told);
    };
    const QString other = QStringLiteral("2026999李四");
    {
        SCOPED_TRACE("another student, then the student, then again");
        start(other, {});
        start(kCrashKey, {absent});
        start(kCrashKey, {});
        start(other, {});
    }
    {
        SCOPED_TRACE("a hand-in into another folder");
        const QString waiting = target_;
        target_ = waiting + QStringLiteral("-另一个");
        ASSERT_TRUE(QDir().mkpath(target_));
        writeWork("newer work");
        testing_support::ScriptedMessageBoxes boxes;  // said already
        const common::HandInResult r = handIn();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        target_ = waiting;
        start(kCrashKey, {});
    }
    {
        SCOPED_TRACE("another stick at the path: what it finds changed");
        ASSERT_TRUE(QDir().mkpath(target_));
        start(other, {});
        start(kCrashKey, {common::msg::interruptedHandInNothingFound(target_, submission() + QStringLiteral(".earlier"), false)});
        start(kCrashKey, {});
        ASSERT_TRUE(QDir(target_).removeRecursively());
    }
    ASSERT_TRUE(QDir().rename(away, target_));
    start(other, {});
    EXPECT_EQ(read(submission() + QStringLiteral(".earlier")), earlierSubmission_) << "settled for its own student";
    start(kCrashKey, {common::msg::interruptedHandInSettled(target_, {.putBack = submission()})});
    start(kCrashKey, {});
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// The exam hands in under the name on record for the student's number when
// the name at login reads otherwise ("2026001張三" signed in, handed in as
// "2026001张三"). Cut once the earlier submission was set aside, the stick
// taken out: the note is told to the student who handed in, judged as the
// exam judges its student (the name on record, the one signed in at the
// hand-in, or a key of the same student number), and to nobody else (a
// number that merely begins alike is another); the stick back, that student
// has the earlier submission put back and hears it.
TEST_P(HandInCrashTest, ANoteSpeaksToTheStudentWhoHandedInWhateverTheNameReadsAs)
{
    signIn(QStringLiteral("2026001張三"), QStringLiteral("2026001"), QStringLiteral("張三"));
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString away = target_ + QStringLiteral("-拔出");
    ASSERT_TRUE(QDir().rename(target_, away));
    const auto start = [&](const char* key, const char* number, const QStringList& told) {
        SCOPED_TRACE(key);
        signIn(QString::fromUtf8(key), QString::fromUtf8(number), QStringLiteral("x"));
        testing_support::ScriptedMessageBoxes boxes;
        for (const QString& text : told) boxes.expectOk(text);
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_EQ(boxes.shown, told);
    };
    start("2026999李四", "2026999", {});
    start("20260011王五", "20260011", {});
    start("2026001張三", "2026001", {common::msg::interruptedHandInFolderAbsent(target_, false)});
    start("2026001张叁", "2026001", {});  // the same student, told already
    ASSERT_TRUE(QDir().rename(away, target_));
    start("20260011王五", "20260011", {});
    EXPECT_EQ(read(submission() + QStringLiteral(".earlier")), earlierSubmission_) << "settled for its own student";
    start("2026001张叁", "2026001", {common::msg::interruptedHandInSettled(target_, {.putBack = submission()})});
    start("2026001張三", "2026001", {});
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// The platform killed while a settling's box is up (a power cut, the
// program ended from a task manager): the box was never seen, and the next
// start shows it again, until one is dismissed. Both the box of a note that
// waits for its stick and the box that says the earlier submission is back.
TEST_P(HandInCrashTest, ABoxCutWhileItIsUpIsToldAgainUntilItIsSeen)
{
    // The platform goes down with the box on the screen.
    class KilledUnderTheBox final : public plat::MessageBoxes {
    public:
        KilledUnderTheBox() { plat::setMessageBoxes(this); }
        ~KilledUnderTheBox() override { plat::setMessageBoxes(&testing_support::unexpectedMessageBoxes()); }
        void ok(QWidget*, const QString& text) override
        {
            shown << text;
            throw Killed{};
        }
        bool yesNo(QWidget*, const QString& text) override
        {
            shown << text;
            throw Killed{};
        }
        QStringList shown;
    };
    signIn(kCrashKey, QStringLiteral("2026001"), QStringLiteral("张三"));
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString away = target_ + QStringLiteral("-拔出");
    ASSERT_TRUE(QDir().rename(target_, away));
    const auto start = [&](const QStringList& told) {
        testing_support::ScriptedMessageBoxes boxes;
        for (const QString& text : told) boxes.expectOk(text);
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_EQ(boxes.shown, told);
    };
    const auto killedUnder = [&](const QString& text) {
        KilledUnderTheBox box;
        EXPECT_THROW(common::settleInterruptedHandIns(packedFolder(), nullptr), Killed);
        EXPECT_EQ(box.shown, QStringList{text});
    };
    const QString absent = common::msg::interruptedHandInFolderAbsent(target_, false);
    killedUnder(absent);
    killedUnder(absent);
    start({absent});
    start({});
    ASSERT_TRUE(QDir().rename(away, target_));
    const QString back = common::msg::interruptedHandInSettled(target_, {.putBack = submission()});
    killedUnder(back);
    EXPECT_EQ(read(submission()), earlierSubmission_) << "back under its name before the box";
    start({back});
    start({});
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// An earlier submission that is an empty file, or a link to a file, is set
// aside like any other, and put back under its name as it was when the
// hand-in fails or is cut short: never removed as holding nothing, never
// left aside, never said to be gone.
TEST_P(HandInCrashTest, AnEmptyOrLinkedEarlierSubmissionIsPutBackAsItWas)
{
    const QString eio = QStringLiteral("无法确认已保存到磁盘：读写错误（磁盘可能已被拔出或已损坏）");
    const QString elsewhere = dir_->path() + QStringLiteral("/别处的提交.bin");
    const struct {
        const char* label;
        bool link;
        bool cut;  // cut short, else failed (the chosen folder's flush)
    } rows[] = {{"空文件-中断", false, true}, {"空文件-失败", false, false},
                {"链接-中断", true, true},   {"链接-失败", true, false}};
    const QString base = target_;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        target_ = base + '-' + QString::fromUtf8(row.label);
        lay();
        ASSERT_TRUE(QFile::remove(submission()));
        if (row.link) {
            write(elsewhere, "the student's file, linked");
            ASSERT_TRUE(QFile::link(elsewhere, submission()));
        } else {
            write(submission(), {});
        }
        if (row.cut) {
            handInKilledOnceTheNewSubmissionIsNamed();
            ASSERT_TRUE(QFileInfo(submission() + QStringLiteral(".earlier")).isSymLink() == row.link);
            testing_support::ScriptedMessageBoxes boxes;
            boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        } else {
            testing_support::ScriptedMessageBoxes boxes;  // no box but the caller's
            const common::HandInResult r = handInWhoseFolderFlushFails();
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, common::msg::submissionNotWritten(submission(), eio) + QStringLiteral("\n作答没有丢失，可以重新提交。"));
        }
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
        EXPECT_EQ(QFileInfo(submission()).isSymLink(), row.link);
        EXPECT_EQ(read(submission()), row.link ? QByteArray("the student's file, linked") : QByteArray());
        EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (HasFailure()) return;
    }
}

// A hand-in whose copy cannot take the submission's name after it set the
// earlier submission aside, on a disk that then refuses every change (its
// note among them): the take-back cannot put the earlier submission back,
// and the failure says where it stands. Once the disk takes changes again,
// the next start puts it back and says so.
TEST_P(HandInCrashTest, ATakeBackThatCannotPutTheEarlierBackSaysWhereItStands)
{
    lay();
    const QString aside = submission() + QStringLiteral(".earlier");
    {
        testing_support::TestHooks hooks;
        bool failing = false;
        hooks.stepFault([&](plat::fs::Step step) {
            if (step == plat::fs::Step::Change && QFileInfo::exists(aside) &&
                QFileInfo::exists(submission() + QStringLiteral(".part")) && !QFileInfo::exists(submission()))
                failing = true;
            return failing && step == plat::fs::Step::Change ? EIO : 0;
        });
        testing_support::ScriptedMessageBoxes boxes;  // no box but the caller's
        const common::HandInResult r = handIn();
        EXPECT_TRUE(failing);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, common::msg::submissionNotNamed(submission(), QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）")) + '\n' +
                                 common::msg::earlierSubmissionStillAside(aside, submission()) +
                                 QStringLiteral("\n作答没有丢失，可以重新提交。"));
    }
    EXPECT_EQ(read(aside), earlierSubmission_);
    expectTheNextStartPutsTheEarlierBack();
}

// A hand-in whose copy cannot take the submission's name after it set the
// earlier submission aside, taken back, where the note's first write for
// the chosen folder fails: the note waits under a numbered name, and the
// failure names it under that name, where the teacher finds it. The next
// start puts the earlier submission back and says so.
TEST_P(HandInCrashTest, ATakeBackWhoseNoteCannotBeWrittenNamesItWhereItWaits)
{
    lay();
    const QString aside = submission() + QStringLiteral(".earlier");
    const QString note = common::handin::noteName(packed_);
    {
        testing_support::TestHooks hooks;
        bool copyRefused = false, noteRefused = false, refuseNow = false;
        // The first change once the materials tree is settled (the check
        // that the folder takes files is no such change): the note noting
        // the chosen folder before it changes anything there.
        hooks.changes([&] {
            const plat::Result<common::handin::HandInNote> n = common::handin::readNote(note);
            refuseNow = copyRefused && !noteRefused && n && n->packedSettled;
            if (refuseNow) noteRefused = true;
        });
        hooks.stepFault([&](plat::fs::Step step) {
            if (step != plat::fs::Step::Change) return 0;
            if (!copyRefused && QFileInfo::exists(aside) && QFileInfo::exists(submission() + QStringLiteral(".part")) &&
                !QFileInfo::exists(submission())) {
                copyRefused = true;
                return EIO;
            }
            const bool refuse = refuseNow;
            refuseNow = false;
            return refuse ? EIO : 0;
        });
        testing_support::ScriptedMessageBoxes boxes;  // no box but the caller's
        const common::HandInResult r = handIn();
        EXPECT_TRUE(noteRefused);
        EXPECT_FALSE(r.ok);
        const QStringList waiting = common::handin::notesIn(plat::toHost(packedFolder()), QString());
        ASSERT_EQ(waiting.size(), 1);
        EXPECT_EQ(waiting.first(), note + QStringLiteral(".1"));
        EXPECT_TRUE(r.message.contains(common::msg::interruptedHandInNotSettled(waiting.first(), QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"))))
            << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(note + QStringLiteral("（"))) << "named as it no longer stands: " << r.message.toStdString();
    }
    EXPECT_EQ(read(aside), earlierSubmission_);
    expectTheNextStartPutsTheEarlierBack();
}

// The new archive a note that was not recorded kept beside the packed
// archive cannot be removed when the note goes (the earlier submission put
// back, the student told), nor by the start's look for such packings after
// its notes: the next start removes it, though no note is left to speak
// for it.
TEST_P(HandInCrashTest, AKeptPackingNoNoteKeepsGoesAtTheNextStart)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const auto keptPackings = [&] {
        return QDir(plat::toHost(packedFolder())).entryList({QStringLiteral("*.kept-*")}, QDir::Files | QDir::Hidden);
    };
    {
        testing_support::TestHooks hooks;
        bool refused = false, refuseNow = false;
        // Once the earlier submission stands alone under its name again, the
        // first change is the kept packing's removal, the next the note's;
        // any after that, with the note gone, is the kept packing's again.
        hooks.changes([&] {
            const bool settled = read(submission()) == earlierSubmission_ && !QFileInfo::exists(submission() + QStringLiteral(".part")) &&
                                 !QFileInfo::exists(submission() + QStringLiteral(".earlier")) && !keptPackings().isEmpty();
            refuseNow = settled && (!refused || common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
            if (refuseNow) refused = true;
        });
        hooks.stepFault([&](plat::fs::Step step) {
            const bool refuse = refuseNow && step == plat::fs::Step::Change;
            refuseNow = false;
            return refuse ? EACCES : 0;
        });
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_TRUE(refused);
    }
    EXPECT_EQ(keptPackings().size(), 1);
    EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
    testing_support::ScriptedMessageBoxes none;
    common::settleInterruptedHandIns(packedFolder(), nullptr);
    EXPECT_TRUE(keptPackings().isEmpty());
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A note whose folder is there but cannot be settled (a file in it that
// nothing may rename): the start says so once; a hand-in into that folder
// is refused with the cause, one into another folder goes on; once the
// file can be moved, a hand-in into the folder settles it first.
TEST_P(HandInCrashTest, AFolderThatIsThereButCannotBeSettledRefusesOnlyAHandInIntoItself)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString aside = submission() + QStringLiteral(".earlier");
    std::optional<testing_support::Immutable> locked(std::in_place, aside);
    if (!locked->ok()) GTEST_SKIP() << "no immutable mark here";
    // The kernel refuses to move an immutable file: no permission.
    const QString told = common::msg::interruptedHandInNotSettled(aside, QStringLiteral("没有权限"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        testing_support::ScriptedMessageBoxes boxes;
        if (start == 1) boxes.expectOk(told);
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    {
        SCOPED_TRACE("a hand-in into that folder");
        testing_support::ScriptedMessageBoxes boxes;  // the caller shows the refusal
        const common::HandInResult r = handIn();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(told)) << r.message.toStdString();
        EXPECT_EQ(read(aside), earlierSubmission_);
    }
    const QString waiting = target_;
    {
        SCOPED_TRACE("a hand-in into another folder");
        target_ = waiting + QStringLiteral("-另一个");
        ASSERT_TRUE(QDir().mkpath(target_));
        testing_support::ScriptedMessageBoxes boxes;
        const common::HandInResult r = handIn();
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(QDir(target_).removeRecursively());
        target_ = waiting;
    }
    locked.reset();
    writeWork("new work");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
    const common::HandInResult r = handIn();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// Only the platform's own files go, known by their exact names: beside the
// packed archive its notes ("<packed>.handin", "<packed>.handin.<N>") and
// the whole-file writer's half-written ones. A note that cannot be read is
// kept under a name of its own and named for the teacher; in the chosen
// folder, a file under the name the hand-in writes its copy under that no
// note speaks for is kept likewise. Any other file stays as it is, whatever
// its name looks like.
TEST_P(HandInCrashTest, OnlyThePlatformsOwnFilesGoByTheirExactNames)
{
    lay();
    const QString records = plat::toHost(packedFolder());
    ASSERT_TRUE(QDir().mkpath(records));
    const QString note = QFileInfo(plat::toHost(packed_)).fileName() + QStringLiteral(".handin");
    const QStringList others{QStringLiteral("1"), QStringLiteral("20260001"), note + QStringLiteral(".0"),
                             note + QStringLiteral(".01"), note + QStringLiteral(".x"), '.' + note + QStringLiteral(".tmp"),
                             '.' + note + QStringLiteral(".1.ab"), QStringLiteral("20260001.handin.txt")};
    for (const QString& f : others) write(records + '/' + f, "not a note");
    const QStringList studentsOwn{QStringLiteral("备份_") + kCrashKey + QStringLiteral(".qvexam.part"),
                                  QStringLiteral(".备份_") + kCrashKey + QStringLiteral(".qvexam.part"),
                                  QStringLiteral("Exam_2_") + kCrashKey + QStringLiteral(".qvexam.part")};
    for (const QString& f : studentsOwn) write(target_ + '/' + f, "the student's");
    // Half-written by the whole-file writer: the hand-in had not begun.
    write(records + QStringLiteral("/.") + note + QStringLiteral(".Ab3xY9"), "{\"pac");
    write(records + QStringLiteral("/.") + note + QStringLiteral(".2.Zz09ab"), "{\"pac");
    QJsonObject elsewhere;
    elsewhere.insert(QStringLiteral("packed"), QStringLiteral("\\素材\\bk\\别处\\") + kCrashKey + QStringLiteral(".rar"));
    elsewhere.insert(QStringLiteral("target"), target_);
    elsewhere.insert(QStringLiteral("name"), QFileInfo(submission()).fileName());
    // Each with the cause the student reads: not a note's content, a note of
    // another packed archive, larger than any note.
    const QList<std::pair<QString, QByteArray>> unreadable{
        {note + QStringLiteral(".1"), "garbage"},
        {note + QStringLiteral(".2"), QJsonDocument(elsewhere).toJson()},
        {note + QStringLiteral(".3"), QByteArray(70 * 1024, ' ')}};
    const QStringList told{QStringLiteral("内容无法识别"), QStringLiteral("内容无法识别"), QStringLiteral("文件大于 64 KB")};
    for (const auto& [name, bytes] : unreadable) write(records + '/' + name, bytes);
    write(submission() + QStringLiteral(".part"), "the student's, under the copy's name");

    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        ASSERT_EQ(boxes.shown.size(), unreadable.size()) << boxes.shown.join('\n').toStdString();
        for (int i = 0; i < unreadable.size(); ++i) {
            const auto& [name, bytes] = unreadable[i];
            const QStringList kept = QDir(records).entryList({name + QStringLiteral("_留存_*")}, QDir::Files);
            ASSERT_EQ(kept.size(), 1) << name.toStdString();
            EXPECT_EQ(read(records + '/' + kept.first()), bytes);
            EXPECT_EQ(boxes.shown[i], common::msg::interruptedHandInNoteKept(records + '/' + name, told[i], records + '/' + kept.first()));
        }
    }
    for (const QString& f : others) EXPECT_EQ(read(records + '/' + f), "not a note") << f.toStdString();
    for (const QString& f : {note + QStringLiteral(".Ab3xY9"), note + QStringLiteral(".2.Zz09ab")})
        EXPECT_FALSE(QFileInfo::exists(records + QStringLiteral("/.") + f)) << f.toStdString();

    // A hand-in into the folder: the file under the copy's name is kept.
    testing_support::ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    const common::HandInResult r = handIn();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QStringList kept = QDir(target_).entryList({QFileInfo(submission()).fileName() + QStringLiteral("_留存_*.part")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << QDir(target_).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    EXPECT_EQ(read(target_ + '/' + kept.first()), "the student's, under the copy's name");
    EXPECT_EQ(boxes.shown, QStringList{common::msg::unknownFileKept(submission() + QStringLiteral(".part"), target_ + '/' + kept.first())});
    for (const QString& f : studentsOwn) EXPECT_EQ(read(target_ + '/' + f), "the student's") << f.toStdString();
    for (const QString& f : others) EXPECT_EQ(read(records + '/' + f), "not a note") << f.toStdString();
}

// A set-aside file the note does not know (not the earlier submission this
// hand-in set aside) is not the platform's to move, and with the copy gone
// nothing else tells the folder for the one the hand-in wrote into: the
// start moves nothing and says what it found; the note waits. A hand-in into
// the folder keeps that file under a name of its own, names it, and lets
// the note go.
TEST_P(HandInCrashTest, ASetAsideFileTheNoteDoesNotKnowIsLeftAsItIs)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    const QString aside = submission() + QStringLiteral(".earlier");
    write(aside, "something else");
    const QByteArray unrecorded = read(submission());
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInNothingFound(target_, submission() + QStringLiteral(".earlier"), false));
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QFileInfo(submission()).fileName(), QFileInfo(aside).fileName()}));
    EXPECT_EQ(read(aside), "something else");
    EXPECT_EQ(read(submission()), unrecorded);
    EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), 1);

    testing_support::ScriptedMessageBoxes boxes;
    boxes.allowAnyOk = true;
    ASSERT_TRUE(handIn().ok);
    const QStringList kept = QDir(target_).entryList({QStringLiteral("*_留存_*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(read(target_ + '/' + kept.first()), "something else");
    EXPECT_EQ(boxes.shown, QStringList{common::msg::earlierSubmissionKept(aside, target_ + '/' + kept.first())});
    EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
    EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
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

// A hand-in cut short on one stick once its new submission stood under its
// name, not recorded; another stick is put in at the same path, holding
// under the submission's name a copy of the new submission, a copy of the
// earlier one, or other bytes, beside other files (among them files under
// the platform's own names that hold nothing the note knows), and the
// same again where the other stick took the first one's numbers (a stick of
// the same kind in the same socket, its folder made first on a fresh file
// system) and holds only the student's own names. Neither a file under the
// submission's name nor the numbers tell the folder for the one the hand-in
// wrote into: nothing on the other stick is touched, and the start says
// once what it found there. The first stick, put back mounted anew, is
// known by the earlier submission set aside there and settled: the earlier
// submission back, the student told once. Without one set aside, nothing
// of the student's waits for the note: the start that meets the other
// stick touches nothing there (the new archive's bytes under the
// submission's name are the student's copy of it), says nothing and lets
// the note go; the first stick comes back with the unrecorded submission
// under its name, which the hand-in again into the folder replaces.
TEST_P(HandInCrashTest, AnotherStickAtThePathIsNeverTouchedAndTheFirstIsSettledWhenItComesBack)
{
    enum class Holds { NewCopy, EarlierCopy, Other };
    const struct {
        const char* label;
        Holds holds;
        bool earlier;
    } rows[] = {{"新提交的副本-有原提交", Holds::NewCopy, true},   {"原提交的副本-有原提交", Holds::EarlierCopy, true},
                {"其他内容-有原提交", Holds::Other, true},         {"新提交的副本-无原提交", Holds::NewCopy, false},
                {"其他内容-无原提交", Holds::Other, false}};
    for (const auto& row : rows)
      for (const bool sameNumbers : {false, true}) {
        SCOPED_TRACE(row.label);
        SCOPED_TRACE(sameNumbers ? "the other stick took the first one's numbers" : "the other stick numbered its own way");
        const QString at = dir_->path() + QStringLiteral("/stick-") + QString::fromUtf8(row.label) + (sameNumbers ? "-same" : "");
        testing_support::Stick first(testing_support::Stick::Kind::Ext4, at, at + QStringLiteral("-first.img"));
        if (!first.ok()) GTEST_SKIP() << first.why().toStdString();
        target_ = at + QStringLiteral("/交卷");
        earlierThere_ = row.earlier;
        lay();
        handInKilledWhen([&] { return QFileInfo::exists(submission()) && read(submission()) == read(common::handin::packingName(packed_)); });
        ASSERT_FALSE(recordedNow());
        const QByteArray fresh = read(submission());
        ASSERT_FALSE(fresh.isEmpty());
        first.pull();

        testing_support::Stick other(testing_support::Stick::Kind::Ext4, at, at + QStringLiteral("-other.img"));
        ASSERT_TRUE(other.ok()) << other.why().toStdString();
        ASSERT_TRUE(QDir().mkpath(target_));
        const QString name = QFileInfo(submission()).fileName();
        const QByteArray underName = row.holds == Holds::NewCopy ? fresh : row.holds == Holds::EarlierCopy ? earlierSubmission_ : "another student's submission";
        QMap<QString, QByteArray> others{{name, underName}, {QStringLiteral("笔记.txt"), "notes"}};
        if (!sameNumbers) {
            others.insert(name + QStringLiteral(".earlier"), "kept by hand");
            others.insert(name + QStringLiteral(".part"), "half");
        }
        for (auto f = others.begin(); f != others.end(); ++f) write(target_ + '/' + f.key(), f.value());
        if (sameNumbers) {
            const QStringList notes = common::handin::notesIn(plat::toHost(packedFolder()), QString());
            ASSERT_EQ(notes.size(), 1);
            QJsonObject o = QJsonDocument::fromJson(read(notes.first())).object();
            const plat::FolderIdentity now = plat::folderIdentity(target_);
            o.insert(QStringLiteral("device"), QString::number(now.device));
            o.insert(QStringLiteral("inode"), QString::number(now.inode));
            write(notes.first(), QJsonDocument(o).toJson());
        }
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            testing_support::ScriptedMessageBoxes boxes;
            if (start == 1 && row.earlier)
                boxes.expectOk(common::msg::interruptedHandInNothingFound(target_, submission() + QStringLiteral(".earlier"), false));
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        }
        QMap<QString, QByteArray> onOther;
        for (const QString& f : QDir(target_).entryList(QDir::Files | QDir::Hidden)) onOther.insert(f, read(target_ + '/' + f));
        EXPECT_EQ(onOther, others);
        EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), row.earlier ? 1 : 0);
        other.pull();

        ASSERT_NO_FATAL_FAILURE(first.comeBack());
        {
            testing_support::ScriptedMessageBoxes boxes;
            if (row.earlier) boxes.expectOk(common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        }
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        EXPECT_EQ(read(submission()), row.earlier ? earlierSubmission_ : fresh);
        if (!row.earlier) {
            EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
            testing_support::ScriptedMessageBoxes boxes;  // the unrecorded one is set aside and replaced
            const common::HandInResult again = handIn();
            ASSERT_TRUE(again.ok) << again.message.toStdString();
            EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{name});
            EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
        }
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        first.pull();
        if (HasFailure()) return;
    }
}

// The settling's renames and removals in the chosen folder reach its disk
// before the student is told and before the note goes: a flush of the
// folder that fails is told as a failure, the note waits, and the next
// start flushes and tells the earlier submission back.
TEST_P(HandInCrashTest, TheSettlingFlushesTheFolderBeforeItTellsAndTheNoteGoes)
{
    lay();
    handInKilledOnceTheNewSubmissionIsNamed();
    ASSERT_FALSE(recordedNow());
    const QString aside = submission() + QStringLiteral(".earlier");
    {
        testing_support::TestHooks hooks;
        bool failed = false;
        hooks.stepFault([&](plat::fs::Step step) {
            // Once the earlier submission stands under its name again, the
            // flush that follows is the one that makes that true.
            const bool settled = !QFileInfo::exists(aside) && read(submission()) == earlierSubmission_;
            if (failed || step != plat::fs::Step::Flush || !settled) return 0;
            failed = true;
            return EIO;
        });
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInNotSettled(
            target_, QStringLiteral("无法确认已保存到磁盘：读写错误（磁盘可能已被拔出或已损坏）")));
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_TRUE(failed);
    }
    EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), 1);
    expectTheNextStartPutsTheEarlierBack();
}

// A recorded hand-in cut in its clean-up, the earlier submission already
// gone: its write-protected folder needs no change, and is settled without
// a word.
TEST_P(HandInCrashTest, ARecordedHandInsWriteProtectedFolderThatNeedsNoChangeIsSettledSilently)
{
    lay();
    handInKilledWhen([&] { return recordedNow() && !QFileInfo::exists(submission() + QStringLiteral(".earlier")); });
    const QByteArray handedIn = read(submission());
    {
        WriteProtectedStick locked(target_);
        if (!locked.ok()) GTEST_SKIP() << "no bind mount here";
        testing_support::ScriptedMessageBoxes boxes;  // nothing to tell
        common::settleInterruptedHandIns(packedFolder(), nullptr);
        EXPECT_TRUE(common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty());
    }
    EXPECT_EQ(read(submission()), handedIn);
}

// A recorded hand-in whose folder lost the renames (the whole copy still
// under its temporary name, the earlier submission under the name): the
// copy the record knows takes the name, the earlier one goes, nothing is
// told.
TEST_P(HandInCrashTest, ARecordedHandInsWholeCopyTakesTheNameTheFolderLost)
{
    lay();
    handInKilledOnceRecorded();
    ASSERT_TRUE(QFileInfo::exists(submission() + QStringLiteral(".earlier")));
    const QByteArray recorded = read(submission());
    // As the stick's disk kept it: neither rename in the folder.
    ASSERT_TRUE(QFile::remove(submission() + QStringLiteral(".earlier")));
    write(submission() + QStringLiteral(".part"), recorded);
    write(submission(), earlierSubmission_);
    {
        testing_support::ScriptedMessageBoxes boxes;
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), recorded);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// The chosen folder is flushed after its renames, before the record is
// made, and the record's folder after the record's rename, before the
// student is told. A flush that fails is a failed hand-in, told truly: the
// chosen folder's, the hand-in taken back with the earlier submission under
// its name; the record's, the submission stands but nothing says it was
// handed in, and the next start settles it as recorded.
TEST_P(HandInCrashTest, AFolderFlushThatFailsIsAFailedHandInToldTruly)
{
    const QString eio = QStringLiteral("无法确认已保存到磁盘：读写错误（磁盘可能已被拔出或已损坏）");
    SCOPED_TRACE("the chosen folder's flush fails");
    lay();
    {
        testing_support::ScriptedMessageBoxes boxes;  // no success
        const common::HandInResult r = handInWhoseFolderFlushFails();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("提交文件写入失败：") + submission() + QStringLiteral("（") + eio +
                                 QStringLiteral("）\n作答没有丢失，可以重新提交。"));
    }
    EXPECT_FALSE(recordedNow());
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), earlierSubmission_);
    EXPECT_EQ(read(plat::toHost(folder_) + QStringLiteral("/作答.docx")), "new work");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

    SCOPED_TRACE("the record's flush fails");
    lay();
    {
        testing_support::TestHooks hooks;
        hooks.folderFlushFault(failingFlush);
        afterRecord_ = [] { gFlushFailures = 1; };
        testing_support::ScriptedMessageBoxes boxes;  // no success
        const common::HandInResult r = handIn();
        afterRecord_ = nullptr;
        gFlushFailures = 0;
        EXPECT_FALSE(r.ok);
        const QString record = plat::toHost(hasRecord_ ? record_ : packed_);
        EXPECT_EQ(r.message, QStringLiteral("提交文件已保存为“") + submission() + QStringLiteral("”，但提交记录“") + record +
                                 QStringLiteral("”：") + eio +
                                 QStringLiteral("\n提交记录保存到磁盘后，这次提交就算已经完成。请不要关机，把这条信息告诉老师。"
                                                "\n在本窗口关闭之前，再次提交会代替这次提交：\n作答没有丢失，可以重新提交。"));
    }
    EXPECT_TRUE(recordedNow());
    const QByteArray handedIn = read(submission());
    EXPECT_EQ(handedIn, read(plat::toHost(exam_ ? record_ : packed_)));
    {
        testing_support::ScriptedMessageBoxes boxes;  // recorded: nothing of the student's moved
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    EXPECT_TRUE(recordedNow());
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), handedIn);
    EXPECT_FALSE(plat::fs::folderExists(folder_)) << "handed in: the packed folder goes";
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A hand-in cut short once it had set the earlier submission aside, then
// the student deletes a file of the platform's own they do not know, or
// both. Whatever is left that holds the hand-in's bytes tells the folder,
// and the start settles it and says truly what became of the earlier
// submission; with nothing left that tells it, the start says what it found
// (never "another folder"), and the hand-in again into the folder lets the
// note go. Recorded, the recorded submission under its name tells it.
TEST_P(HandInCrashTest, FilesOfThePlatformsOwnThatTheStudentDeletedAreToldAsFound)
{
    const struct {
        const char* label;
        bool recorded, deleteAside, deleteCopy;
    } rows[] = {{"未记录-删除.earlier", false, true, false},
                {"未记录-删除.part", false, false, true},
                {"未记录-都删除", false, true, true},
                {"已记录-删除.earlier", true, true, false}};
    const QString base = target_;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        target_ = base + '-' + QString::fromUtf8(row.label);  // each told once in the run
        const QString aside = submission() + QStringLiteral(".earlier"), copy = submission() + QStringLiteral(".part");
        lay();
        if (row.recorded)
            handInKilledOnceRecorded();
        else
            handInKilledWhen([&] { return QFileInfo::exists(aside) && QFileInfo::exists(copy) && !QFileInfo::exists(submission()); });
        ASSERT_EQ(recordedNow(), row.recorded);
        const QByteArray recorded = read(submission());
        if (row.deleteAside) {
            ASSERT_TRUE(QFile::remove(aside));
        }
        if (row.deleteCopy) {
            ASSERT_TRUE(QFile::remove(copy));
        }
        const bool nothingTells = !row.recorded && row.deleteAside && row.deleteCopy;
        {
            testing_support::ScriptedMessageBoxes boxes;
            if (nothingTells)
                boxes.expectOk(common::msg::interruptedHandInNothingFound(target_, submission() + QStringLiteral(".earlier"), false));
            else if (!row.recorded)
                boxes.expectOk(row.deleteAside ? common::msg::interruptedHandInSettled(target_, {.earlierMissing = aside})
                                               : common::msg::interruptedHandInSettled(target_, {.putBack = submission()}));
            common::settleInterruptedHandIns(packedFolder(), nullptr);
        }
        const QStringList files = QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), nothingTells ? 1 : 0);
        if (row.recorded) {
            EXPECT_EQ(files, QStringList{QFileInfo(submission()).fileName()});
            EXPECT_EQ(read(submission()), recorded);
        } else if (!row.deleteCopy) {
            EXPECT_TRUE(files.isEmpty()) << files.join(' ').toStdString();
        } else if (!row.deleteAside) {
            EXPECT_EQ(files, QStringList{QFileInfo(submission()).fileName()});
            EXPECT_EQ(read(submission()), earlierSubmission_);
        }
        if (nothingTells) {
            testing_support::ScriptedMessageBoxes boxes;  // told once this run already
            const common::HandInResult again = handIn();
            ASSERT_TRUE(again.ok) << again.message.toStdString();
            EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
        }
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (HasFailure()) return;
    }
}

// The hidden write-check file cannot be removed after a success (here it is
// made immutable): the hand-in stands, and its note stays for it. The next
// start removes it, flushes the folder and lets the note go, saying nothing.
TEST_P(HandInCrashTest, AProbeASuccessCouldNotRemoveGoesAtTheNextStart)
{
    lay();
    const QString probe = target_ + QStringLiteral("/.corvanth-probe-Ab12Cd");
    write(probe, "");
    {
        testing_support::Immutable stuck(probe);
        if (!stuck.ok()) GTEST_SKIP() << "no immutable mark here";
        testing_support::ScriptedMessageBoxes boxes;
        const common::HandInResult r = handIn();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), 1);
    }
    {
        testing_support::ScriptedMessageBoxes boxes;  // nothing to tell
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(probe));
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// Nothing is told or let go before the chosen folder's changes are on its
// disk. Before a hand-in, a file under the copy's name that no note speaks
// for is kept under a name of its own: when the flush after that fails, no
// box names the kept file and the hand-in stops. After a success, the
// earlier submission set aside goes: when the flush after that fails, the
// hand-in stands and its note stays, and the next start flushes and lets it
// go without a word.
TEST_P(HandInCrashTest, NothingIsToldOrLetGoBeforeTheFolderIsOnItsDisk)
{
    const QString eio = QStringLiteral("无法确认已保存到磁盘：读写错误（磁盘可能已被拔出或已损坏）");
    const QString copy = submission() + QStringLiteral(".part"), aside = submission() + QStringLiteral(".earlier");
    lay();
    write(copy, "half");
    {
        testing_support::TestHooks hooks;
        bool failed = false;
        hooks.stepFault([&](plat::fs::Step step) {
            if (failed || step != plat::fs::Step::Flush || QFileInfo::exists(copy)) return 0;
            failed = true;
            return EIO;
        });
        testing_support::ScriptedMessageBoxes boxes;  // no box names the kept file
        const common::HandInResult r = handIn();
        EXPECT_TRUE(failed);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, common::msg::submissionNotWritten(target_, eio) + '\n' + common::msg::kWorkKeptNote);
    }
    const QStringList kept = QDir(target_).entryList({QStringLiteral("*_留存_*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(read(target_ + '/' + kept.first()), "half");
    EXPECT_EQ(read(submission()), earlierSubmission_);

    lay();
    {
        testing_support::TestHooks hooks;
        bool failed = false;
        hooks.stepFault([&](plat::fs::Step step) {
            if (failed || step != plat::fs::Step::Flush || !recordedNow() || QFileInfo::exists(aside)) return 0;
            failed = true;
            return EIO;
        });
        testing_support::ScriptedMessageBoxes boxes;
        const common::HandInResult r = handIn();
        EXPECT_TRUE(failed);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    EXPECT_EQ(common::handin::notesIn(plat::toHost(packedFolder()), QString()).size(), 1);
    {
        testing_support::ScriptedMessageBoxes boxes;  // nothing to tell
        common::settleInterruptedHandIns(packedFolder(), nullptr);
    }
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// The record's flush fails: the hand-in stands recorded, told as not
// confirmed. Handed in again while the files the record is judged by cannot
// be read (a share away, a disk error): nothing on the stick is withdrawn
// or put back on that, the hand-in stops saying why, and nothing the
// judgement needs is deleted (the exam's packing among them). Once they can
// be read, the hand-in again goes through with the changed answer.
TEST_P(HandInCrashTest, ARecordThatCannotBeReadWithdrawsNothing)
{
    const QString eio = QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）");
    lay();
    {
        testing_support::TestHooks hooks;
        hooks.folderFlushFault(failingFlush);
        afterRecord_ = [] { gFlushFailures = 1; };
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_FALSE(handIn().ok);
        afterRecord_ = nullptr;
        gFlushFailures = 0;
    }
    ASSERT_TRUE(recordedNow());
    const QByteArray handedIn = read(submission());
    const QByteArray staged = read(plat::toHost(packed_));
    writeWork("changed work");
    {
        testing_support::TestHooks hooks;
        const QString name = QFileInfo(plat::toHost(packed_)).fileName(), recordName = QFileInfo(plat::toHost(record_)).fileName();
        hooks.entryLookFault([&](const QString& entry) { return entry == name || entry == recordName ? EIO : 0; });
        testing_support::ScriptedMessageBoxes boxes;  // nothing withdrawn, nothing put back
        const common::HandInResult r = handIn();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, common::msg::interruptedHandInRecordUnreadable(plat::toHost(packed_), eio) + '\n' +
                                 common::msg::kWorkKeptNote);
    }
    EXPECT_TRUE(recordedNow());
    const QString aside = submission() + QStringLiteral(".earlier");
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QFileInfo(submission()).fileName(), QFileInfo(aside).fileName()}));
    EXPECT_EQ(read(submission()), handedIn);
    EXPECT_EQ(read(aside), earlierSubmission_);
    EXPECT_EQ(read(plat::toHost(packed_)), staged) << "what the judgement needs stays";
    {
        testing_support::ScriptedMessageBoxes boxes;
        const common::HandInResult again = handIn();
        ASSERT_TRUE(again.ok) << again.message.toStdString();
    }
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
    EXPECT_NE(read(submission()), handedIn);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// Each step of a hand-in on the disk (every change and every flush the
// platform layer makes) fails once in turn, with an earlier submission in
// the chosen folder and without. Whatever failed: a failure is told with
// the words that the work can be handed in again, or the hand-in succeeded
// all the same; either way the hand-in again, with a changed answer and
// its work staged anew as a window stages it, succeeds. Then the chosen
// folder holds exactly the new submission, the record matches it, and
// nothing of the platform's own names is left to settle, anywhere.
TEST_P(HandInSweepTest, AStepThatFailsOnceLeavesAHandInThatSucceedsWhenHandedInAgain)
{
    const QByteArray changed = "changed answer";
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "an earlier submission there" : "no earlier submission");
        earlierThere_ = earlier;
        int failedRuns = 0, recordedButUntold = 0, succeededAnyway = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("step " + std::to_string(n) + " fails");
            lay();
            if (!exam_ && hasRecord_) write(plat::toHost(mark()), "staging");
            int steps = 0;
            plat::fs::Step failing{};
            common::HandInResult first;
            {
                testing_support::TestHooks hooks;
                hooks.stepFault([&](plat::fs::Step step) {
                    if (++steps != n) return 0;
                    failing = step;
                    return EIO;
                });
                testing_support::ScriptedMessageBoxes boxes;
                boxes.allowAnyOk = true;
                first = handIn();
            }
            if (steps < n) {
                ASSERT_TRUE(first.ok) << first.message.toStdString();
                ASSERT_GT(n, 20) << "the fault saw the hand-in's steps";
                break;
            }
            SCOPED_TRACE(failing == plat::fs::Step::Flush ? "a flush" : "a change");
            if (first.ok) {
                ++succeededAnyway;
            } else {
                ++failedRuns;
                EXPECT_TRUE(first.message.endsWith(common::msg::kWorkKeptNote)) << first.message.toStdString();
                if (recordedNow()) ++recordedButUntold;
                // Taken back and settled at once: the folder holds exactly the
                // earlier submission and the materials tree is as it was.
                if (!recordedNow() && common::handin::notesIn(plat::toHost(packedFolder()), QString()).isEmpty()) {
                    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                              earlier ? QStringList{QFileInfo(submission()).fileName()} : QStringList());
                    if (earlier) {
                        EXPECT_EQ(read(submission()), earlierSubmission_);
                    }
                    if (exam_) {
                        EXPECT_FALSE(QFileInfo::exists(plat::toHost(record_)));
                    } else {
                        EXPECT_EQ(read(plat::toHost(packed_)), earlierPacked_);
                    }
                }
            }
            // The window stages the work anew and hands in again.
            writeWork(changed);
            if (!exam_ && hasRecord_) write(plat::toHost(mark()), "staging");
            {
                testing_support::ScriptedMessageBoxes boxes;  // nothing was kept or put back to tell
                const common::HandInResult again = handIn();
                ASSERT_TRUE(again.ok) << again.message.toStdString();
            }
            EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{QFileInfo(submission()).fileName()});
            EXPECT_EQ(read(submission()), read(plat::toHost(exam_ ? record_ : packed_)));
            if (!exam_ && hasRecord_) {
                EXPECT_EQ(read(plat::toHost(record_)), "new marks");
                EXPECT_FALSE(QFileInfo::exists(plat::toHost(mark())));
            }
            const auto entries = plat::listArchive(submission());
            ASSERT_TRUE(entries);
            EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [&](const plat::ArchiveEntry& e) {
                return e.name == kCrashKey + QStringLiteral("/作答.docx") && e.size == changed.size();
            }));
            EXPECT_FALSE(plat::fs::folderExists(folder_)) << "handed in: the packed folder goes";
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            if (HasFailure()) return;
        }
        EXPECT_GT(failedRuns, 10);
        EXPECT_GT(recordedButUntold, 0) << "the record's flush failed in some run";
        EXPECT_GT(succeededAnyway, 0) << "a clean-up step failed in some run";
    }
}

const CrashShape kShapes[] = {{"Task", false, true}, {"Sheet", false, false}, {"Exam", true, true}};

INSTANTIATE_TEST_SUITE_P(Shapes, HandInCrashTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.label); });
INSTANTIATE_TEST_SUITE_P(Shapes, HandInSweepTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.label); });

// Each shape, stick and earlier submission runs alone: the stick tests are the suite's long ones.
std::vector<StickCase> stickCases()
{
    std::vector<StickCase> out;
    for (const CrashShape& shape : kShapes)
        for (const auto kind : {testing_support::Stick::Kind::Ext4, testing_support::Stick::Kind::ExFat})
            for (const bool earlier : {true, false}) out.push_back({shape, kind, earlier});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Sticks, HandInStickCrashTest, ::testing::ValuesIn(stickCases()), [](const auto& info) {
    return std::string(info.param.shape.label) + (info.param.kind == testing_support::Stick::Kind::Ext4 ? "_ext4" : "_exFAT") +
           (info.param.earlier ? "_earlier" : "_none");
});

// A copy cut short leaves the file service's hidden name in a folder a
// hand-in packs from: the window that hands in drops it when it starts. A
// file of the student's under such a name, staged for a hand-in, is the
// student's work: it is packed like any other.
TEST_F(HandInCopyLeftoverTest, ACopysLeftoverGoesAtTheStartAndAStudentsFileOfThatNameIsPacked)
{
    const QString folder = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\提交\\word\\")) + kCrashKey;
    const QString rel = QStringLiteral("素材/bk/任务项目/提交/word/") + kCrashKey;
    ASSERT_TRUE(QDir().mkpath(plat::toHost(folder) + QStringLiteral("/Mission_One")));
    writeBytes(rel + QStringLiteral("/作答.docx"), "work");
    writeBytes(rel + QStringLiteral("/Mission_One/.~copy-4242-7"), "half");
    common::dropCopyLeftovers(folder);
    EXPECT_FALSE(QFileInfo::exists(hostPath(rel + QStringLiteral("/Mission_One/.~copy-4242-7"))));
    EXPECT_EQ(bytes(rel + QStringLiteral("/作答.docx")), "work");

    writeBytes(rel + QStringLiteral("/Mission_One/.~copy-4242-7"), "the student's own");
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
    EXPECT_TRUE(names.contains(kCrashKey + QStringLiteral("/Mission_One/.~copy-4242-7"))) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains(kCrashKey + QStringLiteral("/作答.docx"))) << names.join(' ').toStdString();
}

// A note keeps where the earlier submission stands and the verdict by name;
// one written by an earlier version kept them as numbers and is read with
// the same meaning (a put-back not yet told is a put-back under way, which
// tells it once the folder is on its disk); a name it does not know says
// the earlier submission may stand aside.
TEST_F(HandInCopyLeftoverTest, NotesOfEitherFormReadWithTheirMeaning)
{
    const QString packed = plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\已提交\\word\\")) + kCrashKey + QStringLiteral(".rar");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plat::toHost(packed)).absolutePath()));
    const QString file = common::handin::noteName(packed);
    using common::handin::Earlier;
    using common::handin::Verdict;
    const struct {
        QJsonValue stands, verdict;
        Earlier earlier;
        Verdict judged;
    } rows[] = {
        {0, 0, Earlier::InPlace, Verdict::Open},
        {1, 1, Earlier::MayBeAside, Verdict::Recorded},
        {2, 2, Earlier::PuttingBack, Verdict::NotRecorded},
        {3, 7, Earlier::PuttingBack, Verdict::Open},
        {4, 1, Earlier::Replaced, Verdict::Recorded},
        {9, 0, Earlier::MayBeAside, Verdict::Open},
        {QJsonValue(), QJsonValue(), Earlier::MayBeAside, Verdict::Open},
        {QStringLiteral("PuttingBack"), QStringLiteral("NotRecorded"), Earlier::PuttingBack, Verdict::NotRecorded},
        {QStringLiteral("Replaced"), QStringLiteral("Recorded"), Earlier::Replaced, Verdict::Recorded},
        {QStringLiteral("SomethingNew"), QStringLiteral("Unheard"), Earlier::MayBeAside, Verdict::Open},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QJsonDocument(QJsonObject{{QStringLiteral("s"), row.stands}, {QStringLiteral("v"), row.verdict}}).toJson().toStdString());
        QJsonObject o{{QStringLiteral("packed"), packed},
                      {QStringLiteral("target"), dir_->path()},
                      {QStringLiteral("name"), QStringLiteral("a.vorqv")}};
        if (!row.stands.isUndefined()) o.insert(QStringLiteral("earlierStands"), row.stands);
        if (!row.verdict.isUndefined()) o.insert(QStringLiteral("verdict"), row.verdict);
        write(file, QJsonDocument(o).toJson());
        const auto n = common::handin::readNote(file);
        ASSERT_TRUE(n) << n.error().toStdString();
        EXPECT_EQ(n->earlierStands, row.earlier);
        EXPECT_EQ(n->verdict, row.judged);
        // Written again, by name, it reads the same.
        ASSERT_TRUE(common::handin::writeNote(*n));
        const auto again = common::handin::readNote(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->earlierStands, row.earlier);
        EXPECT_EQ(again->verdict, row.judged);
        const QJsonObject written = QJsonDocument::fromJson(read(file)).object();
        EXPECT_TRUE(written.value(QStringLiteral("earlierStands")).isString());
        EXPECT_TRUE(written.value(QStringLiteral("verdict")).isString());
    }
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
