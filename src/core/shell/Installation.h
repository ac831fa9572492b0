#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tovme {

// Where the workstation's files live: the installation folder (program folder), the model
// folder inside it, and the per-user registry store.
class Installation {
public:
    Installation(std::filesystem::path root, std::filesystem::path registryFile);

    // --root DIR, else $TOVMEW_ROOT, else $XDG_DATA_HOME/TovmeW (~/.local/share/TovmeW);
    // the registry store is $XDG_CONFIG_HOME/TovmeW/registry.ini (~/.config/TovmeW/registry.ini).
    static Installation locate(const std::optional<std::filesystem::path>& rootOption);

    const std::filesystem::path& root() const { return root_; }
    // The program folder as text, always ending in a separator.
    std::string appFolder() const;
    std::filesystem::path modelRoot() const;  // <root>/Model
    std::filesystem::path iniFile() const;    // <root>/TovmeW.ini
    std::filesystem::path languageFile() const;  // <root>/Language.dat
    const std::filesystem::path& registryFile() const { return registryFile_; }

private:
    std::filesystem::path root_;
    std::filesystem::path registryFile_;
};

}  // namespace tovme
