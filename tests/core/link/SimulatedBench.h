#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/link/SimulatedUnit.h"
#include "core/link/SimulatedUnitState.h"
#include "support/FakeClock.h"

namespace tovme::test {

// A simulated unit with a camcorder that has something of everything: two write-enable entries,
// a sub-page register with the sub page 1A, bytes that are absent and a switch. Every byte of the
// main pages starts as (page * 16 + address) & 0xFF so that misplaced reads show.
//
// It is also the bench of the contract tests, which ask a bench for: library(), port,
// writeEnable, scratch (a byte that may be changed), absent (a byte the camcorder does not have),
// subPage and subPageProbe (an address of page A that exists on the main and the sub page).
class SimulatedBench {
public:
    static constexpr std::int16_t port = 0x378;
    const std::vector<UnitEnableByte> writeEnable{{0, 0x01, 0x80}, {0, 0x02, 0x40}};
    const std::pair<int, int> scratch{3, 0x20};
    const std::optional<std::pair<int, int>> absent{std::make_pair(5, 0xF0)};
    const std::optional<UnitSubPageRegister> subPage{UnitSubPageRegister{0, 0x10, 0x01, 0x00}};
    const int subPageProbe = 0x40;

    SimulatedBench() : unit(clock, camcorder()) {}
    KiroLibrary& library() { return unit; }

    static SimulatedUnitState camcorder() {
        SimulatedUnitState state = SimulatedUnitState::Blank();
        for (int page = 0; page <= 15; ++page)
            for (int address = 0; address < 256; ++address)
                state.setByte(page, address, (page * 16 + address) & 0xFF);
        state.setByte(0, 0x01, 0x00);  // writing disabled
        state.setByte(0, 0x02, 0x00);
        state.setByte(0, 0x10, 0x00);  // main pages selected
        for (int address = 0xF0; address <= 0xFF; ++address) state.setByte(5, address, -1);
        for (int address = 0; address < 256; ++address) state.setByte(0x1A, address, 0xFF - address);
        state.subPage = UnitSubPageRegister{0, 0x10, 0x01, 0x00};
        state.writeEnable = {{0, 0x01, 0x80}, {0, 0x02, 0x40}};
        state.switches = {{"REC", 1, 0x30, 0x20, 0x3F, 0x28, false},
                          {"PLAY", 1, 0x30, 0x40, 0x5F, 0x50, false}};
        return state;
    }

    FakeClock clock;
    SimulatedUnit unit;
};

}  // namespace tovme::test
