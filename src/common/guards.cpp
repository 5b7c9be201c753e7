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
#include <QThread>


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
    return msg::explorerOpen(folderName);
}

QString filesOpenMessage(const QString& folderName)
{
    return msg::filesOpen(folderName);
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

// A guarded folder as the window checks look for it. A window whose process
// cannot tell which folders it shows is judged by its title: the folder's
// bare name, or the bare name of a folder inside it that the program itself
// opened (the exam's folder button, a task step's folder). A title like any
// other folder inside it is the student's own ("下载", "图片") and not known
// to show this one.
plat::FolderToFind folderToFind(const QString& folderName, const QString& path)
{
    plat::FolderToFind folder{path, {folderName}};
    for (const QString& n : plat::foldersShownByProgramWithin(path))
        if (!folder.titles.contains(n, Qt::CaseInsensitive)) folder.titles << n;
    return folder;
}

}  // namespace

bool uIsFolderOpenInExplorer(const QString& folderName)
{
    return plat::fileManagerWindowShowsFirstOf({folderToFind(folderName, QStringLiteral("D:\\") + folderName)}) == 0;
}

namespace {

// What the probe of a path finds before it renames anything: a file held
// open under it (or a lock of the office program that counts), or that the
// open files of the processes could not be read. Stale office locks under it
// go on the way: the folder is ours. Free when the path is absent.
ProbeOutcome openFilesUnder(const QString& path)
{
    // Existence as a listing sees it: hidden entries are not found.
    if (!plat::fs::listedExists(path)) return {};
    // A rename succeeds even while a file inside is open, so an open file
    // is looked for itself.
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
    return {};
}

// How often a rename back is tried, and the pause before each try again: a
// program that held the entry for a moment (a virus scanner, an indexer)
// has let go by then. A name another program took stays taken.
constexpr int kRenameBackTries = 3;
constexpr unsigned long kRenameBackPauseMs = 20;

}  // namespace

ProbeOutcome probePath(const QString& path, const QString& probeName, bool renameBack)
{
    bool renamed = false;
    if (plat::fs::listedExists(path)) {
        if (ProbeOutcome open = openFilesUnder(path); open.result != ProbeOutcome::Free) return open;
        // Then the rename itself must succeed, with a note of which folder
        // it moves where other folders are probed under the same name (not
        // over the note of something that stands there already).
        const bool taken = plat::fs::listedExists(probeName);
        plat::fs::Status moved = taken ? plat::fs::Status() : noteProbedFolder(path, probeName);
        if (moved.ok()) moved = plat::fs::rename(path, probeName);
        if (!moved.ok()) {
            if (!taken) probedFolderBack(probeName);
            ProbeOutcome unchecked;
            unchecked.result = ProbeOutcome::Unchecked;
            unchecked.reason = moved.describe();
            return unchecked;
        }
        renamed = true;
    }
    if (!renameBack) return {};
    if (!renamed) {
        // Made also when the path was absent: a probe name left over from an
        // interrupted run takes the path's name again.
        plat::fs::ignoreFailure(plat::fs::rename(probeName, path), "nothing under the probe name, or the path is back already");
        if (!plat::fs::listedExists(probeName)) probedFolderBack(probeName);
        return {};
    }
    plat::fs::Status back = plat::fs::rename(probeName, path);
    for (int tried = 1; !back.ok() && tried < kRenameBackTries; ++tried) {
        QThread::msleep(kRenameBackPauseMs);
        back = plat::fs::rename(probeName, path);
    }
    if (back.ok()) {
        probedFolderBack(probeName);
        return {};
    }
    // The path stands whole under the probe name, and its note stays with
    // it: the recovery before the next check of any folder probed under
    // that name puts it back once its name is free.
    ProbeOutcome notBack;
    notBack.result = ProbeOutcome::NotBack;
    notBack.reason = back.reason();
    notBack.nameTaken = plat::fs::folderExists(path) || plat::fs::fileExists(path);
    return notBack;
}

bool uProbeInUse(const QString& path, const QString& probeName, bool renameBack)
{
    return probePath(path, probeName, renameBack).result != ProbeOutcome::Free;
}

QString probeFailedMessage(const QString& path, const QString& reason)
{
    return msg::probeFailed(plat::displayPath(path), reason);
}

QString notBackMessage(const QString& path, const QString& probeName, const ProbeOutcome& probe, bool closing)
{
    return msg::probedPathNotBack(plat::displayPath(path), plat::displayPath(probeName), plat::fs::folderExists(probeName),
                                  probe.reason, probe.nameTaken, closing);
}

namespace {

// The message of a probe entry that found a file open, with the documents
// whose office lock could not be judged.
QString inUseMessage(const GuardEntry& e, const ProbeOutcome& probe)
{
    return probe.undecidedDocuments.isEmpty() ? e.message
                                              : e.message + QLatin1Char('\n') + msg::closeInOfficeProgram(probe.undecidedDocuments);
}

// A failed check's box, with what the entry says that leaves to the student.
QString withNote(const QString& box, const GuardEntry& e)
{
    return e.checkFailedNote.isEmpty() ? box : box + '\n' + e.checkFailedNote;
}

// The checks of the list that change nothing: a file-manager window on a
// folder (every window entry judged on one reading of the windows) and a
// file held open under a probed path. The message of the first entry, in
// the list's order, that fails one of them; "" when none does.
QString firstRefusalBeforeAnyRename(const GuardList& list)
{
    QList<plat::FolderToFind> folders;
    QList<qsizetype> windowEntries;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].kind != GuardEntry::Kind::ExplorerWindow) continue;
        folders << folderToFind(list[i].folderName, list[i].path);
        windowEntries << i;
    }
    const int shown = plat::fileManagerWindowShowsFirstOf(folders);
    const qsizetype shownAt = shown >= 0 ? windowEntries[shown] : list.size();
    for (qsizetype i = 0; i < shownAt; ++i) {
        const GuardEntry& e = list[i];
        if (e.kind != GuardEntry::Kind::InUseProbe) continue;
        const ProbeOutcome open = openFilesUnder(e.path);
        if (open.result == ProbeOutcome::InUse) return inUseMessage(e, open);
        // Only a probe that could not read the open files fails here; it
        // refuses in every list.
        if (open.result == ProbeOutcome::Unchecked) return withNote(probeFailedMessage(e.path, open.reason), e);
    }
    return shownAt < list.size() ? list[shownAt].message : QString();
}

}  // namespace

plat::Result<ProbedPaths> uCheckFoldersFree(const GuardList& list, QWidget* owner, UncheckedProbe unchecked)
{
    QString refused;
    // Probes that could not check and were passed over, leftovers of
    // interrupted runs that were kept aside, and a path a window being
    // closed left under its probe name.
    QStringList passedOver;
    ProbedPaths paths = ProbedPaths::InPlace;
    const bool closing = unchecked == UncheckedProbe::GoOn;
    {
        // The open files of all processes read once for the whole list; the
        // messages come after, so that no reading outlives a message box.
        const plat::OpenFilesReading reading;
        // And one connection to the display for all its window checks.
        const plat::FileManagerWindowChecks windows;
        // Nothing is renamed while any entry of the list refuses without a
        // rename: a folder renamed under a file-manager window closes that
        // window (and the student would be asked to close a window that is
        // gone), and a list refused further on would have moved a folder for
        // nothing.
        refused = firstRefusalBeforeAnyRename(list);
        // A path left under its probe name ends the list: its window clears
        // nothing, so nothing further needs checking.
        for (qsizetype i = 0; refused.isEmpty() && paths == ProbedPaths::InPlace && i < list.size(); ++i) {
            const GuardEntry& e = list[i];
            if (e.kind != GuardEntry::Kind::InUseProbe) continue;
            if (const std::optional<ProbeLeftover> leftover = putBackProbeLeftover(e.path, e.probeName);
                leftover && leftover->inTheWay) {
                if (!closing) refused = leftover->message();
                else passedOver << leftover->message(msg::AsideStep::Closing);
            } else if (leftover && !leftover->ownKeptAs.isEmpty()) {
                // The student's folder lies under a name of its own, another at
                // its path: nothing goes on with the one at the path.
                const QString words = leftover->message(closing ? msg::AsideStep::Closing : msg::AsideStep::Stopped);
                if (!closing) refused = words;
                else passedOver << words;
                paths = ProbedPaths::NotAllBack;
            } else {
                if (leftover) passedOver << leftover->message();
                const ProbeOutcome probe = probePath(e.path, e.probeName, e.renameBack);
                if (probe.result == ProbeOutcome::InUse) refused = inUseMessage(e, probe);
                else if (probe.result == ProbeOutcome::NotBack && !closing) refused = notBackMessage(e.path, e.probeName, probe, false);
                else if (probe.result == ProbeOutcome::NotBack) {
                    passedOver << notBackMessage(e.path, e.probeName, probe, true);
                    paths = ProbedPaths::NotAllBack;
                } else if (probe.result == ProbeOutcome::Unchecked && (!closing || probe.mayBeInUse))
                    refused = withNote(probeFailedMessage(e.path, probe.reason), e);
                else if (probe.result == ProbeOutcome::Unchecked) passedOver << probeFailedMessage(e.path, probe.reason);
            }
        }
    }
    for (const QString& m : passedOver) msgOk(m, owner);
    if (refused.isEmpty()) return paths;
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
        // A server that may run (the process list could not be read) is
        // stopped all the same: left running, it would serve on unnoticed.
        if (processRunningState(t.process) == Running::No) continue;
        // By its path as a program, no shell and no wait; a tool that is
        // missing or does not start is passed over without a word.
        plat::ignoreFailure(plat::startProgram(plat::appPath(t.killTool), {}, plat::WindowStyle::Hidden) > 0,
                            "a kill tool that does not start is passed over");
    }
}

}  // namespace common
