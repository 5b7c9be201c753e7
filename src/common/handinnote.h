#pragma once
// What a hand-in leaves on the disk while it works (common/handin.h): the
// names of its own files beside the packed archive and in the chosen
// folder, and the note that tells the next start where it wrote. Only the
// hand-in (common/handin.cpp) and its settling after a crash
// (common/handinsettle.cpp) use these.
#include "platform/archive.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// The record's bytes wait under this name (host path) until the hand-in is
// recorded. A hand-in that found no packed archive writes them under the
// second name: taken back, its new packed archive goes as well (there is
// no earlier one to put back).
QString pendingRecordName(const QString& recordFile, bool noEarlierPacked);
// The packing and the archiver's own temporary beside it go: an unverified
// packing never counts.
void removePacking(const QString& packedArchive);
// SHA-256 of a regular file (hex), "" when it cannot be read.
QByteArray fileHash(const QString& hostPath);

// From the moment a hand-in begins until it has cleaned up, a note beside
// its packed archive (where its pending record waits too, or a packing that
// the record copies) says what the next start needs to settle it there
// and then: the folder it writes into, the name, the new archive and the
// earlier submission it sets aside (by their SHA-256), and, once a settling
// has judged it, whether it was recorded and whether the materials tree is
// settled. A note whose folder cannot be settled now waits under a numbered
// name for a later start or hand-in, and then for that folder alone.
enum class Verdict { Open, Recorded, NotRecorded };

struct HandInNote {
    QString file;  // the note itself (host path)
    QString packedArchive, recordFile, folder;  // platform paths
    QString targetFolder, submissionName;
    // The chosen folder as it was when the hand-in began. A stick mounted
    // again numbers it afresh: the folder is then known by what the hand-in
    // wrote into it or set aside there (the hashes below).
    plat::FolderIdentity identity;
    bool hadPacked = false;
    bool dropPacked = false;
    QStringList dropWhenRecorded;  // platform paths
    QByteArray fresh;    // the new archive
    QByteArray earlier;  // the submission set aside; "" when there was none
    Verdict verdict = Verdict::Open;
    // The materials tree stands as the verdict says (settled once, at the
    // first settling after the cut): later ones touch the chosen folder only.
    bool packedSettled = false;
};

// "<packed archive>.handin" (host path; platform path in).
QString noteName(const QString& packedArchive);
[[nodiscard]] plat::Result<> writeNote(const HandInNote& n);
// A note that cannot be read, or does not lie beside the packed archive it
// names under its name, is a failure with the reason.
[[nodiscard]] plat::Result<HandInNote> readNote(const QString& file);
// Every note in a folder (host path): "<packed archive>.handin" and its
// numbered names "….handin.<N>", of the one hand-in `note` names or of any
// (""). A note the whole-file writer left half-written goes (the hand-in
// had not begun then). Any other file is left alone, whatever its name.
QStringList notesIn(const QString& folder, const QString& note);

}  // namespace common::handin
