#pragma once
// The file-system service. Paths are platform paths ("D:\实训素材", or the
// program folder followed by "\素材\..."), converted with toHost().
//
// Semantics follow the scripting file-system object the platform was built
// around: copies overwrite and merge, a target that ends with a backslash
// means "into this folder", a delete without force leaves read-only files
// (and so their folders) in place. No call throws; each that changes the disk
// returns a status and the caller decides whether it matters: a status is
// never dropped silently, a caller that deliberately goes on after a failure
// says so with ignoreFailure().
//
// On drive D: no link is followed on the way to what is deleted, made or
// copied onto: a folder on the way that is a link refuses the call, and the
// status names that link.
//
// On this system an entry is hidden when its name starts with a dot, and a
// file is read-only when its owner has no write permission (checked by the
// service itself, so it holds for root too).
//
// A copied file never appears half-written under its name: it is written
// beside the target under a hidden temporary name and renamed into place once
// complete, so a failed copy (disk full, unreadable source) leaves the target
// as it was.
//
// A folder whose listing breaks off midway (a disk taken out) fails the call
// that lists it, and the status names the folder: a copy, delete or check
// over it is never reported complete. A listing of names (listFiles,
// listSubFolders) that cannot look at one of its entries fails the same way,
// naming that entry.
#include <QString>
#include <QStringList>
#include "platform/result.h"

#include <functional>

#include <iosfwd>
#include <utility>

namespace plat::fs {

// The outcome of a file-service call. Compares with its code
// (`s == Status::Ok`); a failure also names the first entry that failed (a
// platform path) and why, in words the student can read, and how many
// entries failed in all.
class [[nodiscard]] Status {
public:
    enum Code { Ok, NotFound, Failed };

    Status(Code code = Ok) : code_(code) {}  // NOLINT: a code is a status
    Status(Code code, QString path, QString reason, int failures = 1)
        : code_(code), path_(std::move(path)), reason_(std::move(reason)), failures_(code == Ok ? 0 : failures)
    {
    }

    Code code() const { return code_; }
    bool ok() const { return code_ == Ok; }
    // The platform path of the (first) entry that failed; empty when none.
    const QString& path() const { return path_; }
    // Why it failed ("磁盘空间不足", "没有权限", ...); empty when unknown.
    const QString& reason() const { return reason_; }
    // How many entries failed (a folder copy goes on after a failed file).
    int failures() const { return failures_; }
    // One line for a message: the entry as the desktop shows it and the
    // reason, e.g. "/home/s/D/实训素材/a.docx（磁盘空间不足）".
    QString describe() const;

    friend bool operator==(const Status& s, Code c) { return s.code_ == c; }

private:
    Code code_ = Ok;
    QString path_;
    QString reason_;
    int failures_ = 0;
};

inline bool ok(const Status& s) { return s.ok(); }

// The one way to go on after a failure on purpose: `why` says why the caller
// does not care (logged with the failure, for whoever reads the log).
void ignoreFailure(const Status& s, const char* why);

// Test output: the code, the path and the reason.
void PrintTo(const Status& s, std::ostream* os);

// Existence as the scripting object sees it (hidden entries included).
bool folderExists(const QString& path);
bool fileExists(const QString& path);
// Existence as a directory listing sees it: hidden entries are not found.
// Finds plain files and folders alike.
bool listedExists(const QString& path);

[[nodiscard]] Status createFolder(const QString& path);  // parent must exist; fails if present
// Creates the folder and every missing folder above it. Ok when the folder
// is already there; Failed when a file stands in the way or a folder cannot
// be made (the status names it).
[[nodiscard]] Status makePath(const QString& path);
// What a folder copy gives its files and folders besides their bytes.
enum class CopyMode {
    // Readable and writable for the owner, dated when copied (the other
    // permission bits as in the source): working folders made from the
    // materials tree, whose files the student edits whatever the tree is.
    Writable,
    // Each file and folder keeps its permission bits (a read-only file stays
    // read-only) and its modification time, a folder's set once its content
    // is in place; a read-only file of the target is replaced as any other.
    // For copies of the student's work that are handed in.
    KeepAttributes,
};
// Copies a folder (with everything in it). `to` ending in "\" copies the
// folder into `to` under its own name; otherwise `to` becomes the copy,
// merged with what is there. Existing files are overwritten (with Writable,
// a read-only target file is refused); a file that fails leaves the others
// copied and is named in the status.
[[nodiscard]] Status copyFolder(const QString& from, const QString& to, CopyMode mode = CopyMode::Writable);
// Makes the folder `to` (and the folders above it) as a copy of the folder
// `from`, whole or not at all: when the folder was not there before and the
// copy fails (a full disk), it goes again. The status says what failed.
[[nodiscard]] Status makeFolderFrom(const QString& from, const QString& to);
// Copies a file; `to` ending in "\" copies it into that folder. Overwrites
// (with Writable, a read-only target is refused). The mode as for folders.
[[nodiscard]] Status copyFile(const QString& from, const QString& to, CopyMode mode = CopyMode::Writable);
// Gives the file `target` the permission bits (its read-only state; readable
// for its owner all the same) and the times of the file `source`, as a copy
// with KeepAttributes has them: for a copy made another way (a verified copy).
[[nodiscard]] Status keepAttributes(const QString& source, const QString& target);
// Deletes a folder and its contents. Without force, read-only files stay,
// with the folders that hold them; the rest is deleted and Failed returned.
[[nodiscard]] Status deleteFolder(const QString& path, bool force = false);
[[nodiscard]] Status deleteFile(const QString& path, bool force = false);
// Whether deleteFolder(path, true) could delete the folder whole, and
// nothing stay: Ok; NotFound when there is no such folder; Failed naming the
// first entry that would stay (one the system keeps from being changed, a
// folder something is mounted on, another owner's folder, a link on the
// way on drive D:) and how many. Changes nothing. A restore asks before it
// deletes, so that it never leaves a folder emptied of all but a few files.
[[nodiscard]] Status checkFolderDeletable(const QString& path);
// Deletes the files of a folder whose names match the pattern ("*.*": every
// one; a link to a file goes itself). Without force a read-only file stays
// and is named. NotFound when the folder is missing or nothing matched.
[[nodiscard]] Status deleteFiles(const QString& folder, const QString& pattern, bool force = false);
// Renames (moves) a file or folder to a name where nothing is: Failed,
// naming `to`, when an entry is there. The system refuses an existing `to` in
// the same step as the rename; only on a file system that cannot do that
// (FAT through fusefat, some other FUSE file systems) is `to` looked for just
// before, and an entry made between that look and the rename may be
// replaced (a file by a file, an empty folder by a folder).
[[nodiscard]] Status rename(const QString& from, const QString& to);

}  // namespace plat::fs

namespace plat {

// Two renames, for two needs:
// - fs::rename (platform paths) moves an entry that must never replace
//   anything; its Status names the entry that failed, as every file-service
//   call does.
// - renameOver (host paths) puts a finished file in place of another in one
//   step (a verified copy under a temporary name becoming the submission);
//   its caller names the file itself and needs only the cause.

// How a refusal of the target's name is told. A file given a new name in
// the folder the student chose to hand in to may be refused for the name
// itself (a FAT stick and a Chinese name): NewInChosenFolder says so and
// asks for another folder. Everywhere else (the materials tree, drive D:)
// the plain cause is told: no permission, disk full, ...
enum class TargetName { Plain, NewInChosenFolder };

// Renames a file (host paths) over another in one step: the target is
// either the old or the new file, never missing; an existing target is
// replaced. A failure says why in the student's words.
Result<> renameOver(const QString& from, const QString& to, TargetName name = TargetName::Plain);

// Which folder a path (host path) names on which file system: the device and
// the entry. A removable disk taken out leaves its mount point behind, an
// empty folder of another file system; a folder deleted and made again is
// another entry. `known` is false when the path is no folder.
struct FolderIdentity {
    bool known = false;
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};
FolderIdentity folderIdentity(const QString& folder);

// What stands under a name (host path), looked at without following a link:
// nothing, a regular file (with its size), anything else (a folder, a link, a
// device), or Unknown when it cannot be looked at now (no permission on the
// folder, a disk error): then `reason` says why, in the student's words.
struct EntryLook {
    enum class Kind { Absent, File, Other, Unknown };
    Kind kind = Kind::Absent;
    qint64 size = 0;
    QString reason;
};
EntryLook lookAt(const QString& hostPath);

}  // namespace plat

namespace plat::fs {

// What a folder's listing read: the names, and whether that is all of them.
struct [[nodiscard]] Listing {
    QStringList names;
    // Ok: the folder was read to its end. NotFound: there is no such folder
    // (no names). Failed, naming the folder and why: it could not be read,
    // or its listing broke off midway (a disk taken out); or naming an entry
    // and why: it could not be looked at (a read error, no permission), so
    // whether it is a file or a folder is not known. `names` holds what was
    // read and looked at. A link that leads nowhere is no entry: it is left
    // out of a whole listing.
    Status status;
    // Whether `names` is everything the folder holds (a folder that is not
    // there holds nothing). A caller that copies, deletes, packs or draws by
    // the names stops when it is not; one that only shows them may show
    // what there is.
    bool complete() const { return status.code() != Status::Failed; }
};
// File names (no folder) matching a pattern such as "*.jpg" (letter case
// aside; several patterns separated by ";"; "*.*" is every file), hidden
// entries left out, in a stable order (by name, letter case aside). A file
// is a regular file or a link that leads to one.
Listing listFiles(const QString& folder, const QString& pattern = QStringLiteral("*"));
// Names of the sub-folders (or links that lead to one), hidden ones left
// out, in the same order.
Listing listSubFolders(const QString& folder);

// A system error number in the student's words ("磁盘空间不足", "没有权限", ...).
QString reasonForError(int err);
// The same for a file being made in a folder that takes new files: there a
// refusal of the name itself (EPERM, EINVAL, EILSEQ, as FAT file systems
// answer for names they cannot hold) says that the disk does not accept it.
QString reasonForNewFile(int err);

// For tests: `fault` is asked before each entry a listing of this service
// reads; an errno it returns breaks the listing off there with that error.
// Empty (the default): listings read on.
void setListingFaultForTests(std::function<int()> fault);
// For tests: `fault` is asked with an entry's name before a listing of names
// (listFiles, listSubFolders) or lookAt looks at that entry; an errno it
// returns fails that look. Empty (the default): every entry is looked at.
void setEntryLookFaultForTests(std::function<int(const QString& name)> fault);

// For tests: `fault` runs inside the verified copy (archive.h) once the
// target is written and closed and before it is read back, with the host
// paths of the source and the target; there a test changes either file to
// reach the compare's refusals. Empty (the default): nothing runs.
using ReadBackFault = std::function<void(const QString& source, const QString& target)>;
void setReadBackFaultForTests(ReadBackFault fault);
// Runs that fault, if any (the verified copy calls it).
void beforeReadBack(const QString& source, const QString& target);
// For tests: `hook` is called before each change the platform layer makes on
// the disk (a rename, a delete, a file copied or written whole, a verified
// copy); it may throw to stop the caller right there, as a kill would, and
// leave the disk as the kill would. Empty (the default): nothing is called.
void setChangeHookForTests(std::function<void()> hook);
// For tests: `fault` is asked before each change the platform layer makes on
// the disk (after the change hook) and before each flush to the disk; an
// errno it returns fails that step with that error, as the system would
// have, and the change is not made. Empty (the default): every step runs.
enum class Step { Change, Flush };
using StepFault = std::function<int(Step)>;
void setStepFaultForTests(StepFault fault);
// Called by the platform layer before each such change: runs the change
// hook, then gives 0 or the errno the change fails with.
[[nodiscard]] int beforeChange();
// Called by the platform layer before each flush: 0 or the errno it fails with.
[[nodiscard]] int beforeFlush();
// The fault alone, for a change whose leftover a kill leaves is harmless
// and goes with the next look (a write check's empty probe file): the change
// hook is not called there.
[[nodiscard]] int beforeHarmlessChange();

// Whether a file name is exactly one the file service gives a copy while it
// is written (".~copy-<pid>-<n>"): a copy cut short leaves it behind. A
// student's file of such a name is copied and packed like any other; only
// the start of a window that hands in drops such names where a copy of the
// platform's own was cut short (common::dropCopyLeftovers).
bool isCopyInProgressName(const QString& fileName);

// Copies an open file from its current position to the end into another
// open file (descriptors): the kernel's own copy first, large reads and
// writes where the kernel refuses. 0 or an errno; `readSide` (optional) says
// whether the source was at fault. `progress` hears the bytes copied so far.
[[nodiscard]] int copyOpenFile(int in, int out, qint64 size, bool* readSide = nullptr,
                               const std::function<void(qint64)>& progress = {});

[[nodiscard]] bool setReadOnly(const QString& path, bool readOnly);
[[nodiscard]] bool isReadOnly(const QString& path);

}  // namespace plat::fs

