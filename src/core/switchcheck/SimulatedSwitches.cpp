/*
 * Makes UnitSwitch entries from switch-table rows, checking their hexadecimal fields, and merges
 * them into a simulated camcorder or its state. Switches are matched by name, and a name already
 * held is never added again. WithRestingSwitches then writes, for each switch address, a byte
 * value that no range of that address covers.
 */
#include "core/switchcheck/SimulatedSwitches.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tovme {

namespace {

// Exactly `size` characters, each a hexadecimal digit.
bool isHex(const std::string& text, std::size_t size) {
    return text.size() == size &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Callers check the text with isHex first, so stoi never meets a non-number.
int hex(const std::string& text) {
    return std::stoi(text, nullptr, 16);
}

}  // namespace

std::vector<UnitSwitch> SimulatedSwitchesFor(const std::vector<SwitchRow>& rows) {
    std::vector<UnitSwitch> switches;
    for (const SwitchRow& row : rows) {
        // Page is one hex digit, address two, and data reads "LL-UU", such as "20-3F".
        if (!isHex(row.page, 1) || !isHex(row.address, 2) || row.data.size() != 5 || row.data[2] != '-' ||
            !isHex(row.data.substr(0, 2), 2) || !isHex(row.data.substr(3), 2))
            continue;
        UnitSwitch unitSwitch;
        // Trailing blanks are cut; a name of blanks only becomes empty and the row is dropped
        // below.
        unitSwitch.name = row.name.substr(0, row.name.find_last_not_of(' ') + 1);
        unitSwitch.page = hex(row.page);
        unitSwitch.address = hex(row.address);
        unitSwitch.lower = hex(row.data.substr(0, 2));
        unitSwitch.upper = hex(row.data.substr(3));
        unitSwitch.value = unitSwitch.lower;
        // A reversed range such as "30-10" is dropped.
        if (unitSwitch.name.empty() || unitSwitch.lower > unitSwitch.upper) continue;
        switches.push_back(unitSwitch);
    }
    return switches;
}

int AddMissingSwitches(SimulatedUnit& unit, const std::vector<UnitSwitch>& switches) {
    // Collecting first means a name repeated within `switches` is added once, the first time it
    // occurs.
    std::vector<UnitSwitch> missing;
    for (const UnitSwitch& candidate : switches) {
        const auto& held = unit.state().switches;
        const auto known = [&](const UnitSwitch& s) { return s.name == candidate.name; };
        if (std::none_of(held.begin(), held.end(), known) &&
            std::none_of(missing.begin(), missing.end(), known))
            missing.push_back(candidate);
    }
    if (missing.empty()) return 0;
    unit.update([&missing](SimulatedUnitState& state) {
        state.switches.insert(state.switches.end(), missing.begin(), missing.end());
    });
    return static_cast<int>(missing.size());
}

}  // namespace tovme

namespace tovme {

SimulatedUnitState WithRestingSwitches(SimulatedUnitState state, const std::vector<UnitSwitch>& switches) {
    for (const UnitSwitch& candidate : switches) {
        const auto known = [&](const UnitSwitch& s) { return s.name == candidate.name; };
        if (std::none_of(state.switches.begin(), state.switches.end(), known))
            state.switches.push_back(candidate);
    }
    for (const UnitSwitch& s : state.switches) {
        // Searches down from 0xFF for the first value outside every range at the address: ranges
        // 00-3F and F0-FF give EF. When every value is covered the loop ends and nothing is
        // written.
        for (int rest = 0xFF; rest >= 0; --rest) {
            const bool inside =
                std::any_of(state.switches.begin(), state.switches.end(), [&](const UnitSwitch& o) {
                    return o.page == s.page && o.address == s.address && o.lower <= rest && rest <= o.upper;
                });
            if (inside) continue;
            // The byte is written only where byteAt gives something other than -1.
            if (state.byteAt(s.page, s.address) != -1) state.setByte(s.page, s.address, rest);
            break;
        }
    }
    return state;
}

}  // namespace tovme
