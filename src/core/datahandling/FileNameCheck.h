#pragma once

#include <string_view>

namespace tovme {

class Messages;

// Shown when a typed file name would name something other than one file in the chosen folder.
inline constexpr char kNotPlainFileNameText[] =
    "Please input only a file name, without \"\\\", \"/\" or \"..\".";

// True when `name` is one plain file name: no folder separators, not "." or "..", no control
// characters. Otherwise shows kNotPlainFileNameText (exclamation, titled "TovmeW") and answers false.
bool CheckFileName(std::string_view name, Messages& messages);

}  // namespace tovme
