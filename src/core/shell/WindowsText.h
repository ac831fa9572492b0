#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// Text files made on Windows are in the Japanese Windows code page (CP932), files made here in
// UTF-8. Valid UTF-8 is taken as it is (a leading byte-order mark dropped); anything else is read
// as CP932 through iconv. Bytes that are not CP932 either become U+FFFD, so a damaged file still
// shows what can be read of it.
std::string WindowsTextToUtf8(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

// The file's text in UTF-8 by the rule above; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWindowsText(const std::filesystem::path& file);

}  // namespace tovme
