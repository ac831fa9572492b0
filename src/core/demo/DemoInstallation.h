#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tovme {

struct DemoResult {
    bool ok = true;
    std::vector<std::string> written;   // files made, relative to the installation folder
    std::vector<std::string> problems;  // what could not be made
};

// Told after each model's files are made: its name and how many files were written for it.
using DemoProgress = std::function<void(const std::string& model, std::size_t written)>;

// Prepares a complete installation folder for training and demonstration: TovmeW.ini,
// Language.dat, the help pages, Model/ with the demo models and their data (configurations,
// adjustment files), the simulated camcorder, a few dozen run records (DemoRecords) and the
// training scenarios of Scenarios/. Files that already exist are kept (a technician's settings,
// adjustment buttons, the camcorder's memory and records survive a second run) unless `reset` is
// set; a model database of ours that no longer opens (its password hash made by
// an earlier version) is made again all the same.
// Every file is synced once, when all are made (SyncBatch).
DemoResult MakeDemoInstallation(const std::filesystem::path& root, bool reset, const DemoProgress& progress = {});

}  // namespace tovme
