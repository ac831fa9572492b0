#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/link/SimulatedUnitState.h"
#include "core/shell/Clock.h"
#include "core/training/Scenario.h"

namespace tovme {

// A training runs on a private copy of the installation: the model data and settings of the real
// one, no run records, and a fresh simulated camcorder made from the scenario, so the real
// installation's camcorder files and records are never touched. The copy keeps what the grading
// needs in <private root>/Training/: the scenario as it was started, and training.json (trainee,
// start, the real installation).

// What StartTraining recorded.
struct TrainingInfo {
    std::string trainee;
    std::string start;  // ISO 8601 with the offset from UTC (IsoTimeText)
    std::filesystem::path realRoot;
    std::filesystem::path scenarioFile;  // the file the training was started from
};

struct TrainingStart {
    std::filesystem::path root;  // the private installation; empty when the training did not start
    std::vector<ScenarioProblem> problems;  // why it did not start (CheckScenario's, or the copy's)
    bool started() const { return !root.empty(); }
};

// Checks the scenario against `realRoot` (CheckScenario) and refuses it on any problem. Otherwise
// makes a new private installation under `workDir` (a folder of its own, never one that exists):
// a copy of `realRoot` without its Records/ and Simulator/ folders, the scenario's model,
// destination and system saved as the model to start on, the built-in simulated camcorder as the
// unit, the scenario's camcorder in its file, and the Training/ folder.
TrainingStart StartTraining(const std::filesystem::path& realRoot, const std::filesystem::path& scenarioFile,
                            const std::string& trainee, const std::filesystem::path& workDir, Clock& clock,
                            Language language);

// The camcorder a scenario starts from: the model's demo camcorder (or, for a model that is not a
// demo model, the one its configuration describes) with its switch-check table's switches and the
// scenario's changes. `installationRoot` must hold the model; CheckScenario has passed.
SimulatedUnitState ScenarioCamcorderState(const Scenario& scenario, const std::filesystem::path& installationRoot);

// <root>/Training, and whether `root` is a private training installation.
std::filesystem::path TrainingFolder(const std::filesystem::path& root);
bool IsTrainingRoot(const std::filesystem::path& root);
// The scenario copied in at the start.
std::filesystem::path TrainingScenarioFile(const std::filesystem::path& root);
// The simulated camcorder file of the training's model in the private installation.
std::filesystem::path TrainingCamcorderFile(const std::filesystem::path& root);

std::optional<TrainingInfo> ReadTrainingInfo(const std::filesystem::path& root);

// A scenario of <root>/Scenarios/ as a list shows it.
struct ScenarioEntry {
    std::filesystem::path file;
    ScenarioText title;  // empty when the file cannot be read
    std::string model, destination, system;
    std::vector<ScenarioProblem> problems;  // ReadScenario's; empty for a readable file
};

std::filesystem::path ScenariosFolder(const std::filesystem::path& root);
// The *.json files of <root>/Scenarios/, by file name; readable or not.
std::vector<ScenarioEntry> ListScenarios(const std::filesystem::path& root, Language language);

}  // namespace tovme
