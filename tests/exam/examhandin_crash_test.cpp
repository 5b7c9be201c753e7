// The exam's hand-in killed at each of its steps on the disk in turn (the
// change hook of the file service stops it there), with an earlier file of
// the submission's name in the chosen folder; the platform's next start
// settles it, itself killed at each of its own steps, and the opening of
// the exam window settles what is left before anything else. Whatever the
// steps: one whole submission under its name (the recorded one, or the
// earlier file), the exam handed in exactly when the record had taken its
// name before the kill, the student told exactly that, or that the earlier
// file came back when it did, and none of the platform's own temporary
// files or notes left, whatever the step: a copy cut before the earlier
// file was set aside is the platform's own alone, and goes without a word.
#include "common/handin.h"
#include "common/handinnote.h"
#include "common/handinsettle.h"
#include "common/messages.h"
#include "exam/examwindow.h"
#include "exam/messages.h"
#include "exam_support.h"
#include "killed_start.h"
#include "stick.h"
#include "platform/archive.h"
#include "platform/filesystem.h"


using exam_support::ExamTest;
using exam_support::kKey;
using testing_support::ScriptedMessageBoxes;

namespace {

struct ExamKilled {};

class ExamHandInCrash : public ExamTest {
protected:
    QString submission() const { return target + QStringLiteral("/Exam_1_") + kKey + QStringLiteral(".qvexam"); }
    QString record() const { return ex(QStringLiteral("已提交/") + kKey + QStringLiteral(".rar")); }
    // The folders a hand-in changes, kept aside once and laid again before
    // each attempt.
    QStringList changing() const
    {
        return {ex(QStringLiteral("提交")), ex(QStringLiteral("打包中")), ex(QStringLiteral("已提交")), target};
    }
    void keep() { testing_support::keepAside(changing()); }
    void lay() { testing_support::layAgain(changing()); }
    void killedAtEveryStep(const std::function<void()>& comesBack);
    // The chosen folder is on a stick mounted again after each kill.
    bool remounted_ = false;
    QStringList leftovers() const
    {
        QStringList out;
        QDirIterator it(dir_->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String(".kept/")) || path.contains(QLatin1String(".cut/")) || path.contains(QStringLiteral("/素材/bk/soft/"))) continue;
            const QString name = it.fileName();
            if (name.contains(QLatin1String(".earlier")) || name.endsWith(QLatin1String(".part")) ||
                name.startsWith(QLatin1String(".~copy-")) || name.contains(QLatin1String(".handin")) ||
                name.contains(QLatin1String(".packing.")) || name.contains(QLatin1String(".kept-")) || name.contains(QStringLiteral("_留存_")))
                out << path;
        }
        return out;
    }
};

// The hand-in killed at each of its steps; `comesBack` runs after the kill
// and after each kill of the start (the stick mounted again, or nothing).
void ExamHandInCrash::killedAtEveryStep(const std::function<void()>& comesBack)
{
    exam::ExamWindow* w = started();
    // A small paper and working tree keep the steps few.
    for (const QString& big : {ex(QStringLiteral("试卷")), d(QStringLiteral("KS"))})
        for (const QString& sub : QDir(big).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QDir(big + '/' + sub).removeRecursively());
    write(d(QStringLiteral("KS/KSDOC/作答.docx")), "my work");
    // No FTP upload: the hand-in's checks change nothing on the disk.
    QDir(d(QStringLiteral("PracticalTraining"))).removeRecursively();
    write(submission(), "an earlier file of the same name");
    closeRunning(w);
    keep();
    int recordedRuns = 0, notRecordedRuns = 0, startsKilled = 0, cutInCopy = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed at step " + std::to_string(n));
        lay();
        forms::resetForTests();
        w = open();
        {
            ScriptedMessageBoxes boxes;
            boxes.expectOk(exam::msg::kGoOn);
            click(w, QStringLiteral("开始考试"));
        }
        w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->setText(target);
        int steps = 0;
        bool killed = false;
        // As the kill found them: whether the record had taken its name, and
        // whether the earlier file stood aside.
        bool recorded = false, earlierAside = false;
        // Whether the whole copy stood in the chosen folder at the kill.
        const QString copy = submission() + QStringLiteral(".part");
        bool copyWhole = false;
        // Counted from the hand-in's answer on: the checks before the
        // questions (a folder probed by renaming it) are not the hand-in's.
        const ScriptedMessageBoxes* asked = nullptr;
        hooks_.changes([&] {
            if (!asked || asked->shown.size() < 2 || ++steps != n) return;
            recorded = QFileInfo::exists(record());
            earlierAside = QFileInfo::exists(submission() + QStringLiteral(".earlier"));
            copyWhole = QFileInfo::exists(copy) &&
                        read(copy) == read(common::handin::packingName(plat::appPath(exam::kPacking) + '\\' + kKey + QStringLiteral(".rar")));
            if (QFileInfo::exists(copy) && !copyWhole) ++cutInCopy;
            throw ExamKilled{};
        });
        try {
            ScriptedMessageBoxes boxes;
            asked = &boxes;
            boxes.expectYesNo(exam::msg::kAskHandIn, true);
            boxes.expectYesNo(exam::msg::kAskHandInAgain, true);
            boxes.allowAnyOk = true;
            w->handIn();
            asked = nullptr;
        } catch (const ExamKilled&) {
            killed = true;
        }
        asked = nullptr;
        hooks_.changes(nullptr);
        if (!killed) {
            ASSERT_GT(n, 10) << "the hook saw the hand-in's steps";
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            break;
        }
        (recorded ? recordedRuns : notRecordedRuns)++;
        const QStringList told = recorded       ? QStringList{exam::msg::handedIn(kKey)}
                                 : earlierAside ? QStringList{common::msg::interruptedHandInSettled(target, {.putBack = submission()})}
                                                : QStringList();
        ASSERT_NO_FATAL_FAILURE(comesBack());
        testing_support::keepAside(changing(), QStringLiteral(".cut"));

        // The next start, killed at each of its steps, and the window opened.
        startsKilled += testing_support::killStartAtEachStep(
            hooks_, changing(), [] { common::settleInterruptedHandIns(plat::appPath(exam::kPacking), nullptr); },
            [&](bool, const ScriptedMessageBoxes& boxes, qsizetype shownAtKill) {
                w = open();
                // A copy cut short is a start of the new archive, which the
                // platform still holds: it goes, whatever the folder.
                EXPECT_FALSE(QFileInfo::exists(copy));
                EXPECT_EQ(QFileInfo::exists(record()), recorded);
                // Whatever step the hand-in or this start was cut at, the
                // folder is there: no note waits for it (a copy cut before
                // anything of the student's was set aside is the platform's
                // own alone, and goes).
                EXPECT_TRUE(common::handin::notesIn(plat::toHost(plat::appPath(exam::kPacking)), QString()).isEmpty());
                testing_support::expectToldUntilSeen(boxes.shown, told, shownAtKill);
                EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::System),
                          QStringList{QFileInfo(submission()).fileName()});
                if (recorded) {
                    EXPECT_EQ(read(submission()), read(record()));
                    EXPECT_FALSE(w->startAllowed());
                    EXPECT_FALSE(QFileInfo::exists(ex(QStringLiteral("提交/") + kKey)));
                    EXPECT_FALSE(QFileInfo::exists(ex(QStringLiteral("打包中/") + kKey + QStringLiteral(".rar"))));
                } else {
                    EXPECT_EQ(read(submission()), "an earlier file of the same name");
                    EXPECT_TRUE(w->startAllowed());
                    EXPECT_EQ(read(d(QStringLiteral("KS/KSDOC/作答.docx"))), "my work");
                }
                EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            },
            comesBack);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(recordedRuns, 0);
    EXPECT_GT(notRecordedRuns, 0);
    EXPECT_GT(startsKilled, 0);
    EXPECT_GT(cutInCopy, 0) << "a hand-in cut in its copy";
}

TEST_F(ExamHandInCrash, KilledAtEveryStepTheNextOpeningLeavesOneWholeSubmissionAsRecorded)
{
    killedAtEveryStep([] {});
}

// The machine off while the exam hands in to a stick: the stick comes back
// mounted from another device after the kill and after each kill of the
// start, and is settled as on the same mount.
TEST_F(ExamHandInCrash, KilledAtEveryStepOnAStickThatComesBackMountedAgain)
{
    const QString at = dir_->path() + QStringLiteral("/stick");
    testing_support::Stick stick(testing_support::Stick::Kind::Ext4, at);
    if (!stick.ok()) GTEST_SKIP() << stick.why().toStdString();
    target = at + QStringLiteral("/交卷");
    ASSERT_TRUE(QDir().mkpath(target));
    remounted_ = true;
    killedAtEveryStep([&] { stick.comeBack(); });
}

// A student whose name at login reads otherwise than the name on record for
// the same number goes on, and hands in, under the name on record. The
// hand-in cut once the earlier file stood aside, the stick taken out: the
// opening of the exam window tells that student where things stand, and,
// the stick back, puts the earlier file back and says so.
TEST_F(ExamHandInCrash, AStudentWhoseNameReadsOtherwiseIsToldOfTheirEarlierFile)
{
    closeRunning(started());
    write(submission(), "an earlier file of the same name");
    const QString loggedIn = QStringLiteral("2026001張三");
    signIn(loggedIn, QStringLiteral("2026001"), QStringLiteral("張三"));
    forms::resetForTests();
    exam::ExamWindow* w = open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(exam::msg::nameOnRecordDiffers(kKey, loggedIn));
        boxes.expectOk(exam::msg::kGoOn);
        click(w, QStringLiteral("开始考试"));
    }
    write(d(QStringLiteral("KS/KSDOC/作答.docx")), "my work");
    w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->setText(target);
    hooks_.changes([&] {
        if (QFileInfo::exists(submission() + QStringLiteral(".earlier")) && !QFileInfo::exists(submission() + QStringLiteral(".part")))
            throw ExamKilled{};
    });
    {
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        boxes.expectYesNo(exam::msg::kAskHandIn, true);
        boxes.expectYesNo(exam::msg::kAskHandInAgain, true);
        EXPECT_THROW(w->handIn(), ExamKilled);
    }
    hooks_.changes(nullptr);
    forms::resetForTests();
    const QString away = target + QStringLiteral("-拔出");
    ASSERT_TRUE(QDir().rename(target, away));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInFolderAbsent(target, false));
        w = open();
    }
    forms::resetForTests();
    ASSERT_TRUE(QDir().rename(away, target));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::interruptedHandInSettled(target, {.putBack = submission()}));
        w = open();
    }
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QFileInfo(submission()).fileName()});
    EXPECT_EQ(read(submission()), "an earlier file of the same name");
    EXPECT_TRUE(w->startAllowed());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

}  // namespace
