#pragma once
// Documents open in LibreOffice: while it edits a document it keeps the
// document's file open, and it leaves a lock file ".~lock.<name>#" beside
// it, one line "<name>,<user>,<host>,<time>,<profile URL>;".
//
// A lock file outlives an office program that crashed or was killed, and
// the program keeps running with other documents. A lock counts (is live)
// only when it is a well-formed lock file of this user on this machine, an
// office program of that user runs (with the profile the lock names, where
// the program was started with a profile of its own), and that program
// holds the document open. Any other lock file is stale: empty, garbage,
// written by another user or machine, or its document no longer held. A
// directory or a link named like a lock file is no lock at all. Where the
// office program's open files cannot be read, the lock cannot be judged: it
// is undecided and is left alone.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace plat {

// The name of the lock file LibreOffice leaves beside a document of this
// file name.
QString officeLockName(const QString& fileName);

// What a lock file says about its owner: LibreOffice writes
// "<name>,<user>,<host>,<time>,<profile URL>;". nullopt when the file
// cannot be read or does not have these fields.
struct OfficeLockOwner {
    QString user;
    QString host;
    QString profileUrl;
};
[[nodiscard]] std::optional<OfficeLockOwner> readOfficeLock(const QString& lockHostPath);

// What a lock file says of its document (see above).
enum class OfficeLockState { Stale, Live, Undecided };
[[nodiscard]] OfficeLockState officeLockState(const QString& lockHostPath);
// Whether the lock counts: live or undecided.
[[nodiscard]] bool officeLockLive(const QString& lockHostPath);

// Whether a document at this host path is locked by LibreOffice: for a
// file, a lock file that counts lies beside it; for a folder, one lies
// anywhere under it. False when the path is absent.
[[nodiscard]] bool officeLockHeld(const QString& hostPath);

// The lock files that no longer count (host paths): beside the file, or
// anywhere under the folder.
[[nodiscard]] QStringList staleOfficeLocks(const QString& hostPath);
// Removes them, and tells in the same look (one walk of a folder) whether a
// lock that counts is left, as officeLockHeld would after the removal.
struct [[nodiscard]] OfficeLockSweep {
    QStringList kept;   // stale locks that could not be removed (they do not count either way)
    bool held = false;  // a lock that counts lies there
    // The documents (host paths) of the undecided locks among them: the
    // student is told to close them in the office program, or to quit it.
    QStringList undecided;
};
OfficeLockSweep removeStaleOfficeLocks(const QString& hostPath);

// An office program as the lock check sees it.
struct OfficeProcess {
    uint uid = 0;
    QString profileUrl;  // its own profile ("-env:UserInstallation="); empty: the user's default
    qint64 pid = 0;      // 0: not known (its open files cannot be read)
};
// The office programs running now; nullopt when the process list cannot be
// read. Then no lock of this user on this machine is taken for stale: each
// is undecided.
[[nodiscard]] std::optional<QList<OfficeProcess>> runningOfficeProcesses();
// Tests: replace the list of running office programs (nullopt: the real one).
void setOfficeProcessesForTests(std::optional<QList<OfficeProcess>> processes);

}  // namespace plat
