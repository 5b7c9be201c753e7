#include "common/handinsettle.h"
#include "common/handin.h"
#include "common/handinnote.h"
#include "common/messages.h"
#include "common/probeleftover.h"

#include "forms/form.h"

#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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

// Recorded when the record is no longer pending and the new archive stands
// where the record says (as the packed archive, or as the record itself).
Verdict judge(const HandInNote& n)
{
    if (n.verdict != Verdict::Open) return n.verdict;
    if (n.fresh.isEmpty()) return Verdict::NotRecorded;  // cut short while packing
    if (recordPending(n.recordFile)) return Verdict::NotRecorded;
    const bool standing = fileHash(plat::toHost(n.packedArchive)) == n.fresh ||
                          (!n.recordFile.isEmpty() && fileHash(plat::toHost(n.recordFile)) == n.fresh);
    return standing ? Verdict::Recorded : Verdict::NotRecorded;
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
    removePacking(n.packedArchive);
    const QString packed = plat::toHost(n.packedArchive);
    const QString earlier = earlierPackedName(n.packedArchive);
    if (v == Verdict::NotRecorded) {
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
    QString submission, aside, copy;
};

bool holds(const QString& file, const QByteArray& hash)
{
    return !hash.isEmpty() && QFileInfo(file).isFile() && fileHash(file) == hash;
}

// Which folder stands at the chosen path.
enum class Seen {
    SameEntry,        // the folder the hand-in wrote into, as it was then
    KnownByOwnFiles,  // numbered afresh (a stick mounted again), known by the platform's own files
    Another,          // nothing of the platform's own there tells it
};

// Whether an earlier submission may stand set aside in the folder the
// hand-in wrote into, still to be put back or, recorded, to go: only then
// does the note wait for that folder while another stands at its path.
bool earlierMayWait(const HandInNote& n)
{
    return !n.earlier.isEmpty() && (n.earlierStands == Earlier::MayBeAside || n.earlierStands == Earlier::PuttingBack);
}

// The folder is the one the hand-in wrote into when the platform's own
// files there hold what the note knows (the whole copy of the new archive
// under the copy's name, the earlier submission under the set-aside name),
// or when it is the same entry of the same file system and shows a file
// under one of the platform's own names. A file under the submission's name
// never tells: it can be the student's own copy on another stick at the
// same path, and a folder with the same numbers that shows nothing of the
// platform's own can be another one that took them (a stick of the same
// kind in the same socket, a folder made first on a fresh one). Only a
// hand-in taken back in the same run (`sameRun`) goes by the numbers alone.
Seen whichFolder(const HandInNote& n, const ChosenFiles& f, bool sameRun)
{
    const bool sameNumbers = !n.identity.known || plat::folderIdentity(n.targetFolder) == n.identity;
    if (holds(f.copy, n.fresh) || holds(f.aside, n.earlier)) return sameNumbers ? Seen::SameEntry : Seen::KnownByOwnFiles;
    const bool ownNames = QFileInfo::exists(f.copy) || QFileInfo::exists(f.aside);
    return sameNumbers && (ownNames || sameRun) ? Seen::SameEntry : Seen::Another;
}

// Not recorded, and a settling cut short had put the earlier submission
// back without telling the student yet.
bool putBackUntold(const HandInNote& n, Verdict v) { return v == Verdict::NotRecorded && n.earlierStands == Earlier::PutBack; }

struct FolderSettled {
    QString waits;       // why the folder cannot be settled now ("" when it was)
    QString failure;     // what could not be settled in a folder that is there
    QString putBack;     // the earlier submission, put back under its name by this settling
    QStringList kept;    // files kept under names of their own
};

plat::Result<> failedOn(const QString& file, const QString& why)
{
    return plat::failure(msg::interruptedHandInNotSettled(file, why));
}

plat::Result<> keepIn(const QString& file, const QString& leaf, FolderSettled& out)
{
    const plat::Result<QString> kept = keepUnderFreeName(file, leaf);
    if (!kept) return failedOn(file, kept.error());
    out.kept << *kept;
    return plat::Ok;
}

// Notes where the earlier submission stands now.
plat::Result<> noteEarlier(HandInNote& n, Earlier now)
{
    if (n.earlierStands == now) return plat::Ok;
    n.earlierStands = now;
    if (const plat::Result<> noted = writeNote(n); !noted) return failedOn(n.file, noted.error());
    return plat::Ok;
}

// Recorded: a whole copy that never took the submission's name (its folder
// lost the rename) takes it, in place of the earlier submission it
// replaced; any other copy goes; the set-aside earlier submission goes once
// the recorded one stands under the name. A file under either name that the
// note does not know, or beside a file of the submission's name it does not
// know, is kept under a name of its own. The note says first that nothing
// waits there to be put back: the files that tell the folder may go.
plat::Result<> settleRecordedFolder(HandInNote& n, const ChosenFiles& f, FolderSettled& out)
{
    if (!n.earlier.isEmpty())
        if (const plat::Result<> noted = noteEarlier(n, Earlier::Replaced); !noted) return noted;
    bool standing = holds(f.submission, n.fresh);
    if (QFileInfo(f.copy).isFile() || QFileInfo(f.copy).isSymLink()) {
        if (!standing && holds(f.copy, n.fresh)) {
            if (!QFileInfo::exists(f.submission) || holds(f.submission, n.earlier)) {
                if (const plat::Result<> named = plat::renameOver(f.copy, f.submission); !named) return failedOn(f.copy, named.error());
                standing = true;
            } else if (const plat::Result<> kept = keepIn(f.copy, n.submissionName, out); !kept) {
                return kept;
            }
        } else if (const plat::Result<> gone = dropOwnFile(f.copy); !gone) {
            return gone;
        }
    }
    if (!QFileInfo(f.aside).isFile()) return plat::Ok;
    if (standing && holds(f.aside, n.earlier)) return dropOwnFile(f.aside);
    return keepIn(f.aside, n.submissionName, out);
}

// Not recorded: the new submission leaves the name (`withdraw`) and the
// set-aside earlier one takes it again. Until the note says where the
// earlier one stands for good, a file of the platform's own that tells the
// folder stays: the new submission goes back under the copy's name while an
// earlier one waits aside, and the copy goes last. The student hears of an
// earlier submission put back (by this settling, or one cut short before it
// could tell).
plat::Result<> settleUnrecordedFolder(HandInNote& n, const ChosenFiles& f, bool withdraw, FolderSettled& out)
{
    const bool asideThere = QFileInfo(f.aside).isFile();
    const bool earlierAside = asideThere && holds(f.aside, n.earlier);
    if (withdraw) {
        const plat::Result<> gone = asideThere ? plat::renameOver(f.submission, f.copy) : dropOwnFile(f.submission);
        if (!gone) return failedOn(f.submission, gone.error());
    }
    if (earlierAside && !QFileInfo::exists(f.submission)) {
        if (const plat::Result<> noted = noteEarlier(n, Earlier::PuttingBack); !noted) return noted;
        if (const plat::fs::Status back = plat::fs::rename(f.aside, f.submission); !back.ok()) return failedOn(f.aside, back.reason());
    }
    const bool putBack = n.earlierStands == Earlier::PuttingBack || n.earlierStands == Earlier::PutBack;
    if (const plat::Result<> noted = noteEarlier(n, putBack ? Earlier::PutBack : Earlier::InPlace); !noted) return noted;
    if (QFileInfo(f.aside).isFile()) {
        const plat::Result<> gone = earlierAside && holds(f.submission, n.earlier) ? dropOwnFile(f.aside)
                                                                                 : keepIn(f.aside, n.submissionName, out);
        if (!gone) return gone;
    }
    if (const plat::Result<> gone = dropOwnFile(f.copy); !gone) return gone;
    if (putBack) out.putBack = f.submission;
    return plat::Ok;
}

// The chosen folder as the verdict says, from the files as they are (see
// settleInterruptedHandIns). A folder that is not there, or another folder
// at its path while an earlier submission may wait to be put back, is
// waited for without a look inside; any other folder at the path is left
// as it is, and the note is done with it. One that needs no change is
// settled without a word, even when it cannot be written; one that needs a
// change waits until it can be. What was renamed or removed reaches the
// disk before the caller tells the student or lets the note go.
FolderSettled settleNotedFolder(HandInNote& n, Verdict v, bool sameRun)
{
    FolderSettled out;
    const bool recorded = v == Verdict::Recorded;
    if (!QFileInfo(n.targetFolder).isDir()) {
        out.waits = msg::interruptedHandInFolderAbsent(n.targetFolder, recorded);
        return out;
    }
    const ChosenFiles f(n);
    if (whichFolder(n, f, sameRun) == Seen::Another) {
        if (earlierMayWait(n)) out.waits = msg::interruptedHandInFolderChanged(n.targetFolder, recorded);
        // A settling cut short after it put the earlier submission back, and
        // after the last file that told the folder went, had not told it yet.
        else if (putBackUntold(n, v)) out.putBack = f.submission;
        return out;
    }
    // The new submission goes unless it is the earlier one itself (put back
    // already, or the same bytes).
    const bool withdraw = !recorded && holds(f.submission, n.fresh) && (n.earlier.isEmpty() || QFileInfo(f.aside).isFile());
    const bool copyThere = QFileInfo(f.copy).isFile() || QFileInfo(f.copy).isSymLink();
    // An earlier submission put back by a settling whose flush failed is
    // flushed, and told, again.
    if (!copyThere && !QFileInfo(f.aside).isFile() && !withdraw && !putBackUntold(n, v) && !plat::hasWriteCheckLeftovers(n.targetFolder))
        return out;
    if (!plat::folderWritable(n.targetFolder)) {
        out.waits = msg::interruptedHandInFolderNotWritable(n.targetFolder, recorded);
        return out;
    }
    plat::Result<> done = recorded ? settleRecordedFolder(n, f, out) : settleUnrecordedFolder(n, f, withdraw, out);
    if (done)
        if (const plat::Result<> gone = plat::dropWriteCheckLeftovers(n.targetFolder); !gone) done = failedOn(n.targetFolder, gone.error());
    if (done)
        if (const plat::Result<> flushed = plat::flushToDisk(n.targetFolder); !flushed) done = failedOn(n.targetFolder, flushed.error());
    if (!done) out.failure = done.error();
    return out;
}

// A note that waits for its folder does so under a free numbered name, so
// that a hand-in into another folder does not take its place.
void parkNote(const QString& file)
{
    if (!file.endsWith(QLatin1String(".handin"))) return;
    for (int k = 1; k < 1000; ++k)
        if (plat::fs::rename(file, file + '.' + QString::number(k)).ok()) return;
}

// A note's chosen folder that waits is told once per run of the platform
// (for each folder and cause), wherever the settling runs again.
void tellOnce(const QString& text, QWidget* owner)
{
    static QSet<QString> told;
    if (told.contains(text)) return;
    told.insert(text);
    msgOk(text, owner);
}

struct NoteSettled {
    plat::Result<> packed = plat::Ok;  // the materials tree could not be settled (the message)
    QString waits;    // the chosen folder cannot be settled now: why (told by the caller)
    bool failed = false;  // `waits` is a failure in a folder that is there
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
// tree and notes that too; then (this time or later) the chosen folder.
// The student hears what became of their files. A folder that cannot be
// settled now leaves the note waiting for it alone.
NoteSettled settleNote(HandInNote n, QWidget* owner, const Settling& how = {})
{
    NoteSettled out;
    if (!n.packedSettled) {
        const Verdict v = how.takenBack ? Verdict::NotRecorded : judge(n);
        if (n.verdict != v) {
            n.verdict = v;
            if (const plat::Result<> noted = writeNote(n); !noted) {
                out.packed = failedOn(n.file, noted.error());
                return out;
            }
        }
        if (out.packed = settleNotedPacked(n, v, how.before); !out.packed) return out;
        n.packedSettled = true;
        if (const plat::Result<> noted = writeNote(n); !noted) {
            out.packed = failedOn(n.file, noted.error());
            return out;
        }
    }
    // Cut short while packing: nothing was written into the chosen folder.
    const FolderSettled f = n.fresh.isEmpty() ? FolderSettled() : settleNotedFolder(n, n.verdict, how.takenBack);
    if (!f.waits.isEmpty() || !f.failure.isEmpty()) {
        out.waits = f.waits.isEmpty() ? f.failure : f.waits;
        out.failed = f.waits.isEmpty();
        parkNote(n.file);
        return out;
    }
    const QString putBack = how.takenBack ? QString() : f.putBack;
    if (!putBack.isEmpty() || !f.kept.isEmpty()) {
        // Told once: a start cut short after the message does not tell it again.
        if (!f.putBack.isEmpty()) {
            n.earlierStands = Earlier::InPlace;
            plat::ignoreFailure(writeNote(n), "told again at the next start, which is all a note left behind costs");
        }
        msgOk(msg::interruptedHandInSettled(n.targetFolder, putBack, f.kept), owner);
    }
    plat::fs::ignoreFailure(plat::fs::deleteFile(n.file, true), "settled: the next start finds nothing left to do");
    return out;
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
    for (const QString& file : notesIn(folder, note)) {
        const plat::Result<HandInNote> n = readNote(file);
        if (!n) {
            keepUnreadableNote(file, n.error(), owner);
            continue;
        }
        Settling how;
        how.before = before;
        const NoteSettled settled = settleNote(*n, owner, how);
        if (!settled.packed) {
            if (before) return settled.packed;
            tellOnce(settled.packed.error(), owner);
            continue;
        }
        if (settled.waits.isEmpty()) continue;
        if (before && settled.failed && sameFolder(n->targetFolder, before->targetFolder)) return plat::failure(settled.waits);
        tellOnce(settled.waits, owner);
    }
    return plat::Ok;
}

// Keeps a file that cannot be told for the platform's own under a free name
// of its own in the chosen folder and names it to the student: "" or the
// message that stops this hand-in.
QString keepUnknown(const HandIn& h, const QString& file, const QString& leaf,
                    const std::function<QString(const QString&, const QString&)>& told,
                    const std::function<QString(const QString&, const QString&)>& inTheWay)
{
    const plat::Result<QString> kept = keepUnderFreeName(file, leaf);
    if (!kept) return inTheWay(file, kept.error());
    msgOk(told(file, *kept), h.owner);
    return {};
}

// What a hand-in cut short left in the chosen folder that no note speaks
// for (a note's own leftovers are settled by settleNote first): "" or the
// message that stops this hand-in. An earlier submission set aside goes
// back under its name when nothing took it; beside a file of that name, it
// is kept under a name of its own for the teacher, and so is a file under
// the name the hand-in writes its copy under: the platform cannot tell
// either for its own, and the hand-in would replace it.
QString settleChosenFolder(const HandIn& h)
{
    const QString submission = QDir(h.targetFolder).filePath(h.submissionName);
    const QString part = copyName(submission);
    if (QFileInfo(part).isFile() || QFileInfo(part).isSymLink())
        if (const QString left = keepUnknown(h, part, QFileInfo(part).fileName(), msg::unknownFileKept,
                                            msg::submissionNotWritten);
            !left.isEmpty())
            return left;
    const QString aside = setAsideName(submission);
    if (!QFileInfo(aside).isFile()) return {};
    if (!QFileInfo::exists(submission)) {
        if (const plat::fs::Status back = plat::fs::rename(aside, submission); !back.ok())
            return msg::earlierSubmissionInTheWay(aside, back.reason());
        return {};
    }
    return keepUnknown(h, aside, h.submissionName, msg::earlierSubmissionKept, msg::earlierSubmissionInTheWay);
}

}  // namespace

plat::Result<> settleBeforeHandIn(const HandIn& h)
{
    // The packed archive before the chosen folder: the folder's leftovers
    // are judged by it.
    const QFileInfo note(noteName(h.packedArchive));
    if (const plat::Result<> settled = settleNotes(note.absolutePath(), note.fileName(), h.owner, &h); !settled)
        return settled;
    if (const plat::Result<> settled = settleInterruptedHandIn(h.packedArchive, h.recordFile); !settled) return settled;
    if (const QString left = settleChosenFolder(h); !left.isEmpty()) return plat::failure(left);
    return plat::Ok;
}

void settleTakenBack(const HandInNote& note, QWidget* owner)
{
    Settling how;
    how.takenBack = true;
    const NoteSettled settled = settleNote(note, owner, how);
    if (!settled.packed) qWarning("a hand-in taken back is settled at the next start");
    else if (!settled.waits.isEmpty()) tellOnce(settled.waits, owner);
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
}

}  // namespace common
