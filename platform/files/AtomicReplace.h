#pragma once
// Replaces a file's content as one step: the bytes go to a new file beside the target, are
// flushed to the disk and the new file is renamed over the target. Readers see the old or the
// new content, never a part. A target that is a symbolic link has the file it points to
// replaced. Safe on any thread for different targets.
#include <QByteArray>
#include <sys/types.h>

// Writes content to path, replacing what is there. The new file gets mode & ~umask. On any
// failure the old file stays as it was, the temporary file is removed and EInOutError
// "Cannot create file "<path>". <reason>" is thrown.
void AtomicReplace(const QByteArray& path, const QByteArray& content, mode_t mode = 0666);
