#pragma once
// A POSIX file descriptor that closes itself when it goes out of scope; header
// only, so the Qt-free settings file can use it as well as the editor's saves.

#include <unistd.h>

namespace velmor {

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting the error a deferred write may surface only here.
    int close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    // Hands the descriptor over; it is no longer closed here.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace velmor
