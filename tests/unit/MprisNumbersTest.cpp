// The numbers that a media-control client sends, at the ends of their ranges: a seek's offset
// from any position, and a requested volume that is NaN, infinite or far out of range.
#include "platform/dbus/MprisNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The sum is exact wherever it fits and otherwise stops at the end it would pass: 1 + kMax stays
// kMax and -1 + kMin stays kMin. As kMin is -kMax - 1, kMax + kMin fits and is -1. A negative sum
// is returned as it is; keeping it within the track is not this function's part.
TEST(MprisNumbers, AnOffsetFromAnyPositionStopsAtTheEndsOfTheRange) {
    const struct {
        int64_t position;
        int64_t offset;
        int64_t sum;
    } Cases[] = {
        {3000000, 5000000, 8000000},
        {3000000, -5000000, -2000000},
        {0, kMax, kMax},
        {1, kMax, kMax},
        {kMax, kMax, kMax},
        {3000000, kMin, kMin + 3000000},
        {0, kMin, kMin},
        {-1, kMin, kMin},
        {kMin, kMin, kMin},
        {kMax, kMin, -1},
        {kMin, kMax, -1},
        {kMax, 0, kMax},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.position << " + " << c.offset);
        EXPECT_EQ(OffsetPosition(c.position, c.offset), c.sum);
    }
}

TEST(MprisNumbers, AVolumeIsKeptWithinZeroToOneAndNaNAsksForNothing) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double requested;
        // -0.0 and 0.0 compare equal, so the sign of a zero is not checked. 5e-324 is the smallest
        // positive double and must come back unchanged, not as 0.
        double level;
    } Cases[] = {{0.8, 0.8},  {0.0, 0.0},   {1.0, 1.0},      {-0.0, 0.0},
                 {-1.0, 0.0}, {1.5, 1.0},   {1e308, 1.0},    {-1e308, 0.0},
                 {kInf, 1.0}, {-kInf, 0.0}, {5e-324, 5e-324}};
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.requested);
        const auto level = VolumeLevel(c.requested);
        // Ends the test when there is no level, since the next line reads it.
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(*level, c.level);
    }
    EXPECT_FALSE(VolumeLevel(std::nan("")).has_value());
    // A NaN can carry a sign, and that must make no difference.
    EXPECT_FALSE(VolumeLevel(-std::numeric_limits<double>::quiet_NaN()).has_value());
}

} // namespace
