/*
 * Checks whether a factor text and a screens text, with entries split by semicolons and optionally
 * named, together ask for a scale above one.
 */
#include "platform/forms/ScaleHint.h"

#include <gtest/gtest.h>

TEST(ScaleHint, ScaleAboveOneFromTheFactorAndTheScreens) {
    struct Case {
        const char* scale;
        const char* screens;
        bool above;
    };
    // Neither text decides alone: 0.5 with 2 gives false, 2 with 0.75 gives true.
    const Case cases[] = {
        {"", "", false},
        {"1", "", false},
        {"2", "", true},
        {"1.5", "", true},
        {"0.5", "", false},
        {"nonsense", "", false},
        {"", "2", true},
        {"", "1;2", true},
        {"", "HDMI-1=1;DP-1=2", true},
        {"", "HDMI-1=1;DP-1=1", false},
        {"", "1;", false},
        {"0.5", "2", false},
        {"2", "0.75", true},
        {"", "DP-1=junk", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " / " + c.screens);
        EXPECT_EQ(ScaleHintAboveOne(c.scale, c.screens), c.above);
    }
}
