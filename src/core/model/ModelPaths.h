#pragma once

#include "core/shell/Workstation.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

// Where a model's data lives under the model folder:
//   <modelRoot>/<model>/<tvSystem>/<dest>/<model>-<dest>.cfg
// Each name must be one plain name before it becomes part of a path; otherwise the result is an
// empty path, which every caller already treats as "no model set". Existing folders and files
// whose names differ only in case (made on Windows) are found.

std::filesystem::path ModelFolder(const std::filesystem::path& modelRoot, std::string_view model);
std::filesystem::path DestFolder(const std::filesystem::path& modelRoot, std::string_view model,
                                 std::string_view tvSystem, std::string_view dest);
std::filesystem::path CfgPath(const std::filesystem::path& modelRoot, std::string_view model,
                              std::string_view tvSystem, std::string_view dest);

// model-dest.cfg
std::string CfgFileName(std::string_view model, std::string_view dest);

// Sets modelFolder, destFolder and cfgPath of `record` from its model, tvSystem and dest.
void ApplyModelPaths(ModelRecord& record, const std::filesystem::path& modelRoot);

}  // namespace tovme
