#pragma once

#include "core/demo/DemoModels.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The demo auto-test file of `model`: <modelRoot>/Process/<model>.prs.
std::filesystem::path DemoAutoTestPath(const std::filesystem::path& modelRoot, const std::string& model);

// Writes it through the auto-test file operations: an Action List of VCR and camera commands,
// timed waits and operator waits, and buttons on the first two pages. The file must not exist.
// False when something could not be made; what was shown goes into `problems`.
bool WriteDemoAutoTest(const std::filesystem::path& modelRoot, const DemoModel& model,
                       std::vector<std::string>& problems);

}  // namespace tovme
