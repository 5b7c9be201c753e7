/*
 * Sets two kernel-enforced faults for an object's life: a soft size limit on files this process
 * writes, with the refused-write signal ignored, and an inode flag on a path; each destructor
 * restores what its constructor saved.
 */
#include "faults.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Without this the kernel ends the process at the first refused write.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit changes; the hard limit is kept, so the destructor can raise the soft
    // limit back.
    rlimit l = old_;
    l.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &l) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {
// The inode flags of <linux/fs.h> (whose header clashes with <sys/mount.h>).
constexpr unsigned long kFaultsGetFlags = _IOR('f', 1, long);
constexpr unsigned long kFaultsSetFlags = _IOW('f', 2, long);
constexpr int kFaultsImmutable = 0x10;

bool setInodeFlags(const QString& hostPath, int* old, bool on)
{
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, kFaultsGetFlags, &flags) == 0;
    if (done) {
        if (on) *old = flags;
        // Setting saves the flags as found; clearing writes back those saved flags without the
        // bit, not the current ones.
        flags = on ? (flags | kFaultsImmutable) : (*old & ~kFaultsImmutable);
        done = ::ioctl(fd, kFaultsSetFlags, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

Immutable::Immutable(const QString& hostPath) : path_(hostPath), ok_(setInodeFlags(hostPath, &oldFlags_, true)) {}

Immutable::~Immutable()
{
    if (ok_) setInodeFlags(path_, &oldFlags_, false);
}

}  // namespace testing_support
