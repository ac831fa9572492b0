#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/diagnosis/DiagnosisScreen.h"
#include "core/diagnosis/EmgFile.h"

namespace tovme {

class Workstation;

// The three fields of an item row.
enum class EmgFieldKind { Page, Address, Count, HeadHoursCount };

// Characters each field holds.
int EmgFieldWidth(EmgFieldKind kind);

// A key typed into an item field: '\r' Enter, '\b' Backspace, else the character.
struct EmgKeyResult {
    bool accepted = true;
    bool beep = false;          // a refused key beeps in page and address fields
    std::string text;           // the field's text afterwards
    bool moveFocus = false;     // on to the next field
};
EmgKeyResult EmgFieldKey(EmgFieldKind kind, std::string_view text, char key);

// Whether a change of the field's text to `text` moves the focus on: page one character, address
// two, count any change (the head hours count once it holds a digit, so that "-3" can be typed).
bool EmgFieldComplete(EmgFieldKind kind, std::string_view text);

// The row names in the technician's language.
std::array<std::string, kEmgItems> EmgEditorRowNames(Language language);

// The EMG/Service data editor "Service / EMG Data Editor" without its window: the model name, the
// seven item rows, the deck type, and the six history lines kept as they were loaded.
class EmgEditor {
public:
    EmgEditor(Workstation& ws, DiagnosisState& state);

    std::string modelName;
    EmgData data;

    // Leaving the model name box.
    void ModelNameLeft();

    const std::filesystem::path& currentFile() const { return currentFile_; }
    std::filesystem::path selfTestFolder() const;

    // LOAD: `chosen` (empty when the dialog gave no file) becomes the current file, then the current
    // file is read. False, with nothing changed, when it cannot be read.
    bool Load(const std::filesystem::path& chosen);

    // MAKE / SAVE. True when the file was written. Refused, with a message, for an empty name, a
    // name that is no plain file name, and an item with a field longer than its box takes (from a
    // damaged file: written back, it would name other bytes).
    bool Save();

private:
    // The first item row with an overlong field.
    std::optional<int> overlongItem() const;

    Workstation& ws_;
    DiagnosisState& state_;
    std::filesystem::path currentFile_;
};

}  // namespace tovme
