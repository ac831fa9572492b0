#pragma once

#include "core/demo/DemoModels.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The demo auto-test file of `model`: <modelRoot>/Process/<model>.prs.
std::filesystem::path DemoAutoTestPath(const std::filesystem::path& modelRoot, const std::string& model);

// Writes it through the auto-test file operations: an Action List of VCR and camera commands,
// timed waits, operator waits, memory writes (the model's write-enable bytes, a mode preset) and
// judgements of the bytes the demo camcorder's key commands move, and buttons on the first two
// pages that use every kind of step, a skipped step among them; "Zoom drive (fails)" fails its
// judgement and jumps. The file must not exist.
// False when something could not be made; what was shown goes into `problems`.
bool WriteDemoAutoTest(const std::filesystem::path& modelRoot, const DemoModel& model,
                       std::vector<std::string>& problems);

}  // namespace tovme
