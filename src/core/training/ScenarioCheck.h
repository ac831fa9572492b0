#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/training/Scenario.h"

namespace tovme {

// Every problem of a scenario file against the installation it is to run on, each with its place:
// what ReadScenario finds, then a model, destination or system the installation lacks, a page the
// model lacks, a diagnosis item the model's EMG/Service data file does not place or that holds
// another number of bytes, a switch its switch-check table lacks, noise on a byte that measures
// nothing, a check that can never pass (a range outside 00–FF or upside down, a button the model's
// adjustment or auto-test file lacks or that file unreadable, a switch that is dead or shares its
// address with a stuck one). Empty: the scenario can start.
std::vector<ScenarioProblem> CheckScenario(const std::filesystem::path& file,
                                           const std::filesystem::path& installationRoot, Language language);

// The same for a scenario already read.
std::vector<ScenarioProblem> CheckScenarioAgainst(const Scenario& scenario, const std::string& fileName,
                                                  const std::filesystem::path& installationRoot,
                                                  Language language);

// "3 problems" / "no problems": the closing line of a check.
std::string ScenarioProblemCountText(Language language, std::size_t problems);

}  // namespace tovme
