#pragma once

#include <string>
#include <string_view>

namespace tovme {

// Widths of texts that mix single-byte and double-byte (Japanese) characters, counted as the
// Japanese Windows code page stores them: ASCII and half-width katakana (U+FF61–U+FF9F) take one
// byte, every other character two. A byte that is not valid UTF-8 counts as one.

// True when the first character of `character` is single-byte (an empty text counts as such).
bool IsSingleByteChar(std::string_view character);

// The sum of 1 per single-byte and 2 per double-byte character.
int TextByteWidth(std::string_view text);

// The longest leading part of `text` whose byte width stays below `width`: taking stops at the
// first character that would bring the width to `width` or more.
std::string CutToByteWidth(std::string_view text, int width);

}  // namespace tovme
