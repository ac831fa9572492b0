/*
 * Completes the text of the switch data maker's entry boxes and checks the width of a switch name;
 * each function depends only on its argument.
 */
#include "core/switchcheck/SwitchBoxes.h"

#include "core/shell/ByteWidth.h"

namespace tovme {

std::string CompleteAddressBox(std::string_view text) {
    if (text.size() == 1) return "0" + std::string(text);
    return std::string(text);
}

std::string DataBoxAfterTyping(std::string_view text) {
    if (text.size() == 2) return std::string(text) + "-";
    return std::string(text);
}

// "20-" becomes "00-00"; any five characters stay as typed, without checking them.
std::string CompleteDataBox(std::string_view text) {
    if (text.size() != 5) return "00-00";
    return std::string(text);
}

// Compares the byte width from TextByteWidth, so 15 double-byte characters still fit.
bool SwitchNameFits(std::string_view name) {
    return TextByteWidth(name) <= kSwitchNameWidth;
}

std::string SwitchNameTooWideText(Language language) {
    return language == Language::Japanese ? "30文字を超えてはいけません！！"
                                          : "Do not exceed 30 characters！！";
}

}  // namespace tovme
