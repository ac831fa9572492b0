/*
 * Handles the EMG data editor: typing into the page, address and count fields, the row names, and
 * loading and saving the model's EMG data file. `Load` copies the file's deck type into the shared
 * `DiagnosisState`, which the diagnosis screen reads as well. `Save` first checks the model name,
 * the field lengths and whether to overwrite, then the model-data checker's findings, and only
 * then writes through `WriteEmgFile`.
 */
#include "core/diagnosis/EmgEditor.h"

#include "core/modeldata/ModelDataChecker.h"
#include "core/modeldata/ModelDataTexts.h"

#include "core/diagnosis/EmgPaths.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"

#include <system_error>

namespace tovme {

namespace {

// The string-table number of the save-failure message.
constexpr int kCannotBePreserved = 1302;  // "The file cannot be preserved."

// Works on ASCII only and does not depend on the locale.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

// Accepts uppercase letters only, because the key is uppercased before this check.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

// The head hours count gets two characters so that a sign and a digit fit, as in "-3".
int EmgFieldWidth(EmgFieldKind kind) {
    switch (kind) {
        case EmgFieldKind::Page:
        case EmgFieldKind::Count:
            return 1;
        case EmgFieldKind::Address:
        case EmgFieldKind::HeadHoursCount:
            return 2;
    }
    return 1;
}

bool EmgFieldComplete(EmgFieldKind kind, std::string_view text) {
    switch (kind) {
        case EmgFieldKind::Page:
            return text.size() == 1;
        case EmgFieldKind::Address:
            return text.size() == 2;
        case EmgFieldKind::Count:
            return true;
        case EmgFieldKind::HeadHoursCount:
            return !text.empty() && text.back() >= '0' && text.back() <= '9';
    }
    return false;
}

// Enter pads and moves on: an empty page becomes "0" and address "5" becomes "05". Backspace, '-'
// and digits are allowed, with hex digits in page and address. A refused key leaves the text
// unchanged and beeps only in hex fields.
EmgKeyResult EmgFieldKey(EmgFieldKind kind, std::string_view text, char key) {
    EmgKeyResult result;
    result.text = std::string(text);
    const bool hexField = kind == EmgFieldKind::Page || kind == EmgFieldKind::Address;
    if (key == '\r') {
        if (kind == EmgFieldKind::Page && text.empty()) result.text = "0";
        if (kind == EmgFieldKind::Address && text.size() < 2) result.text = std::string(2 - text.size(), '0') + result.text;
        result.moveFocus = true;
        return result;
    }
    const char c = hexField ? upper(key) : key;
    // '-' is accepted in every field, including page and address.
    const bool allowed = key == '\b' || c == '-' || (hexField ? isHexDigit(c) : (c >= '0' && c <= '9'));
    if (!allowed) {
        result.accepted = false;
        result.beep = hexField;
        return result;
    }
    // A full field starts again with the key.
    if (static_cast<int>(text.size()) >= EmgFieldWidth(kind)) result.text.clear();
    if (key == '\b') {
        if (!result.text.empty()) result.text.pop_back();
    } else {
        result.text += c;
    }
    // Focus moves only on an actual change. For example, page "" plus "3" moves on; head hours "-"
    // stays and "-3" moves on.
    result.moveFocus = result.text != text && EmgFieldComplete(kind, result.text);
    return result;
}

std::array<std::string, kEmgItems> EmgEditorRowNames(Language language) {
    if (language == Language::Japanese)
        return {"1st EMG", "2nd EMG", "Last EMG", "Unload回数", "ﾄﾞﾗﾑ積算時間", "最終Dew発生日付", "ﾕｰｻﾞPawerOn日付"};
    return {"1st EMG", "2nd EMG", "Last EMG", "No. of Eject (Times)", "HeadHours (H:M)", "Last Dew EMG Date",
            "Initial PowerOn Days"};
}

// The current file starts as the data file of the workstation's model.
EmgEditor::EmgEditor(Workstation& ws, DiagnosisState& state)
    : modelName(ws.current.model), ws_(ws), state_(state) {
    currentFile_ = EmgDataFile(ws.installation().modelRoot(), ws.current.model);
}

std::filesystem::path EmgEditor::selfTestFolder() const {
    return EmgDataFolder(ws_.installation().modelRoot());
}

void EmgEditor::ModelNameLeft() {
    modelName = upperCase(modelName);
}

// An empty `chosen` keeps the current file. The model name is the file name without its last four
// characters, uppercased, so "abc.emg" gives "ABC", and a name of four characters or fewer gives
// an empty name.
bool EmgEditor::Load(const std::filesystem::path& chosen) {
    if (!chosen.empty()) currentFile_ = chosen;
    if (currentFile_.empty()) return false;
    const EmgRead read = ReadEmgFile(currentFile_);
    if (read.status != EmgRead::Status::Read) return false;
    data = read.data;
    state_.deckType = data.deckType;
    const std::string name = currentFile_.filename().string();
    modelName = upperCase(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
    return true;
}

// Uses the same widths as the typing rules, with the two-character count only on the head-hours
// row.
std::optional<int> EmgEditor::overlongItem() const {
    for (int row = 0; row < kEmgItems; ++row) {
        const EmgLine& line = data.items[static_cast<std::size_t>(row)];
        const EmgFieldKind count = row == kEmgHeadHours ? EmgFieldKind::HeadHoursCount : EmgFieldKind::Count;
        if (static_cast<int>(line.page.size()) > EmgFieldWidth(EmgFieldKind::Page) ||
            static_cast<int>(line.address.size()) > EmgFieldWidth(EmgFieldKind::Address) ||
            static_cast<int>(line.count.size()) > EmgFieldWidth(count))
            return row;
    }
    return std::nullopt;
}

// The checks run in this order: empty name, plain-file-name check, overlong fields, overwrite
// question, checker findings. Any refusal returns false before the folder is created or anything
// is written.
bool EmgEditor::Save() {
    const bool japanese = ws_.language == Language::Japanese;
    const std::string file = modelName + ".emg";
    if (modelName.empty()) {
        msgBox(ws_.messages(), japanese ? "ModelNameを入力してください。" : "Please input ModelName.", MsgButtons::Ok);
        return false;
    }
    // A name that is no plain file name would leave the SelfTest folder.
    if (!IsPlainName(file)) {
        msgBox(ws_.messages(),
               japanese ? "ModelNameはﾌｧｲﾙ名として使える名前にして下さい。(\"\\\"、\"/\"、\"..\"は使えません)"
                        : "The ModelName must be a plain file name, without \"\\\", \"/\" or \"..\".",
               MsgButtons::Ok);
        return false;
    }
    if (const auto row = overlongItem()) {
        msgBox(ws_.messages(),
               EmgEditorRowNames(ws_.language)[static_cast<std::size_t>(*row)] +
                   (japanese ? "：桁数の多すぎる欄があります。直してから保存して下さい。"
                             : ": a field holds more characters than it may. Correct it before saving."),
               MsgButtons::Ok);
        return false;
    }
    const auto path = EmgDataFile(ws_.installation().modelRoot(), modelName);
    std::error_code ec;
    // An error while testing existence counts as "does not exist", so no overwrite question is
    // asked.
    if (std::filesystem::exists(path, ec) &&
        msgBox(ws_.messages(), japanese ? "上書きしますか？" : "Do you overwrite? ", MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // The checker's rules on what is about to be written; the technician may save it all the same.
    if (!ConfirmSaveWithFindings(ws_.messages(), ws_.language,
                                 CheckModelFileText(ws_.installation().modelRoot(), ws_.database.password, path,
                                                    FormatEmgText(data))))
        return false;
    // A failure here is ignored; the write that follows reports any problem.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!WriteEmgFile(path, data)) {
        msgBox(ws_.messages(), LocalText(ws_.language, kCannotBePreserved), MsgButtons::Ok);
        return false;
    }
    msgBox(ws_.messages(), modelName + (japanese ? " を作成しました。" : " was made."), MsgButtons::Ok);
    return true;
}

}  // namespace tovme
