#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

// Which interface unit the workstation talks to: the built-in simulated camcorder, or a plugin
// (include/tovme/unit.h) with its parameter text.
struct UnitChoice {
    std::filesystem::path plugin;  // empty: the built-in simulated camcorder
    std::string params;
    bool builtIn() const { return plugin.empty(); }
    bool operator==(const UnitChoice&) const = default;
};

// "PLUGIN[:PARAMS]": the plugin up to the first colon, the parameter text after it.
UnitChoice ParseUnitChoice(const std::string& text);

// --unit (`option`), else $TOVMEW_UNIT, else [Unit] Plugin= and Params= of `iniFile`, else the
// built-in simulated camcorder. A plugin named without a folder is in the first of `pluginFolders`
// that holds it (in the first when none does); a relative path counts from the working folder.
UnitChoice ChooseUnit(const std::optional<std::string>& option, const std::filesystem::path& iniFile,
                      const std::vector<std::filesystem::path>& pluginFolders);

// The folder of the running program, and what lies beside it: the unit host and the folder of the
// plugins we ship (lib/<multiarch>/tovmew/ beside bin/, e.g. lib/x86_64-linux-gnu/tovmew/, in the
// build tree as when installed).
std::filesystem::path ProgramFolder();
std::filesystem::path DefaultUnitHost();
std::filesystem::path DefaultPluginFolder();
// Where a plugin named without a folder is looked for: DefaultPluginFolder(), then lib/tovmew/
// beside bin/, where the plugins were before they moved to the multiarch folder, so that a unit's
// plugin a site put there is still found.
std::vector<std::filesystem::path> UnitPluginFolders();

}  // namespace tovme
