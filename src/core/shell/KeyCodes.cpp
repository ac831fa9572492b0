#include "core/shell/KeyCodes.h"

#include "core/shell/Utf8.h"

namespace tovme {

std::string KeyCodeName(int keyCode) {
    switch (keyCode) {
    case 8: return "BS";
    case 9: return "TAB";
    case 13: return "RET";
    case 19: return "PSE";
    case 27: return "ESC";
    case 32: return "SPC";
    case 37: return "LFT";
    case 38: return "UP";
    case 39: return "RIT";
    case 40: return "DWN";
    default: break;
    }
    // The single-byte characters of the Japanese code page: ASCII and half-width katakana.
    if (keyCode >= 0 && keyCode < 0x80) return std::string(1, static_cast<char>(keyCode));
    if (keyCode >= 0xA1 && keyCode <= 0xDF) return EncodeUtf8(static_cast<char32_t>(0xFF61 + keyCode - 0xA1));
    return {};
}

int FilterHexKey(int charCode) {
    switch (charCode) {
    case 8:
    case 12:
    case 13:
    case 27:
    case 32: return charCode;
    default: break;
    }
    if (charCode >= 37 && charCode <= 40) return charCode;
    if (charCode >= '0' && charCode <= '9') return charCode;
    if (charCode >= 'A' && charCode <= 'F') return charCode;
    if (charCode >= 'a' && charCode <= 'f') return charCode - 32;
    return 0;
}

}  // namespace tovme
