#include "platform/files/FileHandle.h"

#include "platform/files/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char kTooLargeReason[] = "It is larger than 1.5 GiB, the largest file the player reads";

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

int FileHandle::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

FileHandle OpenForReading(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0'))
        throw FileError("open", path, path.isEmpty() ? ENOENT : EINVAL);
    // Non-blocking, so that opening a FIFO returns at once whether or not it has a writer; the
    // flag does nothing to the reading of the regular file that is all that passes the check.
    FileHandle file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0)
        throw FileError("open", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw FileError("open", path, errno);
    if (S_ISDIR(info.st_mode))
        throw FileError("open", path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw FileError("open", path, NotAFileReason(info.st_mode));
    if (info.st_size > kMostReadBytes)
        throw FileError("open", path, kTooLargeReason);
    return file;
}

size_t ReadSome(int fd, char* buffer, size_t size, const QByteArray& path) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            throw FileError("read", path, errno);
    }
}
