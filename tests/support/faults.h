#pragma once
// Faults injected for real: the kernel refuses what the test wants refused.
#include <sys/resource.h>

#include <QString>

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

// A file or folder the kernel lets nobody rename, delete or change (the
// immutable attribute, as `chattr +i` sets it), for the life of this object.
// ok() is false where the file system or the test's rights do not allow it;
// such a test skips.
class Immutable {
public:
    explicit Immutable(const QString& hostPath);
    explicit Immutable(const char* hostPath) : Immutable(QString::fromUtf8(hostPath)) {}
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }
    // The file was moved (by the code under test): the attribute is taken
    // off it there.
    void follow(const QString& hostPath) { path_ = hostPath; }

private:
    QString path_;  // not held open: a guard would take it for a file in use
    int oldFlags_ = 0;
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

}  // namespace testing_support
