/*
 * Converts grid text to and from the three-way Cell value. fromText accepts only empty text, "xx"
 * in any case, or one or two hex digits, and text() writes back the canonical form.
 */
#include "core/datahandling/Cell.h"

namespace tovme {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string ByteText(std::uint8_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::optional<Cell> Cell::fromText(std::string_view text) {
    if (text.empty()) return Cell();
    if (text.size() == 2 && (text[0] == 'x' || text[0] == 'X') && (text[1] == 'x' || text[1] == 'X'))
        return absent();
    // This check comes after the "xx" case, so only one- or two-digit texts reach the loop. That
    // keeps the value within 0..255; for example "FF" gives 15*16+15 = 255.
    if (text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return byte(static_cast<std::uint8_t>(value));
}

std::optional<std::uint8_t> Cell::toByte() const {
    // Both markers are negative, so any negative code is a cell that is not a byte.
    if (code_ < 0) return std::nullopt;
    return static_cast<std::uint8_t>(code_);
}

std::string Cell::text() const {
    if (code_ == kEmpty) return {};
    if (code_ == kAbsent) return "xx";
    return ByteText(static_cast<std::uint8_t>(code_));
}

}  // namespace tovme
