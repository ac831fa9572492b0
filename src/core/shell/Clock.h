#pragma once

#include <chrono>

namespace tovme {

// Local wall-clock reading, as the technician's watch shows it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1–12
    int day = 1;    // 1–31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int utcOffsetMinutes = 0;  // local time minus UTC (+60 for Central European winter time)
};

// Wall time and sleeping. The workstation uses the system clock; tests use a fake whose
// sleeps only move its time on, so waits of seconds cost nothing.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime localNow() const = 0;
    // Monotonic time for measuring durations.
    virtual std::chrono::steady_clock::time_point steadyNow() const = 0;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
    // True for a clock whose pauses pass at once (runs on a simulated camcorder): records say so.
    virtual bool skipsPauses() const { return false; }
};

class SystemClock final : public Clock {
public:
    LocalDateTime localNow() const override;
    std::chrono::steady_clock::time_point steadyNow() const override;
    void sleepFor(std::chrono::milliseconds duration) override;
};

}  // namespace tovme
