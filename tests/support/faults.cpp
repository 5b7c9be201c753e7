#include "faults.h"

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
}  // namespace

Immutable::Immutable(const char* hostPath) : path_(hostPath)
{
    const int fd = ::open(hostPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (::ioctl(fd, kFaultsGetFlags, &oldFlags_) == 0) {
        int flags = oldFlags_ | kFaultsImmutable;
        ok_ = ::ioctl(fd, kFaultsSetFlags, &flags) == 0;
    }
    ::close(fd);
}

Immutable::~Immutable()
{
    if (!ok_) return;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    ::ioctl(fd, kFaultsSetFlags, &oldFlags_);
    ::close(fd);
}

}  // namespace testing_support
