#pragma once
// The hand-in: a student's work packed into one archive and handed over as a
// submission file in a folder the student picks. Nothing is marked, moved or
// deleted before the result is verified; on any failure the student is told
// what failed and where, and the hand-in can be tried again: a failure
// before the record puts everything back as it was (where the disk refuses
// even that, the failure says where the earlier submission stands, and the
// next start or hand-in puts it back); a record that is not known to be on
// the disk leaves the hand-in recorded, says so, and the hand-in again
// replaces it like any later hand-in.
//
// This is where the protocol is told; the other files point here.
//
// Files (names in common/handinnote.h): beside the packed archive its note
// "<packed>.handin" (numbered "….handin.<N>" while it waits for a folder),
// the packing "<base>.packing.<ext>" (the archiver's temporary beside it),
// the earlier packed archive "<base>.earlier.<ext>", the record's pending
// bytes "<record>.part" or "<record>.first.part"; in the chosen folder the
// copy "<submission>.part" and the earlier submission set aside
// "<submission>.earlier".
//
// Order of handInFolder (from step 2 on, the note tells the next start where
// the hand-in writes and what it knows: the new archive's and the earlier
// submission's SHA-256, and where that earlier submission stands):
//   1. the chosen folder is checked (handInFolderProblem), and what a hand-in
//      cut short left is settled (its notes, then what no note speaks for
//      beside the packed archive and in the chosen folder), leaving what
//      this hand-in has staged as it is; a note whose record cannot be read
//      stops the hand-in, so that nothing the judgement needs is replaced;
//      then, with `packAnew`, what an earlier attempt packed goes;
//   2. the folder is packed with the archiver ("a", it stays where it is)
//      into the packing (an earlier packed archive is copied into it first),
//      awaited with a time-out while the window is busy, and verified: exit
//      code 0, the archive opens as a whole, every entry's data reads back
//      and equals the file it was packed from, and the entries are exactly
//      the folder's files and those the earlier archive kept; the note is
//      written again with the new archive's hash;
//   3. the submission file is written as the copy in the chosen folder,
//      flushed, compared with the new archive byte for byte and renamed
//      into place; a file of the same name already there (known by its
//      hash, or the hand-in refuses) is set aside until the hand-in is
//      recorded, the note saying so first; then the chosen folder is
//      flushed, so that its renames are on the stick's disk before anything
//      records the hand-in;
//   4. the record's bytes are written under a pending name, the earlier
//      packed archive is kept under its own name, the packing takes the
//      packed archive's place, and the pending record takes the record's
//      name: that rename records the hand-in. A failure up to here takes the
//      hand-in back (settled as not recorded, at once). The record is then
//      flushed with its folder; when that fails the hand-in stands as
//      recorded but is told as a failure that says so, and its note stays
//      for the next hand-in or start;
//   5. the caller tells the student: only after both flushes;
//   6. what was kept for a take-back goes, and the write-check files; the
//      chosen folder is flushed; notes of the same work that waited go
//      where this hand-in replaced what they waited for (any, where nothing
//      of the student's waited; else those for the same path and name); the
//      packed folder is removed (and the packed archive, where the
//      record holds the copy that counts), then the note. A file of the
//      platform's own that cannot be removed, or a flush that fails, keeps
//      the note, so that the next hand-in or start removes it and flushes.
//
// A temporary name never counts as a hand-in. A hand-in cut short is
// settled at the next start or hand-in (common/handinsettle.h): its record
// is judged from files that could be read (a record, packed archive or
// pending record that cannot be read means "cannot tell yet": nothing is
// withdrawn or put back, and the note waits); the materials tree is brought
// to the verdict once; then the chosen folder, as common/handinplan.h
// decides from the note, the verdict and what the folder at the path holds.
// That folder is known for the one the hand-in wrote into only by the
// hand-in's bytes under the platform's own names (or, recorded, the
// recorded submission under its name), never by a name or its numbers
// alone. Not recorded, the new submission goes and the earlier one takes
// its name again; recorded, what was kept for a take-back goes. What the
// settling changes reaches the folder's disk before the student hears of it
// and before the note goes; not recorded, the note then says the student
// knows where the earlier submission stands, and the platform's own copy,
// kept until then so that it still tells the folder, goes after.
// A note waits for its folder only while something of the student's may wait
// there (the earlier submission set aside, the student not yet told where it
// stands): it tells the student who handed in (handinnote.h's ownStudent)
// what it found until a box has been dismissed, again only when that
// changes, and nobody else; it goes once
// that folder shows up again and is settled, or a later hand-in of the same
// work under the same name into the same path is recorded. A note whose
// hand-in set nothing aside has only the platform's own copy at stake: it
// never speaks, is let go by the start or hand-in that meets a folder at its
// path once what it can tell for its own there is removed, and by any later
// recorded hand-in of the same work; meanwhile a new archive it packed and
// never recorded stays beside the packed archive under a name of its own.
#include "platform/archive.h"
#include "platform/result.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QProgressBar;
class QWidget;

namespace forms {
class Form;
}

namespace common {

// The archiver of the materials tree (relative to the program folder).
inline const QString kArchiverExe = QStringLiteral("\\素材\\bk\\soft\\RAR\\Rar.exe");
// How long a hand-in waits for the archiver.
inline constexpr int kArchiverTimeoutMs = 10 * 60 * 1000;

// Whether a chosen hand-in folder (host path, as the folder picker gives it)
// may take the submission file: "" when it may, else the message to show.
// Refused: empty, missing, not writable, on drive D: (its folders are
// cleaned up) or inside the materials tree.
// Also refused: a folder chosen with browseForHandInFolder that is no
// longer the folder it was then (another file system or another folder at
// its path: a removable disk taken out leaves its empty mount point).
[[nodiscard]] QString handInFolderProblem(const QString& folder);

// The folder picker of the hand-ins ("浏览文件夹"): the chosen folder (host
// path, "" on cancel), noted with the file system it is on.
QString browseForHandInFolder(QWidget* owner);
// Notes a chosen hand-in folder as it is now (the picker does this).
void noteHandInFolder(const QString& folder);

// The first entry below these folders (platform paths) that the hand-in
// cannot take, as the message that names it and says what to do: a link to
// a folder (or to nothing), a file or folder that cannot be read; "" when
// there is none.
[[nodiscard]] QString handInSourceProblem(const QStringList& paths);

// Shows a hand-in's progress (0..100, or -1 while the archiver runs: a bar
// without range that moves) on a progress bar.
void showHandInProgress(QProgressBar* bar, int percent);

// Documents under these paths (platform paths of files or folders) that an
// office program still has open, as shown to the student. Their unsaved
// edits would be missing from a hand-in.
QStringList openOfficeDocuments(const QStringList& paths);

// Asks, when a document under these paths is still open, whether to hand in
// without its unsaved edits; true when none is open or the student says so.
[[nodiscard]] bool askAboutOpenDocuments(const QStringList& paths, QWidget* owner);

struct [[nodiscard]] HandInResult {
    bool ok = false;
    QString message;     // on failure: what failed and where
    QString submission;  // on success: host path of the submission file
};

// Packs `folder` into `packedArchive` (platform paths) and verifies the
// result; an earlier packed archive is kept until the new one is verified
// (its entries stay in the new one unless the folder replaces them).
[[nodiscard]] HandInResult uPackFolder(const QString& packedArchive, const QString& folder, forms::Form* owner,
                         int timeoutMs = kArchiverTimeoutMs);

// Whether an archive (platform or host path) holds exactly the files and
// folders (empty ones too) of a folder, under the folder's own name, each
// file with the same bytes and each entry with the same read-only state and
// modification time (to the two seconds archives made on Windows keep),
// plus the entries of `kept` (an earlier archive's, as listed then) that the
// folder does not replace, each as it was there (bytes, kind, read-only
// state, time), and nothing else. The archive is read whole. A failure says
// what differs.
[[nodiscard]] plat::Result<> archiveHoldsFolder(const QString& archive, const QString& folder,
                                                const QList<plat::ArchiveEntry>& kept = {});

// Deletes the file service's half-written copies (left by a copy cut short)
// below a folder (platform path) where a hand-in gathers the student's work.
void dropCopyLeftovers(const QString& folder);

// Whether a file name is an office program's lock file (".~lock.<name>#"):
// it names the user and machine and is never handed in.
bool isOfficeLockFile(const QString& fileName);

// Copies the packed archive `source` byte for byte to `target` (host paths;
// a new name in the folder the student chose), flushed and compared with the
// source; `progress` gets 0..100. The hand-in writes the submission file
// with it under a temporary name, then names it itself. A failure says why.
[[nodiscard]] plat::Result<> uCopyFile(const QString& source, const QString& target, const std::function<void(int)>& progress = {});

struct HandIn {
    QString folder;          // platform path of the folder to pack
    QString packedArchive;   // platform path of the packed archive
    QString targetFolder;    // the chosen folder (host path)
    QString submissionName;  // file name of the submission file
    forms::Form* owner = nullptr;
    // 0..100 while the submission file is written; -1 while the archiver
    // runs (no share known: the bar shows that work goes on).
    std::function<void(int)> progress;
    // The record of the hand-in where it is another file than the packed
    // archive itself (the marks file; the exam's copy of the archive in its
    // record folder; platform path). `writeRecord` writes the record's bytes
    // into `pending` (host path, beside the record) before the packed
    // archive is replaced; `archive` is the verified new archive (host
    // path). `record` then gives the pending file the record's name (one
    // rename: the step that makes the hand-in count). Without a record file
    // the packed archive's arrival records the hand-in and `record` (if
    // set) runs after it. A failure of either (its reason is the message)
    // takes the hand-in back.
    QString recordFile;
    std::function<plat::Result<>(const QString& pending, const QString& archive)> writeRecord;
    std::function<plat::Result<>(const QString& pending)> record;
    // Runs after the record, before the packed folder is removed: the
    // student hears of the verified hand-in without waiting for the delete.
    std::function<void()> tell;
    // The packed archive goes once the hand-in is recorded (the record
    // holds the copy that counts).
    bool dropPackedWhenRecorded = false;
    // Files (platform paths) that go once the hand-in is recorded, with the
    // packed folder: marks of the caller that the hand-in was under way.
    QStringList dropWhenRecorded;
    // The packed archive is only where this hand-in packs (the record holds
    // the copy that counts): what an earlier attempt left there goes once
    // the hand-in has settled that attempt, and the folder is packed anew.
    bool packAnew = false;
    int timeoutMs = kArchiverTimeoutMs;
    // Entry names of the earlier packed archive that this hand-in packs
    // anew ("<folder>/Mission_One/" for a folder, "<folder>/a.docx" for a
    // file): they are left out of the copy the archiver adds to, so what the
    // student deleted since does not come back.
    QStringList replaces;
};

// The whole hand-in in the order above. The caller asks its questions and
// checks its own preconditions (ticked tasks) first, shows the message of a
// failure (HandInResult::message) and its own success text.
[[nodiscard]] HandInResult handInFolder(const HandIn& h);

}  // namespace common
