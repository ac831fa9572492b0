/*
 * Works out where the workstation's files lie, from a command-line option and environment
 * variables, and derives every other path from the root it settles on. locate picks the root in
 * order of precedence and the registry file separately; the accessors append fixed names to the
 * root, and appFolder gives it as text ending in a slash.
 */
#include "core/shell/Installation.h"

#include <cstdlib>
#include <utility>

namespace tovme {

namespace {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and one set to an empty text both give an empty path, so callers fall back
    // the same way for either.
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path homeFolder() {
    auto home = fromEnvironment("HOME");
    // Without HOME, the defaults fall under /tmp, e.g. /tmp/.local/share/TovmeW.
    return home.empty() ? std::filesystem::path("/tmp") : home;
}

}  // namespace

Installation::Installation(std::filesystem::path root, std::filesystem::path registryFile)
    : root_(std::move(root)), registryFile_(std::move(registryFile)) {}

Installation Installation::locate(const std::optional<std::filesystem::path>& rootOption) {
    std::filesystem::path root;
    if (rootOption && !rootOption->empty()) {
        root = *rootOption;
    } else if (auto env = fromEnvironment("TOVMEW_ROOT"); !env.empty()) {
        root = env;
    } else {
        auto data = fromEnvironment("XDG_DATA_HOME");
        if (data.empty()) data = homeFolder() / ".local" / "share";
        root = data / "TovmeW";
    }
    auto config = fromEnvironment("XDG_CONFIG_HOME");
    if (config.empty()) config = homeFolder() / ".config";
    // Only the root is made absolute and normalised: "./x/../data" run from /home/u gives
    // /home/u/data. The registry path keeps a relative XDG_CONFIG_HOME as given.
    return Installation(std::filesystem::absolute(root).lexically_normal(),
                        config / "TovmeW" / "registry.ini");
}

std::string Installation::appFolder() const {
    std::string text = root_.string();
    // "/opt/TovmeW" becomes "/opt/TovmeW/", and an empty root gives "/".
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

std::filesystem::path Installation::modelRoot() const { return root_ / "Model"; }
std::filesystem::path Installation::iniFile() const { return root_ / "TovmeW.ini"; }
std::filesystem::path Installation::languageFile() const { return root_ / "Language.dat"; }

}  // namespace tovme
