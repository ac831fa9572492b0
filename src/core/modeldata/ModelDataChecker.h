#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ModelConfig.h"

namespace tovme {

// The kinds of file the checker reads, by the editor that owns them.
enum class ModelFileKind {
    Configuration,    // .cfg: the model setting editor
    StandardData,     // .pri beside a configuration: the data handling screen
    Adjustment,       // .adb: the step editor
    AutoTest,         // .prs: the auto-test editor
    SwitchTable,      // .kch: the switch data maker
    EmgData,          // SelfTest/*.emg: the EMG/Service data editor
    CodeDescription,  // SelfTest/EMG/*.emg: written by hand
    Settings,         // TovmeW.ini
};

// Where in its file a finding lies, as numbers an editor can go to; 0 (or empty) where the place
// has no such part.
struct ModelDataPlace {
    int line = 0;         // a configuration's line
    std::string page;     // a page identifier ("5", "1A")
    int button = 0;       // an adjustment or auto-test button
    int step = 0;         // its step (No)
    int item = 0;         // an EMG/Service data item, 1-based
    int historyLine = 0;  // an EMG history line, 1-based

    static ModelDataPlace Line(int line) {
        ModelDataPlace p;
        p.line = line;
        return p;
    }
    static ModelDataPlace Page(std::string page) {
        ModelDataPlace p;
        p.page = std::move(page);
        return p;
    }
    static ModelDataPlace Step(int button, int step) {
        ModelDataPlace p;
        p.button = button;
        p.step = step;
        return p;
    }
    static ModelDataPlace Item(int item) {
        ModelDataPlace p;
        p.item = item;
        return p;
    }
    static ModelDataPlace HistoryLine(int line) {
        ModelDataPlace p;
        p.historyLine = line;
        return p;
    }
};

// One fault in the model data: the file (relative to the model folder; TovmeW.ini relative to the
// installation), where in it, and what is wrong in plain words.
struct ModelDataFinding {
    std::string file;
    std::string place;
    std::string problem;
    ModelFileKind kind = ModelFileKind::Configuration;
    ModelDataPlace at;
};

struct ModelDataCheck {
    int filesChecked = 0;
    std::vector<ModelDataFinding> findings;
};

// The kind of a file by its path relative to the model folder.
ModelFileKind KindOfModelFile(const std::string& relative);

// A configuration problem in plain words.
std::string ConfigProblemText(ConfigProblemKind kind);

// Reads every file under the model folder without changing any: configurations (.cfg), standard
// data files (.pri) beside them, adjustment files (.adb), auto-test files (.prs), switch-check
// tables (.kch), EMG/Service data files (.emg) and the code descriptions, and reports what the
// engines would stumble on. Databases are opened read-only with `password`.
ModelDataCheck CheckModelData(const std::filesystem::path& modelRoot, const std::string& password);

// The installation's own settings in TovmeW.ini that the checker covers: the central records
// database ([Records] Central=) must be readable and hold no password. Files are named "TovmeW.ini".
std::vector<ModelDataFinding> CheckInstallationSettings(const std::filesystem::path& iniFile);

// Everything the checker covers in an installation: the model data under `root`/Model, then
// TovmeW.ini.
ModelDataCheck CheckInstallation(const std::filesystem::path& root, const std::string& password);

// The findings of one file (relative to the model folder, as the findings name it), with the
// rest of the model as it is on disk; `candidate`, when given, is read in the file's place: the
// content an editor is about to write.
std::vector<ModelDataFinding> CheckModelFile(
    const std::filesystem::path& modelRoot, const std::string& password, const std::string& file,
    const std::optional<std::filesystem::path>& candidate = std::nullopt);

// The findings sorted by file, each file's in the checker's order.
void SortByFile(std::vector<ModelDataFinding>& findings);

}  // namespace tovme
