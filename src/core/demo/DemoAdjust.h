#pragma once

#include "core/adjust/AdjustStep.h"
#include "core/demo/DemoModels.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// One step of a demo adjustment button, the fields as the step editor enters them.
using DemoAdjustStep = AdjustStep;

struct DemoAdjustButton {
    int number = 0;
    std::string title;
    std::vector<DemoAdjustStep> steps;
};

// The buttons of a demo model's adjustment file: a handful of service adjustments that use every
// step action, on the pages and write-enable bytes of the model, so that they run against the
// model's simulated camcorder (DemoCamcorder). Each button sets the write-enable bytes and clears
// them at its end. Among them: "Video level (AGC)" converges through the camcorder's answer,
// "Tape type" writes what the technician answers, and "PB RF level" fails with its NG message on
// a level the camcorder cannot reach, after clearing the write-enable bytes.
std::vector<DemoAdjustButton> DemoAdjustButtons(const DemoModel& model);

// The demo adjustment file of `model`: <modelRoot>/AutoAdj/<model>.adb.
std::filesystem::path DemoAdjustPath(const std::filesystem::path& modelRoot, const std::string& model);

// Writes it through the adjustment-file operations: New file, then every button entered into the
// working table and saved from there, as the step editor does. The file must not exist; one that
// could not be completed is removed. False when something could not be made; what was shown goes
// into `problems`.
bool WriteDemoAdjustFile(const std::filesystem::path& modelRoot, const DemoModel& model,
                         std::vector<std::string>& problems);

}  // namespace tovme
