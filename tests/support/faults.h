#pragma once
// Faults injected for real: the kernel refuses what the test wants refused.
#include <sys/resource.h>

#include <string>

namespace testing_support {

// A volume that takes no more than `bytes` bytes of any one file, for the
// life of this object: the kernel refuses the rest of each write (EFBIG)
// exactly as a full disk refuses it (ENOSPC). Pipes and terminals are not
// limited, so the test's own output still flows.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// Runs `step` with files limited to `bytes`, as on a full disk; false (and
// `step` not run) when the limit cannot be set.
template <class Step>
[[nodiscard]] bool withFileSizeLimit(rlim_t bytes, Step&& step)
{
    FileSizeLimit full(bytes);
    if (!full.ok()) return false;
    step();
    return true;
}

// A file or folder the system keeps from being changed or removed (the
// immutable mark an administrator sets with chattr +i), for the life of this
// object: even root cannot delete it, or anything from such a folder. ok()
// is false where the file system or the process's rights do not allow it.
class Immutable {
public:
    explicit Immutable(const char* hostPath);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }

private:
    std::string path_;  // not held open: a guard would take it for a file in use
    int oldFlags_ = 0;
    bool ok_ = false;
};

}  // namespace testing_support
