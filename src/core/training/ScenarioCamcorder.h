#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/diagnosis/EmgFile.h"
#include "core/link/SimulatedUnitState.h"
#include "core/model/ModelConfig.h"
#include "core/training/Scenario.h"

namespace tovme {

// The physical page of a page id as scenarios and models write it ("A" → 0x0A, "1A" → 0x1A).
int ScenarioPhysicalPage(const std::string& page);
// "A:62".
std::string ScenarioPlace(const ScenarioAddress& at);

// The camcorder a scenario of `model` starts from before its changes: the demo model's delivered
// camcorder, or for any other model the one its configuration describes with the switches of its
// switch-check table.
SimulatedUnitState BaseCamcorder(const std::string& model, const ModelConfig& config,
                                 const std::filesystem::path& modelRoot, const std::string& password);

// Where the model keeps a diagnosis item; nullopt when its EMG/Service data file does not place it.
std::optional<EmgLocation> ScenarioItemLocation(const EmgData& emg, ScenarioDiagnosisItem item);
std::optional<EmgLocation> ScenarioClearLocation(const EmgData& emg, ScenarioClear clear, int part);

// Plants the scenario's changes in `camcorder`, and watches every byte a check wants untouched.
// `emg` places the diagnosis items (CheckScenario has made sure it does).
void PlantScenario(SimulatedUnitState& camcorder, const Scenario& scenario, const EmgData& emg);

}  // namespace tovme
