#pragma once

#include <chrono>

#include "core/shell/Clock.h"

namespace tovme::test {

// A clock that stands still until a sleep (or the test) moves it on. Its zone is the start's
// utcOffsetMinutes (UTC unless the test gives one).
class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalDateTime start = {2026, 12, 13, 10, 0, 0, 0});

    LocalDateTime localNow() const override;
    std::chrono::steady_clock::time_point steadyNow() const override;
    void sleepFor(std::chrono::milliseconds duration) override;

    void advance(std::chrono::milliseconds duration) { elapsed_ += duration; }
    // While the clock stands still, sleeps return without moving it: a test that waits for
    // something outside the program (an X server's events) keeps the program's time at one moment.
    void standStill(bool still) { still_ = still; }
    std::chrono::milliseconds elapsed() const { return elapsed_; }
    std::chrono::milliseconds slept() const { return slept_; }

private:
    LocalDateTime start_;
    std::chrono::milliseconds elapsed_{0};
    std::chrono::milliseconds slept_{0};
    bool still_ = false;
};

}  // namespace tovme::test
