// The timer keeps ticking while one of its own handlers waits in a nested event loop (a modal
// box), and switching it on while it is on does not restart its interval.
#include "platform/forms/Timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Timer, TicksGoOnWhileAHandlerWaitsInANestedLoop) {
    TTimer timer;
    timer.SetInterval(20);
    int ticks = 0;
    int ticksDuringWait = -1;
    timer.OnTimer = [&] {
        if (++ticks != 1)
            return;
        QTest::qWait(200); // dispatches events as a modal message box does
        ticksDuringWait = ticks - 1;
    };
    QTest::qWait(300);
    EXPECT_GE(ticksDuringWait, 3);
}

TEST(Timer, SwitchingOnWhenOnKeepsTheRhythm) {
    TTimer timer;
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    QElapsedTimer clock;
    clock.start();
    // Switched on every 30 ms: a restart each time would never let the 100 ms interval end.
    while (clock.elapsed() < 350) {
        timer.SetEnabled(true);
        QTest::qWait(30);
    }
    EXPECT_GE(ticks, 2);
    timer.SetEnabled(false);
    const int before = ticks;
    QTest::qWait(250);
    EXPECT_EQ(ticks, before);
}
