#pragma once
// Text files in the Simplified Chinese code page 936 (no byte-order mark).
//
// A line ends at CR LF or at a lone CR; a lone LF is part of the line. A last
// line without an end is still a line. Files are replaced whole and atomically
// (temporary file in the same folder, then rename), so a crash never leaves
// half a file behind.
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace plat {

// Text to code page 936; nullopt when a character cannot be written in it.
[[nodiscard]] std::optional<QByteArray> encode936(const QString& text);
// Code page 936 to text; undecodable bytes (a truncated trailing lead byte
// included) become U+FFFD, never a crash.
QString decode936(const QByteArray& bytes);
// Code page 936 to text, strictly: nullopt when a byte sequence is not a
// character of the code page (a lead byte cut off at the end included).
[[nodiscard]] std::optional<QString> decode936Strict(const QByteArray& bytes);
// True when every character of the text can be written in code page 936.
bool fitsCodePage936(const QString& text);

// Splits raw bytes into lines by the rules above (no line for an empty file).
QList<QByteArray> splitLines(const QByteArray& bytes);

// Hand-over files are a few short lines: a larger file is not one of them,
// and is never read whole.
inline constexpr qint64 kHandOverMaxBytes = 64 * 1024;

// Question texts, banks, keys, answer and list files: far above any real one.
inline constexpr qint64 kContentMaxBytes = 1024 * 1024;

// The one way a text file of the materials tree or of drive D: is read.
//
// Only a regular file is read (a link to one is followed, unless links are
// refused: Link below); a folder, a pipe, a device or a link to one is
// refused without waiting on it. At most the limit of the file's kind is
// read. The text is code page 936, strictly
// decoded; a file that begins with a UTF-8 byte-order mark is UTF-8, and so
// is a long text (not a hand-over file) that is valid UTF-8 with many
// multi-byte characters, which code page 936 text practically never is.
// A hand-over file that reads as UTF-8 of Chinese characters, however short,
// is not text (NotText): it was saved in UTF-8, never by the platform.
enum class TextKind {
    HandOver,  // hand-over and identity files: kHandOverMaxBytes
    Content,   // question texts, banks, keys, answers, lists: kContentMaxBytes
};
enum class EmptyFile { Allowed, Refused };
// Followed: a link to a regular file is read as that file. Refused: a link
// at the path is not read (NotAFile), whether it stood there at the look or
// took the file's place before the open.
enum class Link { Followed, Refused };
enum class ReadProblem { None, Missing, NotAFile, Unreadable, TooLarge, NotText, Empty };

struct [[nodiscard]] ReadResult {
    ReadProblem problem = ReadProblem::None;
    QByteArray bytes;  // what was read (nothing for a refused entry)
    QString text;      // decoded; with NotText, decoded as well as it goes
    QString file;      // the file as the teacher finds it (shownFileName)
    QString why;       // the system's reason for Unreadable
    bool ok() const { return problem == ReadProblem::None; }
    // Something stands at the path (a file, a folder, a pipe, ...).
    bool exists() const { return problem != ReadProblem::Missing; }
    // The text split into lines by the rules above.
    QStringList lines() const;
    // Why the file cannot be used, in the student's words, naming the file;
    // "" when it was read.
    QString reason() const;
};
ReadResult readTextFile(const QString& platformPath, TextKind kind, EmptyFile empty = EmptyFile::Allowed,
                        Link link = Link::Followed);

// A platform path as the teacher finds the file: relative to the program
// folder for the materials tree ("素材\bk\xz.txt"), else as the desktop
// shows it.
QString shownFileName(const QString& platformPath);

// Host-path level. Paths are platform paths (converted with toHost()).
//
// The reasons these give are the causes alone, in the student's words
// ("磁盘空间不足", "没有权限", "找不到"): the caller's message names the file.
//
// Only a regular file is read (as readTextFile does); a file larger than
// maxBytes (kContentMaxBytes when negative) is not read.
[[nodiscard]] Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = -1);
// What a replaced file must survive. Durable: a power cut right after the
// write leaves the new file (it and its folder are flushed to the disk before
// the call returns). Regenerated: a file made again whenever it is needed (a
// practice server's configuration, a request to the next window) is replaced
// as whole, but the call does not wait for the disk. AfterItsFiles: a file
// that names files written just before it, which are not flushed either (the
// exam's paper number names the paper copy and the working tree), is
// replaced as a whole, and the call does not wait for the disk. Flushed on
// its own, it would reach the disk ahead of the files it names, and after a
// power cut it could name files that never got there; unflushed, it goes
// with the system's write-back, which takes the older changes first.
enum class Durability { Durable, Regenerated, AfterItsFiles };
// On any failure the file stays as it was, with one exception: a Durable
// write whose folder cannot be opened or flushed after the new file took the
// old one's place fails with the new file in place ("无法确认已保存到磁盘："
// and the cause), as it is not known to survive a power cut.
[[nodiscard]] Result<> writeWholeFileAtomic(const QString& path, const QByteArray& bytes,
                                            Durability durability = Durability::Durable);
// Waits until the file or folder (platform path) and the folder that holds
// it are on the disk, as a Durable write leaves its file: for a file made
// another way (a copy) or a folder an entry was deleted from. A failure says
// why ("无法确认已保存到磁盘：" and the cause).
[[nodiscard]] Result<> flushToDisk(const QString& path);
// The name of the file whose hidden temporary `fileName` is, or "" when it
// is not of that shape: writeWholeFileAtomic writes a file under "." + its
// name + "." + six letters or digits, and a write cut short leaves that
// beside the file.
QString wholeFileTemporaryTarget(const QString& fileName);
// Deletes what writes of these files (bare names, in the folder at that
// platform path) cut short left beside them: the hidden temporaries of
// exactly those names, nothing else.
void dropWholeFileTemporaries(const QString& folder, const QStringList& names);
// All lines of a code-page-936 file; a failure when it cannot be read (or is
// larger than maxBytes, kContentMaxBytes when not given). Undecodable bytes
// read as U+FFFD: readTextFile says when a file is not text.
[[nodiscard]] Result<QStringList> readLines936(const QString& path, qint64 maxBytes = -1);
// Replaces the file with the text followed by CR LF; a failure when the text
// does not fit code page 936 or the file cannot be written (nothing is
// changed then, but for the exception above).
[[nodiscard]] Result<> writeText936(const QString& path, const QString& text, Durability durability = Durability::Durable);
// Why a text could not be written: a character of it is not in code page 936.
QString notInCodePage936Reason();

namespace detail {
// Tests only: runs between the look at an entry and its open in the careful
// reader (something else may take the entry's place just then).
using BeforeOpenHook = void (*)(const QByteArray& hostName);
void setBeforeOpenHookForTests(BeforeOpenHook hook);
// Tests only: an errno it returns is taken as the failure of a Durable
// write's flush of its folder (nullptr: the flush as it went).
using FolderFlushFault = int (*)();
void setFolderFlushFaultForTests(FolderFlushFault fault);
}  // namespace detail

}  // namespace plat

// The three hand-over routines. `rel` is relative to the program folder, for
// example "\素材\bk\studentnumber.txt". The readers take a file larger than
// kHandOverMaxBytes for an unreadable one. Their callers mostly do not name
// the file: a reason names it as the teacher finds it (shownFileName).
[[nodiscard]] plat::Result<> uWriteTextFile(const QString& rel, const QString& text);
// Line n (from 1) without its line end. A file that cannot be read, and one
// with fewer than n lines, is a failure with its own reason.
[[nodiscard]] plat::Result<QString> uReadTextLine(const QString& rel, int n);
// The last line, "" for an empty or unreadable file.
QString uReadLastLine(const QString& rel);
