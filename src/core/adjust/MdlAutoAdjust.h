#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/adjust/AdjustFile.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

namespace tovme {

// The adjustment files: making and opening them, and moving one button's steps between the step
// table and the working table `AtWork`. The program keeps one for the whole run, so the
// current-file state (and its page) lasts over visits of the adjustment menu. Every operation
// opens the file with the password and closes it again before it returns.
class MdlAutoAdjust {
public:
    explicit MdlAutoAdjust(Workstation& workstation) : workstation_(workstation) {}

    AdjustFileState state;

    // The folder of the adjustment files: <model folder>/AutoAdj.
    std::filesystem::path adjustFolder() const;

    // Makes table `table` with `fields`, in a new file at `path` (createFile) or in the existing
    // one. `path` gets ".adb" appended. False, after the "already exists" message, when the file
    // cannot be made.
    bool MakeAdjustTable(std::filesystem::path& path, std::string_view table,
                         const std::vector<FieldDef>& fields, bool createFile);
    // Drops a table of the current file; a missing table or file is no error.
    void DropTable(std::string_view name);
    // Makes the working table anew in the current file.
    void MakeAtWork();
    // Fills `AtWork` with the steps of one button.
    void LoadButtonSteps(int buttonNo);
    // Replaces the steps of one button in `table` of `file` by those in `AtWork`; false (after a
    // message) when a blank step stands among other steps.
    bool SaveButtonSteps(const std::filesystem::path& file, std::string_view table, int buttonNo,
                         std::string_view title);
    void DeleteButtonSteps(int buttonNo);

    // The adjustment menu's file commands.
    bool NewFile();
    bool OpenFile(const std::filesystem::path& chosen);
    bool OpenAtEntry();
    // Makes `file` the open file with button `buttonNo` pressed (its caption read from the step
    // table), as the model-data checker's window opens the step editor at a finding. Changes
    // nothing in the file. False when it has no step table.
    bool OpenAtButton(const std::filesystem::path& file, int buttonNo);

    // Copy, Cut and Paste of the button `state.adjustButNo`, with `AtWork` as the clipboard.
    void Copy();
    void Cut();
    bool Paste();
    bool pastePending() const { return pastePending_; }
    void clearPastePending() { pastePending_ = false; }

private:
    Database openCurrent() const;
    Database openFile(const std::filesystem::path& file) const;
    void dropTable(std::string_view name);

    Workstation& workstation_;
    bool pastePending_ = false;
    std::string pasteCaption_;
};

}  // namespace tovme
