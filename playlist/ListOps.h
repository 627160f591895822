#pragma once
// Operations on the three lists of the playlist window (names, numbers, paths).
#include <QByteArray>
#include <QList>

// Both visible lists get the height count * step + 10.
void SetListHeights(int count, int step);
// Numbers rows 0 .. count - 1 read "1" .. "count" (existing rows replaced, a missing row at
// the end appended); rows from count on are not touched.
void RenumberRows(int count);
// Open tracks' step after its dialog: appends the files to the paths list, rebuilds the names
// and numbers, sizes the lists and makes the first added file the current row of all three.
// Files that a playlist file cannot keep (CheckStorablePaths) are refused before anything is
// appended: the EInOutError leaves to the caller and the lists stay as they were.
void AppendTracks(const QList<QByteArray>& files);
