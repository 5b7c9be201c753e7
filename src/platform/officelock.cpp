#include "platform/officelock.h"

#include "platform/proclist.h"
#include "platform/testhook.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace plat {

namespace {

const QString kLockPrefix = QStringLiteral(".~lock.");

// The office processes a test has running in place of this machine's.
struct OfficeProcessesSlot {
    using Hook = std::optional<QList<OfficeProcess>>;
};

// The office suite's own processes (the launcher and the program proper).
bool isOfficeProgram(const QString& name)
{
    static const QStringList kNames = {QStringLiteral("soffice.bin"), QStringLiteral("soffice"),
                                       QStringLiteral("soffice.exe"), QStringLiteral("oosplash"),
                                       QStringLiteral("libreoffice")};
    return kNames.contains(name, Qt::CaseInsensitive);
}

QString profileArgument(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray prefix = "-env:UserInstallation=";
    for (const QByteArray& arg : f.readAll().split('\0')) {
        const QByteArray a = arg.startsWith("--") ? arg.mid(1) : arg;
        if (a.startsWith(prefix)) return QString::fromUtf8(a.mid(prefix.size()));
    }
    return {};
}

// The fields of a lock file: separated by ',', ended by ';', with '\'
// escaping the next character.
QStringList lockFields(const QString& text)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) fields.last() += text.at(++i);
        else if (c == QLatin1Char(',')) fields << QString();
        else if (c == QLatin1Char(';')) return fields;
        else fields.last() += c;
    }
    return {};  // never ended: written half, or not a lock file
}

QString shortHost(const QString& host) { return host.section(QLatin1Char('.'), 0, 0).toLower(); }

bool sameProfile(const QString& a, const QString& b)
{
    const auto norm = [](const QString& u) {
        const QUrl url(u);
        if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
        return url.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments).toString();
    };
    return norm(a) == norm(b);
}

std::optional<uint> uidOf(const QString& user)
{
    if (user.isEmpty()) return std::nullopt;
    const QByteArray name = user.toLocal8Bit();
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buf(16384);
    if (::getpwnam_r(name.constData(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return std::nullopt;
    return found->pw_uid;
}

// The document a lock file stands for: beside it, named between the
// prefix and the closing '#'.
QString officeLockDocument(const QString& lockHostPath)
{
    const QFileInfo info(lockHostPath);
    return info.absolutePath() + QLatin1Char('/') + info.fileName().mid(kLockPrefix.size()).chopped(1);
}

enum class OfficeHold { Held, NotHeld, Unknown };

// Whether one of these office programs holds the document open: read from
// their open files. Unknown when the open files of one of them cannot be
// read (and none was found holding it).
OfficeHold officeHoldOf(const QString& documentHostPath, const QList<OfficeProcess>& owners)
{
    const QString canonical = QFileInfo(documentHostPath).canonicalFilePath();
    if (canonical.isEmpty()) return OfficeHold::NotHeld;  // the document is gone
    const QByteArray document = QFile::encodeName(canonical);
    const QByteArray replaced = document + " (deleted)";
    bool unknown = false;
    for (const OfficeProcess& p : owners) {
        if (p.pid <= 0) {
            unknown = true;
            continue;
        }
        const QByteArray fdDir = "/proc/" + QByteArray::number(p.pid) + "/fd";
        DIR* fds = ::opendir(fdDir.constData());
        if (!fds) {
            if (errno != ENOENT) unknown = true;  // gone meanwhile: holds nothing
            continue;
        }
        bool held = false;
        char target[4096];
        while (const dirent* e = ::readdir(fds)) {
            if (e->d_name[0] == '.') continue;
            const ssize_t n = ::readlinkat(::dirfd(fds), e->d_name, target, sizeof target);
            // A document saved over keeps its name with the old file gone
            // ("… (deleted)"): still the document it edits.
            const QByteArrayView link(target, n > 0 ? n : 0);
            if (n > 0 && size_t(n) < sizeof target &&
                (link == document || link == replaced)) {
                held = true;
                break;
            }
        }
        ::closedir(fds);
        if (held) return OfficeHold::Held;
    }
    return unknown ? OfficeHold::Unknown : OfficeHold::NotHeld;
}

OfficeLockState stateAgainst(const QString& lockHostPath, const std::optional<QList<OfficeProcess>>& running)
{
    if (running && running->isEmpty()) return OfficeLockState::Stale;  // nobody left who could hold it
    // Empty, garbage or half a line: no office program wrote it whole.
    const std::optional<OfficeLockOwner> owner = readOfficeLock(lockHostPath);
    if (!owner || owner->user.isEmpty() || owner->host.isEmpty()) return OfficeLockState::Stale;
    // Another machine's or another user's lock: no program of ours holds it.
    if (shortHost(owner->host) != shortHost(QSysInfo::machineHostName())) return OfficeLockState::Stale;
    const std::optional<uint> uid = uidOf(owner->user);
    if (!uid || *uid != ::getuid()) return OfficeLockState::Stale;
    // Whether an office program of ours still runs cannot be told.
    if (!running) return OfficeLockState::Undecided;
    QList<OfficeProcess> owners;
    for (const OfficeProcess& p : *running) {
        if (p.uid != *uid) continue;
        // A program started with a profile of its own holds only the locks of
        // that profile; one on the default profile (or a profile given with
        // a path variable) may hold any lock of its user.
        if (p.profileUrl.isEmpty() || p.profileUrl.contains(QLatin1Char('$')) || owner->profileUrl.isEmpty() ||
            sameProfile(p.profileUrl, owner->profileUrl))
            owners << p;
    }
    if (owners.isEmpty()) return OfficeLockState::Stale;
    switch (officeHoldOf(officeLockDocument(lockHostPath), owners)) {
    case OfficeHold::Held: return OfficeLockState::Live;
    case OfficeHold::NotHeld: return OfficeLockState::Stale;  // left by a crash while the program went on
    case OfficeHold::Unknown: break;
    }
    return OfficeLockState::Undecided;
}

// A lock file is a plain file: a folder or a link of that name is no lock.
bool isLockFileEntry(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }

// Whether an entry's name is that of a lock file (".~lock.<name>#", the
// prefix in any letter case, as a file system that ignores case gives it).
bool isLockName(const char* name)
{
    static const QByteArray prefix = kLockPrefix.toLatin1();
    const size_t length = std::strlen(name);
    return length > size_t(prefix.size()) && ::strncasecmp(name, prefix.constData(), size_t(prefix.size())) == 0 &&
           name[length - 1] == '#';
}

// Adds the lock files (regular files of a lock's name) in an open folder
// and in every folder below it to `out`, by host path (`at` names the
// folder). Links are not followed. Every guard looks here, over the whole
// folder it guards: one pass over each listing, the entries' types from the
// listing itself. Takes over `folder`; a folder that cannot be read holds no
// lock that could be looked at.
void collectLocks(int folder, const QByteArray& at, QStringList& out)
{
    if (folder < 0) return;
    DIR* d = ::fdopendir(folder);
    if (!d) {
        ::close(folder);
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(d, &::closedir);
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR)
            collectLocks(::openat(::dirfd(d), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), at + '/' + name, out);
        else if (type == DT_REG && isLockName(name))
            out << QFile::decodeName(at + '/' + name);
    }
}

// The lock files beside the file, or under the folder.
QStringList locksAt(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    if (info.isFile()) {
        const QString lock = info.absolutePath() + QLatin1Char('/') + officeLockName(info.fileName());
        return isLockFileEntry(QFileInfo(lock)) ? QStringList{lock} : QStringList{};
    }
    QStringList out;
    if (!info.isDir()) return out;
    const QByteArray root = QFile::encodeName(hostPath);
    collectLocks(::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), root, out);
    return out;
}

}  // namespace

QString officeLockName(const QString& fileName) { return kLockPrefix + fileName + QLatin1Char('#'); }

std::optional<OfficeLockOwner> readOfficeLock(const QString& lockHostPath)
{
    // A lock file is one short line; what is not a regular file is no lock.
    const Result<QByteArray> bytes = readWholeFile(lockHostPath, 64 * 1024);
    if (!bytes) return std::nullopt;
    const QStringList fields = lockFields(QString::fromUtf8(*bytes));
    if (fields.size() < 5) return std::nullopt;
    return OfficeLockOwner{fields[1], fields[2], fields[4]};
}

std::optional<QList<OfficeProcess>> runningOfficeProcesses()
{
    if (const std::optional<QList<OfficeProcess>>& fake = detail::testHook<OfficeProcessesSlot>()) return *fake;
    QList<OfficeProcess> out;
    const bool read = forEachProcess([&](const RunningProcess& p) {
        if (!isOfficeProgram(p.name)) return true;
        struct stat st {};
        if (::stat(QStringLiteral("/proc/%1").arg(p.pid).toLocal8Bit().constData(), &st) != 0) return true;  // gone
        out << OfficeProcess{st.st_uid, profileArgument(p.pid), p.pid};
        return true;
    });
    if (!read) return std::nullopt;
    return out;
}

void setOfficeProcessesForTests(std::optional<QList<OfficeProcess>> processes)
{
    detail::testHook<OfficeProcessesSlot>() = std::move(processes);
}

OfficeLockState officeLockState(const QString& lockHostPath)
{
    return stateAgainst(lockHostPath, runningOfficeProcesses());
}

bool officeLockLive(const QString& lockHostPath) { return officeLockState(lockHostPath) != OfficeLockState::Stale; }

namespace {

// The lock files beside the file or under the folder, parted into those that
// count (live or undecided) and the stale ones.
struct LockSplit {
    QStringList live, stale, undecided;
};

LockSplit splitLocks(const QString& hostPath)
{
    LockSplit out;
    const QStringList locks = locksAt(hostPath);
    if (locks.isEmpty()) return out;
    const std::optional<QList<OfficeProcess>> running = runningOfficeProcesses();
    for (const QString& lock : locks) {
        switch (stateAgainst(lock, running)) {
        case OfficeLockState::Live: out.live << lock; break;
        case OfficeLockState::Stale: out.stale << lock; break;
        case OfficeLockState::Undecided: out.undecided << lock; break;
        }
    }
    return out;
}

}  // namespace

bool officeLockHeld(const QString& hostPath)
{
    const LockSplit locks = splitLocks(hostPath);
    return !locks.live.isEmpty() || !locks.undecided.isEmpty();
}

QStringList staleOfficeLocks(const QString& hostPath) { return splitLocks(hostPath).stale; }

OfficeLockSweep removeStaleOfficeLocks(const QString& hostPath)
{
    const LockSplit locks = splitLocks(hostPath);
    OfficeLockSweep out;
    out.held = !locks.live.isEmpty() || !locks.undecided.isEmpty();
    for (const QString& lock : locks.undecided) out.undecided << officeLockDocument(lock);
    for (const QString& lock : locks.stale)
        if (!QFile::remove(lock)) out.kept << lock;
    return out;
}

}  // namespace plat
