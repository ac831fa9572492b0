#include <iostream>
#include <optional>
#include <string>

#include "core/shell/Installation.h"

// Until the windows land: report the version and the installation folder the workstation uses.
int main(int argc, char** argv) {
    std::optional<std::filesystem::path> root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) root = argv[++i];
    }
    const auto installation = tovme::Installation::locate(root);
    std::cout << "TovmeW " << TOVME_VERSION_MAJOR << "." << TOVME_VERSION_MINOR << "\n"
              << "Installation folder: " << installation.root().string() << "\n";
    return 0;
}
