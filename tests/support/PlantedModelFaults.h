#pragma once

#include "core/modeldata/ModelDataChecker.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tovme::test {

// One fault planted in a copy of the demo installation's model folder, and the one finding the
// checker gives for it.
struct PlantedFault {
    const char* what;
    std::function<void(const std::filesystem::path& model)> plant;
    std::string file;  // relative to Model/
    std::string place;
    std::string problem;  // a part of the explanation
    ModelFileKind kind;
    ModelDataPlace at;
};

// A fault of every rule the checker has for the model data.
const std::vector<PlantedFault>& PlantedModelFaults();

}  // namespace tovme::test
