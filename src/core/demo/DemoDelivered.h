#pragma once

#include "core/demo/DemoModels.h"
#include "core/link/SimulatedUnitState.h"

namespace tovme {

// The simulated camcorder of a demo model as the demo installation delivers it: its answers
// (DemoCamcorder), its self-diagnosis record, and the switches of its switch-check table, released.
SimulatedUnitState DemoDeliveredCamcorder(const DemoModel& model);

// The demo model of that name; null when `model` is none of them.
const DemoModel* FindDemoModel(const std::string& model);

}  // namespace tovme
