/*
 * Limits client-sent numbers by stateless arithmetic.
 */
#include "platform/dbus/MprisNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

int64_t OffsetPosition(int64_t positionUs, int64_t offsetUs) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(positionUs, offsetUs, &sum))
        return sum;
    // A sum overflows only when both operands share a sign, so the offset's sign tells which end
    // was passed.
    return offsetUs > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::optional<double> VolumeLevel(double requested) {
    // Tested first because std::clamp would return NaN unchanged.
    if (std::isnan(requested))
        return std::nullopt;
    return std::clamp(requested, 0.0, 1.0);
}
