#pragma once
// Archives as the hand-in sees them: running the archiver to its end with
// its exit code, and reading back what an archive holds (through
// libarchive, so any archive format it knows is read).
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/filesystem.h"  // plat::renameOver, which the hand-in uses with these
#include "platform/result.h"

#include <functional>
#include <optional>

namespace plat {

struct [[nodiscard]] ToolRun {
    enum class Status { Ended, NotStarted, TimedOut, Crashed };
    Status status = Status::NotStarted;
    int exitCode = -1;  // valid when Ended
};

// Starts a program (platform path) with an argument list, directly (no
// shell, so blanks and Chinese characters in arguments need no quoting),
// hidden, and waits for its end while the event loop runs. A program still
// running after timeoutMs is stopped and reported as TimedOut.
ToolRun runToolAndWait(const QString& program, const QStringList& args, int timeoutMs);

struct ArchiveEntry {
    // How an entry's data compared with the file it was packed from.
    enum class Content { NotCompared, Same, Differs, SourceUnreadable };
    QString name;  // as stored, with "/" separators
    qint64 size = -1;
    bool folder = false;
    Content content = Content::NotCompared;
    // The attributes stored with the entry mark it read-only (in a ZIP: the
    // DOS attribute byte, or the Unix mode of an entry made on Unix).
    bool readOnly = false;
    // A ZIP entry whose DOS attribute byte and Unix mode disagree about
    // read-only: Windows tools and Unix tools would show it differently.
    bool attributesDisagree = false;
    // Modification time stored with the entry, seconds since 1970 (UTC).
    std::optional<qint64> mtime;
    // CRC-32 of the entry's data as read back.
    quint32 crc = 0;
};

// The entries of an archive (host or platform path), every entry's data read
// through (the archive's own checksums are checked on the way): a failure
// with the reason when it cannot be read whole (missing, truncated, damaged, a
// checksum that does not match, unknown format). A ZIP archive is read
// through its central directory, so one without it does not read at all;
// its central directory is also checked as ZIP tools check it: every record
// points at a local header of its own with the same name, no two records
// share a name and no entry's data runs into the next entry.
// `sourceOf` (may be empty) gives for an entry name the host path of the file
// the entry must equal, in file-system bytes ("" for none): the data is then compared with that
// file byte for byte.
Result<QList<ArchiveEntry>> listArchive(const QString& path,
                                        const std::function<QByteArray(const QString& name)>& sourceOf = {});

// Writes a ZIP archive `to` (host path) holding every entry of the archive
// `from` except those whose names start with one of `dropped` ("a/b/" drops
// a folder, "a/c.txt" a file). False with a reason when `from` cannot be
// read whole or `to` cannot be written; `to` is then removed.
Result<> copyArchiveWithout(const QString& from, const QString& to, const QStringList& dropped);

// Every file and folder below a folder (host path), the folder itself not
// included, each as its path relative to the folder in the bytes the file
// system holds ("/" separated), whatever character set its name is in, with
// whether each is read-only (its owner may not write it) and its
// modification time. Symbolic links and other special entries are passed
// over, not followed. A folder that cannot be listed whole (no permission,
// a listing that breaks off) fails the call, naming that folder and why:
// a list with a gap never passes for the whole folder.
struct FolderItem {
    QByteArray relative;
    bool folder = false;
    bool readOnly = false;
    qint64 mtime = 0;  // seconds since 1970 (UTC)
};
Result<QList<FolderItem>> itemsBelow(const QString& hostFolder);
// The files among them.
Result<QList<QByteArray>> filesBelow(const QString& hostFolder);

}  // namespace plat

namespace plat {

// Copies a file (host paths) in bounded pieces: the source opened read-only,
// the target created anew (an existing one is replaced) and flushed to the
// disk, its pages dropped from the system's cache, then read back and
// compared with the source byte for byte. So the compare reads what the disk
// gives back after the flush, not the memory the copy wrote from; what the
// disk holds only in its own cache it cannot tell.
// `progress` (may be empty) gets the share copied, 0..100, after each piece.
// A failure says why; the target is then removed.
Result<> copyFileVerified(const QString& source, const QString& target, const std::function<void(int)>& progress = {});

// Whether a folder (host path) takes new files: it exists, its owner may
// write it (checked by the permission bits, so it holds for root too) and a
// file can be created in it.
[[nodiscard]] bool folderWritable(const QString& folder);
// The same with the cause, in the student's words, when it does not.
[[nodiscard]] Result<> folderTakesNewFiles(const QString& folder);
// Whether the look above left a file of its own in a folder (host path):
// cut short, or its removal failed.
bool hasWriteCheckLeftovers(const QString& folder);
// Such files go: Ok, or the cause when one stays.
[[nodiscard]] Result<> dropWriteCheckLeftovers(const QString& folder);

// copyFileVerified with the choice of filesystem.h's TargetName for a
// target it cannot create (the copy above tells the plain cause).
Result<> copyFileVerified(const QString& source, const QString& target, TargetName name,
                          const std::function<void(int)>& progress = {});


// Bytes free for this user on the file system of a path (host path); -1
// when that cannot be told.
[[nodiscard]] qint64 freeBytes(const QString& path);

}  // namespace plat
