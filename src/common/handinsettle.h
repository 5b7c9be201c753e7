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
// archives (platform path), as common/handin.h tells: the record judged
// from files that could be read, the materials tree brought to the verdict
// once, then the chosen folder as common/handinplan.h decides. What a
// settling could not finish (the folder away, another folder or nothing
// that tells it at the path, a file there that cannot be read, a step that
// failed) leaves the note waiting under a numbered name, told to the
// student who handed in once for each finding, noted as told once the box is
// dismissed (owner may be null: no window is asked for), or not at all
// where nothing of the student's waits for it; a later
// start or hand-in goes on from there: a flush that failed is done again
// before anything is told. The student hears what became of their files
// once it is on the folder's disk, until a box saying so is dismissed: the
// earlier submission back under its
// name, or no longer there to put back, or kept under a name of its own
// where another file has its name. A note that cannot be read is kept under
// a name of its own ("…_留存_<time>") and named. Then a new archive kept
// beside a packed archive there that no note keeps any more goes (its
// removal failed when its last note went).
void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner);

}  // namespace common
