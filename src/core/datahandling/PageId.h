#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// Pages of the camcorder: 0–F; the sub pages of page n are seen as page n + 0x10 ("1A" for A).
// A page identifier is upper-case hex text without prefix or padding: "5", "A", "1A".

// 5 → "5", 26 → "1A".
std::string PageIdText(int page);

// "5" → 5, "1A" → 26, "0A" → 10; lower-case digits are accepted. Not one or two hex digits: none.
std::optional<int> PageIdNumber(std::string_view id);

// True for the identifiers of sub pages (10–1F).
bool IsSubPage(int page);

}  // namespace tovme
