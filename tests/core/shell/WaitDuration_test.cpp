/*
 * Checks that WaitDuration reads its hh:mm:ss text as an offset from the fake clock's time, sleeps
 * until that time of day, and never waits past midnight. FakeClock starts at each case's time and
 * records how long it was asked to sleep.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/shell/WaitDuration.h"
#include "support/FakeClock.h"

using namespace tovme;
using namespace std::chrono_literals;

TEST(WaitDuration, WaitsUntilTheTargetTimeOfDay) {
    struct Case {
        LocalDateTime start;
        const char* duration;
        std::chrono::milliseconds expected;
    };
    // For example, 10:00:45 plus 1:30 targets 10:02:15, which is 90 s away. In the 500 ms case the
    // target is 10:00:01, counted from the start's whole second. For 23:59 plus 85 h, the wait
    // stops at midnight, 60 s on.
    const Case cases[] = {
        {{2026, 12, 13, 10, 0, 0, 0}, "00:00:01", 1s},      {{2026, 12, 13, 10, 0, 45, 0}, "00:01:30", 90s},
        {{2026, 12, 13, 10, 59, 59, 0}, "00:00:01", 1s},  // carries into minutes and hours
        {{2026, 12, 13, 10, 0, 0, 0}, "01:00:00", 1h},      {{2026, 12, 13, 10, 0, 0, 0}, "00:00:00", 0s},
        {{2026, 12, 13, 10, 0, 0, 500}, "00:00:01", 500ms},  // the next second on the clock
        {{2026, 12, 13, 23, 59, 30, 0}, "00:01:00", 0s},     // target past midnight: at once
        {{2026, 12, 13, 23, 59, 0, 0}, "85:00:00", 60s},     // never-coming target: ends at midnight
    };
    for (const Case& c : cases) {
        test::FakeClock clock(c.start);
        WaitDuration(clock, c.duration);
        EXPECT_EQ(clock.slept(), c.expected)
            << c.duration << " from " << c.start.hour << ":" << c.start.minute;
    }
}
