// A task's hand-in killed at each of its steps on the disk in turn (the
// change hook of the file service stops it there), after an earlier hand-in
// of the area whose submission of the same name lies in the chosen folder;
// the platform's next start settles it, itself killed at each of its own
// steps and started again, and the entry into the area settles what is
// left. Whatever the steps: one whole submission under its name (the
// recorded one when the record had taken its name before the kill, or the
// earlier one), the student told exactly when the earlier one came back,
// the student's working document kept, the task said to be unfinished
// exactly when it was not recorded, and none of the platform's own
// temporary files or notes left, whatever the step: a copy cut before the
// earlier one was set aside is the platform's own alone, and goes without a
// word.
#include "common/handin.h"
#include "common/handinnote.h"
#include "common/handinsettle.h"
#include "common/handover.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "forms/runtime.h"
#include "killed_start.h"
#include "stick.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "task_support.h"
#include "tasks/messages.h"
#include "tasks/taskentry.h"
#include "tasks/taskwindow.h"
#include "test_hooks.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using tasks::TaskWindow;
using testing_support::ScriptedMessageBoxes;

namespace {

struct TaskKilled {};

const QString kCrashTask = QStringLiteral("制作销售报表");

class TaskHandInCrash : public testing_support::DemoTreeTest {
protected:
    TaskHandInCrash() : DemoTreeTest({QStringLiteral("素材/bk/任务项目"), QStringLiteral("素材/bk/soft/RAR")}) {}
    void SetUp() override
    {
        PlatformTest::SetUp();
        hooks_.screenDpi(96);
        hooks_.starts([](const QString&, const QStringList&, plat::WindowStyle) { return qint64(999999); });
        hooks_.processes([] { return QStringList(); });
        hooks_.addresses([] { return QStringList{QStringLiteral("10.1.2.3")}; });
        hooks_.desktop([](plat::DesktopAction, const QString&) { return true; });
        signIn(kKey, QStringLiteral("2026001"), QStringLiteral("张三"));
        ASSERT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("more")));
        target_ = dir_->path() + QStringLiteral("/交作业 U盘");
        QDir().mkpath(target_);
    }
    void TearDown() override
    {
        forms::resetForTests();
        hooks_.reset();
        PlatformTest::TearDown();
    }
    QString tree(const QString& rel) const { return hostPath(QStringLiteral("素材/bk/任务项目/") + rel); }
    QString working() const { return tree(QStringLiteral("excel/题目文档/") + kCrashTask + QStringLiteral(".xlsx")); }
    QString submission() const { return target_ + QStringLiteral("/excel_2_") + kKey + QStringLiteral(".vorqv"); }
    // The folders a hand-in changes, kept aside once and laid again before
    // each attempt.
    QStringList changing() const { return {tree(QStringLiteral("提交")), tree(QStringLiteral("已提交")), target_}; }
    void keep() { testing_support::keepAside(changing()); }
    void lay() { testing_support::layAgain(changing()); }
    TaskWindow* enterArea()
    {
        forms::resetForTests();
        forms::Form* main = qobject_cast<forms::Form*>(forms::show(common::kMainWindowName));
        tasks::uEnterTaskArea(*tasks::findArea(QStringLiteral("excel")), main);
        return qobject_cast<TaskWindow*>(forms::loaded(QString::fromUtf8(TaskWindow::kName)));
    }
    void startTaskTwo(TaskWindow* w)
    {
        w->ctl<QPushButton>(QString::fromUtf8(tasks::kTaskMembers[1].button))->click();
        w->ctl<QPushButton>(QStringLiteral("开始任务"))->click();
    }
    QStringList leftovers() const
    {
        QStringList out;
        QDirIterator it(dir_->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String(".kept/")) || path.contains(QLatin1String(".cut/"))) continue;
            const QString name = it.fileName();
            if (name.contains(QLatin1String(".earlier")) || name.endsWith(QLatin1String(".part")) ||
                name.startsWith(QLatin1String(".~copy-")) || name.contains(QLatin1String(".handin")) ||
                name.contains(QLatin1String(".packing.")) || name.contains(QLatin1String(".kept-")) || name.contains(QStringLiteral("_留存_")) ||
                (name.startsWith('.' + kKey + '.') && !name.endsWith(QStringLiteral(".提交中"))) ||
                name.startsWith(QStringLiteral("..") + kKey + QStringLiteral(".提交中.")))
                out << path;
        }
        return out;
    }

    void killedAtEveryStep(const std::function<void()>& comesBack);

    testing_support::TestHooks hooks_;
    QString target_;
    // The chosen folder is on a stick mounted again after each kill.
    bool remounted_ = false;
};

// The hand-in killed at each of its steps; `comesBack` runs after the kill
// and after each kill of the start (the stick mounted again, or nothing).
void TaskHandInCrash::killedAtEveryStep(const std::function<void()>& comesBack)
{
    // The area handed in once before with task 2: its packed archive, its
    // marks and its submission in the folder.
    TaskWindow* w = nullptr;
    {
        ScriptedMessageBoxes any;
        any.allowAnyOk = true;
        w = enterArea();
        ASSERT_NE(w, nullptr);
        startTaskTwo(w);
    }
    write(working(), "first answer");
    const auto handIn = [&](const std::function<void()>& afterQuestions) {
        w->ctl<QCheckBox>(QString::fromUtf8(tasks::kTaskMembers[1].check))->setChecked(true);
        w->ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->setText(target_);
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(tasks::msg::kAskHandIn, true);
        boxes.expectYesNo(tasks::msg::kAskHandInSure, true);
        boxes.allowAnyOk = true;
        hooks_.changes([&] {
            if (boxes.shown.size() >= 2) afterQuestions();
        });
        w->handInTasks();
    };
    handIn([] {});
    hooks_.changes(nullptr);
    ASSERT_TRUE(QFileInfo::exists(submission()));
    const QByteArray earlier = read(submission());
    // A reset opens task 2 again; its work changes.
    {
        ScriptedMessageBoxes any;
        any.allowAnyOk = true;
        w = enterArea();
        startTaskTwo(w);
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expectYesNo(tasks::msg::askReset(kCrashTask), true);
        boxes.expectYesNo(tasks::msg::askResetSure(kCrashTask), true);
        boxes.expectOk(tasks::msg::resetDone(kCrashTask));
        w->ctl<QPushButton>(QStringLiteral("操作题重置任务"))->click();
    }
    write(working(), "second answer");
    keep();

    int recordedRuns = 0, notRecordedRuns = 0, startsKilled = 0, cutInCopy = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed at step " + std::to_string(n));
        lay();
        {
            ScriptedMessageBoxes any;
            any.allowAnyOk = true;
            w = enterArea();
            startTaskTwo(w);
        }
        write(working(), "second answer");
        int steps = 0;
        bool killed = false;
        // As the kill found them: whether the record had taken its name (its
        // pending name had come and gone), and whether the earlier
        // submission stood aside.
        const QString pending = plat::toHost(tasks::marksFile(QStringLiteral("excel"), kKey)) + QStringLiteral(".part");
        bool pendingSeen = false, recordedAtKill = false, earlierAside = false;
        // Whether the whole copy stood in the chosen folder at the kill.
        const QString copy = submission() + QStringLiteral(".part");
        bool copyWhole = false;
        try {
            handIn([&] {
                pendingSeen = pendingSeen || QFileInfo::exists(pending);
                if (++steps != n) return;
                recordedAtKill = pendingSeen && !QFileInfo::exists(pending);
                earlierAside = QFileInfo::exists(submission() + QStringLiteral(".earlier"));
                copyWhole = QFileInfo::exists(copy) &&
                            read(copy) == read(common::handin::packingName(tasks::packedArchive(QStringLiteral("excel"), kKey)));
                if (QFileInfo::exists(copy) && !copyWhole) ++cutInCopy;
                throw TaskKilled{};
            });
        } catch (const TaskKilled&) {
            killed = true;
        }
        hooks_.changes(nullptr);
        // Whether the staging had begun: the hand-in had marked it.
        const bool staging = QFileInfo::exists(plat::toHost(tasks::stagingMark(QStringLiteral("excel"), kKey)));
        if (!killed) {
            ASSERT_GT(n, 10) << "the hook saw the hand-in's steps";
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
            break;
        }

        const QStringList told = !recordedAtKill && earlierAside
                                     ? QStringList{common::msg::interruptedHandInSettled(target_, {.putBack = submission()})}
                                     : QStringList();
        ASSERT_NO_FATAL_FAILURE(comesBack());
        testing_support::keepAside(changing(), QStringLiteral(".cut"));
        // The platform's next start, killed at each of its steps and started
        // again.
        const auto settle = [] { common::settleInterruptedHandIns(tasks::submittedFolder(QStringLiteral("excel")), nullptr); };
        startsKilled += testing_support::killStartAtEachStep(
            hooks_, changing(), settle, [&](bool killed, const ScriptedMessageBoxes& boxes, qsizetype shownAtKill) {
                if (killed) settle();
                // A copy cut short is a start of the new archive, which the
                // platform still holds: it goes, whatever the folder.
                EXPECT_FALSE(QFileInfo::exists(copy));
                // Whatever step the hand-in or this start was cut at, the
                // folder is there: no note waits for it (a copy cut before
                // anything of the student's was set aside is the platform's
                // own alone, and goes).
                EXPECT_TRUE(common::handin::notesIn(plat::toHost(tasks::submittedFolder(QStringLiteral("excel"))), QString()).isEmpty());
                testing_support::expectToldUntilSeen(boxes.shown, told, shownAtKill);
                EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                          QStringList{QFileInfo(submission()).fileName()});
                EXPECT_EQ(read(submission()),
                          recordedAtKill ? read(tree(QStringLiteral("已提交/excel/")) + kKey + QStringLiteral(".rar")) : earlier);
                EXPECT_FALSE(QFileInfo::exists(pending));
            },
            comesBack);
        if (::testing::Test::HasFailure()) break;

        // The entry into the area, and the task started again.
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        w = enterArea();
        ASSERT_NE(w, nullptr);
        startTaskTwo(w);
        EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QFileInfo(submission()).fileName()});
        const bool recorded = !w->ctl(QStringLiteral("操作题提交"))->isEnabled();
        EXPECT_EQ(recorded, recordedAtKill);
        // Settled at the start: nothing more to tell of it.
        EXPECT_TRUE(boxes.shown.filter(QStringLiteral("上次被中断的提交")).isEmpty()) << boxes.shown.join('\n').toStdString();
        const QStringList unfinished = boxes.shown.filter(QStringLiteral("上次的提交没有完成"));
        if (recorded) {
            ++recordedRuns;
            EXPECT_EQ(read(submission()), read(tree(QStringLiteral("已提交/excel/")) + kKey + QStringLiteral(".rar")));
            EXPECT_NE(read(submission()), earlier);
            EXPECT_TRUE(unfinished.isEmpty());
            // Nothing staged is left that a start after a reset would take
            // for an unfinished hand-in.
            for (const QString& at : {tasks::projectArchive(QStringLiteral("excel"), kKey), tasks::setAsideFolder(QStringLiteral("excel"), kKey)})
                EXPECT_FALSE(plat::fs::fileExists(at + '\\' + kCrashTask + QStringLiteral(".xlsx"))) << at.toStdString();
        } else {
            ++notRecordedRuns;
            EXPECT_EQ(read(submission()), earlier);
            // Once the staging had begun, the working document is the
            // student's only whole copy: kept, and said so. Before, the
            // start goes on from the bank as on any new visit.
            if (staging) {
                EXPECT_EQ(unfinished, QStringList{tasks::msg::earlierAnswerKept(kCrashTask)});
                EXPECT_EQ(read(working()), "second answer");
            } else {
                EXPECT_TRUE(unfinished.isEmpty());
            }
        }
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(cutInCopy, 0) << "a hand-in cut in its copy";
    EXPECT_GT(recordedRuns, 0);
    EXPECT_GT(notRecordedRuns, 0);
    EXPECT_GT(startsKilled, 0);
}

TEST_F(TaskHandInCrash, KilledAtEveryStepTheNextEntryLeavesOneWholeSubmissionAndTheWork)
{
    killedAtEveryStep([] {});
}

// The machine off while a task hands in to a stick: the stick comes back
// mounted from another device after the kill and after each kill of the
// start, and is settled as on the same mount.
TEST_F(TaskHandInCrash, KilledAtEveryStepOnAStickThatComesBackMountedAgain)
{
    const QString at = dir_->path() + QStringLiteral("/stick");
    testing_support::Stick stick(testing_support::Stick::Kind::Ext4, at);
    if (!stick.ok()) GTEST_SKIP() << stick.why().toStdString();
    target_ = at + QStringLiteral("/交作业");
    ASSERT_TRUE(QDir().mkpath(target_));
    remounted_ = true;
    killedAtEveryStep([&] { stick.comeBack(); });
}

}  // namespace
