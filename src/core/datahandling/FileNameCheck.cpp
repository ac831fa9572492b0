#include "core/datahandling/FileNameCheck.h"

#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"

#include <algorithm>

namespace tovme {

bool CheckFileName(std::string_view name, Messages& messages) {
    // A line break would also split the identification line of a data file.
    const bool control = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (IsPlainName(name) && !control) return true;
    msgBox(messages, kNotPlainFileNameText, MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
    return false;
}

}  // namespace tovme
