#include "common/handinplan.h"

namespace common::handin {

namespace {

// A file under one of the platform's own names that holds nothing to lose:
// it goes wherever it is met, whichever folder stands at the path.
bool holdsNothingToLose(Holds h) { return h == Holds::Empty || h == Holds::PartOfNew; }

Step remove(Name n) { return {Step::Kind::Remove, n, n}; }
Step keep(Name n) { return {Step::Kind::Keep, n, n}; }
Step noteKeeping(Name n) { return {Step::Kind::NoteKeeping, n, n}; }
Step move(Name from, Name to) { return {Step::Kind::Move, from, to}; }

}  // namespace

bool studentsFileMayWait(bool earlierKnown, Earlier stands) { return earlierKnown && stands != Earlier::InPlace; }

Plan decide(const Situation& s)
{
    Plan p;
    // Nothing is judged from a record that cannot be read: nothing is
    // withdrawn or put back on it.
    if (s.record == Reading::CannotTell) {
        p.waits = Waits::RecordUnreadable;
        return p;
    }
    const bool recorded = s.record == Reading::Recorded;
    // The set-aside name may hold the earlier submission the hand-in moved
    // there, and the student has not been told where it stands.
    const bool asideMayBeOurs = studentsFileMayWait(s.earlierKnown, s.earlierStands);
    p.quiet = !asideMayBeOurs;
    // What of the platform's own may remain in the folder the hand-in wrote
    // into. Recorded, the copy had taken the submission's name and the
    // folder was flushed before the record: only a set-aside earlier
    // submission may. Not recorded, the copy and the new submission too.
    const bool mayRemain = recorded ? asideMayBeOurs : true;
    if (!s.there) {
        if (mayRemain) p.waits = Waits::Away;
        return p;
    }

    // What may go whichever folder this is: it holds nothing to lose.
    QList<Step> harmless;
    if (holdsNothingToLose(s.copy)) harmless << remove(Name::Copy);
    if (s.aside == Holds::Empty) harmless << remove(Name::Aside);
    if (s.probe) harmless << Step{Step::Kind::RemoveProbes};

    // The folder the hand-in wrote into is known by the hand-in's bytes
    // under the platform's own names (the whole copy, the earlier
    // submission set aside, a file a settling kept under a free name it
    // chose), or, recorded, by the recorded submission under its name;
    // never by a name alone, nor by the numbers it had when the hand-in
    // began: another stick can hold the student's copy of a submission under
    // its name, and take the first one's numbers. Once a settling began to
    // change the folder it knew, it is known by the numbers it had then, and
    // a hand-in taking itself back in the same run knows its folder by its
    // numbers. Not recorded, the new archive under the submission's name
    // tells nothing either, whatever else waits: it can be the student's
    // copy of it on another stick.
    const bool known = s.copy == Holds::New || (asideMayBeOurs && s.aside == Holds::Earlier) ||
                       (recorded && s.submission == Holds::New) || s.kept == Holds::New || s.kept == Holds::Earlier ||
                       (s.clearing && s.clearingNumbers) || (s.takenBack && s.sameNumbers);
    const auto cannotRead = [&](Name n) {
        if (p.waits == Waits::No) {
            p.waits = Waits::CannotRead;
            p.unreadable = n;
        }
    };
    if (!known) {
        if (s.writable && !harmless.isEmpty()) p.steps = harmless << Step{Step::Kind::Flush};
        // Nothing of the student's waits: what the platform could tell for
        // its own is done with; anything else there, a file under the
        // submission's name among it, is left as it is, and the note goes.
        if (!asideMayBeOurs) return p;
        // It may be the folder with the platform's files gone, or another
        // one: the note waits, saying what was found.
        if (s.submission == Holds::Unreadable) cannotRead(Name::Submission);
        if (!recorded && s.copy == Holds::Unreadable) cannotRead(Name::Copy);
        if (s.aside == Holds::Unreadable) cannotRead(Name::Aside);
        if (p.waits == Waits::No) p.waits = Waits::NothingFound;
        return p;
    }

    QList<Step> change;  // what changes a file that tells the folder, or the student's view of it
    if (recorded) {
        // The recorded submission takes the name; what was kept for a take-back goes.
        if (s.copy == Holds::New) {
            if (s.submission == Holds::New) change << remove(Name::Copy);
            else if (s.submission == Holds::Nothing) change << move(Name::Copy, Name::Submission);
            else if (s.submission == Holds::Earlier) change << Step{Step::Kind::MoveOver, Name::Copy, Name::Submission};
            else if (s.submission == Holds::Unreadable) cannotRead(Name::Submission);
            else change << noteKeeping(Name::Copy) << keep(Name::Copy);
        }
        // Kept by this settling, or by one cut short before it could tell.
        p.newKept = change.contains(keep(Name::Copy)) || s.kept == Holds::New;
        if (asideMayBeOurs && s.aside == Holds::Earlier) change << remove(Name::Aside);
        else if (asideMayBeOurs && s.aside == Holds::Unreadable) cannotRead(Name::Aside);
    } else {
        // The new submission leaves the name, and the earlier one takes it again.
        // Withdrawn under the copy's name where that holds nothing else: the
        // whole copy tells the folder until the student is told.
        const bool withdraw = s.submission == Holds::New && !s.sameBytes;
        const bool copyFree = s.copy == Holds::Nothing || s.copy == Holds::New || holdsNothingToLose(s.copy);
        Holds copy = s.copy;
        if (withdraw && copyFree) {
            change << Step{Step::Kind::MoveOver, Name::Submission, Name::Copy};
            copy = Holds::New;
        } else if (withdraw) {
            change << remove(Name::Submission);
        }
        const bool nameFree = s.submission == Holds::Nothing || withdraw;
        bool earlierUnder = s.submission == Holds::Earlier || (s.submission == Holds::New && s.sameBytes);
        bool movedBack = false;
        if (asideMayBeOurs && s.aside == Holds::Earlier) {
            if (nameFree) {
                if (s.earlierStands != Earlier::PuttingBack) change << Step{Step::Kind::NotePuttingBack};
                change << move(Name::Aside, Name::Submission);
                earlierUnder = movedBack = true;
            } else if (earlierUnder) {
                change << remove(Name::Aside);
            } else if (s.submission == Holds::Unreadable) {
                cannotRead(Name::Submission);
            } else {
                change << noteKeeping(Name::Aside) << keep(Name::Aside);
            }
        } else if (asideMayBeOurs && s.aside == Holds::Unreadable) {
            cannotRead(Name::Aside);
        }
        // The copy holds the earlier submission's bytes too, and they are
        // nowhere else: they take the name.
        const bool copyTakesName = copy == Holds::New && s.sameBytes && nameFree && !earlierUnder;
        if (copyTakesName) earlierUnder = true;
        if (s.submission == Holds::Unreadable) cannotRead(Name::Submission);
        if (copy == Holds::Unreadable) cannotRead(Name::Copy);
        // Told of where the earlier submission stands, once; a hand-in
        // taking itself back tells of it under its name in its own failure.
        if (asideMayBeOurs) {
            p.putBack = !s.takenBack && earlierUnder && (movedBack || s.earlierStands == Earlier::PuttingBack);
            p.earlierKept = change.contains(keep(Name::Aside)) || s.kept == Holds::Earlier;
            p.earlierNotFound = !earlierUnder && !p.earlierKept && s.aside != Holds::Unreadable &&
                                s.submission != Holds::Unreadable;
        }
        // Found under its name with nothing to tell: once what came before is
        // on the disk, the note says so before the copy goes, so that a
        // settling cut once nothing tells the folder any more has nothing of
        // the student's left to wait for.
        if (asideMayBeOurs && earlierUnder && !copyTakesName && !p.tells() && p.waits == Waits::No) {
            if (!change.isEmpty()) change << Step{Step::Kind::Flush};
            change << Step{Step::Kind::NoteNothingWaits};
        }
        if (copyTakesName) change << move(Name::Copy, Name::Submission);
        else if (copy == Holds::New && !(s.sameBytes && !earlierUnder) && !p.tells()) change << remove(Name::Copy);
    }

    // A copy the withdrawn submission took the place of went with that.
    if (change.contains(Step{Step::Kind::MoveOver, Name::Submission, Name::Copy})) harmless.removeAll(remove(Name::Copy));
    if (!s.writable) {
        // What holds nothing to lose stays; anything else waits until the
        // folder takes changes.
        if (!change.isEmpty()) {
            Plan wait;
            wait.waits = Waits::NotWritable;
            wait.quiet = p.quiet;
            return wait;
        }
        harmless.clear();
    }
    // First the note says that this folder, by its numbers now, is the one
    // to go on with: the files that tell it may go, and a flush that fails
    // is tried again there.
    if (!(s.clearing && s.clearingNumbers)) p.steps << Step{Step::Kind::NoteClearing};
    p.steps << change << harmless << Step{Step::Kind::Flush};
    // Told once nothing more waits, by the settling that lets the note go.
    if (!p.done()) p.putBack = p.earlierNotFound = p.earlierKept = p.newKept = false;
    return p;
}

}  // namespace common::handin
