#pragma once

#include <string>
#include <string_view>

// Small text checks shared by the readers and writers of the model folder's files.
// Kept inside the model subsystem: the shell's hex helpers follow the system's lenient rules
// (a non-hex character counts 0), while these files must reject what they cannot read.
namespace tovme::syntax {

inline bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Exactly `width` hex digits.
inline bool IsHex(std::string_view text, std::size_t width) {
    if (text.size() != width) return false;
    for (char c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

inline int HexValue(std::string_view text) {
    int value = 0;
    for (char c : text) {
        const int digit = (c <= '9') ? c - '0' : (c & ~0x20) - 'A' + 10;
        value = value * 16 + digit;
    }
    return value;
}

inline std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// Blanks only, as the files' own writer trims them.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tovme::syntax
