#include "platform/files/AtomicReplace.h"

#include "platform/ReportReason.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileHandle.h"
#include "platform/files/WriteTarget.h"

#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr char kBackupEnding[] = ".bak";

// Writes the new content into the temporary file; returns 0 or the errno of the failing write.
using ContentWriter = std::function<int(int fd)>;

// What a new file takes over from the one it replaces: only from a file that the writer could
// have made so itself, its own or the folder owner's. Another user's file gives nothing, so
// the new file is the writer's own, and a file that someone else planted neither receives
// the writer's list nor decides who may change it.
struct Keeps {
    bool present = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

uid_t FolderOwner(const QByteArray& path) {
    struct stat folder {};
    return ::stat(FolderOf(path).constData(), &folder) == 0 ? folder.st_uid
                                                            : static_cast<uid_t>(-1);
}

// The keeps of the regular file with lstat info at path; none for another user's file.
Keeps KeepsOf(const QByteArray& path, const struct stat& info) {
    if (info.st_uid != ::geteuid() && info.st_uid != FolderOwner(path))
        return {};
    return {true, info.st_mode & 07777, info.st_uid, info.st_gid};
}

QByteArray NameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// True for "<pid>-<hex digits>"; sets pid.
bool ParseTemporarySuffix(const QByteArray& suffix, pid_t& pid) {
    const qsizetype dash = suffix.indexOf('-');
    bool pidOk = false;
    bool randomOk = false;
    pid = static_cast<pid_t>(suffix.left(dash).toLong(&pidOk));
    suffix.mid(dash + 1).toULongLong(&randomOk, 16);
    return dash > 0 && pidOk && randomOk && pid > 0;
}

// Removes the temporary files "<name>.tmp-<pid>-<hex>" and "<name>.bak.tmp-<pid>-<hex>"
// beside target whose process is gone and that are regular files of this user. Anything that
// cannot be looked at is left alone.
void RemoveStaleTemporaries(const QByteArray& target) {
    const QByteArray name = NameOf(target);
    const QByteArray prefixes[] = {name + kTemporaryMark, name + kBackupEnding + kTemporaryMark};
    DIR* folder = ::opendir(FolderOf(target).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray entryName(entry->d_name);
        for (const QByteArray& prefix : prefixes) {
            pid_t pid = 0;
            struct stat info {};
            if (!entryName.startsWith(prefix) ||
                !ParseTemporarySuffix(entryName.mid(prefix.size()), pid) || pid == ::getpid() ||
                ::kill(pid, 0) == 0 || errno != ESRCH)
                continue;
            if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
                ::unlinkat(::dirfd(folder), entry->d_name, 0);
        }
    }
    ::closedir(folder);
}

// A name beside target that no one can guess ahead: "<target>.tmp-<pid>-<64 random bits>".
// The pid tells a later run whether the file's maker is gone.
QByteArray TemporaryName(const QByteArray& target) {
    return target + kTemporaryMark + QByteArray::number(::getpid()) + "-" +
           QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

// Creates a new, empty file beside target; sets tempPath to its name.
FileHandle CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& tempPath) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        tempPath = TemporaryName(target);
        FileHandle file(::open(tempPath.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.Get() >= 0 || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return FileHandle();
}

// Gives the temporary file the owner, group and mode that keeps names. A file whose owner
// cannot be given away (a user who may write another user's folder) stays the writer's, in
// the writer's group, and stderr says so; a group the writer is not in is left as created.
// Execute bits the file was created with stay. Returns 0 or the errno of a failing mode change.
int TakeOver(int fd, const Keeps& keeps, const QByteArray& shownPath) {
    struct stat created {};
    if (!keeps.present || ::fstat(fd, &created) != 0)
        return 0;
    if ((created.st_uid != keeps.owner || created.st_gid != keeps.group) &&
        ::fchown(fd, keeps.owner, keeps.group) != 0) {
        const int error = errno;
        if (created.st_uid != keeps.owner)
            ReportReason("cannot keep the owner of", shownPath.toStdString(),
                         std::string(std::strerror(error)) + "; the new file is the writer's own");
    }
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
            error = TakeOver(file.Get(), keeps, shownPath_);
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

constexpr size_t kCompareBlock = 1 << 20;

// True when the regular file at path, with lstat info, holds exactly content. A file that
// cannot be read, or that is no longer the one of info, counts as a difference.
bool HoldsExactly(const QByteArray& path, const struct stat& info, const QByteArray& content) {
    if (info.st_size != content.size())
        return false;
    FileHandle file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || opened.st_ino != info.st_ino ||
        opened.st_dev != info.st_dev)
        return false;
    QByteArray block(static_cast<qsizetype>(kCompareBlock), Qt::Uninitialized);
    qsizetype at = 0;
    for (;;) {
        const ssize_t count = ReadSomeFrom(file.Get(), block.data(), kCompareBlock);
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

// Keeps the regular file at path, with lstat info, as path + ".bak" by giving it that second
// name: no byte is copied, however large the file. Whatever stands at the backup's name is
// replaced as an entry (a link there is not followed); a backup that cannot be made (a folder
// of that name, another user's entry in a sticky folder, a file system without hard links)
// is skipped with one line on stderr, and the replace goes on.
void KeepAsBackup(const QByteArray& path, const struct stat& info) {
    const QByteArray backup = path + kBackupEnding;
    const QByteArray linkPath = TemporaryName(backup);
    int error = 0;
    struct stat linked {};
    if (::link(path.constData(), linkPath.constData()) != 0)
        error = errno;
    else if (::lstat(linkPath.constData(), &linked) != 0 || linked.st_ino != info.st_ino ||
             linked.st_dev != info.st_dev)
        error = ESTALE; // the entry was replaced since it was looked at
    else if (::rename(linkPath.constData(), backup.constData()) != 0)
        error = errno;
    // Also after a rename that found the backup already a name of the same file, which
    // leaves both names in place.
    ::unlink(linkPath.constData());
    if (!error)
        return;
    ReportReason("cannot keep the previous list as", backup.toStdString(),
                 std::string(std::strerror(error)) + "; the list is saved without it");
}

void CheckPath(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0'))
        throw FileError("create", path, path.isEmpty() ? ENOENT : EINVAL);
}

// The keeps of a target that is replaced: a regular file's; none for a link or a new file.
Keeps KeepsOfTarget(const WriteTarget& target) {
    return target.exists && S_ISREG(target.info.st_mode) ? KeepsOf(target.path, target.info)
                                                         : Keeps{};
}

ContentWriter Writing(const QByteArray& content) {
    return [&content](int fd) {
        return WriteAll(fd, content.constData(), static_cast<size_t>(content.size()));
    };
}

// True when the target is reached through a followed link and is no regular file (a device,
// a FIFO, a folder): such a file is written in place, never replaced.
bool WrittenInPlace(const WriteTarget& target) {
    return target.linked && target.exists && !S_ISREG(target.info.st_mode) &&
           !S_ISLNK(target.info.st_mode);
}

// Writes content into the file that target names, opened as it is: without truncating, and
// without waiting for a FIFO's reader. A folder fails as such.
void WriteInPlace(const QByteArray& shownPath, const WriteTarget& target,
                  const QByteArray& content) {
    FileHandle file(
        ::open(target.path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        throw FileError("create", shownPath, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw FileError("create", shownPath, errno);
    if (S_ISREG(info.st_mode))
        throw FileError("create", shownPath, "It was replaced by a file while it was written");
    if (const int error = Writing(content)(file.Get()))
        throw FileError("create", shownPath, error);
}

} // namespace

void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode) {
    CheckPath(path);
    const WriteTarget target = ResolveWriteTarget(path);
    if (WrittenInPlace(target))
        return WriteInPlace(path, target, content);
    PendingReplace(path, target, KeepsOfTarget(target), mode, Writing(content)).Commit();
}

void AtomicReplaceKeepingPrevious(const QByteArray& path, const QByteArray& content) {
    CheckPath(path);
    const WriteTarget target = ResolveWriteTarget(path);
    if (WrittenInPlace(target))
        return WriteInPlace(path, target, content);
    const Keeps keeps = KeepsOfTarget(target);
    // The new list is written first, so that a full disk or a read-only folder fails on it,
    // leaving no backup behind.
    PendingReplace replace(path, target, keeps, 0666, Writing(content));
    if (keeps.present && !HoldsExactly(target.path, target.info, content))
        KeepAsBackup(target.path, target.info);
    replace.Commit();
}
