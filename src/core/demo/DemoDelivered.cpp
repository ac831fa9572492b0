/*
 * Builds a demo model's delivered camcorder by adding the diagnosis record and released switches
 * to its DemoCamcorder, and looks up demo models by name.
 */
#include "core/demo/DemoDelivered.h"

#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoDiagnosis.h"
#include "core/demo/DemoSwitchCheck.h"
#include "core/switchcheck/SimulatedSwitches.h"

namespace tovme {

SimulatedUnitState DemoDeliveredCamcorder(const DemoModel& model) {
    return WithRestingSwitches(WithDemoDiagnosisRecord(model, DemoCamcorder(model)),
                               SimulatedSwitchesFor(DemoSwitchRows(model)));
}

const DemoModel* FindDemoModel(const std::string& model) {
    for (const auto& demo : DemoModels())
        if (demo.config.model == model) return &demo;
    return nullptr;
}

}  // namespace tovme
