/*
 * Picks the pages a demo model works on from its page ids, and builds its simulated camcorder on
 * those pages. DemoCamcorder starts from the camcorder the configuration describes and presets the
 * AGC, mechanism-mode and zoom bytes. It makes the measured video and RF levels follow the AGC and
 * head-drive bytes, and adds key effects for the VCR and zoom keys.
 */
#include "core/demo/DemoCamcorder.h"

#include "core/autotest/AutoTestTables.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/shell/HexText.h"

#include <cctype>
#include <vector>

namespace tovme {

DemoPages DemoPagesOf(const ModelConfig& config) {
    DemoPages pages;
    std::vector<std::string> evrPages;
    bool ramFound = false;
    for (const auto& id : config.pageIds) {
        // Example: ids {"1", "A", "12"} give ram "1", and evr and evr2 both "A".
        if (id.size() != 1) continue;  // sub pages are reached through the register, not by name
        if (std::isdigit(static_cast<unsigned char>(id[0]))) {
            // Only the first single-digit id becomes the RAM page; with none, ram keeps its
            // default "0".
            if (!ramFound) pages.ram = id;
            ramFound = true;
        } else {
            evrPages.push_back(id);
        }
    }
    pages.evr = evrPages.empty() ? pages.ram : evrPages.front();
    pages.evr2 = evrPages.size() > 1 ? evrPages[1] : pages.evr;
    return pages;
}

SimulatedUnitState DemoCamcorder(const DemoModel& model) {
    using namespace demo_bytes;
    SimulatedUnitState state = SimulatedCamcorderFor(model.config);
    const DemoPages pages = DemoPagesOf(model.config);
    // Page ids are read as hexadecimal numbers.
    const int ram = HexToLong(pages.ram);
    const int evr = HexToLong(pages.evr);
    state.setByte(evr, kAgc, kAgcAtDelivery);
    state.setByte(ram, kMechaMode, 0x00);
    state.setByte(ram, kZoomDrive, 0x00);
    const DemoLevelResponse& level = model.level;
    // The RF level follows the head drive with fixed numbers, not the model's DemoLevelResponse.
    state.follows = {{ram, kLevel, evr, kAgc, level.gain, level.offset, level.noise},
                     {ram, kRfLevel, evr, kHeadDrive, 0.125, 18, 1}};

    // The codes of the demo auto-test file's Action List; the category goes out as a decimal number.
    const int vcr = std::stoi(kVcrCategory);
    const int camera = std::stoi(kCameraCategory);
    // Each pair is a VCR key code and the mechanism mode it sets, e.g. 0x34 (PLAY) gives 01.
    const std::pair<int, int> modes[] = {{0x30, 0x00}, {0x34, 0x01}, {0x36, 0x02}, {0x38, 0x03},
                                         {0x32, 0x04}, {0x3A, 0x05}, {0x46, 0x06}, {0x2D, 0x07}};
    for (const auto& [code, mode] : modes)
        state.keyEffects.push_back({vcr, code, UnitKeyEffectKind::Sets, ram, kMechaMode, mode});
    // Holds: the zoom drive reads 01 or 02 only while the key is held.
    state.keyEffects.push_back({camera, 0x35, UnitKeyEffectKind::Holds, ram, kZoomDrive, 0x01});
    state.keyEffects.push_back({camera, 0x37, UnitKeyEffectKind::Holds, ram, kZoomDrive, 0x02});
    return state;
}

}  // namespace tovme
