#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/switchcheck/SwitchTable.h"

namespace tovme::test {

// Makes the switch-check file `file` of `model` whose table holds `rows` in this stored order.
void WriteSwitchTableFile(const std::filesystem::path& file, const std::string& model,
                          const std::vector<SwitchRow>& rows);

}  // namespace tovme::test
