/*
 * Turns key codes into the short names shown in key lists and filters keys typed into hexadecimal
 * fields; both functions work on plain integer codes and share no state.
 */
#include "core/shell/KeyCodes.h"

#include "core/shell/Utf8.h"

namespace tovme {

namespace {

struct KeyName {
    int code;
    const char* name;
};

// Searched before the character ranges, so 8, 9, 13, 27 and 32 get their names although they lie
// in the ASCII range.
constexpr KeyName kKeyNames[] = {
    {8, "BS"},   {9, "TAB"},  {13, "RET"}, {19, "PSE"}, {27, "ESC"},
    {32, "SPC"}, {37, "LFT"}, {38, "UP"},  {39, "RIT"}, {40, "DWN"},
};

}  // namespace

std::string KeyCodeName(int keyCode) {
    for (const KeyName& key : kKeyNames)
        if (key.code == keyCode) return key.name;
    // The single-byte characters of the Japanese code page: ASCII and half-width katakana.
    if (keyCode >= 0 && keyCode < 0x80) return std::string(1, static_cast<char>(keyCode));
    // The 63 codes 0xA1–0xDF map in order onto U+FF61–U+FF9F; 0xB1, for example, gives U+FF71.
    if (keyCode >= 0xA1 && keyCode <= 0xDF) return EncodeUtf8(static_cast<char32_t>(0xFF61 + keyCode - 0xA1));
    return {};
}

int FilterHexKey(int charCode) {
    const bool editingKey = charCode == 8 || charCode == 12 || charCode == 13 || charCode == 27 ||
                            charCode == 32 || (charCode >= 37 && charCode <= 40);
    if (editingKey) return charCode;
    if ((charCode >= '0' && charCode <= '9') || (charCode >= 'A' && charCode <= 'F')) return charCode;
    // Subtracts 32, so 'c' (99) becomes 'C' (67).
    if (charCode >= 'a' && charCode <= 'f') return charCode - ('a' - 'A');
    return 0;
}

}  // namespace tovme
