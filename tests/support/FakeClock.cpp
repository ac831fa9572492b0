/*
 * Gives local and steady times from a fixed start plus an elapsed count that only advance() and
 * sleeps move.
 */
#include "support/FakeClock.h"

#include <ctime>

namespace tovme::test {

FakeClock::FakeClock(LocalDateTime start) : start_(start) {}

LocalDateTime FakeClock::localNow() const {
    // Calendar arithmetic in UTC terms, so the result does not depend on the machine's zone.
    std::tm t{};
    t.tm_year = start_.year - 1900;
    t.tm_mon = start_.month - 1;
    t.tm_mday = start_.day;
    t.tm_hour = start_.hour;
    t.tm_min = start_.minute;
    t.tm_sec = start_.second;
    // timegm reads the fields as UTC, so the machine's zone plays no part: a start of 10:00:00.000
    // with 65000 ms elapsed gives 10:01:05.000.
    const long long startMs = static_cast<long long>(timegm(&t)) * 1000 + start_.millisecond;
    const long long nowMs = startMs + elapsed_.count();
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm now{};
    gmtime_r(&seconds, &now);
    // The start's offset is carried over as it is; the fields are not shifted by it.
    return {now.tm_year + 1900,
            now.tm_mon + 1,
            now.tm_mday,
            now.tm_hour,
            now.tm_min,
            now.tm_sec,
            static_cast<int>(nowMs % 1000),
            start_.utcOffsetMinutes};
}

std::chrono::steady_clock::time_point FakeClock::steadyNow() const {
    // Counts from the steady clock's epoch, so only differences between readings mean anything.
    return std::chrono::steady_clock::time_point(elapsed_);
}

void FakeClock::sleepFor(std::chrono::milliseconds duration) {
    // While standing still, a sleep neither moves time nor counts as slept.
    if (still_) return;
    elapsed_ += duration;
    slept_ += duration;
}

}  // namespace tovme::test
