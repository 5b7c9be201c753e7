#pragma once
// The settling of a hand-in cut short (the platform killed, the machine
// off, a stick pulled while it wrote): what common/handin.h's handInFolder
// left on the disk is brought to what its record says, at the next start
// (of the platform, the task area or the exam window) and before the next
// hand-in. The hand-in keeps a note of where it writes (common/handinnote.h)
// from its start until it has cleaned up; the settling goes by that note
// and by the files as they are, never by a guess.
#include "common/handin.h"
#include "common/handinnote.h"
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
// settling, and the note says so. The chosen folder is the one the hand-in
// wrote into when it is the same folder of the same file system, or when
// it holds what the hand-in wrote or set aside there (known by their
// SHA-256): a stick mounted again after a power cut, a reboot or being
// pulled numbers its folders afresh. A chosen folder that is not there,
// that is another folder now (it holds none of that, and an earlier
// submission waits to be put back or to go), or that needs a change and
// cannot be written waits, touching nothing, until a later start or
// hand-in finds it back and writable; one that needs no change is settled
// without a word. The student is told once per run of the platform, in
// words for what was found (owner may be null: no window is asked for).
// Only the platform's own files go, known by their exact names; a file that
// cannot be told for the platform's own, or a note that cannot be read, is
// kept under a name of its own ("…_留存_<time>") and named. The student is
// told when a file of theirs was moved or kept; a failure is shown once per
// run.
void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner);

}  // namespace common

namespace common::handin {

// Before a hand-in begins: the notes of its packed archive are settled,
// then what no note speaks for beside the packed archive and in the chosen
// folder. A note whose materials tree cannot be settled stops the hand-in,
// and so does one whose chosen folder is this hand-in's and failed to be
// settled there (a file in it that cannot be moved or deleted); a note that
// waits (its folder away, another folder at its path, or a folder that
// cannot be written, which the hand-in's own check then refuses) is told
// and does not stop it. Ok, or the message that stops the hand-in.
[[nodiscard]] plat::Result<> settleBeforeHandIn(const HandIn& h);

// A hand-in taken back: what it left is settled as not recorded, and its
// note goes (or waits for the next start when something could not be
// settled now).
void settleTakenBack(const HandInNote& note, QWidget* owner);

// A packed archive that was not recorded makes way for the earlier one kept
// beside it (host paths), or goes when there was none (`noEarlier`).
[[nodiscard]] plat::Result<> putBackEarlierPacked(const QString& packed, const QString& earlier, bool noEarlier);

// A file of the platform's own goes (host path; nothing there is no
// failure); a failure names it and asks for the teacher.
[[nodiscard]] plat::Result<> dropOwnFile(const QString& hostPath);

}  // namespace common::handin
