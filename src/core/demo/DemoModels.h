#pragma once

#include <string>
#include <vector>

#include "core/model/ModelConfig.h"

namespace tovme {

// One television system of a demo model and the destinations it is sold in.
struct DemoSystem {
    std::string tvSystem;  // "NTSC" or "PAL"
    std::vector<std::string> destinations;
};

// How a demo model's camcorder answers its video level adjustment: the measured level follows the
// AGC byte as gain × AGC + offset, give or take `noise`. Each model answers differently, so each
// needs its own correction: the calculation that the adjustment button makes from the level read
// into M1 to bring it towards 80.
struct DemoLevelResponse {
    double gain = 1;
    double offset = 0;
    int noise = 0;
    std::string correction;
};

// A demo model: its configuration (the same for every destination) and where it is sold.
struct DemoModel {
    ModelConfig config;
    std::vector<DemoSystem> systems;
    std::string informationJapanese;  // <model>-1.dat: the information box of data handling
    std::string informationEnglish;   // <model>-2.dat
    DemoLevelResponse level;
};

// The models of the demo installation: a camcorder with RAM and EVR pages and EVR sub pages sold
// in NTSC and PAL countries, a PAL/NTSC model without sub pages, and an NTSC-only model.
const std::vector<DemoModel>& DemoModels();

}  // namespace tovme
