#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/demo/DemoInstallation.h"

namespace tovme {

// The training scenarios of the demo installation (share/scenarios/, built in): file name and
// text, one or more for each demo model, each solvable with the demo's own buttons and screens.
const std::vector<std::pair<std::string, std::string>>& DemoScenarioFiles();

// Writes them to <root>/Scenarios/; a file that exists is kept unless `reset`.
void WriteDemoScenarios(const std::filesystem::path& root, bool reset, DemoResult& result);

}  // namespace tovme
