#include "platform/files/WriteTarget.h"

#include "platform/files/FileErrors.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr int kMostLinks = 40;

// True when no one but the user (or root, who may write anything anyway) can write folder.
bool NoOneElseWrites(const QByteArray& folder) {
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return false;
    const bool trustedOwner = info.st_uid == ::geteuid() || info.st_uid == 0;
    return trustedOwner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The text of the link at path with lstat info, or empty when it cannot be read or was
// replaced meanwhile (a link's text never changes, so an unchanged inode vouches for it).
QByteArray LinkText(const QByteArray& path, const struct stat& info) {
    QByteArray text(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), text.data(), text.size());
    struct stat again {};
    if (length <= 0 || length >= text.size() || ::lstat(path.constData(), &again) != 0 ||
        again.st_ino != info.st_ino || again.st_dev != info.st_dev)
        return QByteArray();
    text.resize(length);
    return text;
}

} // namespace

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

bool MayFollowLink(const QByteArray& folder, const struct stat& info) {
    return info.st_uid == ::geteuid() || NoOneElseWrites(folder);
}

WriteTarget ResolveWriteTarget(const QByteArray& path) {
    WriteTarget target;
    target.path = path;
    for (int links = 0;; ++links) {
        target.exists = ::lstat(target.path.constData(), &target.info) == 0;
        if (!target.exists || !S_ISLNK(target.info.st_mode))
            return target;
        const QByteArray folder = FolderOf(target.path);
        if (!MayFollowLink(folder, target.info))
            return target;
        const QByteArray text = LinkText(target.path, target.info);
        if (text.isEmpty())
            return target;
        if (links == kMostLinks)
            throw FileError("create", path, ELOOP);
        target.path = text.startsWith('/') ? text : folder + '/' + text;
        target.linked = true;
    }
}
