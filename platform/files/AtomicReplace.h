#pragma once
// Replaces a file's content as one step: the bytes go to a new file beside the target, under a
// name no one can guess ahead, are flushed to the disk, the new file is renamed over the target
// and the folder is flushed, so that readers, and the disk after a power cut, see the old or the
// new content, never a part. A symbolic link is followed only under the rule of WriteTarget.h;
// a link that is not followed is itself replaced. A followed link that leads to anything but a
// regular file (a device such as /dev/null, a FIFO) is written through in place and never
// replaced. A replaced file that the writer could have made so itself (its own, or the folder
// owner's) passes on its mode, owner and group; any other user's file passes on nothing, and the
// new file is the writer's own. Temporary files that an earlier, interrupted replace of the same
// target left behind (their process is gone; they belong to the user) are removed first. Safe on
// any thread for different targets.
#include <QByteArray>
#include <sys/types.h>

// Writes content to path, replacing what is there. A new file gets mode & ~umask; a replaced
// one its own mode, with the execute bits of mode & ~umask added. On any failure the old file
// stays as it was, the temporary file is removed and EInOutError
// "Cannot create file "<path>". <reason>" is thrown.
void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode = 0666);

// AtomicReplace of path, which first keeps the regular file it replaces (when it passes on its
// keeps, and its bytes differ from content) as that file's name + ".bak", by renaming: the old
// file takes the backup's name as a second name, and no byte is copied. A backup that cannot be
// made is skipped with one line on stderr and never stops the save.
void AtomicReplaceKeepingPrevious(const QByteArray& path, const QByteArray& content);
