/*
 * Builds the training scenario files into the program and copies them into the installation's
 * Scenarios folder. DemoScenarioFiles makes the name and text pairs once, on the first call.
 * WriteDemoScenarios writes each pair through WriteFileAtomically, keeps existing files unless
 * reset is set, and notes each written file or failure in the result.
 */
#include "core/demo/DemoScenarios.h"

#include <system_error>

#include "core/shell/AtomicFile.h"

namespace tovme {

namespace fs = std::filesystem;

const std::vector<std::pair<std::string, std::string>>& DemoScenarioFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"1-video-level.json",
#include "embedded/1-video-level.inc"
        },
        {"2-diagnosis-history.json",
#include "embedded/2-diagnosis-history.inc"
        },
        {"3-stuck-switch.json",
#include "embedded/3-stuck-switch.inc"
        },
        {"4-lost-write.json",
#include "embedded/4-lost-write.inc"
        },
        {"5-white-balance.json",
#include "embedded/5-white-balance.inc"
        },
    };
    return files;
}

void WriteDemoScenarios(const fs::path& root, bool reset, DemoResult& result) {
    const fs::path folder = root / "Scenarios";
    std::error_code ec;
    // A failure here is not reported by itself; it shows up as write failures below.
    fs::create_directories(folder, ec);
    for (const auto& [name, text] : DemoScenarioFiles()) {
        const fs::path file = folder / name;
        if (!reset && fs::exists(file, ec)) continue;
        if (WriteFileAtomically(file, text)) {
            result.written.push_back("Scenarios/" + name);
        } else {
            result.ok = false;
            result.problems.push_back("cannot write " + file.string());
        }
    }
}

}  // namespace tovme
