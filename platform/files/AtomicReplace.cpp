#include "platform/files/AtomicReplace.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileHandle.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file that a write to path really lands in: the target of a symbolic link.
QByteArray ResolvedTarget(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

// Creates a new, empty file beside target; sets tempPath to its name.
FileHandle CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp-" + QByteArray::number(::getpid()) + "-" +
                   QByteArray::number(counter.fetch_add(1));
        FileHandle file(
            ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file.Get() >= 0 || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return FileHandle();
}

// Writes all of content; returns 0 or the errno of the failing write.
int WriteAll(int fd, const QByteArray& content) {
    const char* from = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, from, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        from += written;
        left -= written;
    }
    return 0;
}

// Writes, flushes and closes the temporary file and renames it over target; returns 0 or the
// errno of the step that failed.
int Complete(FileHandle& file, const QByteArray& content, const QByteArray& tempPath,
             const QByteArray& target) {
    if (const int error = WriteAll(file.Get(), content))
        return error;
    if (::fsync(file.Get()) != 0 || ::close(file.Release()) != 0 ||
        ::rename(tempPath.constData(), target.constData()) != 0)
        return errno;
    return 0;
}
} // namespace

void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode) {
    if (path.isEmpty() || path.contains('\0'))
        throw FileError("create", path, path.isEmpty() ? ENOENT : EINVAL);
    const QByteArray target = ResolvedTarget(path);
    QByteArray tempPath;
    FileHandle file = CreateTemporary(target, mode, tempPath);
    if (file.Get() < 0)
        throw FileError("create", path, errno);
    if (const int error = Complete(file, content, tempPath, target)) {
        ::unlink(tempPath.constData());
        throw FileError("create", path, error);
    }
}
