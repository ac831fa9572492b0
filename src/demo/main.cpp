#include <iostream>
#include <string>

#include "core/demo/DemoInstallation.h"

// tovmew-demo DIR [--reset]: prepares the demo installation in DIR.
int main(int argc, char** argv) {
    std::string root;
    bool reset = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reset")
            reset = true;
        else if (root.empty() && !arg.starts_with("-"))
            root = arg;
        else {
            std::cerr << "usage: tovmew-demo DIR [--reset]\n";
            return 2;
        }
    }
    if (root.empty()) {
        std::cerr << "usage: tovmew-demo DIR [--reset]\n";
        return 2;
    }
    const auto result = tovme::MakeDemoInstallation(root, reset, [](const std::string& model, std::size_t written) {
        std::cout << model << ": " << written << " files written" << std::endl;
    });
    for (const auto& problem : result.problems) std::cerr << "tovmew-demo: " << problem << "\n";
    std::cout << "Demo installation in " << root << ": " << result.written.size() << " files written"
              << (reset ? " (reset)" : "") << "\n";
    return result.ok ? 0 : 1;
}
