#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The folders of the model folder that hold shared data and are never listed as models.
const std::vector<std::string>& ReservedModelFolders();  // Process, Keychk, SelfTest, AutoAdj

// Names of the sub-folders of `folder`, without the `excluded` names (compared without regard
// to case), sorted without regard to case as Windows listed them. A missing folder gives none.
std::vector<std::string> FillFolderList(const std::filesystem::path& folder,
                                        const std::vector<std::string>& excluded);

}  // namespace tovme
