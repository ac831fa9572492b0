#pragma once

#include "core/shell/Workstation.h"

#include <string>
#include <string_view>

namespace tovme {

// The entry boxes of the switch data maker and how they complete what was typed.

// The address box when it is left: a single character c becomes "0" + c.
std::string CompleteAddressBox(std::string_view text);

// The data box after a key: once it holds two characters a "-" is added ("20" → "20-").
std::string DataBoxAfterTyping(std::string_view text);

// The data box when it is left: anything but five characters becomes "00-00".
std::string CompleteDataBox(std::string_view text);

// The name box takes a byte width of at most 30 (a double-byte character counts 2).
inline constexpr int kSwitchNameWidth = 30;
bool SwitchNameFits(std::string_view name);

// The warning shown when the name box would get wider, and before its last character is removed.
std::string SwitchNameTooWideText(Language language);

}  // namespace tovme
