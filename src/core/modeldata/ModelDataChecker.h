#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ModelConfig.h"
#include "core/modeldata/ModelDataFinding.h"

namespace tovme {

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

// Every training scenario of <root>/Scenarios/ against the installation (`filesChecked` counts them).
std::vector<ModelDataFinding> CheckTrainingScenarios(const std::filesystem::path& root, int& filesChecked);

// Everything the checker covers in an installation: the model data under `root`/Model, then
// TovmeW.ini, then the training scenarios.
ModelDataCheck CheckInstallation(const std::filesystem::path& root, const std::string& password);

// The findings of one file (relative to the model folder, as the findings name it), with the
// rest of the model as it is on disk; `candidate`, when given, is read in the file's place: the
// content an editor is about to write.
std::vector<ModelDataFinding> CheckModelFile(
    const std::filesystem::path& modelRoot, const std::string& password, const std::string& file,
    const std::optional<std::filesystem::path>& candidate = std::nullopt);

// As CheckModelFile, with `text` as the file's content about to be written (kept meanwhile in a
// temporary file of its own), for an editor's save: a model no configuration lists yet is left
// out, as it is no fault of the content. Nothing when `file` lies outside the model folder.
std::vector<ModelDataFinding> CheckModelFileText(const std::filesystem::path& modelRoot,
                                                 const std::string& password,
                                                 const std::filesystem::path& file, const std::string& text);

// The findings sorted by file, each file's in the checker's order.
void SortByFile(std::vector<ModelDataFinding>& findings);

}  // namespace tovme
