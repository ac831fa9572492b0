#pragma once

#include <string>

#include "core/demo/DemoModels.h"
#include "core/link/SimulatedUnitState.h"

namespace tovme {

// The pages a demo model's buttons work on: its first RAM page (where the camcorder keeps what it
// measures) and its first two EVR pages (adjustment data); each falls back to the one before when
// the model has no such page.
struct DemoPages {
    std::string ram = "0";
    std::string evr;
    std::string evr2;
};
DemoPages DemoPagesOf(const ModelConfig& config);

// The bytes through which the demo camcorders answer, on the pages above.
namespace demo_bytes {
constexpr int kAgc = 0x62;        // EVR: AGC, drives the video level
constexpr int kHeadDrive = 0x63;  // EVR: head drive current, drives the playback RF level
constexpr int kTapeType = 0x65;   // EVR: tape type (01 ME, 00 MP), set as the technician answers
constexpr int kLevel = 0x70;      // RAM: measured video level, follows the AGC (DemoLevelResponse)
constexpr int kRfLevel = 0x71;    // RAM: measured RF level, follows the head drive; never above 33
constexpr int kMechaMode = 0x72;  // RAM: mechanism mode, set by the VCR key commands
constexpr int kZoomDrive = 0x73;  // RAM: zoom motor, 01 tele / 02 wide while the zoom key is held

constexpr int kAgcAtDelivery = 0x30;  // far enough off that the level adjustment has work to do
}  // namespace demo_bytes

// The simulated camcorder of a demo model: the camcorder its configuration describes
// (SimulatedCamcorderFor) that also answers: the video level follows the AGC byte as the model's
// DemoLevelResponse says, the RF level follows the head drive but never reaches what the
// adjustment asks for, and the VCR and zoom key commands of the demo auto-test file move the
// mechanism mode and zoom bytes. A camcorder made later from a configuration alone (a deleted
// file) has none of this.
SimulatedUnitState DemoCamcorder(const DemoModel& model);

}  // namespace tovme
