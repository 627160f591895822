#pragma once
// Operations on the three lists of the playlist window (names, numbers, paths).
#include <QByteArray>

// Both visible lists get the height count * step + 10.
void SetListHeights(int count, int step);
// Numbers rows 0 .. count - 1 read "1" .. "count" (existing rows replaced, a missing row at
// the end appended); rows from count on are not touched.
void RenumberRows(int count);
