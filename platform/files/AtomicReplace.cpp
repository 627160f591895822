#include "platform/files/AtomicReplace.h"

#include "platform/files/FileErrors.h"
#include "platform/files/FileHandle.h"
#include "platform/files/WriteTarget.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTemporaryMark[] = ".tmp-";

// Writes the new content into the temporary file; returns 0 or the errno of the failing write.
using ContentWriter = std::function<int(int fd)>;

// What a new file takes over from the one it replaces.
struct Keeps {
    bool present = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

Keeps KeepsOf(const struct stat& info) {
    return {true, info.st_mode & 07777, info.st_uid, info.st_gid};
}

QByteArray NameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// True for "<pid>-<n>" with both made of digits; sets pid.
bool ParseTemporarySuffix(const QByteArray& suffix, pid_t& pid) {
    const qsizetype dash = suffix.indexOf('-');
    bool pidOk = false;
    bool countOk = false;
    pid = static_cast<pid_t>(suffix.left(dash).toLong(&pidOk));
    suffix.mid(dash + 1).toULong(&countOk);
    return dash > 0 && pidOk && countOk && pid > 0;
}

// Removes the temporary files "<name>.tmp-<pid>-<n>" beside target whose process is gone and
// that are regular files of this user. Anything that cannot be looked at is left alone.
void RemoveStaleTemporaries(const QByteArray& target) {
    const QByteArray prefix = NameOf(target) + kTemporaryMark;
    DIR* folder = ::opendir(FolderOf(target).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        pid_t pid = 0;
        struct stat info {};
        if (!name.startsWith(prefix) || !ParseTemporarySuffix(name.mid(prefix.size()), pid) ||
            pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Creates a new, empty file beside target; sets tempPath to its name.
FileHandle CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + kTemporaryMark + QByteArray::number(::getpid()) + "-" +
                   QByteArray::number(counter.fetch_add(1));
        FileHandle file(::open(tempPath.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.Get() >= 0 || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return FileHandle();
}

// Gives the temporary file the owner, group and mode of the file it replaces; the owner and
// group only where the process may set them. Execute bits the file was created with stay.
// Returns 0 or the errno of a failing mode change.
int TakeOver(int fd, const Keeps& keeps) {
    struct stat created {};
    if (!keeps.present || ::fstat(fd, &created) != 0)
        return 0;
    if ((created.st_uid != keeps.owner || created.st_gid != keeps.group) &&
        ::fchown(fd, keeps.owner, keeps.group) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), keeps.group); // a group of the user's own
    const mode_t mode = (keeps.mode & 0777) | (created.st_mode & 0111);
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// Flushes folder's entries to the disk. File systems that cannot flush a folder do not count
// as a failure; returns 0 or errno.
int FlushFolder(const QByteArray& folder) {
    FileHandle handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Get() < 0)
        return 0; // a folder that may be written but not read: nothing to flush it with
    return ::fsync(handle.Get()) == 0 || errno == EINVAL ? 0 : errno;
}

// A new file written beside its target and flushed, not yet renamed over it. Removed unless
// committed.
class PendingReplace {
  public:
    // Writes the temporary file for target.path; errors name shownPath.
    PendingReplace(const QByteArray& shownPath, const WriteTarget& target, const Keeps& keeps,
                   mode_t mode, const ContentWriter& write)
        : shownPath_(shownPath), target_(target.path) {
        RemoveStaleTemporaries(target_);
        FileHandle file = CreateTemporary(target_, mode, tempPath_);
        if (file.Get() < 0)
            throw FileError("create", shownPath_, errno);
        int error = write(file.Get());
        if (!error)
            error = TakeOver(file.Get(), keeps);
        if (!error && (::fsync(file.Get()) != 0 || ::close(file.Release()) != 0))
            error = errno;
        if (error) {
            ::unlink(tempPath_.constData());
            throw FileError("create", shownPath_, error);
        }
    }
    ~PendingReplace() {
        if (!tempPath_.isEmpty())
            ::unlink(tempPath_.constData());
    }
    PendingReplace(const PendingReplace&) = delete;
    PendingReplace& operator=(const PendingReplace&) = delete;

    // Renames the new file over the target and flushes the folder.
    void Commit() {
        if (::rename(tempPath_.constData(), target_.constData()) != 0)
            throw FileError("create", shownPath_, errno);
        tempPath_.clear();
        if (const int error = FlushFolder(FolderOf(target_)))
            throw FileError("create", shownPath_, error);
    }

  private:
    QByteArray shownPath_;
    QByteArray target_;
    QByteArray tempPath_;
};

// Writes all of size bytes from; returns 0 or the errno of the failing write.
int WriteAll(int fd, const char* from, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, from, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        from += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

// Reads up to size bytes; returns the count, or -1 with errno set.
ssize_t ReadSomeFrom(int fd, char* buffer, size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd, buffer, size);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

constexpr size_t kCopyBlock = 1 << 20;

// True when the file open at fd holds exactly content. A read error counts as a difference.
bool HoldsExactly(int fd, const QByteArray& content) {
    QByteArray block(static_cast<qsizetype>(kCopyBlock), Qt::Uninitialized);
    qsizetype at = 0;
    for (;;) {
        const ssize_t count = ReadSomeFrom(fd, block.data(), kCopyBlock);
        if (count < 0)
            return false;
        if (count == 0)
            return at == content.size();
        if (at + count > content.size() ||
            QByteArrayView(block.constData(), count) != QByteArrayView(content).sliced(at, count))
            return false;
        at += count;
    }
}

// Copies all of the file open at from into to; returns 0 or the errno of the failing step.
int CopyAll(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0)
        return errno;
    QByteArray block(static_cast<qsizetype>(kCopyBlock), Qt::Uninitialized);
    for (;;) {
        const ssize_t count = ReadSomeFrom(from, block.data(), kCopyBlock);
        if (count <= 0)
            return count == 0 ? 0 : errno;
        if (const int error = WriteAll(to, block.constData(), static_cast<size_t>(count)))
            return error;
    }
}

void CheckPath(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0'))
        throw FileError("create", path, path.isEmpty() ? ENOENT : EINVAL);
}

// The keeps of a target that is replaced: a regular file's; none for a link or a new file.
Keeps KeepsOfTarget(const WriteTarget& target) {
    return target.exists && S_ISREG(target.info.st_mode) ? KeepsOf(target.info) : Keeps{};
}

ContentWriter Writing(const QByteArray& content) {
    return [&content](int fd) {
        return WriteAll(fd, content.constData(), static_cast<size_t>(content.size()));
    };
}

} // namespace

void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode) {
    CheckPath(path);
    const WriteTarget target = ResolveWriteTarget(path);
    PendingReplace(path, target, KeepsOfTarget(target), mode, Writing(content)).Commit();
}

void AtomicReplaceKeepingPrevious(const QByteArray& path, const QByteArray& content) {
    CheckPath(path);
    const WriteTarget target = ResolveWriteTarget(path);
    const Keeps keeps = KeepsOfTarget(target);
    // The new list is written first, so that a full disk or a read-only folder fails on it,
    // leaving no copy behind.
    PendingReplace replace(path, target, keeps, 0666, Writing(content));
    if (keeps.present) {
        // Opened without following a link: the entry was resolved above, and one that became
        // a link since is not copied.
        FileHandle previous(
            ::open(target.path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (previous.Get() >= 0 && ::fstat(previous.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
            !HoldsExactly(previous.Get(), content)) {
            const QByteArray backup = path + ".bak";
            PendingReplace(backup, ResolveWriteTarget(backup), KeepsOf(info), info.st_mode & 0777,
                           [&](int fd) { return CopyAll(previous.Get(), fd); })
                .Commit();
        }
    }
    replace.Commit();
}
