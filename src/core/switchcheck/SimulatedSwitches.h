#pragma once

#include "core/link/SimulatedUnit.h"
#include "core/switchcheck/SwitchTable.h"

#include <vector>

namespace tovme {

// The switches a model's switch-check table describes, as the simulated camcorder holds them:
// each one reads the lower bound of its range while pressed. Rows whose page, address or range is
// not hexadecimal are left out.
std::vector<UnitSwitch> SimulatedSwitchesFor(const std::vector<SwitchRow>& rows);

// Gives the simulated camcorder every switch of `switches` that it has no switch of that name for.
// Returns how many were added; nothing is saved when none was.
int AddMissingSwitches(SimulatedUnit& unit, const std::vector<UnitSwitch>& switches);

}  // namespace tovme

namespace tovme {

// `state` with `switches` added (those it has no switch of that name for) and each switch byte set
// at rest to the highest value outside every range of its address, so that a camcorder with no
// switch pressed shows none pressed.
SimulatedUnitState WithRestingSwitches(SimulatedUnitState state, const std::vector<UnitSwitch>& switches);

}  // namespace tovme
