#pragma once
// The numbers that a media-control client sends, taken as the player can use them whatever
// their value: no sum overflows, and no NaN reaches the volume thumb.
#include <cstdint>
#include <optional>

// positionUs moved by offsetUs; a sum beyond the range of int64 stops at its end.
int64_t OffsetPosition(int64_t positionUs, int64_t offsetUs);

// The level that a requested Volume asks for: within 0 .. 1 (below 0 is silence, above 1 the
// loudest); none for NaN, which asks for nothing.
std::optional<double> VolumeLevel(double requested);
