#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace tovme::bench {

// The fastest of `rounds` runs (the least disturbed by the machine), in seconds.
inline double BestOf(int rounds, const std::function<void()>& run) {
    using Steady = std::chrono::steady_clock;
    double best = 0;
    for (int round = 0; round < std::max(1, rounds); ++round) {
        const auto start = Steady::now();
        run();
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        if (round == 0 || seconds < best) best = seconds;
    }
    return best;
}

}  // namespace tovme::bench
