#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tovme {

// The value of a text of 1..maxDigits (at most 7) hexadecimal digits, A–F and a–f; nullopt for an
// empty or longer text or any other character. Unlike the lenient conversions of HexText.h, for
// files that must be exact.
std::optional<int> ParseHexDigits(std::string_view text, std::size_t maxDigits);

}  // namespace tovme
