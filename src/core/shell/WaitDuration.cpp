/*
 * Turns an "HH:MM:SS" duration into a target time of day and polls the Clock until the formatted
 * current time reaches it. The target and the live time are both compared as zero-padded text,
 * which orders like time within one day.
 */
#include "core/shell/WaitDuration.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace tovme {

namespace {

// Leading decimal digits of the two characters at `pos` (0 when there are none).
int field(std::string_view text, std::size_t pos) {
    int value = 0;
    for (std::size_t i = pos; i < pos + 2 && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string timeText(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

std::string timeText(const LocalDateTime& t) {
    return timeText(t.hour, t.minute, t.second);
}

}  // namespace

void WaitDuration(Clock& clock, std::string_view duration) {
    const LocalDateTime start = clock.localNow();
    // Carries are done by hand: start 23:59:50 plus 00:00:15 gives second 65, minute 60 and hour
    // 24, which wrap to a target of 00:00:05. That target already compares below the current time
    // and ends the wait.
    int second = start.second + field(duration, 6);
    int minute = start.minute + field(duration, 3) + (second >= 60 ? 1 : 0);
    int hour = start.hour + field(duration, 0) + (minute >= 60 ? 1 : 0);
    if (second >= 60) second -= 60;
    if (minute >= 60) minute -= 60;
    if (hour >= 24) hour -= 24;
    const std::string target = timeText(hour, minute, second);
    const std::string startText = timeText(start);
    const long long targetMs = ((hour * 60LL + minute) * 60 + second) * 1000;

    for (;;) {
        const LocalDateTime now = clock.localNow();
        const std::string nowText = timeText(now);
        if (nowText >= target || nowText < startText) return;
        // Sleep up to the target, in steps short enough to notice a clock that is set meanwhile.
        const long long nowMs = ((now.hour * 60LL + now.minute) * 60 + now.second) * 1000 + now.millisecond;
        // The clamp keeps each sleep between 1 and 100 ms, even when the difference is zero or
        // negative.
        clock.sleepFor(std::chrono::milliseconds(std::clamp(targetMs - nowMs, 1LL, 100LL)));
    }
}

}  // namespace tovme
