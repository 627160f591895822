#include "platform/media/MediaFile.h"

#include "platform/Errors.h"
#include "platform/files/FileErrors.h"
#include "platform/media/MediaFileCheck.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files that Open has opened and not yet closed, by descriptor: a source element given a
// descriptor's number reads it only when it is one of these.
std::mutex tableMutex;
std::map<int, std::weak_ptr<const MediaFile>>& Table() {
    static auto* table = new std::map<int, std::weak_ptr<const MediaFile>>;
    return *table;
}

[[noreturn]] void Refuse(const std::string& why) {
    throw EMCIDeviceError(why);
}

} // namespace

MediaFile::MediaFile(int fd, QByteArray path, qint64 size)
    : fd_(fd), path_(std::move(path)), size_(size) {}

MediaFile::~MediaFile() {
    {
        // Out of the table before the number can be given to another file.
        std::lock_guard lock(tableMutex);
        Table().erase(fd_);
    }
    ::close(fd_);
}

std::shared_ptr<const MediaFile> MediaFile::Open(const QByteArray& absolutePath) {
    // Refuses what plainly is no file before anything is opened.
    CheckMediaFile(absolutePath);
    // Non-blocking: should the path have become a FIFO or a device since, the open returns at
    // once and the object's own type refuses it below. The flag does nothing to the reading of
    // a regular file.
    const int fd = ::open(absolutePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        Refuse(errno == ENOENT || errno == ENOTDIR ? "the file was not found"
               : errno == EACCES                   ? "permission to read the file is denied"
                                                   : "the file cannot be reached");
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        Refuse("the file cannot be reached");
    }
    std::shared_ptr<MediaFile> file(new MediaFile(fd, absolutePath, info.st_size));
    if (const std::string why = NotAFileReason(info.st_mode); !why.empty())
        Refuse(why);
    if (info.st_size == 0)
        Refuse("the file is empty");
    file->head_.resize(std::min<qint64>(info.st_size, kHeadBytes));
    const qint64 count = file->ReadAt(0, file->head_.data(), file->head_.size());
    if (count < 0)
        Refuse("the file cannot be read");
    file->head_.resize(count);
    std::lock_guard lock(tableMutex);
    Table()[fd] = file;
    return file;
}

std::shared_ptr<const MediaFile> MediaFile::Find(int fd) {
    std::lock_guard lock(tableMutex);
    const auto found = Table().find(fd);
    return found == Table().end() ? nullptr : found->second.lock();
}

qint64 MediaFile::ReadAt(qint64 offset, char* buffer, qint64 size) const {
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = ::pread(fd_, buffer + done, static_cast<size_t>(size - done),
                                      static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        done += count;
    }
    return done;
}
