#pragma once

#include <string>
#include <string_view>

namespace tovme {

// How many characters of `text` equal the one-character text `character` (0 when `character` is
// empty or longer than one character).
int CountChar(std::string_view text, std::string_view character);

// The part of `path` from the first character at which `path` and `base` differ; empty when `path`
// agrees with `base` over its whole length. Compared character by character, with case.
std::string PathRemainder(std::string_view path, std::string_view base);

}  // namespace tovme
