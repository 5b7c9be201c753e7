#pragma once
// An open file descriptor owned by one object: closed when the object goes.
// For the platform layer's own use.
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace plat {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int release() { return std::exchange(fd_, -1); }
    void replace(int fd)
    {
        reset();
        fd_ = fd;
    }
    // Closes and says whether the close went well (a delayed write error of
    // a network or removable disk shows here): 0 or an errno.
    int close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

}  // namespace plat
