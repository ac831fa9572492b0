/*
 * Provides lenient hexadecimal and bit helpers for the edited pages, addresses and bytes. They
 * decode UTF-8 through DecodeUtf8At or Utf8Characters, so a multibyte character counts as one
 * digit position, worth 0.
 */
#include "core/shell/HexText.h"

#include "core/shell/Utf8.h"

namespace tovme {

namespace {

// Any character that is not a digit, including a–f when lowerCaseCounts is false, is worth 0
// rather than ending the parse.
std::uint32_t digitValue(char32_t c, bool lowerCaseCounts) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (lowerCaseCounts && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

std::int32_t HexToLong(std::string_view text) {
    std::uint32_t result = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        // Accumulation is unsigned, so overflow wraps instead of being undefined: "100000000"
        // (16^8) gives 0.
        result = result * 16 + digitValue(c.valid ? c.code : 0, true);
        pos += c.length;
    }
    // Values of 0x80000000 and above come out negative, so "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(result);
}

int HexPairToInt(std::string_view text) {
    const auto characters = Utf8Characters(text);
    std::uint32_t result = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        std::uint32_t digit = 0;
        // Characters after the second still shift the result by one digit each but add 0; for
        // example, "1Z3" gives 1, then 16, then 256.
        if (i < 2) {
            const Utf8Char c = DecodeUtf8At(characters[i], 0);
            digit = digitValue(c.valid ? c.code : 0, false);
        }
        result = result * 16 + digit;
    }
    return static_cast<int>(result);
}

int InHexRange(std::string_view value, std::string_view upper, std::string_view lower) {
    const int v = HexPairToInt(value);
    // Note the argument order: upper comes before lower.
    return (HexPairToInt(lower) <= v && v <= HexPairToInt(upper)) ? 1 : 2;
}

std::string ToBinaryText(int value) {
    std::string text;
    // The loop starts at bit 8, so the result is always nine characters; for example, 5 gives
    // "000000101".
    for (int bit = 8; bit >= 0; --bit) text += ((value >> bit) & 1) ? '1' : '0';
    return text;
}

int SetMaskBits(int& value, int mask, int on) {
    // Only the low bytes count, so anything above bit 7 in `value` is dropped. For example, value
    // 0x1F0 with mask 0x0F and on set gives 0xF0 | 0x0F = 0xFF.
    const int byte = value & 0xFF;
    const int bits = mask & 0xFF;
    value = on != 0 ? (byte | bits) : (byte & ~bits);
    return value;
}

}  // namespace tovme
