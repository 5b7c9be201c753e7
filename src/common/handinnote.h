#pragma once
// What a hand-in (common/handin.h) leaves on the disk while it works, and
// the steps of its settling that the hand-in itself calls: the names of its
// own files beside the packed archive and in the chosen folder, and the
// note that tells the next start where it wrote. Only the hand-in
// (common/handin.cpp) and its settling after a crash
// (common/handinsettle.cpp) use these; the windows call the settling
// through common/handinsettle.h.
#include "common/handinplan.h"
#include "platform/filesystem.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace common {
struct HandIn;
}

namespace common::handin {

// The name an existing submission file is set aside under while a new one
// takes its place, until the hand-in is recorded.
QString setAsideName(const QString& submission);
// The name the submission file is written under (host path) before it is
// compared and named.
QString copyName(const QString& submission);
// The copy of an earlier packed archive kept while a new one takes its
// place, until the hand-in is recorded (platform path in, host path out).
QString earlierPackedName(const QString& packedArchive);
// The name a hand-in packs under before the result is verified, beside the
// packed archive (platform path in, host path out). Such a file never counts
// as handed in.
QString packingName(const QString& packedArchive);
// The record's bytes wait under this name (host path) until the hand-in is
// recorded. A hand-in that found no packed archive writes them under the
// second name: taken back, its new packed archive goes as well (there is
// no earlier one to put back).
QString pendingRecordName(const QString& recordFile, bool noEarlierPacked);
// Both pending names (host paths), the one with an earlier packed archive first.
QStringList pendingRecordNames(const QString& recordFile);
// The packing and the archiver's own temporary beside it go: an unverified
// packing never counts.
void removePacking(const QString& packedArchive);
// SHA-256 of a regular file (hex), "" when it cannot be read.
QByteArray fileHash(const QString& hostPath);

// From the moment a hand-in begins until it has cleaned up, a note beside
// its packed archive (where its pending record waits too, or a packing that
// the record copies) says what the next start needs to settle it: the
// folder it writes into, the name, the new archive and the earlier
// submission (by their SHA-256), where that earlier submission stands, and
// what the settling has done so far. common/handin.h tells the whole
// protocol; common/handinplan.h decides from the note what a settling does.
// A note whose folder cannot be settled now waits under a numbered name for
// a later start or hand-in, and then for that folder alone.
enum class Verdict { Open, Recorded, NotRecorded };

struct HandInNote {
    QString file;  // the note itself (host path)
    QString packedArchive, recordFile, folder;  // platform paths
    QString targetFolder, submissionName;
    // The chosen folder as it was when the hand-in began. A stick mounted
    // again numbers it afresh: the folder is then known by the platform's
    // own files there (the hashes below).
    plat::FolderIdentity identity;
    bool hadPacked = false;
    bool dropPacked = false;
    QStringList dropWhenRecorded;  // platform paths
    QByteArray fresh;    // the new archive
    QByteArray earlier;  // the submission set aside; "" when there was none
    Earlier earlierStands = Earlier::InPlace;
    Verdict verdict = Verdict::Open;
    // The materials tree stands as the verdict says (settled once, at the
    // first settling after the cut): later ones touch the chosen folder only.
    bool packedSettled = false;
    // The chosen folder as a settling found it, by its numbers, before it
    // began to change it: the files that told it may be gone since.
    plat::FolderIdentity clearing;
    // The free name a settling keeps a file of the hand-in's under, where
    // another file has taken the submission's name (host path).
    QString keptAs;
    // The chosen folder is settled and on its disk; the student may still
    // have to be told. A later start only lets the note go.
    bool folderSettled = false;
    // What the student was last told of why the note waits: noted once the
    // box is dismissed, and told again only when what a settling finds
    // changes.
    QString told;
    // The student signed in when the hand-in began (the identity file's
    // first line then): the exam may hand in under the name on record for
    // that student's number, which the packed archive is named after.
    QString signedIn;
};

// The student whose hand-in a note tells of: the packed archive is named
// after the student key.
QString noteStudent(const HandInNote& n);
// Whether the student signed in now (`key` and `number`, the identity file's
// first two lines) is the one who handed in: the packed archive's student,
// the one signed in when the hand-in began, or, as the exam judges its
// student, one whose key begins with the same student number as the
// packed archive's. Anyone where nobody is signed in.
bool ownStudent(const HandInNote& n, const QString& key, const QString& number);
// Where a note that was not recorded keeps the new archive it packed (host
// path, beside the packed archive), for as long as it waits: a copy of it
// cut short in the chosen folder is told for the platform's own by it.
// Named after the archive's hash, so that the note's own name may change.
QString keptPackingName(const HandInNote& n);
// A note is done with: the packings kept beside its packed archive that no
// other note keeps go, then the note.
void dropNote(const HandInNote& n);
// The packings kept beside a packed archive (platform path) that no note of
// it that was not recorded keeps (but `goingNote`, a note about to go) go.
void dropKeptPackingsOfNoNote(const QString& packedArchive, const QString& goingNote = {});
// The same for every packed archive in a folder (platform path) that has one.
void dropKeptPackingsOfNoNoteIn(const QString& folder);

// "<packed archive>.handin" (host path; platform path in).
QString noteName(const QString& packedArchive);
[[nodiscard]] plat::Result<> writeNote(const HandInNote& n);
// A note that cannot be read, or does not lie beside the packed archive it
// names under its name, is a failure with the reason. A note that does not
// say where the earlier submission stands says it may be set aside.
[[nodiscard]] plat::Result<HandInNote> readNote(const QString& file);
// Every note in a folder (host path): "<packed archive>.handin" and its
// numbered names "….handin.<N>", of the one hand-in `note` names or of any
// (""). A note the whole-file writer left half-written goes (the hand-in
// had not begun then). Any other file is left alone, whatever its name.
QStringList notesIn(const QString& folder, const QString& note);

// Before a hand-in begins: the notes of its packed archive are settled,
// then what no note speaks for beside the packed archive and in the chosen
// folder. What this hand-in has staged (its folder to pack, its marks) is
// left as it is. A note whose record cannot be read, or whose materials
// tree cannot be settled, stops the hand-in, and so does one whose chosen
// folder is this hand-in's where a step failed or a file that may be the
// platform's own cannot be read; a note that waits otherwise (its folder
// away, nothing at its path that tells it, a folder that cannot be written,
// which the hand-in's own check then refuses) is told and does not stop it.
// Ok, or the message that stops the hand-in.
[[nodiscard]] plat::Result<> settleBeforeHandIn(const HandIn& h);

// A hand-in recorded: the notes that waited for a folder at its path for a
// submission of its name go (what they waited to settle is replaced).
void dropNotesReplacedBy(const HandInNote& recorded);

// A hand-in taken back: what it left is settled as not recorded (the
// earlier submission back under its name, which the caller's failure
// message covers), and its note goes, or waits for the next start when
// something could not be settled now. What the failure message is to add
// then ("" when nothing): why its folder could not be settled, and where
// the earlier submission stands when it is not back under its name.
[[nodiscard]] QString settleTakenBack(const HandInNote& note, QWidget* owner);

}  // namespace common::handin
