/*
 * Builds and edits the simulated camcorder's memory, and computes what a measured byte reads.
 * Missing pages and bytes come back as kiro::kNoByte, and each follow read combines
 * UnitFollow::measure with one UnitNoise draw.
 */
#include "core/link/SimulatedUnitState.h"

#include "core/link/KiroLibrary.h"

#include <algorithm>
#include <cmath>

namespace tovme {

SimulatedUnitState SimulatedUnitState::Blank() {
    SimulatedUnitState state;
    UnitPage zeros;
    zeros.fill(0);
    for (int page = 0; page <= 15; ++page) state.pages[page] = zeros;
    return state;
}

int SimulatedUnitState::byteAt(int page, int address) const {
    if (address < 0 || address > 255) return kiro::kNoByte;
    const auto it = pages.find(page);
    return it == pages.end() ? kiro::kNoByte : it->second[static_cast<std::size_t>(address)];
}

void SimulatedUnitState::setByte(int page, int address, int value) {
    if (!IsUnitPage(page) || address < 0 || address > 255) return;
    auto it = pages.find(page);
    if (it == pages.end()) {
        UnitPage none;
        none.fill(kiro::kNoByte);
        it = pages.emplace(page, none).first;
    }
    // Any value outside 0–255 marks the byte absent, so setByte(0, 5, 300) acts like passing -1.
    it->second[static_cast<std::size_t>(address)] =
        static_cast<std::int16_t>(value < 0 || value > 255 ? kiro::kNoByte : value);
}

int UnitFollow::measure(int source, int draw) const {
    // Gain 0.5, source 0x62 (98) and offset 64 give round(113) = 113, and a draw of +2 reads 115;
    // sums past 255 or below 0 are clamped.
    const double value = std::round(gain * source + offset) + draw;
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

int UnitNoise::draw(int range) {
    if (range <= 0) return 0;
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // For range 2 the span is 5, so z % 5 is 0…4 and the result is −2…+2.
    const auto span = static_cast<std::uint64_t>(2 * range + 1);
    return static_cast<int>(z % span) - range;
}

}  // namespace tovme
