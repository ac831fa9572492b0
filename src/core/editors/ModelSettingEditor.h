#pragma once

#include "core/model/ModelConfig.h"
#include "core/shell/Workstation.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

class Messages;

// Where the window puts the focus after an operation asked for it.
enum class SetCfgFocus { None, ModelName, PageBoxes, Text3 };

// The configuration file last opened in the editor.
struct OpenedConfig {
    std::string model;
    std::filesystem::path folder;
    std::string tvSystem;
    std::string dest;
    // False when part of the file could not be read: saving would lose it, so it is never replaced.
    bool complete = true;
    std::filesystem::path file() const;
};

// The refusal to save write permission `entry` ("P:AA:DD") whose page is not ticked.
std::string WriteEnableOffPageText(Language language, const std::string& entry);

// The model setting editor without its window (Cyo_FrmSetCfg): the settings of one model
// configuration file, its write-permission list, and open, save and leave. The window mirrors the
// public fields into its controls and back.
class ModelSettingEditor {
public:
    static constexpr char kSubPageMissingText[] = "You must Provide ALL Sub Page Data";
    static constexpr char kSubPageMissingTitle[] = "Sub Page Data Missing";
    // The most characters of a model name: it names a folder and files, and it is shown in full
    // in the save-as window and in model selection.
    static constexpr int kModelNameMaxLength = 32;

    explicit ModelSettingEditor(Workstation& ws);

    // --- The controls ---
    std::string modelName;                           // TxtModelName
    std::string keyPage, keyAddress, keyBit;         // Text7, Text8, Text9
    std::array<bool, kPageBoxCount> pages{};         // ChkPage(0)–ChkPage(21)
    std::string entryPage, entryAddress, entryData;  // Text3, Text4, Text5
    std::vector<std::string> entries;                // List2: "page:address:data"
    int selected = -1;                               // List2's selected entry
    std::array<std::string, 4> subPage;              // txtSubPage(0)–(3)
    std::string label3;                              // system and destination of the opened file
    SetCfgFocus focus = SetCfgFocus::None;           // set by the operations that move the focus

    const OpenedConfig& opened() const { return opened_; }
    Workstation& workstation() { return ws_; }
    std::filesystem::path modelRoot() const;

    // Frame4 "Sub Page Info": shown exactly while a sub-page box is ticked.
    bool SubPageInfoVisible() const;
    // Any of the page boxes 0–15 ticked (the sub-page boxes alone do not count).
    bool AnyPageTicked() const;

    // --- The write-permission list ---
    // A new page or address was typed: Add is armed again.
    void RearmAdd() { addGuard_ = false; }
    enum class AddResult { Added, Beep, Warned };
    AddResult Add();
    // The selected entry back into the boxes. False: nothing selected, warned.
    bool Change();
    // False: nothing selected, warned.
    bool Delete();

    // 1 when the settings may be saved, else 0 after a warning.
    int ValidateSettings();
    // A longer model name was refused (the box is full): says why.
    void RefuseLongModelName();
    // The settings differ from what was last opened or written.
    bool Unsaved() const;

    // --- File operations. `saveAs` shows the save-as window modally. ---
    using SaveAsWindow = std::function<void()>;
    using FileChooser = std::function<std::optional<std::filesystem::path>()>;
    // Open: the overwrite question when pages are ticked, the file dialog, then OpenFile.
    // False when abandoned.
    bool Open(const SaveAsWindow& saveAs, const FileChooser& chooseFile);
    // Data clear, then the file's settings into the controls.
    void OpenFile(const std::filesystem::path& file);
    void Save(const SaveAsWindow& saveAs);     // MnuCsave
    void SaveAs(const SaveAsWindow& saveAs);   // MnuCname
    void CmdSave(const SaveAsWindow& saveAs);  // the SAVE button
    void DataClear();
    // Leave: true when the editor closes. Asks only about unsaved settings, and after Yes closes
    // only when they were written.
    bool Leave(const SaveAsWindow& saveAs);

    // --- Writing ---
    // The settings as a configuration with the first n list entries.
    ModelConfig Settings(int n) const;
    // False (after a message) when the model name cannot name a folder and a file.
    bool CheckModelName();
    // False (after a message) when the sub-page boxes are shown and do not all hold a byte.
    bool CheckSubPageData();
    // Writes <folder>/<model>-<destination>.cfg with the first n entries. False after a message
    // when the content would not read back or the write failed; the old file then stays as it was.
    bool WriteModelConfig(const std::filesystem::path& folder, const std::string& destination, int n);

    // The language's version of a text the string table does not hold.
    std::string Local(const char* english, const char* japanese) const;

private:
    void warn(const std::string& text, const std::string& title = {});
    // Everything a save writes, as one text to compare.
    std::string settingsText() const;

    Workstation& ws_;
    OpenedConfig opened_;
    bool addGuard_ = false;
    std::string savedSettings_;  // settingsText() when last opened or written
    bool writeFailed_ = false;   // a write failed since the last save began
};

}  // namespace tovme
