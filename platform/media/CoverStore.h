#pragma once
// The files that show a track's cover to desktop widgets: the picture embedded in the stream,
// copied once into the user's cache folder, or a cover file beside the track.
#include <QByteArray>

// Embedded pictures larger than this are left out.
constexpr qsizetype kCoverBytesLimit = 16 * 1024 * 1024;

// $XDG_CACHE_HOME/yarvikmp/covers. Reads the environment: call it on the UI thread.
QByteArray CoverFolder();

// Puts picture into folder (made if missing, mode 0700) as <SHA-256 of its bytes>.<extension>,
// written atomically; a file of that name and size that is there already is taken as it is.
// The picture is stream data: its bytes are hashed and copied, never decoded, and its declared
// mimeType only chooses the extension. A type that is no picture format known here, an empty
// picture or one above kCoverBytesLimit is refused. Returns the file's path; empty when refused
// or when the file cannot be written. Safe on any thread.
QByteArray StoreCover(const QByteArray& folder, const QByteArray& picture,
                      const QByteArray& mimeType);

// cover.jpg, folder.jpg, Cover.jpg or Folder.jpg in the folder of the file at mediaPath (an
// absolute path): the first that is a regular file, or empty.
QByteArray CoverBeside(const QByteArray& mediaPath);
