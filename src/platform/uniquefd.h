#pragma once
// An open file descriptor owned by one object: closed when the object goes,
// handed on by moving it; and reading one to a count. For the platform
// layer's own use.
#include <QtGlobal>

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
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) replace(other.release());
        return *this;
    }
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
    [[nodiscard]] int close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

// Reads exactly `want` bytes unless the file ends first: the count read, or
// -1 with errno set.
[[nodiscard]] inline qint64 readFully(int fd, char* into, qint64 want)
{
    qint64 got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, into + got, size_t(want - got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        got += n;
    }
    return got;
}

}  // namespace plat
