#pragma once
// The settling's decision for the folder a hand-in wrote into: one function
// without side effects. From what the hand-in's note says, what the record
// reads as and what the folder at the chosen path shows, it returns the
// steps to take there (renames, removals, the folder's flush), what to tell
// the student once they are done, and whether the note is done or waits.
// common/handinsettle.cpp looks at the disk, asks `decide` and carries the
// steps out in order, stopping at the first that fails; a settling cut short
// anywhere is settled by the next from what it left. The protocol itself
// (which file goes where, in which order) is told once, in common/handin.h.
#include <QList>

namespace common::handin {

// What the record says of a hand-in cut short. A record, a packed archive or
// a pending record that cannot be read tells nothing: CannotTell.
enum class Reading { Recorded, NotRecorded, CannotTell };

// Where the earlier submission (a file under the submission's name when the
// hand-in began) stands. Kept in the note by name.
enum class Earlier {
    InPlace,      // never set aside, or the student was told where it stands
    MayBeAside,   // the hand-in may have set it aside
    PuttingBack,  // a settling puts it back under its name; the student is to be told
    Replaced,     // recorded: the set-aside one goes (read from notes of earlier versions)
};

// What a name in the chosen folder holds, as far as the note can tell it.
enum class Holds {
    Nothing,     // no entry under the name
    New,         // the note's new archive
    Earlier,     // the earlier submission the note hashed
    Empty,       // an empty file: nothing to lose
    PartOfNew,   // a start of the new archive, which the platform still holds whole
    Other,       // anything else, a folder, a link or a device among them
    Unreadable,  // cannot be looked at or read now: cannot tell yet
};

// Everything the decision goes by.
struct Situation {
    // What the note says.
    bool earlierKnown = false;  // a submission stood under the name when the hand-in began
    bool sameBytes = false;     // ... and held exactly the new archive's bytes
    Earlier earlierStands = Earlier::InPlace;
    bool clearing = false;      // a settling began to change the folder it knew (its numbers noted)
    bool takenBack = false;     // the hand-in takes itself back in the same run
    Reading record = Reading::NotRecorded;
    // What the chosen path shows.
    bool there = false;            // a folder stands there
    bool writable = false;         // it takes new files
    bool sameNumbers = false;      // the same device and entry as when the hand-in began
    bool clearingNumbers = false;  // ... as when a settling began to change it
    Holds submission = Holds::Nothing;
    Holds copy = Holds::Nothing;   // under the name the submission is written under
    Holds aside = Holds::Nothing;  // under the name an earlier submission is set aside under
    bool probe = false;            // an empty write-check file of the platform's own
    Holds kept = Holds::Nothing;   // under the name the note says a settling keeps a file under
};

enum class Name { Submission, Copy, Aside };

struct Step {
    enum class Kind {
        NoteClearing,     // the note says a settling changes this folder (its numbers now)
        NotePuttingBack,  // the note says the earlier submission is being put back
        NoteNothingWaits, // the note says the earlier submission stands under its name: nothing waits
        Remove,           // `name` goes
        RemoveProbes,     // the empty write-check files go
        Move,             // `name` takes `to`, which is free (never replacing anything)
        MoveOver,         // `name` takes `to`, replacing what the decision knows stands there
        NoteKeeping,      // the note names a free name of its own to keep `name` under
        Keep,             // `name` takes that name (never replacing anything)
        Flush,            // the folder's changes reach its disk
    };
    Kind kind = Kind::Flush;
    Name name = Name::Submission;
    Name to = Name::Submission;
    friend bool operator==(const Step&, const Step&) = default;
};

// Whether the student's earlier submission may stand aside under the
// platform's name, and the student has not yet been told where it stands:
// only then does anything of the student's wait for the note. Otherwise
// (there was none, it was never set aside, or the student was told) only
// the platform's own copy is at stake.
bool studentsFileMayWait(bool earlierKnown, Earlier stands);

// Why a note waits.
enum class Waits {
    No,
    RecordUnreadable,  // the record cannot be read: nothing is judged yet
    Away,              // no folder at the path
    NotWritable,       // the folder needs a change and takes none
    NothingFound,      // nothing there tells it for the folder the hand-in wrote into
    CannotRead,        // a file that may be the platform's own cannot be read (`unreadable`)
};

struct Plan {
    QList<Step> steps;
    // Once every step is done: the note goes (after the student is told),
    // or waits, for this reason, for a later start or hand-in.
    Waits waits = Waits::No;
    Name unreadable = Name::Submission;
    // Nothing of the student's waits for the note: it waits without a word
    // (it has only the platform's own copy to remove), and any later hand-in
    // of the same work that is recorded, into any folder, lets it go.
    bool quiet = false;
    // Told once every step is done (the flush among them). Not recorded,
    // the note then says that the student knows where the earlier
    // submission stands, and the folder is looked at again: the copy the
    // new submission was withdrawn under stays until then, so that a
    // settling cut before it told still finds the platform's own bytes there.
    bool putBack = false;         // the earlier submission stands under its name again
    bool earlierNotFound = false; // it was set aside and is no longer there
    bool earlierKept = false;     // the set-aside one kept under a name of its own (the name is taken)
    bool newKept = false;         // the recorded one kept under a name of its own (the name is taken)
    bool done() const { return waits == Waits::No; }
    bool tells() const { return putBack || earlierNotFound || earlierKept || newKept; }
};

// The decision. Pure: the same situation, the same plan.
Plan decide(const Situation& s);

}  // namespace common::handin
