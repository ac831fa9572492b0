#pragma once

#include <filesystem>

#include "core/link/SimulatedUnitState.h"
#include "core/shell/Workstation.h"

namespace tovme {

struct ModelConfig;
class SimulatedUnit;

// The simulated bench has one camcorder per model, television system and destination, so that the
// camcorder on the simulated cable is always the one of the model the technician selected.

// A camcorder that matches a model's configuration: the pages the model lists hold bytes (made up,
// the same for the same model name), other pages have none; the write-enable bytes hold 00 (writing
// disabled), the sub-page register its normal data, and the key-input prohibition bit is clear.
SimulatedUnitState SimulatedCamcorderFor(const ModelConfig& config);

// <root>/Simulator/<model>_<tv system>_<destination>.txt, or <root>/Simulator/Camcorder.txt while
// no model is selected (or a name is not one plain name).
std::filesystem::path SimulatedCamcorderFile(const std::filesystem::path& root, const ModelRecord& model);

// Makes the camcorder file of `model` from its configuration file unless the camcorder file exists.
// False when neither exists afterwards.
bool EnsureSimulatedCamcorder(const std::filesystem::path& root, const ModelRecord& model);

// Attaches `unit` to the run-wide link and lets it plug in the camcorder of the selected model at
// every Kiro_Open (made from the model's configuration the first time). `ws` must outlive the
// unit's use.
void UseSimulatedUnit(SimulatedUnit& unit, Workstation& ws);

}  // namespace tovme
