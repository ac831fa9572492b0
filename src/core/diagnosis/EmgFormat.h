#pragma once

#include <string>
#include <string_view>

#include "core/diagnosis/EmgFile.h"

namespace tovme {

// How the diagnosis screen shows the bytes of an item. `bytes` is the text of the bytes read, first
// address first, two hex digits each ("XX" for a byte not delivered).

// Item `index`'s value from its bytes; `mostSignificantFirst` matters for the head hours only.
std::string FormatEmgValue(int index, std::string_view bytes, bool mostSignificantFirst);

// Items 0-2: the code button shows when the value reads as a non-zero hex number.
bool EmgCodeHasDescription(std::string_view code);

}  // namespace tovme
