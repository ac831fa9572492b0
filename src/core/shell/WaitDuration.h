#pragma once

#include <string_view>

#include "core/shell/Clock.h"

namespace tovme {

// Waits the duration "HH:MM:SS" (two digits at positions 1, 4 and 7): the target time of day is
// the current one plus the duration, and the wait lasts until the clock's "HH:MM:SS" compares
// greater than or equal to the target as text. A target past midnight compares lower and ends the
// wait at once. The wait sleeps through `clock` in short steps and also ends when the time of day
// passes midnight, so a target that can never come (an hour field beyond 23) cannot hang the
// program. Nothing is processed for the user interface meanwhile.
void WaitDuration(Clock& clock, std::string_view duration);

}  // namespace tovme
