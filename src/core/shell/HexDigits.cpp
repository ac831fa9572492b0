/*
 * Parses a strict hexadecimal field of bounded length, refusing any character that is not a
 * hexadecimal digit.
 */
#include "core/shell/HexDigits.h"

namespace tovme {

std::optional<int> ParseHexDigits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // With at most 7 digits, as the header requires, the value stays below 16^7 = 268435456,
        // well inside int.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace tovme
