#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/shell/db/Schema.h"

namespace tovme {

// The adjustment file open on the adjustment menu; read by the run and the step editor.
struct AdjustFileState {
    std::filesystem::path adjustFilePath;  // AdjustFilePath: empty while no file is open
    std::string adjustTable;               // AdjustTable: "Main", or the model's name in an older file
    std::string adjustTitle;               // AdjustTitle: the heading
    int adjustPage = 1;                    // AdjustPage: 1..99
    int adjustButNo = 0;                   // AdjustButNo: the button last pressed
    std::string adjustButTitle;            // AdjustButTitle: its caption

    bool isOpen() const { return !adjustFilePath.empty(); }
    void clearFile() {
        adjustFilePath.clear();
        adjustTable.clear();
        adjustTitle.clear();
    }
};

// The step table of an adjustment file and the working table made from the same fields.
inline constexpr const char* kAdjustMainTable = "Main";
inline constexpr const char* kAtWorkTable = "AtWork";
inline constexpr const char* kAdjustFolderName = "AutoAdj";
inline constexpr const char* kAdjustExtension = ".adb";

// The fourteen fields of a step, in the order a new file makes them.
const std::vector<FieldDef>& AdjustStepFields();

}  // namespace tovme
