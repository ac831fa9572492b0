#pragma once

// How a cost grows with the size of what it works on, measured at three sizes so that a cost that
// grows faster than the size shows as a number.
//
// Growth per unit is the time a unit more costs: (t(b) - t(a)) / (b - a). It is taken at the small
// sizes (first to second) and at the big ones (second to third). A linear cost grows by the same
// per unit at both; a quadratic one grows by (n3 + n2) / (n2 + n1) times as much at the big sizes
// (3.3 or more for the sizes the scale benchmark uses). The goal: growth per unit at the big sizes at
// most twice that at the small ones.
//
// The reference at the small sizes is the larger of that growth and the average cost per unit at the
// middle size: a fixed cost that changes with the machine's load (a sync that waits for a busy
// disk) can make the small sizes' growth come out at zero or below, and would then fail any cost at
// all. For a cost that grows with the square the average per unit is below the growth, so the
// reference stays the growth and the ratio what is said above.
//
// A cost that should not grow at all (one button of a bigger file) has a growth of about zero and
// the machine's noise on top; a change across the big interval of less than kNoiseShare of the
// time at the biggest size counts as no growth, so noise alone never fails it.

#include "BestOf.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tovme::bench {

inline constexpr double kGrowthGoal = 2.0;
inline constexpr double kNoiseShare = 0.10;

struct SizedTime {
    double units = 0;    // pages, steps, rows, records
    double seconds = 0;  // the best of the rounds
};

// Prints the times at the three sizes, the growth per unit at the small and at the big sizes, their
// ratio and the verdict. True when the goal is met.
inline bool ReportGrowth(const char* what, const char* unit, const std::array<SizedTime, 3>& at) {
    const double small = (at[1].seconds - at[0].seconds) / (at[1].units - at[0].units);
    const double big = (at[2].seconds - at[1].seconds) / (at[2].units - at[1].units);
    const double noise = kNoiseShare * at[2].seconds / (at[2].units - at[1].units);
    const double reference = std::max(small, at[1].seconds / at[1].units);
    const bool flat = big <= noise;
    const bool met = flat || big <= kGrowthGoal * reference + noise;
    std::printf("  %-34s", what);
    for (const SizedTime& t : at) std::printf(" %6.0f %s %11.1f us |", t.units, unit, t.seconds * 1e6);
    std::printf("\n  %-34s growth per %s %9.3f us (small) %9.3f us (big): ", "", unit, small * 1e6, big * 1e6);
    if (flat)
        std::printf("no growth beyond noise: met\n");
    else
        std::printf("ratio %.2f to %.3f us (goal at most %.0f): %s\n", big / reference, reference * 1e6,
                    kGrowthGoal, met ? "met" : "MISSED");
    return met;
}

}  // namespace tovme::bench
