#pragma once

#include "core/shell/Clock.h"

#include <chrono>

namespace tovme {

// A clock for the pauses of a run window: it sleeps through another clock in short slices and lets
// the window repaint (and timers and posted events run) after each, so the window never looks
// frozen. Mouse and keyboard input wait for the run's next event processing (RunWindow's pump), so
// a Stop click or Escape during a pause takes effect there.
class RepaintingClock final : public Clock {
public:
    explicit RepaintingClock(Clock& base, std::chrono::milliseconds slice = std::chrono::milliseconds(20));

    LocalDateTime localNow() const override { return base_.localNow(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return base_.steadyNow(); }
    void sleepFor(std::chrono::milliseconds duration) override;

private:
    Clock& base_;
    std::chrono::milliseconds slice_;
};

}  // namespace tovme
