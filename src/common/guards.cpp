#include "common/guards.h"

#include "common/messages.h"
#include "common/probeleftover.h"
#include "common/processes.h"
#include "common/servers.h"
#include "platform/filemanager.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/officelock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/proclist.h"
#include "platform/result.h"

#include <QFileInfo>


namespace common {

GuardEntry GuardEntry::explorer(const QString& folderName, const QString& message, const QString& folder)
{
    GuardEntry e;
    e.kind = Kind::ExplorerWindow;
    e.folderName = folderName;
    e.path = folder.isEmpty() ? QStringLiteral("D:\\") + folderName : folder;
    e.message = message;
    return e;
}

GuardEntry GuardEntry::probe(const QString& path, const QString& probeName, bool renameBack, const QString& message)
{
    GuardEntry e;
    e.kind = Kind::InUseProbe;
    e.path = path;
    e.probeName = probeName;
    e.renameBack = renameBack;
    e.message = message;
    return e;
}

QString explorerOpenMessage(const QString& folderName)
{
    return QStringLiteral("请关闭") + folderName + QStringLiteral("文件夹及其子文件夹 >_<");
}

QString filesOpenMessage(const QString& folderName)
{
    return QStringLiteral("请关闭已经打开的") + folderName + QStringLiteral("文件夹中的文件 >_<");
}

GuardList workingFolderGuards(std::span<const WorkingFolder> folders)
{
    GuardList g;
    for (const WorkingFolder& f : folders) {
        const QString name = QString::fromUtf8(f.name);
        g << GuardEntry::explorer(name, explorerOpenMessage(name));
    }
    for (const WorkingFolder& f : folders) {
        const QString name = QString::fromUtf8(f.name);
        g << GuardEntry::probe(QStringLiteral("D:\\") + name, QString::fromUtf8(f.probe), true, filesOpenMessage(name));
    }
    return g;
}

namespace {

// The titles a file-manager window on a guarded folder may have: the
// folder's bare name, and the bare names of the folders inside it that the
// program itself opened (the exam's folder button, a task step's folder).
// A window titled like any other folder inside it is the student's own
// ("下载", "图片") and not known to show this one.
QStringList explorerNames(const QString& folderName, const QString& path)
{
    QStringList names{folderName};
    if (!path.isEmpty())
        for (const QString& n : plat::foldersShownByProgramWithin(path))
            if (!names.contains(n, Qt::CaseInsensitive)) names << n;
    return names;
}

}  // namespace

bool uIsFolderOpenInExplorer(const QString& folderName)
{
    return plat::fileManagerWindowShowsAny(explorerNames(folderName, QStringLiteral("D:\\") + folderName));
}

ProbeOutcome probePath(const QString& path, const QString& probeName, bool renameBack)
{
    // Existence as a listing sees it: hidden entries are not found.
    if (plat::fs::listedExists(path)) {
        // Here a rename succeeds even while a file inside is open, so an open
        // file is looked for first, and a lock file of the office program
        // that counts (see officelock.h); a stale lock goes, the folder is
        // ours. Then the rename itself must succeed.
        const QString host = plat::toHost(path);
        const plat::OfficeLockSweep locks = plat::removeStaleOfficeLocks(host);
        const plat::OpenState open = locks.held ? plat::OpenState::Held : plat::hostPathOpenState(host);
        if (open == plat::OpenState::Held) {
            ProbeOutcome inUse;
            inUse.result = ProbeOutcome::InUse;
            for (const QString& document : locks.undecided) inUse.undecidedDocuments << QFileInfo(document).fileName();
            return inUse;
        }
        // The open files of the processes could not be read at all: nothing
        // says the folder is free, and the student is told why.
        if (open == plat::OpenState::Unknown) {
            ProbeOutcome unknown;
            unknown.result = ProbeOutcome::Unchecked;
            unknown.reason = msg::kOpenFilesUnknown;
            unknown.mayBeInUse = true;
            return unknown;
        }
        const plat::fs::Status moved = plat::fs::rename(path, probeName);
        if (!moved.ok()) {
            ProbeOutcome unchecked;
            unchecked.result = ProbeOutcome::Unchecked;
            unchecked.reason = moved.describe();
            return unchecked;
        }
    }
    // Made also when the path was absent: a probe name left over from an
    // interrupted run takes the path's name again.
    if (renameBack) plat::fs::ignoreFailure(plat::fs::rename(probeName, path), "nothing under the probe name, or the path is back already");
    return {};
}

bool uProbeInUse(const QString& path, const QString& probeName, bool renameBack)
{
    return probePath(path, probeName, renameBack).result != ProbeOutcome::Free;
}

QString probeFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("无法检查“") + plat::displayPath(path) + QStringLiteral("”是否正在使用：") + reason +
           QStringLiteral("\n请联系老师处理。");
}

plat::Result<> uCheckFoldersFree(const GuardList& list, QWidget* owner, UncheckedProbe unchecked)
{
    QString refused;
    // Probes that could not check and were passed over, and leftovers of
    // interrupted runs that were kept aside.
    QStringList passedOver;
    {
        // The open files of all processes read once for the whole list; the
        // messages come after, so that no reading outlives a message box.
        const plat::OpenFilesReading reading;
        // And one connection to the display for all its window checks.
        const plat::FileManagerWindowChecks windows;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const GuardEntry& e = list[i];
            if (e.kind == GuardEntry::Kind::ExplorerWindow) {
                // Window entries in a row are judged on one reading of the
                // windows; the first of them that is shown refuses.
                QList<QStringList> names;
                for (qsizetype k = i; k < list.size() && list[k].kind == GuardEntry::Kind::ExplorerWindow; ++k)
                    names << explorerNames(list[k].folderName, list[k].path);
                if (const int shown = plat::fileManagerWindowShowsFirstOf(names); shown >= 0)
                    refused = list[i + shown].message;
                i += names.size() - 1;
            } else if (const std::optional<ProbeLeftover> leftover = putBackProbeLeftover(e.path, e.probeName);
                       leftover && leftover->inTheWay) {
                if (unchecked == UncheckedProbe::Refuse) refused = leftover->message;
                else passedOver << leftover->message;
            } else {
                if (leftover) passedOver << leftover->message;
                const ProbeOutcome probe = probePath(e.path, e.probeName, e.renameBack);
                if (probe.result == ProbeOutcome::InUse)
                    refused = probe.undecidedDocuments.isEmpty()
                                  ? e.message
                                  : e.message + QLatin1Char('\n') + msg::closeInOfficeProgram(probe.undecidedDocuments);
                else if (probe.result == ProbeOutcome::Unchecked && (unchecked == UncheckedProbe::Refuse || probe.mayBeInUse))
                    refused = probeFailedMessage(e.path, probe.reason);
                else if (probe.result == ProbeOutcome::Unchecked) passedOver << probeFailedMessage(e.path, probe.reason);
            }
            if (!refused.isEmpty()) break;
        }
    }
    for (const QString& m : passedOver) msgOk(m, owner);
    if (refused.isEmpty()) return plat::Ok;
    msgOk(refused, owner);
    return plat::failure(refused);
}

ToolSet exerciseTools()
{
    const QString dir = kExerciseServerFolder + QStringLiteral("\\");
    return {{kWebServerProcess, dir + kWebKillTool},
            {kFtpServerProcess, dir + kFtpKillTool},
            {kMailServerProcess, dir + kMailKillTool}};
}

ToolSet mockTestTools(const QString& level)
{
    // The mock bank spells the folder "sever".
    const QString dir = QStringLiteral("\\素材\\bk\\模拟测试\\题库\\") + level + QStringLiteral("\\network\\sever\\");
    return {{kWebServerProcess, dir + kWebKillTool}, {kFtpServerProcess, dir + kFtpKillTool}};
}

ToolSet missionTools()
{
    return {{kMissionFtpProcess, kMissionFtpFolder + QStringLiteral("\\") + kMissionFtpKillTool},
            {kMissionWebProcess, kMissionWebFolder + QStringLiteral("\\") + kMissionWebKillTool}};
}

void uStopPracticeServers(const ToolSet& tools)
{
    for (const ToolPair& t : tools) {
        if (!uIsProcessRunning(t.process)) continue;
        // By its path as a program, no shell and no wait; a tool that is
        // missing or does not start is passed over without a word.
        plat::ignoreFailure(plat::startProgram(plat::appPath(t.killTool), {}, plat::WindowStyle::Hidden) > 0,
                            "a kill tool that does not start is passed over");
    }
}

}  // namespace common
