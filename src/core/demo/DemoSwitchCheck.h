#pragma once

#include "core/demo/DemoModels.h"
#include "core/switchcheck/SwitchTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// Writes the switch-check table of `model` (<modelRoot>/Keychk/<model>.kch) through the switch
// data maker: enough switches for two check screens, on a RAM page the model has, each key line
// an address whose A/D value falls into one range per key. The file must not exist.
// False when something could not be made; what was shown goes into `problems`.
bool WriteDemoSwitchCheck(const std::filesystem::path& modelRoot, const DemoModel& model,
                          std::vector<std::string>& problems);

// The switches of the demo model as they are typed into the maker (No left 0), in that order.
std::vector<SwitchRow> DemoSwitchRows(const DemoModel& model);

// The page of the model's switch bytes: the last RAM page (0-9) it lists.
std::string DemoSwitchPage(const DemoModel& model);

}  // namespace tovme
