// The task start (开始任务): panels opened, hand-in controls reset for the
// task, the handed-in check, the machine's address, the personalised text,
// the documents and material copied (once per task and visit), the sample
// pictures and, for the network area, the mission servers.
#include "common/ipv4.h"
#include "common/processes.h"
#include "common/questiontext.h"
#include "forms/controls.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "tasks/messages.h"
#include "tasks/missionservers.h"
#include "tasks/taskentry.h"
#include "tasks/taskwindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

namespace tasks {

namespace fs = plat::fs;

void TaskWindow::showTaskText(const QString& path)
{
    if (!common::showQuestionText(ctl<QPlainTextEdit>(QStringLiteral("任务内容")), path))
        msgOk(common::questionTextUnreadableMessage(path), this);
}

// What one start of a task works with: its files in the bank and on D:,
// whether this is its first start in the visit, what an interrupted hand-in
// left of it, the machine's address and the copies that failed.
struct TaskWindow::StartPlan {
    int n = 0;
    QString task, bank, text, document, stepFolder, shownText;
    bool first = false;
    QString stagedDocument, stagedFolder;
    bool keepDocument = false, keepFolder = false, restoreFolder = false;
    QString ip;
    // Copies that fail are named to the student at the end.
    QStringList failed;
    void note(const fs::Status& s)
    {
        if (!s.ok()) failed << s.describe();
    }
};

void TaskWindow::startTask()
{
    const int n = state.currentTask();
    const QString t = ctl<QLineEdit>(QStringLiteral("任务标题"))->text();
    if (n == 0 || t.isEmpty()) return;
    StartPlan p = planStart(n, t);

    // A task whose text or document is missing cannot be started: nothing
    // is changed, the student is told which file is missing.
    for (const QString& need : {p.text, p.document})
        if (!fs::fileExists(need)) {
            msgOk(msg::taskFileMissing(t, plat::displayPath(need)), this);
            return;
        }

    showStartedTask();
    const bool handedIn = showHandedInState(n);
    if (p.first) copyTaskTexts(p);
    loadSamplePictures(t);
    if (state.tasksWithMaterial.contains(t)) ctl("任务文件夹")->show();
    showTaskText(p.shownText);
    if (p.first) fillTaskFolder(p);
    if (state.area == QStringLiteral("network")) startMissionServers(p);

    for (int k = 0; k < 6; ++k)
        if (state.mayHandIn[k] == QStringLiteral("1")) ctl(QString::fromUtf8(kTaskMembers[k].check))->setEnabled(true);
    // Only what an interrupted hand-in staged is a kept answer: a folder left
    // on D: by a visit that ended without a hand-in goes with a document the
    // Load rebuilt from the bank, and a task whose hand-in was recorded was
    // handed in, whatever the close left behind.
    // It is said in the visit whose Load kept the answer, and only there.
    if (!handedIn && state.answersKept.contains(t) && (p.keepDocument || p.restoreFolder))
        msgOk(msg::earlierAnswerKept(t), this);
    if (!p.failed.isEmpty()) msgOk(msg::startCopiesFailed(p.failed), this);
}

TaskWindow::StartPlan TaskWindow::planStart(int n, const QString& t) const
{
    StartPlan p;
    const QString a = state.area, e = state.extension, m = state.taskStep;
    p.n = n;
    p.task = t;
    p.bank = taskTreePath(QStringLiteral("\\题库\\") + a);
    p.text = p.bank + QStringLiteral("\\题目内容\\") + t + QStringLiteral(".txt");
    p.document = p.bank + QStringLiteral("\\题目文档\\") + t + '.' + e;
    p.stepFolder = QStringLiteral("D:\\") + state.workFolder + '\\' + m;
    p.shownText = taskTreePath(QStringLiteral("\\") + a + QStringLiteral("\\题目内容\\") + t + QStringLiteral(".txt"));
    p.first = !state.prepared[n - 1];
    // A hand-in that was interrupted (the program killed while packing)
    // leaves the student's document and folder in the project archive, and
    // the folder on D:; a later hand-in of other tasks sets them aside. They
    // are the student's work: the task goes on from them instead of from the
    // bank (the archive's copy is the newer one).
    const auto stagedCopy = [&](const QString& item, bool folder) {
        for (const QString& at : {projectArchive(a, state.studentKey), setAsideFolder(a, state.studentKey)}) {
            const QString path = at + '\\' + item;
            if (folder ? fs::folderExists(path) : fs::fileExists(path)) return path;
        }
        return QString();
    };
    p.stagedDocument = stagedCopy(t + '.' + e, false);
    p.stagedFolder = stagedCopy(m, true);
    p.keepDocument = p.first && !p.stagedDocument.isEmpty();
    p.keepFolder = p.first && fs::folderExists(p.stepFolder);
    p.restoreFolder = p.first && !p.keepFolder && !p.stagedFolder.isEmpty();
    return p;
}

// The task's panels shown and the hand-in controls offered for it.
void TaskWindow::showStartedTask()
{
    ctl("开始任务")->setEnabled(false);
    ctl("任务内容区")->show();
    ctl("涉及知识点提示区")->show();
    for (const char* name : {"样式", "任务文件夹", "折叠", "样式区"}) ctl(QString::fromUtf8(name))->hide();
    ctl("操作题提交")->setEnabled(true);
    ctl("操作题选择提交路径")->setEnabled(true);
    ctl("操作题选择提交路径")->show();
    ctl("操作题重置任务")->hide();
    ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->clear();
    state.exitCheck.clear();
}

// Task N may be ticked for a hand-in unless it was handed in: then it is
// shown as handed in, with the reset offered instead. Whether it was.
bool TaskWindow::showHandedInState(int n)
{
    state.mayHandIn[n - 1] = QStringLiteral("1");
    const bool handedIn = uIsSubmitted(submittedFolder(state.area), QStringLiteral("*.txt"), false, state.studentKey) &&
                          state.handedInMarks[n - 1] == kHandedIn;
    if (!handedIn) return false;
    ctl("操作题提交")->setEnabled(false);
    ctl("操作题选择提交路径")->setEnabled(false);
    ctl("操作题选择提交路径")->hide();
    ctl("操作题重置任务")->show();
    ctl(QString::fromUtf8(kTaskMembers[n - 1].check))->setEnabled(false);
    state.mayHandIn[n - 1] = QStringLiteral("0");
    ctl<QLineEdit>(QStringLiteral("操作题保存路径"))
        ->setText(msg::taskHandedInShown(state.taskLabel));
    return true;
}

// First start in the visit: the machine's address, the personalised text
// and the task's documents in the working copy.
void TaskWindow::copyTaskTexts(StartPlan& p)
{
    const QString a = state.area, t = p.task, e = state.extension;
    const QString serverFolder =
        plat::appPath(QStringLiteral("\\素材\\bk\\题库\\操作题\\") + a + QStringLiteral("\\server"));
    p.note(fs::makePath(serverFolder));
    const plat::Result<QString> lookup = common::uGetLocalIPv4(serverFolder + QStringLiteral("\\ipd_mission.txt"), this);
    plat::ignoreFailure(lookup, "the task goes on without the address, as when none is found");
    p.ip = lookup.valueOr(QString());
    if (!p.ip.isEmpty()) state.ipAddress = p.ip;
    const QString personal = p.bank + QStringLiteral("\\题目内容_改\\") + t + QStringLiteral(".txt");
    p.note(fs::makePath(p.bank + QStringLiteral("\\题目内容_改")));
    // An old personalised text must not pass for this one.
    if (!common::uPersonaliseQuestionText(p.text, personal,
                                          {{QStringLiteral("任务素材文件夹"), plat::displayPath(p.stepFolder)},
                                           {QStringLiteral("strLocalIP"), p.ip}}))
        p.failed << plat::displayPath(personal);
    p.note(fs::copyFile(personal, p.shownText));
    p.note(fs::copyFile(p.document, taskTreePath(QStringLiteral("\\") + a + QStringLiteral("\\bk\\") + t + '.' + e)));
    // An answer the Load could not keep stays as it is, and so does every
    // document while it could not tell which are answers.
    if (!state.answersInPlace.contains(t) && !(state.stagingUnknown && fs::fileExists(workingDocument(t))))
        p.note(fs::copyFile(p.keepDocument ? p.stagedDocument : p.document, workingDocument(t)));
}

// First start in the visit: the task's folder on D: (the student's own kept
// as it is, or put back from an interrupted hand-in, or filled with the
// material) and the material's pristine copy for the re-initialisation.
void TaskWindow::fillTaskFolder(StartPlan& p)
{
    const QString t = p.task;
    p.note(fs::makePath(p.stepFolder));
    if (p.restoreFolder) p.note(fs::copyFolder(p.stagedFolder, p.stepFolder));
    if (state.tasksWithMaterial.contains(t)) {
        const QString material = p.bank + QStringLiteral("\\素材\\") + t;
        if (!p.keepFolder && !p.restoreFolder) p.note(fs::copyFolder(material, p.stepFolder));
        const QString pristine = taskTreePath(QStringLiteral("\\") + state.area + QStringLiteral("\\素材\\") +
                                              state.workFolder + '\\' + state.taskStep);
        p.note(fs::makePath(pristine));
        p.note(fs::copyFolder(material, pristine));
    }
    state.prepared[p.n - 1] = p.failed.isEmpty();  // a failed copy is tried again at the next start
}

// The network area: the server's files in the project archive and the
// mission servers that do not run.
void TaskWindow::startMissionServers(StartPlan& p)
{
    const QString a = state.area;
    ctl("重选任务")->setEnabled(false);
    p.note(
        fs::copyFolder(taskTreePath(QStringLiteral("\\题库\\network\\server")), projectArchive(a, state.studentKey)));
    // The task's text and document are in place either way; a server
    // that cannot be set up has told the student why, and the next start
    // of the area tries it again.
    if (!uIsProcessRunning(kMissionFtpProcess))
        plat::ignoreFailure(uSetupMissionFtpServer(a, state.studentKey, this),
                            "the student was told; tried again at the next start");
    if (!uIsProcessRunning(kMissionWebProcess))
        plat::ignoreFailure(uSetupMissionWebServer(p.first ? p.ip : state.ipAddress, this),
                            "the student was told; tried again at the next start");
}

void TaskWindow::loadSamplePictures(const QString& task)
{
    if (!state.tasksWithPictures.contains(task)) return;
    ctl("样式")->show();
    const int count =
        style_.setFolder(taskTreePath(QStringLiteral("\\题库\\") + state.area + QStringLiteral("\\样图\\") + task));
    if (count == 0) return;
    style_.uShowPicture(0);
    for (const char* b : {"样式上一张", "样式下一张"}) {
        ctl(QString::fromUtf8(b))->setVisible(count >= 2);
        ctl(QString::fromUtf8(b))->setEnabled(false);
    }
}

}  // namespace tasks
