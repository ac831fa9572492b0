/*
 * Turns numeric result codes into localized string-table texts (LocalText) or fixed texts, and
 * shows each one through msgBox. Codes with no text show nothing at all.
 */
#include "core/shell/ErrorMessages.h"

#include <string>

#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"

namespace tovme {

namespace {

void showText(Messages& messages, const std::string& text) {
    // An empty title and no icon, with an OK button only.
    msgBox(messages, text, MsgButtons::Ok, MsgIcon::None, {});
}

}  // namespace

void ShowUnitError(Messages& messages, Language language, int code) {
    // Range first: negating an arbitrary code could overflow.
    if (code > -1 || code < -10) return;
    // The codes -1 to -10 map to ids 1100 to 1109; for example, -1 gives 1100 and -10 gives 1109.
    showText(messages, LocalText(language, 1100 + (-code - 1)));
}

void ShowLinkError(Messages& messages, Language language, int code) {
    int id = 0;
    // Every listed code except -21 has id 1120 - code; for example, -3 gives 1123 and -9 gives
    // 1129. Code -21 gives 1122, the same id that code -2 would give, although -2 itself shows
    // nothing.
    switch (code) {
        case -3:
            id = 1123;
            break;
        case -4:
            id = 1124;
            break;
        case -6:
            id = 1126;
            break;
        case -8:
            id = 1128;
            break;
        case -9:
            id = 1129;
            break;
        case -21:
            id = 1122;
            break;
        case -5:
            // This text is in English whatever the language, because it bypasses the string table.
            showText(
                messages,
                "Communication error.There is no power supply of the camera or the communication cable is "
                "not connected. The communication address is not correct.");
            return;
        default:
            return;
    }
    showText(messages, LocalText(language, id));
}

std::string SavedFileText(const std::filesystem::path& file, Language language) {
    // Every language other than Japanese gets the English prefix.
    return (language == Language::Japanese ? "保存しました: " : "Saved: ") + file.string();
}

void ShowFileSaved(Messages& messages, Language language, const std::filesystem::path& file) {
    msgBox(messages, SavedFileText(file, language), MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace tovme
