#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// One character of a UTF-8 text. A byte that does not start a well-formed sequence stands for
// itself: one character of one byte, marked invalid, so nothing of the text is ever lost.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;  // bytes
    bool valid = true;
};

// The character that starts at byte `pos` of `text` (pos < text.size()).
Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos);

// The characters of `text`, each as the bytes that spell it.
std::vector<std::string_view> Utf8Characters(std::string_view text);

// `code` spelled in UTF-8; empty for a surrogate or a value beyond U+10FFFF.
std::string EncodeUtf8(char32_t code);

}  // namespace tovme
