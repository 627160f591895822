#pragma once
// What the half-second tick decides ahead of a track's end.
#include <QByteArray>

// The file that the tick would play if the loaded track ended now (the next row, row 0 under
// Repeat, the random row drawn for this end under Random), or empty when it would play none or
// the tick is off. UI thread only.
QByteArray FollowingTrackPath();
