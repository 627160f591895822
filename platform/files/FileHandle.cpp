#include "platform/files/FileHandle.h"

#include "platform/files/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Non-blocking only for the opening itself, so that a FIFO does not hang the caller.
    FileHandle file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw FileError("open", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw FileError("open", path, errno);
    if (S_ISDIR(info.st_mode))
        throw FileError("open", path, EISDIR);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileError("open", path, errno);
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
