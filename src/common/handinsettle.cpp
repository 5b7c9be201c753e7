#include "common/handinsettle.h"
#include "common/handin.h"
#include "common/handover.h"
#include "common/handinnote.h"
#include "common/handinplan.h"
#include "common/messages.h"
#include "common/probeleftover.h"

#include "forms/form.h"

#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace common::handin {

namespace {

// A file of the platform's own goes (host path; nothing there is no
// failure); a failure names it and asks for the teacher.
plat::Result<> dropOwnFile(const QString& hostPath)
{
    if (!QFileInfo(hostPath).isFile() && !QFileInfo(hostPath).isSymLink()) return plat::Ok;
    if (const plat::fs::Status gone = plat::fs::deleteFile(hostPath, true); !gone.ok())
        return plat::failure(msg::interruptedHandInNotSettled(hostPath, gone.reason()));
    return plat::Ok;
}

// A packed archive that was not recorded makes way for the earlier one kept
// beside it (host paths), or goes when there was none (`noEarlier`).
plat::Result<> putBackEarlierPacked(const QString& packed, const QString& earlier, bool noEarlier)
{
    if (QFileInfo(earlier).isFile()) {
        if (const plat::Result<> back = plat::renameOver(earlier, packed); !back)
            return plat::failure(msg::interruptedHandInNotSettled(earlier, back.error()));
        return plat::Ok;
    }
    return noEarlier ? dropOwnFile(packed) : plat::Ok;
}

// Keeps a file (host path) that the platform cannot tell for its own under
// a free name made from `leaf` in the folder it lies in, never replacing
// anything: the name it is kept under, or the cause when it cannot move.
plat::Result<QString> keepUnderFreeName(const QString& file, const QString& leaf, bool wholeName = false)
{
    const QString kept = plat::toHost(keptLeftoverName(QFileInfo(file).absolutePath(), leaf, wholeName));
    if (const plat::fs::Status moved = plat::fs::rename(file, kept); !moved.ok()) return plat::failure(moved.reason());
    return kept;
}

// Whether the record's bytes still wait under either of its pending names.
bool recordPending(const QString& recordFile)
{
    if (recordFile.isEmpty()) return false;
    for (const QString& pending : pendingRecordNames(recordFile))
        if (QFileInfo::exists(pending)) return true;
    return false;
}

// What the record says, and where the platform still holds the new archive
// whole ("" when nowhere it could read).
struct Judged {
    Reading reading = Reading::NotRecorded;
    QString freshAt;     // host path
    QString unreadable;  // CannotTell: the file that could not be read (host path)
    QString why;         // ... and why
};

// Whether a file (host path) holds the new archive, or cannot be read.
struct FreshLook {
    bool fresh = false;
    QString unreadable;  // why it cannot be read ("" when it could)
};
FreshLook lookForFresh(const QString& file, const QByteArray& fresh)
{
    const plat::EntryLook look = plat::lookAt(file);
    if (look.kind == plat::EntryLook::Kind::Unknown) return {false, look.reason};
    if (look.kind != plat::EntryLook::Kind::File) return {};
    const QByteArray hash = fileHash(file);
    if (hash.isEmpty()) return {false, msg::kCannotBeRead};
    return {hash == fresh, {}};
}

// Recorded when the record is no longer pending and the new archive stands
// where the record says (as the packed archive, or as the record itself).
// Judged only from files that could be read: one that could not makes it
// CannotTell, never "not recorded".
Judged judge(const HandInNote& n)
{
    Judged j;
    if (n.fresh.isEmpty()) {  // cut short while packing: never recorded
        if (n.verdict == Verdict::Recorded) j.reading = Reading::Recorded;
        return j;
    }
    // Where the new archive stands whole, whatever the verdict: what records
    // it, or the packing, cut short before it took the packed archive's name,
    // or the packing a note that was not recorded keeps (neither records
    // anything).
    const QString packing = packingName(n.packedArchive);
    const QString kept = keptPackingName(n);
    QStringList places{plat::toHost(n.packedArchive)};
    if (!n.recordFile.isEmpty()) places << plat::toHost(n.recordFile);
    places << packing << kept;
    QString unreadable, why;
    for (const QString& file : places) {
        const FreshLook look = lookForFresh(file, n.fresh);
        if (look.fresh) {
            j.freshAt = file;
            break;
        }
        if (!look.unreadable.isEmpty() && unreadable.isEmpty() && file != packing && file != kept) {
            unreadable = file;
            why = look.unreadable;
        }
    }
    if (n.verdict != Verdict::Open) {
        j.reading = n.verdict == Verdict::Recorded ? Reading::Recorded : Reading::NotRecorded;
        return j;
    }
    const auto cannotTell = [&](const QString& file, const QString& cause) {
        j.reading = Reading::CannotTell;
        j.unreadable = file;
        j.why = cause;
        return j;
    };
    // A record still pending was never named: not recorded.
    if (!n.recordFile.isEmpty())
        for (const QString& pending : pendingRecordNames(n.recordFile)) {
            const plat::EntryLook look = plat::lookAt(pending);
            if (look.kind == plat::EntryLook::Kind::Unknown) return cannotTell(pending, look.reason);
            if (look.kind != plat::EntryLook::Kind::Absent) return j;
        }
    if (!j.freshAt.isEmpty() && j.freshAt != packing && j.freshAt != kept) {
        j.reading = Reading::Recorded;
        return j;
    }
    if (!unreadable.isEmpty()) return cannotTell(unreadable, why);
    return j;
}

bool sameFolder(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

// The materials tree as the verdict says: not recorded, the earlier packed
// archive back (a new one that had none before it goes, when the note knows
// it for the hand-in's own) and the pending record gone; recorded, what was
// kept for a take-back goes, and the packed folder and the marks too, except
// what the hand-in about to begin (`before`) has staged again under those
// names. The platform's own half-written files go either way.
plat::Result<> settleNotedPacked(const HandInNote& n, Verdict v, const HandIn* before)
{
    // Cut short while packing: the packing is nobody's.
    if (n.fresh.isEmpty()) removePacking(n.packedArchive);
    const QString packed = plat::toHost(n.packedArchive);
    const QString earlier = earlierPackedName(n.packedArchive);
    if (v == Verdict::NotRecorded) {
        // The new archive stays under a name of this note's own for as long
        // as the note waits: a copy of it cut short in the chosen folder is
        // known by it, whatever a later hand-in packs meanwhile. A packing
        // that cannot be renamed stays where it is, known there as well.
        const QString packing = packingName(n.packedArchive);
        if (!n.fresh.isEmpty() && !QFileInfo::exists(keptPackingName(n)) && fileHash(packing) == n.fresh)
            plat::fs::ignoreFailure(plat::fs::rename(packing, keptPackingName(n)), "known under the packing's name until then");
        const bool newOfOurs = !n.hadPacked && !n.fresh.isEmpty() && fileHash(packed) == n.fresh;
        if (const plat::Result<> back = putBackEarlierPacked(packed, earlier, newOfOurs); !back) return back;
        if (!n.recordFile.isEmpty())
            for (const QString& pending : pendingRecordNames(n.recordFile))
                if (const plat::Result<> gone = dropOwnFile(pending); !gone) return gone;
    } else {
        if (const plat::Result<> gone = dropOwnFile(earlier); !gone) return gone;
        if (n.dropPacked)
            if (const plat::Result<> gone = dropOwnFile(packed); !gone) return gone;
        for (const QString& mark : n.dropWhenRecorded)
            if (!before || !before->dropWhenRecorded.contains(mark))
                if (const plat::Result<> gone = dropOwnFile(plat::toHost(mark)); !gone) return gone;
        if (!n.folder.isEmpty() && plat::fs::folderExists(n.folder) && !(before && sameFolder(n.folder, before->folder)))
            plat::fs::ignoreFailure(plat::fs::deleteFolder(n.folder, true), "handed in: a leftover goes with the close");
    }
    // The whole-file writer's hidden names of the record and its pending names.
    if (!n.recordFile.isEmpty()) {
        const qsizetype cut = n.recordFile.lastIndexOf(plat::kPathSeparator);
        QStringList names{n.recordFile.mid(cut + 1)};
        for (const QString& pending : pendingRecordNames(n.recordFile)) names << QFileInfo(pending).fileName();
        plat::dropWholeFileTemporaries(n.recordFile.left(cut), names);
    }
    return plat::Ok;
}

// The chosen folder's files under the names the hand-in gives them (host paths).
struct ChosenFiles {
    explicit ChosenFiles(const HandInNote& n)
        : submission(QDir(n.targetFolder).filePath(n.submissionName)),
          aside(setAsideName(submission)),
          copy(copyName(submission))
    {
    }
    const QString& operator[](Name name) const
    {
        return name == Name::Submission ? submission : name == Name::Copy ? copy : aside;
    }
    QString submission, aside, copy;
};

// Whether a file (host path) is a start of another, shorter than it.
bool startOf(const QString& file, qint64 size, const QString& whole)
{
    QFile part(file), all(whole);
    if (size <= 0 || size >= QFileInfo(whole).size() || !part.open(QIODevice::ReadOnly) || !all.open(QIODevice::ReadOnly))
        return false;
    for (qint64 left = size; left > 0;) {
        const qint64 piece = std::min<qint64>(left, 64 * 1024);
        const QByteArray a = part.read(piece), b = all.read(piece);
        if (a.size() != piece || a != b) return false;
        left -= piece;
    }
    return true;
}

// The names a settling looks at, by what the platform may have put there.
enum class Under { Submission, Copy, Aside, Kept };

// What a name in the chosen folder holds, as far as the note can tell it.
// Under the submission's and the set-aside name, the earlier submission is
// known by its bytes whatever they are (an empty file, a link to a file
// among them): the hand-in set aside what stood under the name as it was.
Holds look(const QString& file, const HandInNote& n, const QString& freshAt, Under under)
{
    const bool mayBeEarlier = !n.earlier.isEmpty() && (under == Under::Submission || under == Under::Aside);
    const plat::EntryLook look = plat::lookAt(file);
    switch (look.kind) {
    case plat::EntryLook::Kind::Absent: return Holds::Nothing;
    case plat::EntryLook::Kind::Unknown: return Holds::Unreadable;
    case plat::EntryLook::Kind::Other:
        if (mayBeEarlier && QFileInfo(file).isSymLink() && QFileInfo(file).isFile() && fileHash(file) == n.earlier)
            return Holds::Earlier;
        return Holds::Other;
    case plat::EntryLook::Kind::File: break;
    }
    if (look.size == 0) return mayBeEarlier && fileHash(file) == n.earlier ? Holds::Earlier : Holds::Empty;
    const QByteArray hash = fileHash(file);
    if (hash.isEmpty()) return Holds::Unreadable;
    // Under the set-aside name, bytes that are both are the earlier submission.
    if (under == Under::Aside && hash == n.earlier) return Holds::Earlier;
    if (hash == n.fresh) return Holds::New;
    if (!n.earlier.isEmpty() && hash == n.earlier) return Holds::Earlier;
    if (!freshAt.isEmpty() && startOf(file, look.size, freshAt)) return Holds::PartOfNew;
    return Holds::Other;
}

// Everything the decision goes by, from the note, the judgement and the disk.
Situation lookAtFolder(const HandInNote& n, const Judged& j, bool takenBack)
{
    Situation s;
    s.earlierKnown = !n.earlier.isEmpty();
    s.sameBytes = s.earlierKnown && n.earlier == n.fresh;
    s.earlierStands = n.earlierStands;
    s.clearing = n.clearing.known;
    s.takenBack = takenBack;
    s.record = j.reading;
    const plat::FolderIdentity now = plat::folderIdentity(n.targetFolder);
    s.there = now.known;
    if (!s.there) return s;
    s.sameNumbers = n.identity.known && now == n.identity;
    s.clearingNumbers = n.clearing.known && now == n.clearing;
    s.probe = plat::hasWriteCheckLeftovers(n.targetFolder);
    // Taken as writable here: the look that tells (plat::folderWritable)
    // makes and removes a file of its own there, so settleNote makes it only
    // when the plan changes anything, and decides again when it fails.
    s.writable = true;
    const ChosenFiles f(n);
    s.submission = look(f.submission, n, j.freshAt, Under::Submission);
    s.copy = look(f.copy, n, j.freshAt, Under::Copy);
    s.aside = look(f.aside, n, j.freshAt, Under::Aside);
    if (!n.keptAs.isEmpty()) s.kept = look(n.keptAs, n, j.freshAt, Under::Kept);
    return s;
}

plat::Result<> failedOn(const QString& file, const QString& why)
{
    return plat::failure(msg::interruptedHandInNotSettled(file, why));
}

// A file-service status as a result with its cause.
plat::Result<> asResult(const plat::fs::Status& status)
{
    if (status.ok()) return plat::Ok;
    return plat::failure(status.reason());
}

// Carries one step out: Ok, or the cause; `on` is then the file it names
// ("" for the note itself, whose name may change before it is named).
plat::Result<> carryOutStep(const Step& step, HandInNote& n, const ChosenFiles& f, QString& on)
{
    on = f[step.name];
    switch (step.kind) {
    case Step::Kind::NoteClearing:
        n.clearing = plat::folderIdentity(n.targetFolder);
        on.clear();
        return writeNote(n);
    case Step::Kind::NotePuttingBack:
        n.earlierStands = Earlier::PuttingBack;
        on.clear();
        return writeNote(n);
    case Step::Kind::NoteNothingWaits:
        n.earlierStands = Earlier::InPlace;
        on.clear();
        return writeNote(n);
    case Step::Kind::NoteKeeping:
        n.keptAs = plat::toHost(keptLeftoverName(n.targetFolder, n.submissionName, false));
        on.clear();
        return writeNote(n);
    case Step::Kind::Remove:
        return asResult(plat::fs::deleteFile(f[step.name], true));
    case Step::Kind::RemoveProbes:
        on = n.targetFolder;
        return plat::dropWriteCheckLeftovers(n.targetFolder);
    case Step::Kind::Move:
        return asResult(plat::fs::rename(f[step.name], f[step.to]));
    case Step::Kind::MoveOver:
        return plat::renameOver(f[step.name], f[step.to]);
    case Step::Kind::Keep:
        return asResult(plat::fs::rename(f[step.name], n.keptAs));
    case Step::Kind::Flush:
        on = n.targetFolder;
        return plat::flushToDisk(n.targetFolder);
    }
    return plat::Ok;
}

// A step that failed: the file it names ("" the note) and the cause.
struct StepFailed {
    QString on;
    QString why;
    // The message, naming the note as it stands once it has waited.
    QString words(const HandInNote& n) const { return failedOn(on.isEmpty() ? n.file : on, why).error(); }
};

// Carries a plan's steps out in order, stopping at the first that fails.
std::optional<StepFailed> carryOut(const Plan& plan, HandInNote& n)
{
    const ChosenFiles f(n);
    for (const Step& step : plan.steps) {
        QString on;
        if (const plat::Result<> done = carryOutStep(step, n, f, on); !done) return StepFailed{on, done.error()};
    }
    return std::nullopt;
}

// Why a note waits, in the student's words.
QString waitingWords(const Plan& plan, const HandInNote& n, bool recorded)
{
    switch (plan.waits) {
    case Waits::Away: return msg::interruptedHandInFolderAbsent(n.targetFolder, recorded);
    case Waits::NotWritable: return msg::interruptedHandInFolderNotWritable(n.targetFolder, recorded);
    case Waits::NothingFound: return msg::interruptedHandInNothingFound(n.targetFolder, ChosenFiles(n).aside, recorded);
    case Waits::CannotRead: return msg::interruptedHandInFileUnreadable(ChosenFiles(n)[plan.unreadable], recorded);
    case Waits::RecordUnreadable:
    case Waits::No: break;
    }
    return {};
}

// A note that waits for its folder does so under a free numbered name, so
// that a hand-in into another folder does not take its place.
void parkNote(HandInNote& n)
{
    if (!n.file.endsWith(QLatin1String(".handin"))) return;
    for (int k = 1; k < 1000; ++k)
        if (const QString parked = n.file + '.' + QString::number(k); plat::fs::rename(n.file, parked).ok()) {
            n.file = parked;
            return;
        }
}

// What was told this run and could not be noted as told: told once a run.
QSet<QString>& toldThisRun()
{
    static QSet<QString> told;
    return told;
}

// Told once a run where the note that says it was told cannot be written.
void tellOnce(const QString& text, QWidget* owner)
{
    if (toldThisRun().contains(text)) return;
    toldThisRun().insert(text);
    msgOk(text, owner);
}

// Whether a note may speak to whoever uses the platform now: the student
// who handed in (see ownStudent in handinnote.h), or anyone where the
// identity file names none.
bool signedInNow(const HandInNote& n)
{
    const QString key = uReadTextLine(kIdentityFile, 1).valueOr(QString()).trimmed();
    const QString number = uReadTextLine(kIdentityFile, 2).valueOr(QString()).trimmed();
    return handin::ownStudent(n, key, number);
}

// Why a note waits is told to its own student, and again only when what a
// settling finds changes: the note says what it last told, once the box is
// dismissed (cut while it is up, the next start shows it again).
void tellWhyItWaits(HandInNote n, const QString& words, QWidget* owner)
{
    if (words.isEmpty() || words == n.told || !signedInNow(n) || toldThisRun().contains(words)) return;
    msgOk(words, owner);
    n.told = words;
    if (!writeNote(n)) toldThisRun().insert(words);
}

// How a note came out, and the words for it (told by the caller).
struct NoteSettled {
    enum class Outcome {
        Settled,
        PackedNotSettled,  // the materials tree, or its record cannot be read: stops a hand-in of it
        FolderWaits,       // away, nothing that tells it, not writable: a hand-in elsewhere goes on
        FolderInTheWay,    // a step failed there, or a file that may be the hand-in's cannot be read:
                           // stops a hand-in into that folder
    };
    Outcome outcome = Outcome::Settled;
    QString words;
    // Nothing of the student's waits for the note: it waits without a word
    // (the words stop a hand-in into its folder all the same).
    bool quiet = false;
    HandInNote note;  // as it stands now (its name, what it was told)
};

// How a note is settled: at a start or before a hand-in (`before`, whose
// staged files stay), judged by the files, or as a hand-in taken back
// (judged not recorded; its caller tells the failure, so an earlier
// submission put back is not told again).
struct Settling {
    const HandIn* before = nullptr;
    bool takenBack = false;
};

// Settles the hand-in a note tells of. The first settling judges it, notes
// the verdict (the files it is judged by change), settles the materials
// tree and notes that too; then (this time or later) the chosen folder, as
// decide() says. The student hears what became of their files once it is on
// the folder's disk; not recorded, the note then says the student knows
// where the earlier submission stands, and the folder is looked at again
// for the platform's own copy. The note goes after that, or waits.
NoteSettled settleNote(HandInNote n, QWidget* owner, const Settling& how = {})
{
    NoteSettled out;
    const auto settled = [&] {
        removePacking(n.packedArchive);
        dropNote(n);
        out.note = n;
        return out;
    };
    if (n.folderSettled) return settled();
    Judged j = judge(n);
    if (how.takenBack && !n.packedSettled) j.reading = Reading::NotRecorded;
    // The chosen folder is looked at before the materials tree changes: what
    // it holds is told apart by the new archive as it stands now.
    std::optional<Situation> seen =
        n.fresh.isEmpty() || j.reading == Reading::CannotTell ? std::nullopt : std::optional(lookAtFolder(n, j, how.takenBack));
    const auto ends = [&](NoteSettled::Outcome outcome, const QString& words) {
        out.outcome = outcome;
        out.words = words;
        out.note = n;
        return out;
    };
    const auto packedNotSettled = [&](const QString& words) { return ends(NoteSettled::Outcome::PackedNotSettled, words); };
    // Waits for a later start or hand-in, under a numbered name.
    const auto waits = [&](NoteSettled::Outcome outcome, const QString& words) {
        parkNote(n);
        return ends(outcome, words);
    };
    if (!n.packedSettled) {
        if (j.reading == Reading::CannotTell) return packedNotSettled(msg::interruptedHandInRecordUnreadable(j.unreadable, j.why));
        const Verdict v = j.reading == Reading::Recorded ? Verdict::Recorded : Verdict::NotRecorded;
        if (n.verdict != v) {
            n.verdict = v;
            if (const plat::Result<> noted = writeNote(n); !noted) return packedNotSettled(failedOn(n.file, noted.error()).error());
        }
        if (const plat::Result<> packed = settleNotedPacked(n, v, how.before); !packed) return packedNotSettled(packed.error());
        n.packedSettled = true;
        if (const plat::Result<> noted = writeNote(n); !noted) return packedNotSettled(failedOn(n.file, noted.error()).error());
    }
    // Cut short while packing: nothing was written into the chosen folder.
    if (n.fresh.isEmpty()) return settled();
    const bool recorded = n.verdict == Verdict::Recorded;
    // Two rounds at most: the folder as found, and, not recorded, again once
    // the student was told where the earlier submission stands.
    for (int round = 0; round < 2; ++round) {
        if (round > 0) {
            j = judge(n);
            seen = lookAtFolder(n, j, how.takenBack);
        }
        Situation situation = *seen;
        situation.record = recorded ? Reading::Recorded : Reading::NotRecorded;
        Plan plan = decide(situation);
        const bool changes = std::any_of(plan.steps.begin(), plan.steps.end(), [](const Step& step) {
            return step.kind != Step::Kind::Flush && step.kind != Step::Kind::NoteClearing;
        });
        if (changes && !plat::folderWritable(n.targetFolder)) {
            situation.writable = false;
            plan = decide(situation);
        }
        out.quiet = plan.quiet;
        // What the student is to hear of their files waits for that student.
        if (plan.tells() && !signedInNow(n)) {
            out.quiet = true;
            return waits(NoteSettled::Outcome::FolderWaits, {});
        }
        if (const std::optional<StepFailed> failed = carryOut(plan, n)) {
            parkNote(n);
            return ends(NoteSettled::Outcome::FolderInTheWay, failed->words(n));
        }
        if (!plan.done())
            return waits(plan.waits == Waits::CannotRead ? NoteSettled::Outcome::FolderInTheWay : NoteSettled::Outcome::FolderWaits,
                         waitingWords(plan, n, recorded));
        if (!plan.tells()) return settled();
        const ChosenFiles f(n);
        msg::SettledInFolder told;
        told.submission = f.submission;
        if (plan.putBack) told.putBack = f.submission;
        if (plan.earlierNotFound) told.earlierMissing = f.aside;
        if (plan.earlierKept) told.earlierKeptAs = n.keptAs;
        if (plan.newKept) told.newKeptAs = n.keptAs;
        // Told until seen: the note says so once the box is dismissed (cut
        // while it is up, the next start finds the same and tells it again).
        // Recorded, nothing is left to do there; not recorded, the student
        // now knows where the earlier submission stands, and the platform's
        // own copy is what remains.
        msgOk(msg::interruptedHandInSettled(n.targetFolder, told), owner);
        if (recorded) n.folderSettled = true;
        else n.earlierStands = Earlier::InPlace;
        plat::ignoreFailure(writeNote(n), "told again at the next start, which is all a note left behind costs");
        if (recorded) return settled();
    }
    return settled();
}

// A note that cannot be read says nothing the settling could go by: it is
// kept under a name of its own for the teacher, and named.
void keepUnreadableNote(const QString& file, const QString& why, QWidget* owner)
{
    const plat::Result<QString> kept = keepUnderFreeName(file, QFileInfo(file).fileName(), true);
    if (!kept) {
        tellOnce(msg::interruptedHandInNotSettled(file, why), owner);
        return;
    }
    msgOk(msg::interruptedHandInNoteKept(file, why, *kept), owner);
}

// Settles the notes in a folder (host path) of one hand-in (`note`, its
// "<packed archive>.handin") or of any (""). Before a hand-in (`before`):
// a note whose materials tree cannot be settled stops it, and so does one
// whose chosen folder is the hand-in's and is there but cannot be settled;
// a note that waits for another folder, or for one that is away, is told.
// At a start every failure is told once and the next note is settled.
plat::Result<> settleNotes(const QString& folder, const QString& note, QWidget* owner, const HandIn* before)
{
    // The note of the hand-in cut short last first: the parked ones wait
    // for their folders from before it.
    QStringList notes = notesIn(folder, note);
    std::stable_partition(notes.begin(), notes.end(), [](const QString& f) { return f.endsWith(QLatin1String(".handin")); });
    for (const QString& file : notes) {
        const plat::Result<HandInNote> n = readNote(file);
        if (!n) {
            keepUnreadableNote(file, n.error(), owner);
            continue;
        }
        Settling how;
        how.before = before;
        const NoteSettled settled = settleNote(*n, owner, how);
        using Outcome = NoteSettled::Outcome;
        if (settled.outcome == Outcome::Settled) continue;
        // A hand-in of the same packed archive would replace what the
        // judgement needs; one into the folder would write over what cannot
        // be settled or read there.
        if (before && (settled.outcome == Outcome::PackedNotSettled ||
                       (settled.outcome == Outcome::FolderInTheWay && sameFolder(n->targetFolder, before->targetFolder))))
            return plat::failure(settled.words);
        if (!settled.quiet) tellWhyItWaits(settled.note, settled.words, owner);
    }
    return plat::Ok;
}

// What a hand-in cut short left in the chosen folder that no note speaks
// for (a note's own leftovers are settled by settleNote first): "" or the
// message that stops this hand-in. An empty file under the platform's own
// names holds nothing and goes. An earlier submission set aside goes back
// under its name when nothing took it; beside a file of that name it is
// kept under a name of its own, and so is a file under the name the
// hand-in writes its copy under: the hand-in would replace either. What
// was moved reaches the folder's disk before the student hears of it.
QString settleChosenFolder(const HandIn& h)
{
    const QString submission = QDir(h.targetFolder).filePath(h.submissionName);
    const QString part = copyName(submission);
    const QString aside = setAsideName(submission);
    QStringList told;
    bool changed = false;
    for (const QString& own : {part, aside}) {
        const plat::EntryLook look = plat::lookAt(own);
        if (look.kind != plat::EntryLook::Kind::File || look.size != 0) continue;
        if (const plat::fs::Status gone = plat::fs::deleteFile(own, true); !gone.ok())
            return msg::submissionNotWritten(own, gone.reason());
        changed = true;
    }
    // One that cannot be looked at is left to the copy, which says why.
    if (const plat::EntryLook::Kind k = plat::lookAt(part).kind; k == plat::EntryLook::Kind::File || k == plat::EntryLook::Kind::Other) {
        const plat::Result<QString> kept = keepUnderFreeName(part, QFileInfo(part).fileName());
        if (!kept) return msg::submissionNotWritten(part, kept.error());
        told << msg::unknownFileKept(part, *kept);
        changed = true;
    }
    if (QFileInfo(aside).isFile()) {
        if (!QFileInfo::exists(submission)) {
            if (const plat::fs::Status back = plat::fs::rename(aside, submission); !back.ok())
                return msg::earlierSubmissionInTheWay(aside, back.reason());
        } else {
            const plat::Result<QString> kept = keepUnderFreeName(aside, h.submissionName);
            if (!kept) return msg::earlierSubmissionInTheWay(aside, kept.error());
            told << msg::earlierSubmissionKept(aside, *kept);
        }
        changed = true;
    }
    if (changed)
        if (const plat::Result<> flushed = plat::flushToDisk(h.targetFolder); !flushed)
            return msg::submissionNotWritten(h.targetFolder, flushed.error());
    for (const QString& text : told) msgOk(text, h.owner);
    return {};
}

}  // namespace

plat::Result<> settleBeforeHandIn(const HandIn& h)
{
    // The packed archive before the chosen folder: the folder's leftovers
    // are judged by it.
    const QFileInfo note(noteName(h.packedArchive));
    if (const plat::Result<> settled = settleNotes(note.absolutePath(), note.fileName(), h.owner, &h); !settled)
        return settled;
    dropKeptPackingsOfNoNote(h.packedArchive);
    if (const plat::Result<> settled = settleInterruptedHandIn(h.packedArchive, h.recordFile); !settled) return settled;
    if (const QString left = settleChosenFolder(h); !left.isEmpty()) return plat::failure(left);
    return plat::Ok;
}

void dropNotesReplacedBy(const HandInNote& recorded)
{
    const QFileInfo note(recorded.file);
    for (const QString& file : notesIn(note.absolutePath(), note.fileName())) {
        if (file == recorded.file) continue;
        const plat::Result<HandInNote> n = readNote(file);
        // One whose materials tree is not settled yet still waits for that.
        if (!n || !n->packedSettled) continue;
        // Where nothing of the student's waits for it, any later hand-in of
        // the same work lets it go: what it waited for was the platform's
        // own copy alone.
        const bool replaced = !studentsFileMayWait(!n->earlier.isEmpty(), n->earlierStands) ||
                              (sameFolder(n->targetFolder, recorded.targetFolder) && n->submissionName == recorded.submissionName);
        if (replaced) dropNote(*n);
    }
}

QString settleTakenBack(const HandInNote& note, QWidget* owner)
{
    Settling how;
    how.takenBack = true;
    const NoteSettled settled = settleNote(note, owner, how);
    if (settled.outcome == NoteSettled::Outcome::Settled) return {};
    if (settled.outcome == NoteSettled::Outcome::PackedNotSettled) qWarning("a hand-in taken back is settled at the next start");
    QStringList words;
    if (settled.outcome != NoteSettled::Outcome::PackedNotSettled && !settled.quiet) words << settled.words;
    // Where the earlier submission stands when it is not back under its name.
    const HandInNote& n = settled.note;
    const ChosenFiles f(n);
    if (studentsFileMayWait(!n.earlier.isEmpty(), n.earlierStands) &&
        look(f.aside, n, {}, Under::Aside) == Holds::Earlier && look(f.submission, n, {}, Under::Submission) != Holds::Earlier)
        words << msg::earlierSubmissionStillAside(f.aside, f.submission);
    return words.join('\n');
}

}  // namespace common::handin

namespace common {

using namespace handin;

plat::Result<> settleInterruptedHandIn(const QString& packedArchive, const QString& recordFile)
{
    // Not recorded: the record is still pending, or (the packed archive
    // being the record) the new archive never took its place. A pending
    // record that no note speaks for never takes the packed archive away,
    // whatever its name says: the packed archive counts as one that stood
    // before.
    HandInNote n;
    n.packedArchive = packedArchive;
    n.recordFile = recordFile;
    n.hadPacked = true;
    const bool recorded = !recordPending(recordFile) && QFileInfo::exists(plat::toHost(packedArchive));
    return settleNotedPacked(n, recorded ? Verdict::Recorded : Verdict::NotRecorded, nullptr);
}

void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner)
{
    plat::ignoreFailure(settleNotes(plat::toHost(recordFolder), QString(), owner, nullptr),
                        "at a start every failure is told and the next note settled");
    // A kept packing whose removal failed when its last note went: the start
    // tries again, as a hand-in of the same work does.
    dropKeptPackingsOfNoNoteIn(recordFolder);
}

}  // namespace common
