// The hand-ins of 任务项目窗格: the ticked office or network tasks, and the
// Windows sheet. Both go through the shared hand-in, which verifies the
// packed archive and the submission file before anything is marked or
// removed; a failure keeps the window open with the work as it was.
#include "common/answertext.h"
#include "common/handin.h"
#include "common/messages.h"
#include "forms/controls.h"
#include "forms/runtime.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/folderpicker.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tasks/messages.h"
#include "tasks/taskentry.h"
#include "tasks/taskwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace tasks {

namespace fs = plat::fs;

namespace {


// The Windows sheet's answer boxes in the order of "windows.txt", with the
// name of the picture copy for the screenshot boxes.
struct SheetBox {
    const char* box;
    const char* copy;  // nullptr: a typed answer
};
constexpr SheetBox kSheetBoxes[] = {
    {"计算机基本信息", "01_计算机基本信息.jpg"},
    {"CPU主频", nullptr},
    {"计算机名", nullptr},
    {"内存大小", nullptr},
    {"工作组", nullptr},
    {"系统版本", nullptr},
    {"系统类型", nullptr},
    {"屏幕分辨率", "02_屏幕分辨率.jpg"},
    {"自定义开始菜单", "03_自定义开始菜单.jpg"},
    {"Aero特效", "04_Aero特效.jpg"},
    {"资源管理器", "05_资源管理器.jpg"},
    {"用户账户", "06_用户账户.jpg"},
    {"硬盘分区与盘符", "07_硬盘分区与盘符.jpg"},
    {"文件名的结构", nullptr},
    {"通配符", nullptr},
    {"库", "08_库.jpg"},
    {"Bb转换", nullptr},
    {"KBB转换", nullptr},
    {"MBKB转换", nullptr},
    {"GBMB转换", nullptr},
    {"TBGB转换", nullptr},
};

// The six marks, one line each, into a file (platform or host path), its
// folder made as needed.
plat::Result<> writeMarksInto(const QString& path, const std::array<QString, 6>& marks)
{
    QStringList lines(marks.begin(), marks.end());
    if (const fs::Status made = fs::makePath(QFileInfo(plat::toHost(path)).absolutePath()); !made.ok())
        return plat::failure(msg::recordNotWritten(made.describe()));
    if (const plat::Result<> written = plat::writeText936(path, lines.join(QStringLiteral("\r\n"))); !written)
        return plat::failure(msg::recordNotWritten(plat::displayPath(path), written.error()));
    return plat::Ok;
}

// The area's submitted folder takes the packed archive and the marks file,
// the record of the hand-in. One that cannot be made or takes no new file
// (protected, on a disk that is read-only) is named with its cause before
// anything is staged or packed. "" or the message.
QString submittedFolderProblem(const QString& area)
{
    const QString folder = submittedFolder(area);
    if (const fs::Status made = fs::makePath(folder); !made.ok()) return msg::recordFolderRefused(made.describe());
    if (const plat::Result<> takes = plat::folderTakesNewFiles(plat::toHost(folder)); !takes)
        return msg::recordFolderRefused(plat::displayPath(folder), takes.error());
    return {};
}

}  // namespace

QStringList sheetAnswerBoxes()
{
    QStringList out;
    for (const SheetBox& b : kSheetBoxes) out << QString::fromUtf8(b.box);
    return out;
}

void TaskWindow::restoreSheetAnswers()
{
    // The typed answers live only in the boxes; a hand-in killed after it
    // wrote them into the project archive leaves them there alone. Unless the
    // sheet was handed in after all, they come back into the boxes, and a
    // screenshot box gets its path back where the picture's copy was made.
    const Area* sheet = findArea(QStringLiteral("windows"));
    if (uIsSubmitted(submittedFolder(QString::fromUtf8(sheet->word)), QString::fromUtf8(sheet->pattern), sheet->foldersToo,
                     state.studentKey))
        return;
    const QString archive = projectArchive(QString::fromUtf8(sheet->word), state.studentKey);
    const auto lines = plat::readLines936(archive + QStringLiteral("\\windows.txt"));
    if (!lines || lines->size() != qsizetype(std::size(kSheetBoxes))) return;
    bool any = false;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const SheetBox& b = kSheetBoxes[i];
        const QString& answer = lines->at(i);
        if (answer.isEmpty() || (b.copy && !fs::fileExists(archive + '\\' + QString::fromUtf8(b.copy)))) continue;
        ctl<QLineEdit>(QString::fromUtf8(b.box))->setText(answer);
        any = true;
    }
    if (any) msgOk(msg::kSheetAnswersKept, this);
}

void TaskWindow::setProgress(int percent)
{
    for (const char* name : {"ProgressBar1", "ProgressBar2"})
        common::showHandInProgress(ctl<QProgressBar>(QString::fromUtf8(name)), percent);
}

plat::Result<> TaskWindow::writeMarks(const std::array<QString, 6>& marks) const
{
    return writeMarksInto(marksFile(state.area, state.studentKey), marks);
}

void TaskWindow::enableHandInControls(bool on)
{
    for (const char* name : {"操作题提交", "操作题选择提交路径", "任务内容区", "任务标题区", "涉及知识点区"})
        ctl(QString::fromUtf8(name))->setEnabled(on);
}

void TaskWindow::chooseHandInFolder()
{
    bool ticked = false;
    for (const TaskMember& m : kTaskMembers) ticked = ticked || ctl<QCheckBox>(QString::fromUtf8(m.check))->isChecked();
    if (!ticked) {
        msgOk(msg::kTickATask, this);
        return;
    }
    msgOk(common::msg::kHandInFolderWarning, this);
    const QString folder = common::browseForHandInFolder(this);
    if (!folder.isEmpty()) ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->setText(folder);
}

namespace {

// What a hand-in of ticked tasks works on.
struct TaskHandIn {
    const TaskWindow& w;
    QList<int> ticked;  // task numbers, 1..6
    QString archive;    // the project archive (platform path)

    QString task(int n) const { return w.state.taskName(n); }
    static QString step(int n) { return QString::fromUtf8(kTaskMembers[n - 1].step); }
    // The task's folder on D:.
    QString stepFolder(int n) const { return QStringLiteral("D:\\") + w.state.workFolder + '\\' + step(n); }
};

// Every source first: nothing is copied before all of them are there. ""
// or the message.
QString missingSource(const TaskHandIn& t)
{
    for (int n : t.ticked)
        for (const QString& need : {t.w.workingDocument(t.task(n)), t.stepFolder(n)})
            if (!fs::fileExists(need) && !fs::folderExists(need)) return msg::answerMissing(t.task(n), plat::displayPath(need));
    if (!fs::folderExists(t.archive)) return msg::archiveMissing(plat::displayPath(t.archive));
    return {};
}

// A failed attempt left its copies of the tasks it packed in the archive.
// Those of a task that is neither ticked now nor handed in must not go
// along with this hand-in. They may be the only copy of the student's work
// (a hand-in killed in an earlier visit), so they are set aside, not
// deleted: a later start of the task goes on from them. "" or the message.
QString setAsideStaleCopies(const TaskHandIn& t)
{
    const QString aside = setAsideFolder(t.w.state.area, t.w.state.studentKey);
    for (int n = 1; n <= 6; ++n) {
        const QString name = t.task(n);
        if (name.isEmpty() || t.ticked.contains(n) || t.w.state.handedInMarks[n - 1] == kHandedIn) continue;
        for (const QString& item : {name + '.' + t.w.state.extension, TaskHandIn::step(n)}) {
            const QString staged = t.archive + '\\' + item;
            if (!fs::folderExists(staged) && !fs::fileExists(staged)) continue;
            // What waits there already is older than what was staged since.
            const QString waiting = aside + '\\' + item;
            const fs::Status cleared = fs::folderExists(waiting) ? fs::deleteFolder(waiting, true)
                                       : fs::fileExists(waiting) ? fs::deleteFile(waiting, true)
                                                                 : fs::Status();
            if (!fs::ok(cleared) || !fs::ok(fs::makePath(aside)) || !fs::ok(fs::rename(staged, waiting)))
                return msg::staleTaskCopyStays(name, plat::displayPath(staged));
        }
    }
    return {};
}

// The ticked tasks' documents and folders copied into the archive, marked
// in `digits` and `marks`. "" or the message.
QString stageTickedTasks(const TaskHandIn& t, std::array<QString, 6>& digits, std::array<QString, 6>& marks)
{
    for (int n : t.ticked) {
        // The task's folder in the archive becomes exactly what the student
        // has now: what an earlier attempt put there and the student has
        // deleted since does not go along.
        const QString staged = t.archive + '\\' + TaskHandIn::step(n);
        fs::Status copied = fs::copyFile(t.w.workingDocument(t.task(n)), t.archive + '\\', fs::CopyMode::KeepAttributes);
        if (copied.ok() && fs::folderExists(staged)) copied = fs::deleteFolder(staged, true);
        if (copied.ok()) copied = fs::copyFolder(t.stepFolder(n), staged, fs::CopyMode::KeepAttributes);
        if (!copied.ok()) return msg::answerNotStaged(t.task(n), plat::displayPath(t.archive), copied.describe());
        digits[n - 1] = QString::number(n);
        marks[n - 1] = kHandedIn;
    }
    return {};
}

}  // namespace

void TaskWindow::handInTasks()
{
    const QString target = ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->text();
    if (target.isEmpty()) {
        msgOk(common::msg::kChooseSaveFolder, this);
        return;
    }
    TaskHandIn t{*this, {}, projectArchive(state.area, state.studentKey)};
    for (int n = 1; n <= 6; ++n)
        if (ctl<QCheckBox>(QString::fromUtf8(kTaskMembers[n - 1].check))->isChecked()) t.ticked << n;
    if (t.ticked.isEmpty()) {
        msgOk(msg::kTickATask, this);
        return;
    }
    if (const QString problem = common::handInFolderProblem(target); !problem.isEmpty()) {
        msgOk(problem, this);
        return;
    }
    if (!msgYesNo(msg::kAskHandIn, this) || !msgYesNo(msg::kAskHandInSure, this)) return;
    if (const QString record = submittedFolderProblem(state.area); !record.isEmpty()) {
        msgOk(record, this);
        return;
    }

    // A staging mark still standing names answers no Load could keep yet:
    // they stay named, ahead of this hand-in's tasks. One that cannot be
    // read is never written over.
    const QString mark = stagingMark(state.area, state.studentKey);
    const plat::ReadResult standing = plat::readTextFile(mark, plat::TextKind::Content);
    if (standing.exists() && !standing.ok()) {
        msgOk(msg::handInRefusedStagingMarkUnreadable(standing.reason()), this);
        return;
    }
    if (const QString missing = missingSource(t); !missing.isEmpty()) {
        msgOk(missing, this);
        return;
    }
    QStringList sources;
    for (int n : t.ticked) sources << workingDocument(t.task(n)) << t.stepFolder(n);
    if (!common::askAboutOpenDocuments(sources, this)) return;
    if (const QString bad = common::handInSourceProblem(sources); !bad.isEmpty()) {
        msgOk(bad, this);
        return;
    }
    if (const QString stale = setAsideStaleCopies(t); !stale.isEmpty()) {
        msgOk(stale, this);
        return;
    }

    enableHandInControls(false);
    // The next start keeps the working documents of the tasks named here
    // until the hand-in is recorded.
    QStringList staging;
    if (standing.ok())
        for (const QString& task : standing.lines())
            if (!task.isEmpty() && !staging.contains(task)) staging << task;
    for (int n : t.ticked)
        if (!staging.contains(t.task(n))) staging << t.task(n);
    if (const plat::Result<> marked = plat::writeText936(mark, staging.join(QStringLiteral("\r\n"))); !marked) {
        enableHandInControls(true);
        msgOk(msg::stagingMarkNotWritten(plat::displayPath(mark), marked.error()), this);
        return;
    }
    std::array<QString, 6> digits = state.handInDigits;
    std::array<QString, 6> marks = state.handedInMarks;
    if (const QString notStaged = stageTickedTasks(t, digits, marks); !notStaged.isEmpty()) {
        enableHandInControls(true);
        msgOk(notStaged, this);
        return;
    }

    const QString a = state.area;
    common::HandIn h;
    h.folder = t.archive;
    h.packedArchive = packedArchive(a, state.studentKey);
    h.targetFolder = target;
    h.submissionName = a + '_' + QStringList(digits.begin(), digits.end()).join(QString()) + '_' + state.studentKey +
                       QStringLiteral(".vorqv");
    h.owner = this;
    for (int n : t.ticked)
        h.replaces << state.studentKey + '/' + t.task(n) + '.' + state.extension << state.studentKey + '/' + TaskHandIn::step(n) + '/';
    h.progress = [this](int p) { setProgress(p); };
    h.dropWhenRecorded << mark;
    // The marks file records the hand-in: written beside it first, it takes
    // its name once the packed archive is in place.
    h.recordFile = marksFile(a, state.studentKey);
    h.writeRecord = [&marks](const QString& pending, const QString&) { return writeMarksInto(pending, marks); };
    h.record = [&h](const QString& pending) -> plat::Result<> {
        if (const plat::Result<> named = plat::renameOver(pending, plat::toHost(h.recordFile)); !named)
            return plat::failure(msg::recordNotWritten(plat::displayPath(h.recordFile), named.error()));
        return plat::Ok;
    };
    h.tell = [&] {
        state.handInDigits = digits;
        state.handedInMarks = marks;
        state.handedIn = true;
        msgOk(common::msg::kHandInPacked, this);
    };
    const common::HandInResult r = common::handInFolder(h);
    if (!r.ok) {
        enableHandInControls(true);
        msgOk(r.message, this);
        return;
    }
    state.exitCheck = QStringLiteral("1");
    plat::ignoreFailure(forms::unload(this), "handed in; a close that is refused has told the student why");
}

void TaskWindow::resetHandedInTask()
{
    const QString title = ctl<QLineEdit>(QStringLiteral("任务标题"))->text();
    if (!msgYesNo(msg::askReset(title), this)) return;
    if (!msgYesNo(msg::askResetSure(title), this)) return;
    const int n = state.currentTask();
    std::array<QString, 6> marks = state.handedInMarks;
    if (n > 0) marks[n - 1] = QString::fromUtf8(kTaskMembers[n - 1].markLabel);
    if (const plat::Result<> written = writeMarks(marks); !written) {
        msgOk(msg::resetNotDone(written.error()), this);
        return;
    }
    state.handedInMarks = marks;
    if (n > 0) {
        state.mayHandIn[n - 1] = QStringLiteral("1");
        ctl(QString::fromUtf8(kTaskMembers[n - 1].check))->setEnabled(true);
    }
    ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->clear();
    ctl("操作题选择提交路径")->show();
    ctl("操作题重置任务")->hide();
    ctl("操作题选择提交路径")->setEnabled(true);
    ctl("操作题提交")->setEnabled(true);
    msgOk(msg::resetDone(title), this);
}

void TaskWindow::chooseSheetFolder()
{
    const QString folder = common::browseForHandInFolder(this);
    if (!folder.isEmpty()) ctl<QLineEdit>(QStringLiteral("保存路径"))->setText(folder);
}

void TaskWindow::handInSheet()
{
    if (!msgYesNo(msg::kAskHandIn, this) || !msgYesNo(msg::kAskHandInSure, this)) return;
    const QString target = ctl<QLineEdit>(QStringLiteral("保存路径"))->text();
    if (target.isEmpty()) {
        msgOk(common::msg::kChooseSaveFolder, this);
        return;
    }
    if (const QString problem = common::handInFolderProblem(target); !problem.isEmpty()) {
        msgOk(problem, this);
        return;
    }
    // A picked screenshot that is gone is named before anything is packed.
    for (const SheetBox& b : kSheetBoxes) {
        if (!b.copy) continue;
        const QString path = ctl<QLineEdit>(QString::fromUtf8(b.box))->text();
        if (!path.isEmpty() && !QFileInfo(path).isFile()) {
            msgOk(msg::screenshotGone(path, QString::fromUtf8(b.box)), this);
            return;
        }
    }
    const QString archive = projectArchive(QStringLiteral("windows"), state.studentKey);
    if (!fs::folderExists(archive)) {
        msgOk(msg::archiveMissing(plat::displayPath(archive)), this);
        return;
    }
    if (const QString record = submittedFolderProblem(QStringLiteral("windows")); !record.isEmpty()) {
        msgOk(record, this);
        return;
    }

    if (!common::askAboutOpenDocuments({QStringLiteral("D:\\SXWIN")}, this)) return;
    if (const QString bad = common::handInSourceProblem({QStringLiteral("D:\\SXWIN")}); !bad.isEmpty()) {
        msgOk(bad, this);
        return;
    }

    const auto enable = [this](bool on) {
        ctl("win提交")->setEnabled(on);
        ctl("选择提交路径")->setEnabled(on);
    };
    enable(false);
    const auto failWith = [&](const QString& text) {
        enable(true);
        msgOk(text + '\n' + common::msg::kWorkKeptNote, this);
    };
    QStringList answers;
    for (const SheetBox& b : kSheetBoxes) answers << common::oneLineAnswer(ctl<QLineEdit>(QString::fromUtf8(b.box))->text());
    if (const plat::Result<> written = plat::writeText936(archive + QStringLiteral("\\windows.txt"), answers.join(QStringLiteral("\r\n")));
        !written)
        return failWith(msg::answersNotWritten(plat::displayPath(archive + QStringLiteral("\\windows.txt")), written.error()));
    // The archive takes the folder and screenshots exactly as they are now:
    // an earlier attempt's copies go first.
    const QString stagedFolder = archive + QStringLiteral("\\SXWIN");
    fs::Status staged = fs::folderExists(stagedFolder) ? fs::deleteFolder(stagedFolder, true) : fs::Status();
    if (staged.ok() && fs::folderExists(QStringLiteral("D:\\SXWIN")))
        staged = fs::copyFolder(QStringLiteral("D:\\SXWIN"), stagedFolder, fs::CopyMode::KeepAttributes);
    if (!staged.ok())
        return failWith(msg::folderNotStaged(plat::displayPath(QStringLiteral("D:\\SXWIN")), plat::displayPath(archive),
                                             staged.describe()));
    for (const SheetBox& b : kSheetBoxes) {
        if (!b.copy) continue;
        const QString path = ctl<QLineEdit>(QString::fromUtf8(b.box))->text();
        const QString copy = plat::toHost(archive + '\\' + QString::fromUtf8(b.copy));
        if (path.isEmpty()) {
            const QString stale = archive + '\\' + QString::fromUtf8(b.copy);
            if (fs::fileExists(stale) && !fs::ok(fs::deleteFile(stale, true)))
                return failWith(msg::staleScreenshotStays(plat::displayPath(stale)));
            continue;
        }
        if (const plat::Result<> copied = plat::copyFileVerified(path, copy, [this](int p) { setProgress(p); }); !copied)
            return failWith(msg::screenshotNotStaged(path, copied.error()));
        // The screenshot goes in as the student saved it, like the folder.
        if (const fs::Status kept = fs::keepAttributes(path, copy); !kept.ok())
            return failWith(msg::screenshotNotStaged(path, kept.describe()));
    }

    common::HandIn h;
    h.folder = archive;
    h.packedArchive = packedArchive(QStringLiteral("windows"), state.studentKey);
    h.targetFolder = target;
    h.submissionName = QStringLiteral("Win_") + state.studentKey + QStringLiteral(".vorqv");
    h.owner = this;
    h.progress = [this](int p) { setProgress(p); };
    h.tell = [this] {
        state.handedIn = true;
        msgOk(msg::kSheetHandedIn, this);
    };
    const common::HandInResult r = common::handInFolder(h);
    if (!r.ok) {
        enable(true);
        msgOk(r.message, this);
        return;
    }
    plat::ignoreFailure(forms::unload(this), "handed in; a close that is refused has told the student why");
}

}  // namespace tasks
