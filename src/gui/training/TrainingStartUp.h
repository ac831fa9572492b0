#pragma once

#include <filesystem>
#include <optional>

#include "core/shell/Installation.h"

namespace tovme {

class Clock;
class Messages;

// How `tovmew --scenario FILE` begins, before the workstation exists.
struct TrainingStartUp {
    std::optional<Installation> installation;  // the private installation to work on
    bool refused = false;                       // the scenario had problems (they were shown)
};

// Refuses a scenario with problems (each with its place, before anything is made), shows the
// briefing in the installation's language, and on Start makes the private installation under
// `workFolder`, with the real installation's registry store. Nothing when refused or cancelled.
TrainingStartUp StartTrainingFromFile(const Installation& real, const std::filesystem::path& scenarioFile,
                                      const std::filesystem::path& workFolder, Messages& messages, Clock& clock);

// Where the private installations of trainings go: $XDG_DATA_HOME/TovmeW-Training
// (~/.local/share/TovmeW-Training), beside the usual installation folder and never inside one.
std::filesystem::path TrainingWorkFolder();

}  // namespace tovme
