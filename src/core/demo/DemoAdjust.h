#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/ModelConfig.h"
#include "core/shell/db/DatabaseSettings.h"

namespace tovme {

// One step of a demo adjustment button, the fields as the step editor enters them.
struct DemoStep {
    int no = 0;
    std::string page = "0", addr = "00", data = "00", mask = "00";
    std::string action;
    int wait = 0, ok = 0, ng = 0, times = 0, interval = 0;
    std::string comment;
};

struct DemoButton {
    int number = 0;
    std::string title;
    std::vector<DemoStep> steps;
};

// The buttons of a demo model's adjustment file: a handful of service adjustments that use every
// step action, on the pages and write-enable bytes of `config`, so that they run against the
// simulated camcorder. Each button that writes sets the write-enable bytes first and clears them
// at its end.
std::vector<DemoButton> DemoAdjustButtons(const ModelConfig& config);

// Makes <root>/Model/AutoAdj/<model>.adb through the adjustment-file operations: New file, then
// every button entered into the working table and saved from there, as the step editor does. The
// file must not exist yet. Returns what went wrong; empty when the file was made. A file that could
// not be completed is removed.
std::vector<std::string> WriteDemoAdjustFile(const std::filesystem::path& root, const ModelConfig& config,
                                             const DatabaseSettings& settings);

}  // namespace tovme
