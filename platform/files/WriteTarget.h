#pragma once
// Which file a write to a path lands in. A symbolic link is followed only where the kernel's
// protected_symlinks rule would follow it for a process of this user: when the link belongs to
// the user, or when it lies in a folder that no one else can write (a sticky, world-writable
// folder such as /tmp counts as written by others). Any other link is not followed: the link
// itself is the entry that gets replaced, so a link planted by another user never makes a write
// land in a file of the user's choosing. Safe on any thread.
#include <QByteArray>
#include <sys/stat.h>

struct WriteTarget {
    QByteArray path;     // the entry to replace: path itself, or where its links lead
    bool exists = false; // an entry of that name is there
    bool linked = false; // path is reached through a link that was followed
    struct stat info {}; // its lstat, when it exists
};

// Follows path's links under the rule above, up to 40 of them. Throws EInOutError
// "Cannot create file "<path>". Too many levels of symbolic links" beyond that.
WriteTarget ResolveWriteTarget(const QByteArray& path);

// True when a symbolic link with lstat info, lying in folder, may be followed.
bool MayFollowLink(const QByteArray& folder, const struct stat& info);

// The folder part of path: up to its last '/', "/" for a path right below the root, "." for a
// bare name.
QByteArray FolderOf(const QByteArray& path);
