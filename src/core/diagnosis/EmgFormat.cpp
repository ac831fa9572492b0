/*
 * Turns the text of an item's bytes into what the diagnosis screen shows, by item index, and
 * decides whether a code value gets a description button. Byte i of the text is characters 2i and
 * 2i+1, reached through pair, and the helpers only move those character pairs around without
 * turning them into numbers, so "XX" for a byte not delivered passes through every item except the
 * head hours.
 */
#include "core/diagnosis/EmgFormat.h"

#include <algorithm>
#include <cctype>

namespace tovme {

namespace {

// Also true for empty text; any hex letter or an "XX" byte makes it false.
bool allDecimal(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A decimal number without its leading zeros ("0012" → "12", "0000" → "0").
std::string withoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

// Past the end this gives an empty view rather than throwing, so short byte text yields shorter
// output; an odd last character comes back as a single character.
std::string_view pair(std::string_view text, std::size_t index) {
    const std::size_t at = index * 2;
    return at < text.size() ? text.substr(at, 2) : std::string_view();
}

// Binary-coded-decimal hours and minutes.
std::string headHours(std::string_view bytes, bool mostSignificantFirst) {
    // Letters anywhere, "XX" included, mean the hours are not decimal. Two bytes are stored low
    // byte first: "0500" puts pair 1 "00" before pair 0 "05", giving "0005", which is shown as
    // "5:00".
    if (!allDecimal(bytes)) return "No data";
    if (bytes.size() == 4) return withoutLeadingZeros(std::string(pair(bytes, 1)) + std::string(pair(bytes, 0))) + ":00";
    if (bytes.size() != 6) return "0";
    // With three bytes the minutes are the end byte: most significant first, "001230" shows
    // "12:30"; otherwise "301200" puts "00" before "12" for the hours and uses "30" as the
    // minutes, also "12:30". Any length other than 4 or 6 digits shows "0".
    if (mostSignificantFirst)
        return withoutLeadingZeros(std::string(pair(bytes, 0)) + std::string(pair(bytes, 1))) + ":" +
               std::string(pair(bytes, 2));
    return withoutLeadingZeros(std::string(pair(bytes, 2)) + std::string(pair(bytes, 1))) + ":" +
           std::string(pair(bytes, 0));
}

// Bytes stored least significant first, shown most significant first.
std::string reversedBytes(std::string_view bytes) {
    std::string text;
    // The loop counts i down from the last whole byte: "341200" gives "00", "12", "34", so
    // "001234".
    for (std::size_t i = bytes.size() / 2; i-- > 0;) text += pair(bytes, i);
    if (bytes.size() % 2 != 0) text += bytes.back();
    return text;
}

}  // namespace

// Codes show their first byte only, ejects are reversed, and dates are the first three bytes
// joined by "/" in stored order. Any other index returns the text unchanged.
std::string FormatEmgValue(int index, std::string_view bytes, bool mostSignificantFirst) {
    switch (index) {
        case kEmg1st:
        case kEmg2nd:
        case kEmgLast:
            return std::string(bytes.substr(0, 2));
        case kEmgEjects:
            return reversedBytes(bytes);
        case kEmgHeadHours:
            return headHours(bytes, mostSignificantFirst);
        case kEmgDewDate:
        case kEmgPowerOnDate:
            return std::string(pair(bytes, 0)) + "/" + std::string(pair(bytes, 1)) + "/" + std::string(pair(bytes, 2));
        default:
            return std::string(bytes);
    }
}

// Examples: "" is false, "00" is false, "XX" is false, "0A" is true.
bool EmgCodeHasDescription(std::string_view code) {
    if (code.empty()) return false;
    bool nonZero = false;
    for (char c : code) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        nonZero = nonZero || c != '0';
    }
    return nonZero;
}

}  // namespace tovme
