#include "gui/shell/RepaintingClock.h"

#include <QCoreApplication>

#include <algorithm>

namespace tovme {

using std::chrono::milliseconds;

RepaintingClock::RepaintingClock(Clock& base, milliseconds slice)
    : base_(base), slice_(std::max(slice, milliseconds(1))) {}

void RepaintingClock::sleepFor(milliseconds duration) {
    // Against a deadline, so the time the repaints take is part of the pause, not added to it.
    const auto deadline = base_.steadyNow() + duration;
    for (auto now = base_.steadyNow(); now < deadline; now = base_.steadyNow()) {
        base_.sleepFor(std::min(slice_, std::chrono::ceil<milliseconds>(deadline - now)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace tovme
