#pragma once
// The paths that a playlist file can keep: it holds one path a line, so a path with a line
// break (CR or LF) would come back from the next start as two rows, and one with a NUL byte
// would end the list there. Every path that enters the playlist passes here first. UI thread.
#include <QByteArray>
#include <QList>

// Throws EInOutError, whose text names the first path that a playlist file cannot keep, as in
//   Cannot add "/x/a\nb.mp3" to the playlist. Its name holds a line break, which a playlist
//   file cannot keep
// (its control characters shown escaped), and tells it on stderr. Returns when all can be kept.
void CheckStorablePaths(const QList<QByteArray>& paths);
