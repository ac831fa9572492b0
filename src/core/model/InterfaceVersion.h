#pragma once

#include "core/shell/Workstation.h"

#include <cstdint>
#include <string>

namespace tovme {

// The firmware version the workstation expects of the interface unit.
inline constexpr char kLatestInterfaceVersion[] = "2.02";

// The version text of an SKiro_Version result: major, ".", then the two hex digits of the low byte
// as decimal numbers, so 0x0202 gives "2.02". Empty for a failed read.
std::string InterfaceVersionText(std::int16_t result);

// The version of the unit on the port saved in TovmeW.ini; the link is closed afterwards. Empty
// when the link cannot be opened on that port.
std::string ReadInterfaceVersion(Workstation& ws);

// The version check of the model selection: proves the link first (the communication error, and
// nothing more, when the camcorder does not answer), then reads the version and tells whether it is
// the latest.
void CheckInterfaceVersion(Workstation& ws);

}  // namespace tovme
