#pragma once
// A file or folder left under a probe name by an interrupted run (crash,
// power cut, a program killed) would make every later in-use probe of its
// path fail, or hide it for good. Such a leftover is put back under its own
// name when that name is free. Otherwise, where it is known whose it is, it
// is kept under a name no step uses with a note beside it of whose it is
// (also over a restart), whichever folder's check meets it, and it goes
// back under its own name at the first look once that name is free; until
// then no step of that folder goes on with what stands at its path. A
// leftover whose note cannot be read stays as it is, and no folder it may
// be is checked until the teacher has put it back. One that was never noted
// and cannot be told is kept under a name of its own and named for a
// teacher to look at: it may hold work.
#include "common/messages.h"
#include "platform/filesystem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace common {

// A free name in a folder (platform path) for a leftover named `leaf` that
// is kept for a teacher to look at: its own name with "_留存_" and the time
// (before a file's extension, so that it still opens), numbered on when
// taken. No step of the platform uses or clears such a name.
QString keptLeftoverName(const QString& folder, const QString& leaf, bool isFolder);

// Every probe name a step of the platform gives this path (a working folder
// on drive D:), the given one first: a leftover of any of them is found,
// whichever step was interrupted.
QStringList knownProbeNames(const QString& path, const QString& probeName);

struct ProbeLeftover {
    QString path;   // the checked path (platform path)
    QString found;  // the leftovers found and where they are kept ("" none)
    // A leftover could not be moved, or it cannot be told whether it is the
    // path's own: the path must not be probed or taken now.
    bool inTheWay = false;
    // The path's own folder (its probe noted it, or an earlier look kept it
    // aside) could not go back, as another stands at its name now, and is
    // kept here (platform path): a step that works on what lies at the path
    // would miss the student's.
    QString ownKeptAs;
    // Why that folder did not go back while its name was free (the rename
    // failed); "" when its name is taken.
    QString ownNotBack;
    // What the student is told: the leftovers found, and, with ownKeptAs,
    // where the path's own folder lies and what becomes of the step.
    QString message(msg::AsideStep step = msg::AsideStep::Stopped) const;
};

// First puts back under the path's name a folder of the path that an
// earlier look kept aside (its note names the path) when that name is free;
// a note whose folder is gone (put back by hand, moved) goes. A folder kept
// from under one of the path's probe names whose note cannot be read, or
// names no folder probed under that name, is named and left as it is: the
// path is in the way. Then looks for leftovers of the path's probe names.
// Each goes back under the name of the folder it is: the one its probe
// noted (see noteProbedFolder), else the one folder probed under that name
// that is absent now (a probe moves its folder away). Where that name is
// taken, it is renamed to a name of its own on drive D: once a note beside
// that name says whose it is (a note that cannot be written leaves it under
// the probe name, in the way); the path's own is then told by its message,
// another folder's is named. One whose probe's note
// stands but cannot be read, with no one folder absent, stays where it is,
// in the way. One that was never noted and cannot be told is kept under a
// name of its own without a note, and named. Nothing is ever renamed over
// an entry. nullopt when there was none or all went back; otherwise the
// message for the student.
[[nodiscard]] std::optional<ProbeLeftover> putBackProbeLeftover(const QString& path, const QString& probeName);

// A probe about to rename `path` to a name that steps of other working
// folders probe under too notes beside that name which folder it moves, so
// that a leftover of a run cut short before the rename back is told for
// that folder's; probedFolderBack drops the note once it is back. Nothing is
// noted for a name of one folder alone. A note that cannot be written is
// done without (the leftover is then told by the absent folders), unless an
// older note, that could name another folder, cannot be removed either:
// that fails, naming the note, and the probe must not rename.
[[nodiscard]] plat::fs::Status noteProbedFolder(const QString& path, const QString& probeName);
void probedFolderBack(const QString& probeName);

// The same, showing the message: false when a leftover stays in the way of
// the probe, or when the path's own folder lies aside (the message says so):
// a step must not lay out or take what stands at the path then.
[[nodiscard]] bool recoverProbeLeftover(const QString& path, const QString& probeName, QWidget* owner);

// A window opening: the leftovers of each of these working folders (path,
// probe name) put back or kept aside as putBackProbeLeftover does, told in
// one box; the window opens whatever they are, and a folder's own that lies
// aside is told as waiting for its name (every step that would use what
// stands at its path stops and names it).
void recoverWorkingFolderLeftovers(const QList<std::pair<QString, QString>>& folders, QWidget* owner);

// The task-project tree beside the program, and the name its in-use probes
// give it. Whatever writes into the tree brings it back first.
inline const QString kTaskTreeFolder = QStringLiteral("\\素材\\bk\\任务项目");
inline const QString kTaskTreeProbeName = QStringLiteral("\\素材\\bk\\任务项目0");
// recoverProbeLeftover for the task tree.
[[nodiscard]] bool recoverTaskTree(QWidget* owner);

}  // namespace common
