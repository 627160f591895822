#pragma once
// Operations on the three lists of the playlist window (names, numbers, paths).
#include <QByteArray>

// Both visible lists get the height count * step + 10.
void SetListHeights(int count, int step);
// Numbers rows 0 .. count - 1 read "1" .. "count" (existing rows replaced, a missing row at
// the end appended); rows from count on are not touched.
void RenumberRows(int count);
// Writes names rows 1 .. n - 1 again with their file-name parts, so that the names list
// redraws and the playing row's mark follows PlayingIndex. Row 0 is not written.
void RefreshNameRows();
