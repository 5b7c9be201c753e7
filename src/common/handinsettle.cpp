#include "common/handinsettle.h"
#include "common/messages.h"
#include "common/probeleftover.h"

#include "forms/form.h"

#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace common::handin {

plat::Result<> dropOwnFile(const QString& hostPath)
{
    if (!QFileInfo(hostPath).isFile() && !QFileInfo(hostPath).isSymLink()) return plat::Ok;
    if (const plat::fs::Status gone = plat::fs::deleteFile(hostPath, true); !gone.ok())
        return plat::failure(msg::interruptedHandInNotSettled(hostPath, gone.reason()));
    return plat::Ok;
}

plat::Result<> putBackEarlierPacked(const QString& packed, const QString& earlier, bool noEarlier)
{
    if (QFileInfo(earlier).isFile()) {
        if (const plat::Result<> back = plat::renameOver(earlier, packed); !back)
            return plat::failure(msg::interruptedHandInNotSettled(earlier, back.error()));
        return plat::Ok;
    }
    return noEarlier ? dropOwnFile(packed) : plat::Ok;
}

namespace {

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
    for (const bool first : {true, false})
        if (QFileInfo::exists(pendingRecordName(recordFile, first))) return true;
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

// The materials tree as the verdict says: not recorded, the earlier packed
// archive back (a new one that had none before it goes, when the note knows
// it for the hand-in's own) and the pending record gone; recorded, what was
// kept for a take-back goes, and the packed folder too. The platform's own
// half-written files go either way.
plat::Result<> settleNotedPacked(const HandInNote& n, Verdict v)
{
    removePacking(n.packedArchive);
    const QString packed = plat::toHost(n.packedArchive);
    const QString earlier = earlierPackedName(n.packedArchive);
    if (v == Verdict::NotRecorded) {
        const bool newOfOurs = !n.hadPacked && !n.fresh.isEmpty() && fileHash(packed) == n.fresh;
        if (const plat::Result<> back = putBackEarlierPacked(packed, earlier, newOfOurs); !back) return back;
        if (!n.recordFile.isEmpty())
            for (const bool first : {true, false})
                if (const plat::Result<> gone = dropOwnFile(pendingRecordName(n.recordFile, first)); !gone) return gone;
    } else {
        if (const plat::Result<> gone = dropOwnFile(earlier); !gone) return gone;
        if (n.dropPacked)
            if (const plat::Result<> gone = dropOwnFile(packed); !gone) return gone;
        for (const QString& mark : n.dropWhenRecorded)
            if (const plat::Result<> gone = dropOwnFile(plat::toHost(mark)); !gone) return gone;
        if (!n.folder.isEmpty() && plat::fs::folderExists(n.folder))
            plat::fs::ignoreFailure(plat::fs::deleteFolder(n.folder, true), "handed in: a leftover goes with the close");
    }
    // The whole-file writer's hidden names of the record and its pending names.
    if (!n.recordFile.isEmpty()) {
        const qsizetype cut = n.recordFile.lastIndexOf(plat::kPathSeparator);
        const QString record = n.recordFile.mid(cut + 1);
        plat::dropWholeFileTemporaries(n.recordFile.left(cut),
                                       {record, record + QStringLiteral(".part"), record + QStringLiteral(".first.part")});
    }
    return plat::Ok;
}

struct FolderSettled {
    QString waits;       // why the folder cannot be settled now ("" when it was)
    QString failure;     // what could not be settled in a folder that is there
    QString putBack;     // the earlier submission, back under its name
    QStringList kept;    // files kept under names of their own
};

// The chosen folder as the verdict says, from the files as they are: the
// copy the hand-in was writing goes (recorded, a whole copy that never took
// the submission's name takes it); not recorded, the new submission goes
// and the one it set aside comes back; recorded, the set-aside one goes. A
// set-aside file that is not the one the note knows is kept under a free
// name.
// The folder is the one the hand-in wrote into when it is the same entry of
// the same file system, or when it holds what the hand-in wrote or set
// aside there (by the note's hashes): a stick mounted again numbers its
// folders afresh. Another folder at the path is left untouched; where the
// note knows no earlier submission, nothing of the student's can wait there
// to be put back, and the note is done with the folder (a file under the
// copy's name there is kept under a free name and named). A folder that is
// not there, or another one that must be found back, is waited for without
// a look inside; one that needs no change is settled without a word, even
// when it cannot be written; one that needs a change waits until it can be.
FolderSettled settleNotedFolder(const HandInNote& n, Verdict v)
{
    FolderSettled out;
    const bool recorded = v == Verdict::Recorded;
    if (!QFileInfo(n.targetFolder).isDir()) {
        out.waits = msg::interruptedHandInFolderAbsent(n.targetFolder, recorded);
        return out;
    }
    const QString submission = QDir(n.targetFolder).filePath(n.submissionName);
    const QString aside = setAsideName(submission);
    const QString copy = copyName(submission);
    const auto holds = [](const QString& file, const QByteArray& hash) {
        return !hash.isEmpty() && QFileInfo(file).isFile() && fileHash(file) == hash;
    };
    const bool freshAtName = holds(submission, n.fresh);
    const bool freshAtCopy = holds(copy, n.fresh);
    const bool earlierAtName = holds(submission, n.earlier);
    const bool earlierAside = holds(aside, n.earlier);
    if (n.identity.known && plat::folderIdentity(n.targetFolder) != n.identity &&
        !(freshAtName || freshAtCopy || earlierAtName || earlierAside)) {
        if (!n.earlier.isEmpty()) {
            out.waits = msg::interruptedHandInFolderChanged(n.targetFolder, recorded);
            return out;
        }
        // Nothing to put back: the note is done with the folder. A file
        // under the copy's name there (a copy cut short, or not the
        // hand-in's at all) is kept under a name of its own, never deleted,
        // as a hand-in into the folder would keep it.
        if (QFileInfo(copy).isFile() && plat::folderWritable(n.targetFolder))
            if (const plat::Result<QString> kept = keepUnderFreeName(copy, n.submissionName); kept) out.kept << *kept;
        return out;
    }
    const bool copyThere = QFileInfo(copy).isFile() || QFileInfo(copy).isSymLink();
    const bool asideThere = QFileInfo(aside).isFile();
    // The new submission goes unless it is the earlier one itself (put back
    // already, or the same bytes).
    const bool dropNew = !recorded && freshAtName && (n.earlier.isEmpty() || asideThere);
    if (!copyThere && !asideThere && !dropNew) return out;
    if (!plat::folderWritable(n.targetFolder)) {
        out.waits = msg::interruptedHandInFolderNotWritable(n.targetFolder, recorded);
        return out;
    }
    const auto fail = [&](const QString& what, const QString& why) {
        out.failure = msg::interruptedHandInNotSettled(what, why);
        return out;
    };
    // The hand-in's copy under its temporary name: the note was written
    // before the copy began, which made the name the hand-in's own. Recorded
    // with the whole copy there but not under the submission's name (its
    // folder lost the rename), the copy is the submission: it takes the
    // name, in place of the earlier one the hand-in replaced; beside a file
    // of that name the note does not know, it is kept under a name of its
    // own.
    bool copyNamed = false;
    if (copyThere && recorded && freshAtCopy && !freshAtName) {
        if (!QFileInfo::exists(submission) || earlierAtName) {
            if (const plat::Result<> named = plat::renameOver(copy, submission); !named) return fail(copy, named.error());
            copyNamed = true;
        } else {
            const plat::Result<QString> kept = keepUnderFreeName(copy, n.submissionName);
            if (!kept) return fail(copy, kept.error());
            out.kept << *kept;
        }
    } else if (const plat::Result<> gone = dropOwnFile(copy); !gone) {
        out.failure = gone.error();
        return out;
    }
    if (dropNew)
        if (const plat::Result<> gone = dropOwnFile(submission); !gone) {
            out.failure = gone.error();
            return out;
        }
    if (!asideThere) return out;
    const bool ours = earlierAside;  // nothing above touches the set-aside file
    // What stands under the submission's name now, from what was found and
    // done above: recorded, the new submission (found there, or the copy
    // named); not recorded, the earlier one, unless the new one went.
    const bool standing = recorded ? freshAtName || copyNamed : earlierAtName && !dropNew;
    if (ours && standing) {
        if (const plat::Result<> gone = dropOwnFile(aside); !gone) out.failure = gone.error();
        return out;
    }
    if (ours && !recorded && !QFileInfo::exists(submission)) {
        if (const plat::fs::Status back = plat::fs::rename(aside, submission); !back.ok()) return fail(aside, back.reason());
        out.putBack = submission;
        return out;
    }
    const plat::Result<QString> kept = keepUnderFreeName(aside, n.submissionName);
    if (!kept) return fail(aside, kept.error());
    out.kept << *kept;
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

// Settles the hand-in a note tells of. The first settling judges it, notes
// the verdict (the files it is judged by change), settles the materials
// tree and notes that too; then (this time or later) the chosen folder.
// The student hears what became of their files. A folder that cannot be
// settled now leaves the note waiting for it alone.
NoteSettled settleNote(HandInNote n, QWidget* owner, Verdict forced = Verdict::Open)
{
    NoteSettled out;
    if (!n.packedSettled) {
        const Verdict v = forced != Verdict::Open ? forced : judge(n);
        if (n.verdict != v) {
            n.verdict = v;
            if (const plat::Result<> noted = writeNote(n); !noted) {
                out.packed = plat::failure(msg::interruptedHandInNotSettled(n.file, noted.error()));
                return out;
            }
        }
        if (out.packed = settleNotedPacked(n, v); !out.packed) return out;
        n.packedSettled = true;
        if (const plat::Result<> noted = writeNote(n); !noted) {
            out.packed = plat::failure(msg::interruptedHandInNotSettled(n.file, noted.error()));
            return out;
        }
    }
    // Cut short while packing: nothing was written into the chosen folder.
    const FolderSettled f = n.fresh.isEmpty() ? FolderSettled() : settleNotedFolder(n, n.verdict);
    if (!f.waits.isEmpty() || !f.failure.isEmpty()) {
        out.waits = f.waits.isEmpty() ? f.failure : f.waits;
        out.failed = f.waits.isEmpty();
        parkNote(n.file);
        return out;
    }
    if (!f.putBack.isEmpty() || !f.kept.isEmpty())
        msgOk(msg::interruptedHandInSettled(n.targetFolder, f.putBack, f.kept), owner);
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

bool sameFolder(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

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
        const NoteSettled settled = settleNote(*n, owner);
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
    const NoteSettled settled = settleNote(note, owner, Verdict::NotRecorded);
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
    return settleNotedPacked(n, recorded ? Verdict::Recorded : Verdict::NotRecorded);
}

void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner)
{
    plat::ignoreFailure(settleNotes(plat::toHost(recordFolder), QString(), owner, nullptr),
                        "at a start every failure is told and the next note settled");
}

}  // namespace common
