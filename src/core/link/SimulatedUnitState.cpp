#include "core/link/SimulatedUnitState.h"

#include "core/link/KiroLibrary.h"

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
    it->second[static_cast<std::size_t>(address)] =
        static_cast<std::int16_t>(value < 0 || value > 255 ? kiro::kNoByte : value);
}

}  // namespace tovme
