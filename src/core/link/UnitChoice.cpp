/*
 * Decides which unit plugin and parameter text the workstation uses, and where the program and its
 * plugins lie on disk. ChooseUnit takes the first source that is present and splits it with
 * ParseUnitChoice. It returns an empty choice for the built-in camcorder, and otherwise resolves a
 * bare plugin name through PluginIn over the given folders.
 */
#include "core/link/UnitChoice.h"

#include "core/shell/IniFile.h"

#include <cstdlib>
#include <system_error>

namespace tovme {

UnitChoice ParseUnitChoice(const std::string& text) {
    const auto colon = text.find(':');
    // Only the first colon splits, so "a.so:x:y" gives plugin a.so and params x:y.
    if (colon == std::string::npos) return {text, {}};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

namespace {

std::filesystem::path PluginIn(const std::vector<std::filesystem::path>& folders,
                               const std::filesystem::path& name) {
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::exists(folder / name, ec)) return folder / name;
    }
    // An error from exists counts as not found. With no folders, the bare name is returned
    // unchanged.
    return folders.empty() ? name : folders.front() / name;
}

}  // namespace

UnitChoice ChooseUnit(const std::optional<std::string>& option, const std::filesystem::path& iniFile,
                      const std::vector<std::filesystem::path>& pluginFolders) {
    UnitChoice choice;
    const char* env = std::getenv("TOVMEW_UNIT");
    // A given option wins even when it is empty, while an empty $TOVMEW_UNIT falls through to the
    // ini file.
    if (option)
        choice = ParseUnitChoice(*option);
    else if (env && *env)
        choice = ParseUnitChoice(env);
    else
        choice = {ReadIniValue("Unit", "Plugin", iniFile), ReadIniValue("Unit", "Params", iniFile)};
    if (choice.builtIn()) return {};
    if (!choice.plugin.has_parent_path())
        choice.plugin = PluginIn(pluginFolders, choice.plugin);
    else if (choice.plugin.is_relative())
        choice.plugin = std::filesystem::absolute(choice.plugin);
    return choice;
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the empty path makes DefaultUnitHost a bare relative name.
    return ec ? std::filesystem::path{} : self.parent_path();
}

std::filesystem::path DefaultUnitHost() {
    return ProgramFolder() / "tovmew-unithost";
}

std::filesystem::path DefaultPluginFolder() {
    return ProgramFolder().parent_path() / TOVME_PLUGIN_SUBDIR;
}

std::vector<std::filesystem::path> UnitPluginFolders() {
    return {DefaultPluginFolder(), ProgramFolder().parent_path() / "lib" / "tovmew"};
}

}  // namespace tovme
