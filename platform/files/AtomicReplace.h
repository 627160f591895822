#pragma once
// Replaces a file's content as one step: the bytes go to a new file beside the target, are
// flushed to the disk, the new file is renamed over the target and the folder is flushed, so
// that readers, and the disk after a power cut, see the old or the new content, never a part.
// A symbolic link is followed only under the rule of WriteTarget.h; a link that is not
// followed is itself replaced. A file that is replaced keeps its mode, and its owner and group
// where the process may set them. Temporary files that an earlier, interrupted replace of the
// same target left behind (their process is gone; they belong to the user) are removed first.
// Safe on any thread for different targets.
#include <QByteArray>
#include <sys/types.h>

// Writes content to path, replacing what is there. A new file gets mode & ~umask; a replaced
// one its own mode, with the execute bits of mode & ~umask added. On any failure the old file
// stays as it was, the temporary file is removed and EInOutError
// "Cannot create file "<path>". <reason>" is thrown.
void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode = 0666);

// AtomicReplace of path, which first keeps the regular file it replaces as path + ".bak"
// (replaced in the same way, with that file's mode, owner and group) when its bytes differ
// from content. A file that cannot be read is replaced without a copy. A failure to write the
// copy throws EInOutError naming path + ".bak", and path is left as it was.
void AtomicReplaceKeepingPrevious(const QByteArray& path, const QByteArray& content);
