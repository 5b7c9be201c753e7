#pragma once
// Workspace guards: before a working folder is emptied, restored or deleted,
// a window runs its guard list (no file-manager window on the folder, no file
// inside it held open) and refuses the step with a message when one fails.
// A check that cannot rename a folder back stops the step too, and says
// where the folder stands.
// Also the stopping of practice servers by their kill tools.
#include "platform/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

class QWidget;

namespace common {

struct GuardEntry {
    enum class Kind { ExplorerWindow, InUseProbe };
    Kind kind = Kind::ExplorerWindow;
    QString folderName;  // ExplorerWindow: the bare folder name
    // InUseProbe: platform path of the folder or file. ExplorerWindow: the
    // folder itself ("D:\" + the name unless given): a window counts when
    // it shows that folder or one inside it (see
    // plat::fileManagerWindowShowsFirstOf); absent, it is not checked.
    QString path;
    QString probeName;   // InUseProbe: the temporary name it is renamed to
    bool renameBack = true;
    QString message;  // shown (OK box) when the entry fails
    // InUseProbe: a line added to the box when the check itself fails (it
    // could not rename the path), saying what that leaves to the student.
    QString checkFailedNote;

    // `folder`: where the folder lies when not at "D:\" + its name.
    static GuardEntry explorer(const QString& folderName, const QString& message, const QString& folder = {});
    static GuardEntry probe(const QString& path, const QString& probeName, bool renameBack, const QString& message);
};
using GuardList = QList<GuardEntry>;

// The two message families ("请关闭" + name + "文件夹及其子文件夹 >_<" and
// "请关闭已经打开的" + name + "文件夹中的文件 >_<").
QString explorerOpenMessage(const QString& folderName);
QString filesOpenMessage(const QString& folderName);

// A working folder "D:\<name>", with the name its in-use probe renames it to.
struct WorkingFolder {
    const char* name;
    const char* probe;
};
// The guards of a window's working folders before it deletes them: no
// file-manager window on any of them, then no file held open in any of them
// (in table order each time; the messages of the two families).
GuardList workingFolderGuards(std::span<const WorkingFolder> folders);

// True when a file-manager window shows "D:\<name>" or a folder inside it
// (see plat::fileManagerWindowShowsFirstOf). A window whose process cannot
// tell is judged by its title: the bare name (the whole title, letter case
// aside), or that of a folder inside it the program itself opened (see
// plat::foldersShownByProgramWithin).
[[nodiscard]] bool uIsFolderOpenInExplorer(const QString& folderName);
// What an in-use probe found: Free (free or absent), InUse (a file held
// open), Unchecked: the probe itself failed for another reason (no
// permission to rename, a leftover under the probe name), which `reason`
// gives as the status describes it, or NotBack: the path was renamed to its
// probe name and, tried again, could not be renamed back (another program
// made an entry at its name meanwhile, `nameTaken`, or the disk failed, the
// cause in `reason`). It then stands whole under the probe name, with the
// note of which folder it is (see noteProbedFolder), so that the leftover
// recovery before a later check puts it back. With `mayBeInUse`, the open
// files of the processes could not be read: a file may be open there, so
// every guard list refuses, also that of a window being closed.
// InUse may come with the names of documents whose office lock could not be
// judged (the office program's open files cannot be read): the student is
// told how to go on.
struct ProbeOutcome {
    enum Result { Free, InUse, Unchecked, NotBack };
    Result result = Free;
    QString reason;
    bool mayBeInUse = false;
    bool nameTaken = false;
    QStringList undecidedDocuments;
};
[[nodiscard]] ProbeOutcome probePath(const QString& path, const QString& probeName, bool renameBack);
// True when the path cannot be taken for free (in use, the probe failed, or
// the path was not renamed back); false when free or absent.
[[nodiscard]] bool uProbeInUse(const QString& path, const QString& probeName, bool renameBack);

// The message for a probe that could not check its path.
QString probeFailedMessage(const QString& path, const QString& reason);
// The message for a probe that left its path under the probe name: where it
// stands, that nothing in it is lost, and what to do; `closing`: said to a
// window being closed, which closes and clears nothing.
QString notBackMessage(const QString& path, const QString& probeName, const ProbeOutcome& probe, bool closing);

// What a guard list does with a probe that failed for a reason other than
// a file held open: refuse like an open file, or say the reason and go on
// (a window being closed must not be kept open by a folder it cannot
// rename). A probe that could not tell whether a file is open refuses in
// both.
enum class UncheckedProbe { Refuse, GoOn };

// What a guard list that passed leaves: every path it probed under its own
// name again (InPlace), or, only in a list of a window being closed (GoOn),
// one that stays under its probe name (NotAllBack; its message said where).
// That window may close, but it deletes and clears nothing: what stands at
// the path's name now was never checked, and the student's work is kept.
enum class ProbedPaths { InPlace, NotAllBack };

// Runs the list; at the first failing entry shows its message and fails
// with it. What changes nothing is checked first for the whole list (the
// file-manager windows, the files held open under each probed path): when
// an entry fails there, the first such entry in the list's order refuses and
// nothing has been renamed. Only then are the paths probed in order by their
// renames. Before a probe, the path's own folder that an earlier check kept
// aside goes back under its name when that is free, and leftovers under its
// path's probe names are put back or kept aside and named (see
// probeleftover.h); only one that cannot be moved, or that may be the path's
// own and cannot be told, counts as a failing entry, and not for a window
// being closed (GoOn). The path's own folder that
// stays aside (another stands at its name, or it could not be renamed back)
// fails the list (Refuse) naming where it is kept; for a window being closed
// (GoOn) that is shown and the list passes with NotAllBack. A path that is
// not renamed back fails the list (Refuse) with its notBackMessage; for a
// window being closed (GoOn) the message is shown, no further path is probed
// and the list passes with NotAllBack.
[[nodiscard]] plat::Result<ProbedPaths> uCheckFoldersFree(const GuardList& list, QWidget* owner = nullptr,
                                                          UncheckedProbe unchecked = UncheckedProbe::Refuse);

// Tool sets: ordered pairs of a server's process name and the kill tool that
// stops it (kill tool as a path relative to the program folder).
struct ToolPair {
    QString process;
    QString killTool;
};
using ToolSet = QList<ToolPair>;

ToolSet exerciseTools();                         // web, FTP, mail
ToolSet mockTestTools(const QString& level);     // web, FTP of a mock level
ToolSet missionTools();                          // mission FTP, mission web

// Starts, hidden, the kill tool of each server of the set that runs, or may
// run (the process list could not be read); does not wait. A tool that is
// missing or cannot start is passed over silently.
void uStopPracticeServers(const ToolSet& tools);

}  // namespace common
