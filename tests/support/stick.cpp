#include "stick.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace testing_support {

namespace {

// A program run to its end (30 s at most): whether it exited 0; its output
// and errors in `output`, its process number in `pid`.
bool runToEnd(const QString& program, const QStringList& args, QString* output = nullptr, qint64* pid = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool started = p.waitForStarted(10000);
    if (pid) *pid = started ? p.processId() : 0;
    const bool ended = started && p.waitForFinished(30000);
    if (!ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    const bool ok = ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return ok;
}

quint64 deviceOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

// Whether the process has the device (a path under /dev) open.
bool hasOpen(const QString& pid, const QString& device)
{
    const QByteArray target = QFile::encodeName(device);
    const QString fds = QStringLiteral("/proc/") + pid + QStringLiteral("/fd");
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char link[256];
        const ssize_t n = ::readlink(QFile::encodeName(fds + '/' + fd).constData(), link, sizeof link);
        if (n == target.size() && std::memcmp(link, target.constData(), size_t(n)) == 0) return true;
    }
    return false;
}

// The name a process runs under ("" when it has ended).
QByteArray processName(const QString& pid)
{
    QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
    return comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
}

// The FUSE driver that has the device open, "" when none has. The driver
// started by the mount command numbered `after` is looked for first among
// the processes numbered next; then only the processes of the driver's name
// are looked into: the descriptors of every process of a loaded machine cost
// far more than the mount itself.
QString openedBy(const QString& device, qint64 after = 0)
{
    for (qint64 n = after + 1; after > 0 && n <= after + 256; ++n)
        if (const QString pid = QString::number(n); hasOpen(pid, device)) return pid;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!pid.isEmpty() && pid.at(0).isDigit() && processName(pid).startsWith("mount.exfat") && hasOpen(pid, device))
            return pid;
    return {};
}

// Writes out and forgets the blocks a loop device keeps of its image.
void dropKeptBlocks(const QString& loop)
{
    if (const int fd = ::open(QFile::encodeName(loop).constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::ioctl(fd, BLKFLSBUF, 0);
        ::close(fd);
    }
}

// Shows an image file through a free loop device, made by the kernel on
// request, with the kernel's own calls (a program started for it from a
// test process costs many times more): the device's path, or "" and why.
QString attachLoop(const QString& image, QString* why)
{
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
        *why = QStringLiteral("/dev/loop-control: ") + QString::fromLocal8Bit(strerror(errno));
        return {};
    }
    QString device;
    // Another process may take the free device first: the next one is asked for.
    for (int attempt = 0; attempt < 50 && device.isEmpty(); ++attempt) {
        const int n = ::ioctl(control, LOOP_CTL_GET_FREE);
        if (n < 0) {
            *why = QStringLiteral("no free loop device: ") + QString::fromLocal8Bit(strerror(errno));
            break;
        }
        const QString path = QStringLiteral("/dev/loop%1").arg(n);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        const int file = ::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC);
        loop_config config {};
        config.fd = unsigned(file);
        const int configured = fd >= 0 && file >= 0 ? ::ioctl(fd, LOOP_CONFIGURE, &config) : -1;
        const int err = errno;
        if (file >= 0) ::close(file);
        if (fd >= 0) ::close(fd);
        if (configured == 0) device = path;
        else if (err != EBUSY) *why = path + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(err));
        if (!why->isEmpty()) break;
    }
    ::close(control);
    return device;
}

// Whether the device can be opened for reading and writing (it is there,
// and this process may use it).
bool canOpen(const char* device)
{
    const int fd = ::open(device, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void detachLoop(const QString& device)
{
    if (const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::ioctl(fd, LOOP_CLR_FD, 0);
        ::close(fd);
    }
}

}  // namespace

Stick::Stick(Kind kind, const QString& mountPoint, const QString& image)
    : kind_(kind), image_(image.isEmpty() ? mountPoint + QStringLiteral(".img") : image), mountPoint_(mountPoint)
{
    constexpr qint64 kMegabytes = 8;
    // What the machine may lack: the test skips.
    const auto lacks = [this](const QString& what) {
        why_ = what;
        lacking_ = true;
    };
    if (::geteuid() != 0) {
        lacks(QStringLiteral("mounting a stick needs root"));
        return;
    }
    if (!canOpen("/dev/loop-control")) {
        lacks(QStringLiteral("no loop devices: /dev/loop-control cannot be opened"));
        return;
    }
    const QString tool = kind == Kind::Ext4 ? QStringLiteral("mkfs.ext4") : QStringLiteral("mkfs.exfat");
    const QStringList path{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};
    const QString mkfs = QStandardPaths::findExecutable(tool, path);
    if (mkfs.isEmpty()) {
        lacks(tool + QStringLiteral(" is not installed"));
        return;
    }
    if (kind == Kind::ExFat && QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"), path).isEmpty()) {
        lacks(QStringLiteral("mount.exfat-fuse is not installed"));
        return;
    }
    if (kind == Kind::ExFat && !canOpen("/dev/fuse")) {
        lacks(QStringLiteral("no FUSE: /dev/fuse cannot be opened"));
        return;
    }
    // Past here the machine has all a stick needs: a stick that is not made
    // or does not mount is a fault, not a reason to skip.
    const auto fails = [this](const QString& what) {
        why_ = what;
        ADD_FAILURE() << "the test stick at " << mountPoint_.toStdString() << " is not there: " << what.toStdString();
    };
    QFile img(image_);
    if (!img.open(QIODevice::WriteOnly) || !img.resize(kMegabytes << 20)) {
        fails(QStringLiteral("its image file ") + image_ + QStringLiteral(" cannot be made: ") + img.errorString());
        return;
    }
    img.close();
    QString out;
    const QStringList args = kind == Kind::Ext4 ? QStringList{QStringLiteral("-q"), QStringLiteral("-F"), image_}
                                                : QStringList{image_};
    if (!runToEnd(mkfs, args, &out)) {
        fails(tool + QStringLiteral(" did not make its file system: ") + out);
        return;
    }
    if (!QDir().mkpath(mountPoint_)) {
        fails(QStringLiteral("its mount point cannot be made"));
        return;
    }
    if (putBack()) return;
    if (why_.isEmpty()) why_ = QStringLiteral("the stick does not mount");
    if (!lacking_) fails(why_);
}

Stick::~Stick()
{
    pull();
    if (!loop_.isEmpty()) detachLoop(loop_);
}

void Stick::pull()
{
    if (!mounted_) return;
    // Unmounted whole before it comes back from another device: two mounts
    // of one file system at once would each write it as they see it. Only a
    // mount that stays busy is detached (as a stick pulled while a file on
    // it is open).
    const QByteArray at = QFile::encodeName(mountPoint_);
    for (int k = 0; k < 100 && ::umount2(at.constData(), 0) != 0; ++k) {
        if (errno != EBUSY) break;
        ::usleep(20000);
    }
    if (deviceOf(mountPoint_) != deviceOf(mountPoint_ + QStringLiteral("/.."))) {
        std::fprintf(stderr, "stick at %s stays busy: detached\n", at.constData());
        ::umount2(at.constData(), MNT_DETACH);
    }
    mounted_ = false;
    // A FUSE driver goes on writing the stick after its unmount returns: it
    // has written all it will once it has closed the device. One that still
    // holds it after 2.5 s fails the test: the image could change under the
    // next mount.
    if (kind_ == Kind::ExFat && !loop_.isEmpty()) {
        const auto driverHoldsIt = [this] {
            return fuseDriver_.isEmpty() ? !openedBy(loop_).isEmpty() : hasOpen(fuseDriver_, loop_);
        };
        for (int k = 0; driverHoldsIt(); ++k) {
            if (k == 500) {
                ADD_FAILURE() << "the FUSE driver of the stick at " << at.constData() << " still has "
                              << loop_.toStdString() << " open 2.5 s after the stick was pulled";
                break;
            }
            ::usleep(5000);
        }
    }
    fuseDriver_.clear();
    // What the loop device kept goes with it, before another device shows
    // the image.
    if (!loop_.isEmpty()) dropKeptBlocks(loop_);
}

bool Stick::mount()
{
    // A loop device used before (by this stick or another test's) may still
    // keep blocks of what it showed then: they go first, so that the mount
    // reads the image as it is.
    dropKeptBlocks(loop_);
    if (kind_ == Kind::Ext4) {
        if (::mount(QFile::encodeName(loop_).constData(), QFile::encodeName(mountPoint_).constData(), "ext4", 0, nullptr) != 0) {
            const int err = errno;
            // ENODEV: the kernel has no ext4 driver, which the machine lacks.
            lacking_ = err == ENODEV;
            why_ = QStringLiteral("mount ") + loop_ + QStringLiteral(" failed: ") + QString::fromLocal8Bit(strerror(err));
            return false;
        }
    } else {
        QString out;
        qint64 command = 0;
        if (!runToEnd(QStringLiteral("mount.exfat-fuse"), {loop_, mountPoint_}, &out, &command)) {
            why_ = QStringLiteral("mount.exfat-fuse: ") + out;
            return false;
        }
        fuseDriver_ = openedBy(loop_, command);
    }
    mounted_ = true;
    return true;
}

bool Stick::putBack()
{
    pull();
    // Another loop device while the last one is still attached: another
    // device number, as sdb becomes sdc.
    QString why;
    const QString loop = attachLoop(image_, &why);
    if (loop.isEmpty()) {
        why_ = why;
        return false;
    }
    if (!loop_.isEmpty()) detachLoop(loop_);
    loop_ = loop;
    if (!mount()) return false;
    if (lastDevice_ && device() == lastDevice_) {
        why_ = QStringLiteral("the stick came back on the same device");
        return false;
    }
    lastDevice_ = device();
    return true;
}

void Stick::comeBack() { ASSERT_TRUE(putBack()) << why_.toStdString(); }

quint64 Stick::device() const { return mounted_ ? deviceOf(mountPoint_) : 0; }

}  // namespace testing_support
