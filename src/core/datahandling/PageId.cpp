/*
 * Converts page numbers to and from their hex identifiers and tells sub pages apart.
 */
#include "core/datahandling/PageId.h"

#include "core/datahandling/Cell.h"

namespace tovme {

std::string PageIdText(int page) {
    if (page < 0) return {};
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Digits are built from the low nibble up, and page 0 still yields "0": 26 gives "A", then
    // "1A".
    do {
        text.insert(text.begin(), kDigits[page & 0x0F]);
        page >>= 4;
    } while (page > 0);
    return text;
}

std::optional<int> PageIdNumber(std::string_view id) {
    // At most two digits are read, so the value never exceeds FF.
    if (id.empty() || id.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : id) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

bool IsSubPage(int page) {
    return page >= 0x10 && page <= 0x1F;
}

}  // namespace tovme
