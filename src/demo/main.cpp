/*
 * Command-line entry that prepares a demo installation in a folder. It reads the arguments, calls
 * MakeDemoInstallation with a callback that prints each model's count of written files, writes
 * every problem to standard error, and ends with a total. Exit code 0 means help, version or
 * success; 2 means bad arguments; 1 means the installation reported failure.
 */
#include <iostream>
#include <string>

#include "core/demo/DemoInstallation.h"

namespace {

const char kUsage[] = "usage: tovmew-demo DIR [--reset]\n";

void printHelp() {
    std::cout << "Usage: tovmew-demo DIR [--reset]\n"
                 "Prepares the demo installation of the TovmeW workstation in DIR: three demo models\n"
                 "with their configuration, adjustment, auto-test and switch-check files, the help\n"
                 "pages, TovmeW.ini, Language.dat, and one simulated camcorder per model and\n"
                 "destination under DIR/Simulator/, and six days of run records under DIR/Records/.\n"
                 "A second run keeps the files that exist.\n"
                 "\n"
                 "Options:\n"
                 "  --reset      write every file anew\n"
                 "  --help       show this help and end\n"
                 "  --version    show the version and end\n";
}

}  // namespace

// tovmew-demo DIR [--reset]: prepares the demo installation in DIR.
int main(int argc, char** argv) {
    std::string root;
    bool reset = false;
    // --help and --version end the program at once, wherever they stand. Only the first argument
    // not starting with "-" becomes DIR; a second one, or any unknown option, prints the usage and
    // exits with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tovmew-demo " << TOVME_VERSION_MAJOR << "." << TOVME_VERSION_MINOR << "\n";
            return 0;
        }
        if (arg == "--reset")
            reset = true;
        else if (root.empty() && !arg.starts_with("-"))
            root = arg;
        else {
            std::cerr << kUsage;
            return 2;
        }
    }
    // Giving only --reset without a DIR is also a usage error.
    if (root.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Called once per model with that model's count of written files.
    const auto result = tovme::MakeDemoInstallation(root, reset, [](const std::string& model, std::size_t written) {
        std::cout << model << ": " << written << " files written" << std::endl;
    });
    for (const auto& problem : result.problems) std::cerr << "tovmew-demo: " << problem << "\n";
    std::cout << "Demo installation in " << root << ": " << result.written.size() << " files written"
              << (reset ? " (reset)" : "") << "\n";
    // Problems were already printed; only the ok flag decides the exit code.
    return result.ok ? 0 : 1;
}
