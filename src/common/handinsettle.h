#pragma once
// The settling of a hand-in cut short (the platform killed, the machine
// off, a stick pulled while it wrote): what common/handin.h's handInFolder
// left on the disk is brought to what its record says, at the next start
// (of the platform, the task area or the exam window); the hand-in settles
// the same before it begins. The hand-in keeps a note of where it writes
// from its start until it has cleaned up; the settling goes by that note
// and by the files as they are, never by a guess.
#include "platform/result.h"

#include <QString>

class QWidget;

namespace common {

// Settles what a hand-in cut short left beside a packed archive when no
// note speaks for it, from its record (`recordFile`, the HandIn's;
// platform paths): a packing goes; a record still pending means not
// recorded, the earlier packed archive goes back and the pending record
// goes, and the packed archive stands as it is (no note says it is the
// hand-in's own); recorded, the kept earlier archive goes. A failure (the
// message, which asks for the teacher) leaves what it could not settle for
// the next try.
[[nodiscard]] plat::Result<> settleInterruptedHandIn(const QString& packedArchive, const QString& recordFile = {});

// Settles every hand-in cut short whose note lies in a folder of packed
// archives (platform path). Recorded, the copies kept for a take-back and
// the platform's own leftovers go; not recorded, the earlier packed archive
// and the earlier submission come back under their names and the new
// submission goes. The materials tree is settled once, at the first
// settling, and the note says so.
// The chosen folder is the one the hand-in wrote into when it is the same
// folder of the same file system, or when the platform's own files there
// hold what the note knows (the whole copy of the new archive, the earlier
// submission under the set-aside name, by their SHA-256): a stick mounted
// again after a power cut, a reboot or being pulled numbers its folders
// afresh. A file under the submission's name never tells: it can be the
// student's own copy on another stick. Any other folder at the path is left
// as it is; the note waits for the folder it wrote into only while an
// earlier submission may stand set aside there, and is done with the folder
// otherwise. A chosen folder that is not there, or that needs a change and
// cannot be written, waits too, touching nothing, until a later start or
// hand-in finds it back and writable; one that needs no change is settled
// without a word. What the settling renames or removes there is flushed to
// the stick's disk before the student is told and before the note goes. The
// student is told once per run of the platform, in words for what was found
// (owner may be null: no window is asked for). Only the platform's own
// files go, known by their exact names; a file under such a name that
// cannot be told for the platform's own, or a note that cannot be read, is
// kept under a name of its own ("…_留存_<time>") and named. The student is
// told when a file of theirs was moved or kept; a failure is shown once per
// run.
void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner);

}  // namespace common
