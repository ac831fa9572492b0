/*
 * SystemClock, the workstation's Clock, reads the real wall and steady clocks and blocks the
 * calling thread to sleep.
 */
#include "core/shell/Clock.h"

#include <ctime>
#include <thread>

namespace tovme {

LocalDateTime SystemClock::localNow() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills a caller-owned tm, so calls from several threads do not share a static
    // buffer.
    localtime_r(&seconds, &local);
    // The milliseconds since the epoch modulo 1000 are the fraction of the current second that
    // to_time_t dropped.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(ms.count()),
            static_cast<int>(local.tm_gmtoff / 60)};
}

std::chrono::steady_clock::time_point SystemClock::steadyNow() const {
    return std::chrono::steady_clock::now();
}

void SystemClock::sleepFor(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace tovme
