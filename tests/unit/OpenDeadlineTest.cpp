// An open waits while its pipeline keeps making progress, gives up once that stalls, and never
// waits past the overall cap.
#include "platform/media/OpenDeadline.h"

#include <gtest/gtest.h>

namespace {

using Time = std::chrono::steady_clock::time_point;
using std::chrono::milliseconds;

// Steps a wait as an open does: progress at each of the given times after the wait began,
// each noted when it came; returns how long after the beginning the wait gave up.
milliseconds GiveUpAfter(std::initializer_list<int> progressMs) {
    const Time begun{};
    Time progressed = begun - milliseconds(500); // the pipeline started before the wait
    for (int at : progressMs) {
        if (begun + milliseconds(at) >= OpenDeadline(begun, progressed))
            break;
        progressed = begun + milliseconds(at);
    }
    return std::chrono::duration_cast<milliseconds>(OpenDeadline(begun, progressed) - begun);
}

} // namespace

TEST(OpenDeadline, ProgressKeepsTheOpenWaitingAndAStallOrTheCapEndsIt) {
    const struct {
        const char* what;
        std::initializer_list<int> progressMs;
        int giveUpMs;
    } cases[] = {
        {"no progress during the wait", {}, 3000},
        {"progress every second for 7 s", {1000, 2000, 3000, 4000, 5000, 6000, 7000}, 10000},
        {"a stall of 3 s after progress", {1000, 2000, 5100, 6000}, 5000},
        {"progress that never ends", {2500, 5000, 7500, 10000, 12500, 15000, 17500, 19900}, 20000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GiveUpAfter(c.progressMs), milliseconds(c.giveUpMs)) << c.what;
}
