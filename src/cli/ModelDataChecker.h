#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/ModelConfig.h"

namespace tovme {

// One fault in the model data: the file (relative to the model folder), where in it, and what is
// wrong in plain words.
struct ModelDataFinding {
    std::string file;
    std::string place;
    std::string problem;
};

struct ModelDataCheck {
    int filesChecked = 0;
    std::vector<ModelDataFinding> findings;
};

// A configuration problem in plain words.
std::string ConfigProblemText(ConfigProblemKind kind);

// Reads every file under the model folder without changing any: configurations (.cfg), standard
// data files (.pri) beside them, adjustment files (.adb), auto-test files (.prs), switch-check
// tables (.kch), EMG/Service data files (.emg) and the code descriptions, and reports what the
// engines would stumble on. Databases are opened read-only with `password`.
ModelDataCheck CheckModelData(const std::filesystem::path& modelRoot, const std::string& password);

}  // namespace tovme
