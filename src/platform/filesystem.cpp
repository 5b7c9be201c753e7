#include "platform/filesystem.h"

#include "platform/paths.h"
#include "platform/testhook.h"
#include "platform/uniquefd.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFs, "corvanth.fs", QtWarningMsg)

namespace plat::fs {

QString Status::describe() const
{
    if (path_.isEmpty()) return reason_;
    const QString where = plat::displayPath(path_);
    return reason_.isEmpty() ? where : where + QStringLiteral("（") + reason_ + QStringLiteral("）");
}

void ignoreFailure(const Status& s, const char* why)
{
    if (!s.ok()) qCInfo(lcFs) << "going on after" << s.describe() << "failures:" << s.failures() << "-" << why;
}

void PrintTo(const Status& s, std::ostream* os)
{
    static const char* const names[] = {"Ok", "NotFound", "Failed"};
    *os << names[s.code()];
    if (!s.path().isEmpty() || !s.reason().isEmpty())
        *os << " (" << s.path().toStdString() << ": " << s.reason().toStdString() << ", " << s.failures() << ")";
}

namespace {

// Reasons in the student's words.
const QString kReadOnly = QStringLiteral("文件只读");
const QString kIsFolder = QStringLiteral("同名文件夹已存在");
const QString kNotFolder = QStringLiteral("同名文件已存在");
const QString kIntoItself = QStringLiteral("不能复制到自身之中");
const QString kExists = QStringLiteral("已存在");
const QString kMissing = QStringLiteral("找不到");
const QString kNotPlain = QStringLiteral("不是普通文件");

// A file system that refuses a name (a FAT stick and a Chinese name, a
// character it does not allow) says so with these codes when a file is made.
const QString kNameRefused = QStringLiteral("该磁盘不接受这个文件名，请换一个保存路径（例如本机磁盘上的文件夹）");

QString reasonFor(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case EROFS: return QStringLiteral("磁盘只读");
    case ENOENT:
    case ENOTDIR: return kMissing;
    case EBUSY:
    case ETXTBSY: return QStringLiteral("正在使用");
    case EIO: return QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）");
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case ESHUTDOWN:
    case ESTALE: return QStringLiteral("磁盘已断开（可能已被拔出）");
    case EILSEQ: return kNameRefused;
    case ENAMETOOLONG: return QStringLiteral("名称太长");
    case EEXIST: return kExists;
    case EISDIR: return kIsFolder;
    case EFBIG: return QStringLiteral("文件太大");
    case EXDEV: return QStringLiteral("不能跨磁盘移动");
    // The student never reads the system's English text: a number this
    // table does not know is named by its number, for whoever looks it up.
    default: return QStringLiteral("系统错误（错误号 %1）").arg(err);
    }
}

// What a walk over many entries gathers: the first failure and how many.
struct Outcome {
    Status::Code code = Status::Ok;
    QString path;
    QString reason;
    int failures = 0;

    void fail(const QString& where, const QString& why, Status::Code c = Status::Failed)
    {
        if (failures++ == 0) {
            code = c;
            path = where;
            reason = why;
        }
    }
    Status status() const { return failures ? Status(code, path, reason, failures) : Status(Status::Ok); }
};

bool endsWithSep(const QString& p) { return p.endsWith('\\') || p.endsWith('/'); }

QString host(const QString& p)
{
    QString h = toHost(p);
    while (h.size() > 1 && h.endsWith('/')) h.chop(1);
    return h;
}

// A platform path without its trailing separators, for naming entries below.
QString plain(const QString& p)
{
    QString s = p;
    while (s.size() > 1 && endsWithSep(s)) s.chop(1);
    return s;
}

QString child(const QString& platFolder, const char* name) { return platFolder + '\\' + QFile::decodeName(name); }

// The platform path of the folder that holds an entry ("D:\a\b" gives
// "D:\a"), for entries named in either separator.
QString platParent(const QString& plat)
{
    const qsizetype cut = std::max(plat.lastIndexOf('\\'), plat.lastIndexOf('/'));
    if (cut < 0) return plat;
    return cut == 2 && plat.at(1) == u':' ? plat.left(3) : plat.left(cut);
}

// A folder itself, not a link to one: one look-up of the entry.
bool hostIsDir(const QString& h)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(h).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readOnlyHost(const QString& h)
{
    const QFileInfo fi(h);
    return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

bool dotOrDotDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

// The type of a folder entry: as the listing gives it, else asked of the
// file system (a folder or not; DT_UNKNOWN when that fails too).
unsigned char entryType(int dirFd, const dirent* e)
{
    if (e->d_type != DT_UNKNOWN) return e->d_type;
    struct stat st {};
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
}

int openDir(int at, const char* name) { return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

// The hooks of the tests (see filesystem.h).
struct ListingFaultSlot {
    using Hook = std::function<int()>;
};
struct EntryLookFaultSlot {
    using Hook = std::function<int(const QString&)>;
};
struct ReadBackFaultSlot {
    using Hook = ReadBackFault;
};
struct ChangeHookSlot {
    using Hook = std::function<void()>;
};
struct StepFaultSlot {
    using Hook = StepFault;
};

// The next entry of a listing; nullptr at its end, and when the listing
// cannot be read on, errno telling which: 0 at the end, else the error.
const dirent* nextEntry(DIR* d)
{
    errno = 0;
    if (const std::function<int()>& fault = detail::testHook<ListingFaultSlot>()) {
        if (const int e = fault()) {
            errno = e;
            return nullptr;
        }
    }
    return ::readdir(d);
}

// Calls visit(at, entry) for every entry of an open folder but "." and "..",
// in one pass over the listing (at: the folder, for the *at calls). 0 when
// the listing was read to its end; else an errno: the folder could not be
// listed at all, or its listing broke off (a disk taken out) after the
// entries visited so far.
template <class Visit>
[[nodiscard]] int forEachEntryAt(UniqueFd folder, Visit&& visit)
{
    DIR* d = ::fdopendir(folder.get());
    if (!d) return errno;
    folder.release();  // the listing owns it now
    std::unique_ptr<DIR, int (*)(DIR*)> guard(d, &::closedir);
    const int at = ::dirfd(d);
    while (const dirent* e = nextEntry(d))
        if (!dotOrDotDot(e->d_name)) visit(at, e);
    const int err = errno;
    return err;
}

// The process's file-creation mask, read without changing it.
mode_t currentUmask()
{
    static const mode_t mask = [] {
        QFile f(QStringLiteral("/proc/self/status"));
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.startsWith("Umask:")) return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
        return mode_t(07777);  // unknown: always set the mode explicitly
    }();
    return mask;
}

// Copies a file's bytes: the kernel's own copy first (the filesystem may
// clone or copy in place), large reads and writes where the kernel refuses
// (another filesystem, a source it cannot size). Returns 0 or an errno, with
// `readSide` telling whether the source was at fault.
class ByteCopier {
public:
    // `progress`, when given, hears the bytes copied so far after each piece
    // (the kernel copies in smaller pieces then, so that it moves).
    int copy(int in, int out, off_t size, bool* readSide, const std::function<void(qint64)>& progress = {})
    {
        *readSide = false;
        off_t done = 0;
        const size_t chunk = progress ? kProgressChunk : kKernelChunk;
        bool kernel = true;
        while (kernel) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, chunk, 0);
            if (n > 0) {
                done += n;
                if (progress) progress(done);
                continue;
            }
            if (n == 0) {
                if (done >= size && size > 0) return 0;
                break;  // nothing from the kernel: read on to the real end
            }
            if (errno == EINTR) continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == ETXTBSY ||
                errno == EBADF || errno == EPERM)
                break;
            return errno;
        }
        if (buffer_.empty()) buffer_.resize(kBuffer);
        for (;;) {
            const ssize_t n = ::read(in, buffer_.data(), buffer_.size());
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                *readSide = true;
                return errno;
            }
            for (ssize_t off = 0; off < n;) {
                const ssize_t w = ::write(out, buffer_.data() + off, size_t(n - off));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    return errno;
                }
                if (w == 0) return ENOSPC;
                off += w;
            }
            done += n;
            if (progress) progress(done);
        }
    }

    static constexpr size_t kKernelChunk = size_t(1) << 30;
    static constexpr size_t kProgressChunk = size_t(8) << 20;
    static constexpr size_t kBuffer = size_t(1) << 16;

private:
    std::vector<char> buffer_;
};

// A name beside the target that no listing shows and no other copy uses.
QByteArray temporaryName()
{
    static std::atomic<unsigned> counter{0};
    return ".~copy-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++);
}

// Gives an open file or folder the permission bits of `from` (read-only
// stays read-only; `ownerAlways` are given to its owner all the same) and its
// times. 0 or an errno. The bits go first: changing them leaves the times.
int keepAttributesOf(int fd, const struct stat& from, mode_t ownerAlways)
{
    const timespec times[2] = {from.st_atim, from.st_mtim};
    if (::fchmod(fd, (from.st_mode & 0777) | ownerAlways) != 0 || ::futimens(fd, times) != 0) return errno;
    return 0;
}

// Copies one file from (srcDir, srcName) to (dstDir, dstName). `targetMayExist`
// is false when the target folder was just made: no look-up is needed then.
// Failures are recorded in `out` under the platform paths given.
void copyFileAt(int srcDir, const char* srcName, int dstDir, const char* dstName, bool targetMayExist, ByteCopier& bytes,
                Outcome& out, const QString& srcPlat, const QString& dstPlat, bool missingIsNotFound,
                CopyMode copyMode = CopyMode::Writable)
{
    const bool keep = copyMode == CopyMode::KeepAttributes;
    UniqueFd in(::openat(srcDir, srcName, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid()) {
        const int e = errno;
        out.fail(srcPlat, reasonFor(e), e == ENOENT && missingIsNotFound ? Status::NotFound : Status::Failed);
        return;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        out.fail(srcPlat, reasonFor(errno));
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        out.fail(srcPlat, kIsFolder, missingIsNotFound ? Status::NotFound : Status::Failed);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        out.fail(srcPlat, kNotPlain);
        return;
    }
    if (targetMayExist) {
        struct stat t {};
        if (::fstatat(dstDir, dstName, &t, 0) == 0) {
            if (S_ISDIR(t.st_mode)) return out.fail(dstPlat, kIsFolder);
            if (!(t.st_mode & S_IWUSR) && !keep) return out.fail(dstPlat, kReadOnly);
        }
    }
    // A copy is readable and writable for its owner, whatever the source
    // was, unless it keeps the source's bits (readable all the same); those
    // are set once the bytes are written (the open descriptor writes a
    // read-only file as well).
    const mode_t mode = (st.st_mode & 0777) | S_IRUSR | (keep ? 0 : S_IWUSR);
    const mode_t createMode = keep ? S_IRUSR | S_IWUSR : mode;
    const QByteArray tmp = temporaryName();
    UniqueFd o(::openat(dstDir, tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
    if (!o.valid()) return out.fail(dstPlat, reasonFor(errno));
    bool readSide = false;
    int err = beforeChange();
    if (!err) err = bytes.copy(in.get(), o.get(), st.st_size, &readSide);
    // With KeepAttributes, the time the file was last changed, not the time
    // of the copy.
    if (!err && keep) err = keepAttributesOf(o.get(), st, S_IRUSR);
    else if (!err && (mode & currentUmask()) && ::fchmod(o.get(), mode) != 0) err = errno;
    if (const int closed = o.close(); closed != 0 && !err) err = closed;
    if (!err && ::renameat(dstDir, tmp.constData(), dstDir, dstName) != 0) err = errno;
    if (err) {
        out.fail(readSide ? srcPlat : dstPlat, reasonFor(err));
        if (::unlinkat(dstDir, tmp.constData(), 0) != 0)
            ignoreFailure(Status(Status::Failed, child(platParent(dstPlat), tmp.constData()), reasonFor(errno)),
                          "the copy has failed and says so; the hidden half-written file it leaves is named here");
    }
}

// With KeepAttributes, a target folder that exists read-only (an earlier
// copy of a read-only folder) takes the new content all the same: its
// owner's write permission is given back until keepFolderAttributes.
void openFolderForCopy(int dstFd, CopyMode mode, Outcome& out, const QString& dstPlat)
{
    struct stat t {};
    if (mode != CopyMode::KeepAttributes || ::fstat(dstFd, &t) != 0 || (t.st_mode & S_IWUSR)) return;
    if (::fchmod(dstFd, (t.st_mode | S_IWUSR) & 07777) != 0) out.fail(dstPlat, reasonFor(errno));
}

// The copied folder takes the source folder's permission bits (its owner
// may open it all the same) and times, once everything in it is written
// (each file written into it changes its time).
void keepFolderAttributes(const struct stat& source, int dstFd, Outcome& out, const QString& dstPlat)
{
    if (const int e = keepAttributesOf(dstFd, source, S_IRUSR | S_IXUSR)) out.fail(dstPlat, reasonFor(e));
}

// Copies everything in one open folder into another, in one pass over the
// listing; the entry types come from the listing itself.
void copyTreeAt(UniqueFd src, int dstFd, bool fresh, ByteCopier& bytes, Outcome& out, const QString& srcPlat,
                const QString& dstPlat, CopyMode mode)
{
    const int listing = forEachEntryAt(std::move(src), [&](int from, const dirent* e) {
        const char* name = e->d_name;
        const unsigned char type = entryType(from, e);
        if (type != DT_DIR) {
            copyFileAt(from, name, dstFd, name, !fresh, bytes, out, child(srcPlat, name), child(dstPlat, name), false, mode);
            return;
        }
        bool made = ::mkdirat(dstFd, name, 0777) == 0;
        if (!made) {
            const int e2 = errno;
            struct stat t {};
            if (e2 != EEXIST || ::fstatat(dstFd, name, &t, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(t.st_mode)) {
                out.fail(child(dstPlat, name), e2 == EEXIST ? kNotFolder : reasonFor(e2));
                return;
            }
        }
        UniqueFd sub(openDir(from, name));
        if (!sub.valid()) {
            out.fail(child(srcPlat, name), reasonFor(errno));
            return;
        }
        UniqueFd dsub(openDir(dstFd, name));
        struct stat source {};
        if (!dsub.valid() || ::fstat(sub.get(), &source) != 0) {
            out.fail(dsub.valid() ? child(srcPlat, name) : child(dstPlat, name), reasonFor(errno));
            return;
        }
        if (!made) openFolderForCopy(dsub.get(), mode, out, child(dstPlat, name));
        copyTreeAt(std::move(sub), dsub.get(), made, bytes, out, child(srcPlat, name), child(dstPlat, name), mode);
        if (mode == CopyMode::KeepAttributes) keepFolderAttributes(source, dsub.get(), out, child(dstPlat, name));
    });
    if (listing != 0) out.fail(srcPlat, reasonFor(listing));
}

// Deletes what an open folder holds, in one pass over the listing. Without
// force, read-only files stay (and so the folders that hold them). Returns
// whether everything went.
bool deleteContentsAt(UniqueFd folder, bool force, Outcome& out, const QString& plat)
{
    // With force a write-protected folder gives up its protection too: what
    // it holds could not go otherwise.
    struct stat self {};
    if (force && ::fstat(folder.get(), &self) == 0 && !(self.st_mode & S_IWUSR))
        ignoreFailure(::fchmod(folder.get(), (self.st_mode | S_IWUSR) & 07777) == 0 ? Status() : Status(Status::Failed, plat, reasonFor(errno)),
                      "the deletes below say what stays");
    bool all = true;
    const int listing = forEachEntryAt(std::move(folder), [&](int at, const dirent* e) {
        const char* name = e->d_name;
        const unsigned char type = entryType(at, e);
        if (type == DT_DIR) {
            UniqueFd sub(openDir(at, name));
            if (!sub.valid()) {
                out.fail(child(plat, name), reasonFor(errno));
                all = false;
                return;
            }
            if (!deleteContentsAt(std::move(sub), force, out, child(plat, name))) {
                all = false;
                return;
            }
            if (const int e = beforeChange(); e || ::unlinkat(at, name, AT_REMOVEDIR) != 0) {
                out.fail(child(plat, name), reasonFor(e ? e : errno));
                all = false;
            }
            return;
        }
        if (!force) {
            // The read-only rule looks at what a link points to, as the
            // listing of the scripting object does.
            struct stat st {};
            if (::fstatat(at, name, &st, 0) == 0 && !(st.st_mode & S_IWUSR)) {
                out.fail(child(plat, name), kReadOnly);
                all = false;
                return;
            }
        }
        if (const int e = beforeChange(); e || ::unlinkat(at, name, 0) != 0) {
            out.fail(child(plat, name), reasonFor(e ? e : errno));
            all = false;
        }
    });
    if (listing != 0) {
        out.fail(plat, reasonFor(listing));
        return false;
    }
    return all;
}

Status errnoStatus(const QString& plat) { return Status(Status::Failed, plain(plat), reasonFor(errno)); }

// Name patterns as the classic file dialogs read them: several separated by
// ";", and "*.*" for every file, with or without an extension.
QStringList nameFilters(const QString& pattern)
{
    QStringList out;
    for (QString p : pattern.split(';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        if (!p.isEmpty()) out << p;
    }
    if (out.isEmpty()) out << QStringLiteral("*");
    return out;
}

// Drive D: is the students' side: what the platform deletes, makes or
// copies there stays there. A path on it is walked from the drive's root one
// folder at a time, none of them followed when it is a link (a link "D:\KS"
// to a folder elsewhere would otherwise have a clear-up of "D:\KS\KSDOC"
// delete that folder's "KSDOC"); the change itself is made relative to the
// folder that holds the entry. The drive's root itself is taken as it is
// configured. Paths elsewhere (the materials tree) lead as the host resolves
// them.
const QString kLinkOnTheWay = QStringLiteral("是一个链接，平台不会经由链接删除、创建或复制文件");
const QString kOutsideDrive = QStringLiteral("不在驱动器D:中");

// The folders and the entry of a path on drive D: below the drive's root
// ("D:\KS\KSDOC" gives KS, KSDOC); nullopt for a path elsewhere.
std::optional<QStringList> drivePartsOf(const QString& path)
{
    const std::optional<QString> rest = pathBelowDriveD(path);
    if (!rest) return std::nullopt;
    QStringList parts;
    for (const QString& p : rest->split('/', Qt::SkipEmptyParts))
        if (p != QStringLiteral(".")) parts << p;
    return parts;
}

QString drivePath(const QStringList& parts, qsizetype count)
{
    QString p = QStringLiteral("D:");
    for (qsizetype i = 0; i < count; ++i) p += '\\' + parts[i];
    return count ? p : p + '\\';
}

// Why an entry of an open folder cannot be opened as a folder: a link, no
// folder, or the system's reason. `err` is the failed open's errno;
// `missing` is the code for an entry that is absent (or no folder).
Status refusalAt(int at, const QByteArray& name, const QString& plat, int err, Status::Code missing)
{
    struct stat st {};
    if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return Status(Status::Failed, plat, kLinkOnTheWay);
        if (!S_ISDIR(st.st_mode)) return Status(missing, plat, missing == Status::NotFound ? kMissing : kNotFolder);
    }
    return Status(err == ENOENT ? missing : Status::Failed, plat, reasonFor(err));
}

// Opens the folder made of the first `count` parts, walked from the drive's
// root without following a link. With `make` a missing folder is made on the
// way. A part that is absent gives `missing`; a link on the way always fails.
Status walkOnDriveD(const QStringList& parts, qsizetype count, bool make, Status::Code missing, UniqueFd& out)
{
    UniqueFd at(::open(QFile::encodeName(driveD()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!at.valid()) return Status(Status::Failed, drivePath(parts, 0), reasonFor(errno));
    for (qsizetype i = 0; i < count; ++i) {
        const QString plat = drivePath(parts, i + 1);
        if (parts[i] == QStringLiteral("..")) return Status(Status::Failed, plat, kOutsideDrive);
        const QByteArray name = QFile::encodeName(parts[i]);
        int fd = openDir(at.get(), name.constData());
        if (fd < 0 && errno == ENOENT && make) {
            if (::mkdirat(at.get(), name.constData(), 0777) != 0 && errno != EEXIST)
                return Status(Status::Failed, plat, reasonFor(errno));
            fd = openDir(at.get(), name.constData());
        }
        if (fd < 0) return refusalAt(at.get(), name, plat, errno, make ? Status::Failed : missing);
        at.replace(fd);
    }
    out = std::move(at);
    return Status::Ok;
}

// An entry on drive D: ready to be changed: the open folder that holds it
// and its name there.
struct DrivePlace {
    UniqueFd folder;
    QByteArray name;
    QString plat;  // the entry's platform path
};

// Opens the folder that holds a path's last part ("D:\" itself has none:
// Failed). A folder on the way that is absent gives `missing`.
Status placeOnDriveD(const QStringList& parts, Status::Code missing, DrivePlace& out)
{
    out.plat = drivePath(parts, parts.size());
    if (parts.isEmpty()) return Status(Status::Failed, out.plat, kNotPlain);
    if (parts.last() == QStringLiteral("..")) return Status(Status::Failed, out.plat, kOutsideDrive);
    out.name = QFile::encodeName(parts.last());
    return walkOnDriveD(parts, parts.size() - 1, false, missing, out.folder);
}

// Opens a folder on drive D: itself, its last part not followed either.
// Absent, or no folder: `missing`. Not valid, with `why` set, when it cannot
// be opened.
UniqueFd openFolderOnDriveD(const QStringList& parts, Status::Code missing, Status& why)
{
    UniqueFd folder;
    if (parts.isEmpty()) {
        why = walkOnDriveD(parts, 0, false, missing, folder);
        return folder;
    }
    DrivePlace place;
    why = placeOnDriveD(parts, missing, place);
    if (!why.ok()) return folder;
    folder.replace(openDir(place.folder.get(), place.name.constData()));
    if (!folder.valid()) why = refusalAt(place.folder.get(), place.name, place.plat, errno, missing);
    return folder;
}

// A folder to copy into or to change: on drive D: walked as above, elsewhere
// opened by its host path. Not valid, with `why` set, when it cannot be
// opened.
UniqueFd openTargetFolder(const QString& platFolder, const QString& hostFolder, Status& why)
{
    if (const std::optional<QStringList> parts = drivePartsOf(platFolder))
        return openFolderOnDriveD(*parts, Status::Failed, why);
    UniqueFd folder(openDir(AT_FDCWD, QFile::encodeName(hostFolder).constData()));
    if (!folder.valid()) why = Status(Status::Failed, plain(platFolder), reasonFor(errno));
    return folder;
}

// The folder a folder copy goes to, made when absent (the folder above it
// must be there); `made` says it was. Not valid, with `why` set, when it
// cannot be made or opened.
UniqueFd makeTargetFolder(const QString& dstPlat, const QString& dstHost, bool& made, Status& why)
{
    UniqueFd folder;
    if (const std::optional<QStringList> parts = drivePartsOf(dstPlat); parts && !parts->isEmpty()) {
        DrivePlace place;
        why = placeOnDriveD(*parts, Status::Failed, place);
        if (!why.ok()) return folder;
        made = ::mkdirat(place.folder.get(), place.name.constData(), 0777) == 0;
        const int mkdirError = made ? 0 : errno;
        if (!made && mkdirError != EEXIST) {
            why = Status(Status::Failed, place.plat, reasonFor(mkdirError));
            return folder;
        }
        folder.replace(openDir(place.folder.get(), place.name.constData()));
        if (!folder.valid()) why = refusalAt(place.folder.get(), place.name, place.plat, errno, Status::Failed);
        return folder;
    }
    const QByteArray dstBytes = QFile::encodeName(dstHost);
    made = ::mkdir(dstBytes.constData(), 0777) == 0;
    const int mkdirError = made ? 0 : errno;
    if (!made && (mkdirError != EEXIST || !hostIsDir(dstHost))) {
        why = Status(Status::Failed, dstPlat, mkdirError == EEXIST ? kNotFolder : reasonFor(mkdirError));
        return folder;
    }
    folder.replace(openDir(AT_FDCWD, dstBytes.constData()));
    if (!folder.valid()) why = errnoStatus(dstPlat);
    return folder;
}

// Why a folder to copy into is not there: on drive D: a link where it
// should be (or on the way) is named as such; else it is missing.
Status missingTargetFolder(const QString& plat)
{
    if (const std::optional<QStringList> parts = drivePartsOf(plat)) {
        Status why;
        const UniqueFd folder = openFolderOnDriveD(*parts, Status::NotFound, why);
        if (!why.ok()) return why;
    }
    return Status(Status::NotFound, plat, kMissing);
}

Status deleteFolderOnDriveD(const QStringList& parts, bool force)
{
    DrivePlace place;
    if (const Status s = placeOnDriveD(parts, Status::NotFound, place); !s.ok()) return s;
    UniqueFd folder(openDir(place.folder.get(), place.name.constData()));
    if (!folder.valid()) return refusalAt(place.folder.get(), place.name, place.plat, errno, Status::NotFound);
    Outcome out;
    if (deleteContentsAt(std::move(folder), force, out, place.plat) && ::unlinkat(place.folder.get(), place.name.constData(), AT_REMOVEDIR) != 0)
        out.fail(place.plat, reasonFor(errno));
    return out.status();
}

Status deleteFileOnDriveD(const QStringList& parts, bool force)
{
    DrivePlace place;
    if (const Status s = placeOnDriveD(parts, Status::NotFound, place); !s.ok()) return s;
    // A link goes itself (what it leads to stays); read-only is what it
    // leads to, as a listing shows it.
    struct stat own {};
    if (::fstatat(place.folder.get(), place.name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(own.st_mode))
        return Status(Status::NotFound, place.plat, kMissing);
    struct stat led {};
    if (S_ISLNK(own.st_mode) && ::fstatat(place.folder.get(), place.name.constData(), &led, 0) != 0)
        return Status(Status::NotFound, place.plat, kMissing);  // a dangling link is nothing to delete
    if (!S_ISLNK(own.st_mode)) led = own;
    if (!force && !(led.st_mode & S_IWUSR)) return Status(Status::Failed, place.plat, kReadOnly);
    if (const int e = beforeChange(); e || ::unlinkat(place.folder.get(), place.name.constData(), 0) != 0)
        return Status(Status::Failed, place.plat, reasonFor(e ? e : errno));
    return Status::Ok;
}

Status createFolderOnDriveD(const QStringList& parts)
{
    DrivePlace place;
    if (const Status s = placeOnDriveD(parts, Status::Failed, place); !s.ok()) return s;
    struct stat st {};
    if (::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return Status(Status::Failed, place.plat, S_ISLNK(st.st_mode) ? kLinkOnTheWay : kExists);
    if (::mkdirat(place.folder.get(), place.name.constData(), 0777) != 0) return Status(Status::Failed, place.plat, reasonFor(errno));
    return Status::Ok;
}

// Either side of a rename: on drive D: walked, elsewhere by its host path
// (the folder opened as the host resolves it).
Status renameSide(const QString& path, Status::Code missing, DrivePlace& out)
{
    if (const std::optional<QStringList> parts = drivePartsOf(path)) return placeOnDriveD(*parts, missing, out);
    const QFileInfo fi(host(path));
    out.plat = plain(path);
    out.name = QFile::encodeName(fi.fileName());
    out.folder.replace(::open(QFile::encodeName(fi.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!out.folder.valid()) return Status(errno == ENOENT ? missing : Status::Failed, out.plat, reasonFor(errno));
    return Status::Ok;
}

// Renames an entry of one open folder to a name in another, never over an
// entry that is there: the kernel refuses an existing target in the same
// step as the rename (RENAME_NOREPLACE). Only a file system that does not
// take that flag gets a look at the target first and the rename after (an
// entry made in between may be replaced). 0 or an errno, EEXIST when the
// target is there.
int renameNoReplace(int fromDir, const char* from, int toDir, const char* to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat st {};
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
}

Status renameOnDriveD(const QString& from, const QString& to)
{
    DrivePlace a;
    DrivePlace b;
    if (const Status s = renameSide(from, Status::NotFound, a); !s.ok()) return s;
    struct stat st {};
    if (::fstatat(a.folder.get(), a.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Status(Status::NotFound, a.plat, kMissing);
    if (const Status s = renameSide(to, Status::Failed, b); !s.ok()) return s;
    int e = beforeChange();
    if (!e) e = renameNoReplace(a.folder.get(), a.name.constData(), b.folder.get(), b.name.constData());
    if (e == EEXIST) return Status(Status::Failed, b.plat, kExists);
    return e == 0 ? Status(Status::Ok) : Status(Status::Failed, a.plat, reasonFor(e));
}

// Whether the system keeps an open entry from being changed (immutable or
// append-only, set by the administrator): it cannot be removed, and nothing
// can be removed from such a folder. A file system without such marks has
// none.
bool lockedBySystem(int fd)
{
    // The inode flags of <linux/fs.h>, whose header clashes with <sys/mount.h>.
    constexpr unsigned long kGetFlags = _IOR('f', 1, long);
    constexpr int kImmutable = 0x10;
    constexpr int kAppendOnly = 0x20;
    int flags = 0;
    if (::ioctl(fd, kGetFlags, &flags) != 0) return false;
    return flags & (kImmutable | kAppendOnly);
}

// The mount an open entry lies on (its device where the system does not
// say), to tell a folder something is mounted on.
quint64 mountOf(int fd)
{
    struct statx stx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0 && (stx.stx_mask & STATX_MNT_ID)) return stx.stx_mnt_id;
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? quint64(st.st_dev) << 32 : 0;
}

// Whether a forced delete could remove what an open folder holds, and the
// folder from its parent (`self`: the folder; `parentMount`: the mount of
// the folder above it). Changes nothing; records what would stay in `out`.
void checkDeletableAt(int dirFd, const struct stat& self, quint64 parentMount, Outcome& out, const QString& plat)
{
    const quint64 mount = mountOf(dirFd);
    if (mount != parentMount) return out.fail(plat, reasonFor(EBUSY));  // something is mounted here
    struct statvfs vfs {};
    if (::fstatvfs(dirFd, &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return out.fail(plat, reasonFor(EROFS));
    if (lockedBySystem(dirFd)) return out.fail(plat, reasonFor(EPERM));
    // A forced delete gives a folder of its own owner write permission back;
    // another owner's folder it cannot.
    if (::geteuid() != 0 && self.st_uid != ::geteuid() && ::faccessat(dirFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return out.fail(plat, reasonFor(EACCES));
    UniqueFd again(::dup(dirFd));
    if (!again.valid()) return out.fail(plat, reasonFor(errno));
    const int listing = forEachEntryAt(std::move(again), [&](int at, const dirent* e) {
        const char* name = e->d_name;
        const unsigned char type = entryType(at, e);
        if (type == DT_DIR) {
            UniqueFd sub(openDir(at, name));
            struct stat st {};
            if (!sub.valid() || ::fstat(sub.get(), &st) != 0) return out.fail(child(plat, name), reasonFor(errno));
            checkDeletableAt(sub.get(), st, mount, out, child(plat, name));
        } else if (type == DT_REG) {
            UniqueFd file(::openat(at, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
            if (file.valid() && lockedBySystem(file.get())) out.fail(child(plat, name), reasonFor(EPERM));
        }
    });
    if (listing != 0) out.fail(plat, reasonFor(listing));
}

}  // namespace

Status checkFolderDeletable(const QString& path)
{
    UniqueFd parent;
    QByteArray name;
    QString plat = plain(path);
    if (const std::optional<QStringList> parts = drivePartsOf(path); parts && !parts->isEmpty()) {
        DrivePlace place;
        if (const Status s = placeOnDriveD(*parts, Status::NotFound, place); !s.ok()) return s;
        parent = std::move(place.folder);
        name = place.name;
        plat = place.plat;
    } else {
        const QFileInfo fi(host(path));
        parent.replace(::open(QFile::encodeName(fi.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.valid()) return Status(Status::NotFound, plat, kMissing);
        name = QFile::encodeName(fi.fileName());
    }
    UniqueFd folder(openDir(parent.get(), name.constData()));
    if (!folder.valid()) return refusalAt(parent.get(), name, plat, errno, Status::NotFound);
    struct stat self {};
    if (::fstat(folder.get(), &self) != 0) return errnoStatus(plat);
    Outcome out;
    if (lockedBySystem(parent.get())) out.fail(plat, reasonFor(EPERM));  // the folder cannot leave its parent
    else checkDeletableAt(folder.get(), self, mountOf(parent.get()), out, plat);
    return out.status();
}

bool folderExists(const QString& path) { return hostIsDir(host(path)); }

bool fileExists(const QString& path)
{
    // A link counts as what it leads to.
    struct stat st {};
    return ::stat(QFile::encodeName(host(path)).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool listedExists(const QString& path)
{
    const QString h = host(path);
    const QFileInfo fi(h);
    if (!fi.exists()) return false;
    return !fi.fileName().startsWith('.');
}

Status createFolder(const QString& path)
{
    if (const std::optional<QStringList> parts = drivePartsOf(path)) return createFolderOnDriveD(*parts);
    const QString h = host(path);
    if (QFileInfo::exists(h)) return Status(Status::Failed, plain(path), kExists);
    return ::mkdir(QFile::encodeName(h).constData(), 0777) == 0 ? Status::Ok : errnoStatus(path);
}

Status makePath(const QString& path)
{
    if (const std::optional<QStringList> parts = drivePartsOf(path)) {
        UniqueFd made;
        return walkOnDriveD(*parts, parts->size(), true, Status::Failed, made);
    }
    const QString h = QFileInfo(host(path)).absoluteFilePath();
    if (hostIsDir(h)) return Status::Ok;
    // Walk down from the root: each missing folder is made in turn, so the
    // status names the one that could not be made.
    const QStringList parts = h.split('/', Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += '/' + part;
        const QFileInfo fi(at);
        if (fi.isDir()) continue;
        if (fi.exists() || fi.isSymLink()) return Status(Status::Failed, at, kNotFolder);
        if (::mkdir(QFile::encodeName(at).constData(), 0777) == 0) continue;
        const int e = errno;
        if (e != EEXIST || !hostIsDir(at)) return Status(Status::Failed, at, reasonFor(e));
    }
    return Status::Ok;
}

// A target ending in a separator means "into this folder": the copy takes
// the source's name there. False (with the status) when that folder is missing.
static bool resolveTarget(const QString& src, const QString& to, QString& dst, QString& dstPlat, Status& missing)
{
    if (!endsWithSep(to)) return true;
    if (!hostIsDir(dst)) {
        missing = missingTargetFolder(dstPlat);
        return false;
    }
    const QString name = QFileInfo(src).fileName();
    dst += '/' + name;
    dstPlat += '\\' + name;
    return true;
}

Status copyFolder(const QString& from, const QString& to, CopyMode mode)
{
    const QString src = host(from);
    if (!hostIsDir(src)) return Status(Status::NotFound, plain(from), kMissing);
    QString dst = host(to);
    QString dstPlat = plain(to);
    if (Status missing; !resolveTarget(src, to, dst, dstPlat, missing)) return missing;
    if (QFileInfo(dst).absoluteFilePath().startsWith(QFileInfo(src).absoluteFilePath() + '/'))
        return Status(Status::Failed, dstPlat, kIntoItself);  // a copy into itself would never end

    bool made = false;
    Status refused;
    const UniqueFd dstFd = makeTargetFolder(dstPlat, dst, made, refused);
    if (!dstFd.valid()) return refused;
    UniqueFd srcFd(openDir(AT_FDCWD, QFile::encodeName(src).constData()));
    if (!srcFd.valid()) return errnoStatus(from);
    struct stat source {};
    if (::fstat(srcFd.get(), &source) != 0) return errnoStatus(from);
    ByteCopier bytes;
    Outcome out;
    if (!made) openFolderForCopy(dstFd.get(), mode, out, dstPlat);
    copyTreeAt(std::move(srcFd), dstFd.get(), made, bytes, out, plain(from), dstPlat, mode);
    if (mode == CopyMode::KeepAttributes) keepFolderAttributes(source, dstFd.get(), out, dstPlat);
    return out.status();
}

Status makeFolderFrom(const QString& from, const QString& to)
{
    const bool existed = folderExists(to);
    Status s = makePath(to);
    if (s.ok()) s = copyFolder(from, to);
    if (!s.ok() && !existed) ignoreFailure(deleteFolder(to, true), "the status names what failed");
    return s;
}

Status copyFile(const QString& from, const QString& to, CopyMode mode)
{
    const QString src = host(from);
    QString dst = host(to);
    QString dstPlat = plain(to);
    if (Status missing; !resolveTarget(src, to, dst, dstPlat, missing)) return missing;
    const QFileInfo target(dst);
    Status refused;
    const UniqueFd dir = openTargetFolder(platParent(dstPlat), target.path(), refused);
    if (!dir.valid()) {
        // A source that is not there is what is missing, whatever the target.
        const QFileInfo s(src);
        if (!s.exists() || s.isDir()) return Status(Status::NotFound, plain(from), kMissing);
        // A link on the way on drive D: is named itself; else the target.
        if (refused.reason() == kLinkOnTheWay || refused.reason() == kOutsideDrive) return refused;
        return Status(Status::Failed, dstPlat, refused.reason());
    }
    ByteCopier bytes;
    Outcome out;
    copyFileAt(AT_FDCWD, QFile::encodeName(src).constData(), dir.get(), QFile::encodeName(target.fileName()).constData(),
               true, bytes, out, plain(from), dstPlat, true, mode);
    return out.status();
}

Status deleteFolder(const QString& path, bool force)
{
    if (const std::optional<QStringList> parts = drivePartsOf(path); parts && !parts->isEmpty())
        return deleteFolderOnDriveD(*parts, force);
    const QString h = host(path);
    if (!hostIsDir(h)) return Status(Status::NotFound, plain(path), kMissing);
    const QByteArray bytes = QFile::encodeName(h);
    UniqueFd folder(openDir(AT_FDCWD, bytes.constData()));
    if (!folder.valid()) return errnoStatus(path);
    Outcome out;
    if (deleteContentsAt(std::move(folder), force, out, plain(path)))
        if (const int e = beforeChange(); e || ::rmdir(bytes.constData()) != 0) out.fail(plain(path), reasonFor(e ? e : errno));
    return out.status();
}

Status deleteFile(const QString& path, bool force)
{
    if (const std::optional<QStringList> parts = drivePartsOf(path)) return deleteFileOnDriveD(*parts, force);
    const QString h = host(path);
    const QFileInfo fi(h);
    if (!fi.exists() || (fi.isDir() && !fi.isSymLink())) return Status(Status::NotFound, plain(path), kMissing);
    if (!force && readOnlyHost(h)) return Status(Status::Failed, plain(path), kReadOnly);
    if (const int e = beforeChange()) return Status(Status::Failed, plain(path), reasonFor(e));
    return ::unlink(QFile::encodeName(h).constData()) == 0 ? Status::Ok : errnoStatus(path);
}

Status deleteFiles(const QString& folder, const QString& pattern, bool force)
{
    const QString h = host(folder);
    // Listed and deleted by the names' own bytes: a name that is no UTF-8
    // (unpacked from an archive made on Windows) goes as well.
    UniqueFd listed;
    if (const std::optional<QStringList> parts = drivePartsOf(folder)) {
        Status why;
        listed = openFolderOnDriveD(*parts, Status::NotFound, why);
        if (!listed.valid()) return why;
    } else {
        if (!hostIsDir(h)) return Status(Status::NotFound, plain(folder), kMissing);
        listed.replace(openDir(AT_FDCWD, QFile::encodeName(h).constData()));
        if (!listed.valid()) return errnoStatus(folder);
    }
    std::vector<QByteArray> filters;
    for (const QString& f : nameFilters(pattern)) filters.push_back(f.toUtf8());
    const auto matches = [&filters](const char* name) {
        return std::any_of(filters.begin(), filters.end(),
                           [name](const QByteArray& f) { return ::fnmatch(f.constData(), name, FNM_CASEFOLD) == 0; });
    };
    Outcome out;
    bool any = false;
    const int listing = forEachEntryAt(std::move(listed), [&](int at, const dirent* e) {
        const char* name = e->d_name;
        if (!matches(name)) return;
        // Files only, as a link leads (a link to a folder is no file).
        struct stat st {};
        const bool known = ::fstatat(at, name, &st, 0) == 0;
        if (known && S_ISDIR(st.st_mode)) return;
        const QString plat = child(plain(folder), name);
        if (!force && known && !(st.st_mode & S_IWUSR)) {
            out.fail(plat, kReadOnly);
            return;
        }
        if (const int e = beforeChange(); e || ::unlinkat(at, name, 0) != 0) out.fail(plat, reasonFor(e ? e : errno));
        else any = true;
    });
    if (listing != 0) out.fail(plain(folder), reasonFor(listing));
    if (out.failures) return out.status();
    return any ? Status(Status::Ok) : Status(Status::NotFound, plain(folder), kMissing);
}

Status rename(const QString& from, const QString& to)
{
    if (drivePartsOf(from) || drivePartsOf(to)) return renameOnDriveD(from, to);
    const QString a = host(from);
    const QString b = host(to);
    if (!QFileInfo::exists(a) && !QFileInfo(a).isSymLink()) return Status(Status::NotFound, plain(from), kMissing);
    int e = beforeChange();
    if (!e) e = renameNoReplace(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData());
    if (e == EEXIST) return Status(Status::Failed, plain(to), kExists);
    return e == 0 ? Status(Status::Ok) : Status(Status::Failed, plain(from), reasonFor(e));
}

namespace {

// Looks at a listed entry as a link leads: 0, or the errno of the look.
int lookAtEntry(int at, const char* name, struct stat& st)
{
    if (const std::function<int(const QString&)>& fault = detail::testHook<EntryLookFaultSlot>())
        if (const int e = fault(QFile::decodeName(name))) return e;
    return ::fstatat(at, name, &st, 0) == 0 ? 0 : errno;
}

// The visible entries of a folder that are files (matching the pattern) or
// folders, as links lead, in one pass over its listing; by name, letter case
// aside.
Listing listEntries(const QString& folder, bool folders, const QString& pattern)
{
    Listing out;
    UniqueFd listed(::open(QFile::encodeName(host(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed.valid()) {
        const int e = errno;
        out.status = e == ENOENT || e == ENOTDIR ? Status(Status::NotFound, plain(folder), kMissing)
                                                 : Status(Status::Failed, plain(folder), reasonFor(e));
        return out;
    }
    std::vector<QByteArray> filters;
    for (const QString& f : nameFilters(pattern)) filters.push_back(f.toUtf8());
    Outcome broken;
    const int listing = forEachEntryAt(std::move(listed), [&](int at, const dirent* e) {
        const char* name = e->d_name;
        if (name[0] == '.') return;  // hidden
        if (!folders && std::none_of(filters.begin(), filters.end(), [name](const QByteArray& f) {
                return ::fnmatch(f.constData(), name, FNM_CASEFOLD) == 0;
            }))
            return;
        struct stat st {};
        if (const int look = lookAtEntry(at, name, st)) {
            // A link that leads nowhere (or round in a circle) is neither a
            // file nor a folder, and an entry gone since the listing read it
            // is not there. Any other failed look (a read error of a disk
            // being taken out, no permission) leaves out an entry that may be
            // one: the listing is not whole.
            if (look != ENOENT && look != ENOTDIR && look != ELOOP) broken.fail(child(plain(folder), name), reasonFor(look));
            return;
        }
        if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return;
        out.names << QFile::decodeName(name);
    });
    if (listing != 0) broken.fail(plain(folder), reasonFor(listing));
    if (broken.failures) out.status = broken.status();
    std::sort(out.names.begin(), out.names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

}  // namespace

Listing listFiles(const QString& folder, const QString& pattern) { return listEntries(folder, false, pattern); }

Listing listSubFolders(const QString& folder) { return listEntries(folder, true, QString()); }

bool setReadOnly(const QString& path, bool readOnly)
{
    const QString h = host(path);
    auto p = QFile::permissions(h);
    const auto w = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    p = readOnly ? (p & ~w) : (p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return QFile::setPermissions(h, p);
}

bool isReadOnly(const QString& path) { return readOnlyHost(host(path)); }

QString reasonForError(int err) { return reasonFor(err); }

Status keepAttributes(const QString& source, const QString& target)
{
    struct stat from {};
    if (::stat(QFile::encodeName(host(source)).constData(), &from) != 0) return errnoStatus(source);
    UniqueFd fd(::open(QFile::encodeName(host(target)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return errnoStatus(target);
    if (const int e = keepAttributesOf(fd.get(), from, S_IRUSR)) return Status(Status::Failed, plain(target), reasonFor(e));
    return Status::Ok;
}

QString reasonForNewFile(int err)
{
    switch (err) {
    case EPERM:
    case EINVAL:
    case EILSEQ: return kNameRefused;
    default: return reasonFor(err);
    }
}

int copyOpenFile(int in, int out, qint64 size, bool* readSide, const std::function<void(qint64)>& progress)
{
    bool sourceFailed = false;
    const int e = ByteCopier().copy(in, out, off_t(size), &sourceFailed, progress);
    if (readSide) *readSide = sourceFailed;
    return e;
}

void setListingFaultForTests(std::function<int()> fault) { detail::testHook<ListingFaultSlot>() = std::move(fault); }

void setEntryLookFaultForTests(std::function<int(const QString& name)> fault)
{
    detail::testHook<EntryLookFaultSlot>() = std::move(fault);
}

void setReadBackFaultForTests(ReadBackFault fault) { detail::testHook<ReadBackFaultSlot>() = std::move(fault); }

void beforeReadBack(const QString& source, const QString& target)
{
    if (const ReadBackFault& fault = detail::testHook<ReadBackFaultSlot>()) fault(source, target);
}

void setChangeHookForTests(std::function<void()> hook) { detail::testHook<ChangeHookSlot>() = std::move(hook); }

void setStepFaultForTests(StepFault fault) { detail::testHook<StepFaultSlot>() = std::move(fault); }

namespace {

// The errno the tests' step fault fails this step with, 0 when it runs.
int stepFault(Step step)
{
    const StepFault& fault = detail::testHook<StepFaultSlot>();
    return fault ? fault(step) : 0;
}

}  // namespace

int beforeChange()
{
    if (const std::function<void()>& hook = detail::testHook<ChangeHookSlot>()) hook();
    return stepFault(Step::Change);
}

int beforeHarmlessChange() { return stepFault(Step::Change); }

int beforeFlush() { return stepFault(Step::Flush); }

bool isCopyInProgressName(const QString& fileName)
{
    // Exactly temporaryName()'s shape: ".~copy-", the copier's process
    // number, "-" and its count.
    static const QRegularExpression shape(QStringLiteral(R"(\A\.~copy-[0-9]{1,10}-[0-9]{1,10}\z)"));
    return shape.match(fileName).hasMatch();
}

}  // namespace plat::fs

namespace plat {

Result<> renameOver(const QString& from, const QString& to, TargetName name)
{
    int err = fs::beforeChange();
    if (!err && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return Ok;
    if (!err) err = errno;
    return failure(name == TargetName::NewInChosenFolder ? fs::reasonForNewFile(err) : fs::reasonForError(err));
}

FolderIdentity folderIdentity(const QString& folder)
{
    FolderIdentity id;
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return id;
    id.known = true;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    return id;
}

EntryLook lookAt(const QString& hostPath)
{
    EntryLook look;
    struct stat st {};
    const std::function<int(const QString&)>& fault = detail::testHook<fs::EntryLookFaultSlot>();
    if (const int e = fault ? fault(QFileInfo(hostPath).fileName()) : 0) {
        look.kind = EntryLook::Kind::Unknown;
        look.reason = fs::reasonForError(e);
        return look;
    }
    if (::lstat(QFile::encodeName(hostPath).constData(), &st) != 0) {
        // Only "no such entry" (or a name no entry can have) says that
        // nothing is there; anything else (no permission on the folder, a
        // disk error) says nothing.
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return look;
        look.kind = EntryLook::Kind::Unknown;
        look.reason = fs::reasonForError(errno);
        return look;
    }
    look.kind = S_ISREG(st.st_mode) ? EntryLook::Kind::File : EntryLook::Kind::Other;
    look.size = qint64(st.st_size);
    return look;
}

}  // namespace plat
