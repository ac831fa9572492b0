#pragma once

#include "core/shell/Workstation.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tovme {

// What tovmew is told on its command line.
struct WorkstationOptions {
    std::optional<std::filesystem::path> root;  // --root DIR
    std::optional<OperatingMode> mode;          // --mode Normal|Create|EditorFull
    std::optional<Language> language;           // --language ja|en
    bool panel = false;                         // --panel: the simulated camcorder's panel at start
    std::optional<std::string> unit;            // --unit PLUGIN[:PARAMS]
    bool records = false;                       // --records: the run records window at start
    std::optional<std::filesystem::path> scenario;  // --scenario FILE: a training on a private copy
};

// Declares and reads tovmew's options, before the application with its windows exists. --help and
// --version answer and end the program here, and so does an unknown option or value (told on the
// error output), also where there is no display.
WorkstationOptions ParseWorkstationOptions(int argc, char** argv);

// Writes what --mode and --language ask for into the per-user registry and Language.dat, before
// start-up reads them. A setting that cannot be written is told on the error output and start-up
// goes on with what the files hold; false then.
bool ApplyWorkstationOptions(const WorkstationOptions& options, Workstation& ws);

}  // namespace tovme
