/*
 * Measures and cuts UTF-8 text by the byte width the Japanese Windows code page would give it.
 * Each function walks the text one character at a time through DecodeUtf8At and weighs each
 * character with characterWidth.
 */
#include "core/shell/ByteWidth.h"

#include "core/shell/Utf8.h"

namespace tovme {

namespace {

int characterWidth(const Utf8Char& c) {
    if (!c.valid || c.code < 0x80) return 1;
    return (c.code >= 0xFF61 && c.code <= 0xFF9F) ? 1 : 2;
}

}  // namespace

bool IsSingleByteChar(std::string_view character) {
    return character.empty() || characterWidth(DecodeUtf8At(character, 0)) == 1;
}

int TextByteWidth(std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        width += characterWidth(c);
        pos += c.length;
    }
    return width;
}

std::string CutToByteWidth(std::string_view text, int width) {
    int sum = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        // The test is >= width, so the cut stays strictly below `width`. Traced with width 5 on
        // "aあい": 'a' gives 1; 'あ' gives 1+2=3, still below 5, so it is taken; 'い' would give 5, so
        // taking stops and "aあ" is returned. A width of 1 or less returns an empty string.
        if (sum + characterWidth(c) >= width) break;
        sum += characterWidth(c);
        pos += c.length;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace tovme
