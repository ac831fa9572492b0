#include "support/DemoCopy.h"

#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/Workstation.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace tovme::test {

const std::filesystem::path& DemoTemplate() {
    static TempFolder folder;
    static const std::filesystem::path root = []() -> std::filesystem::path {
        // Under CTest the run's shared template (fixture demo_template), when it was made: making one
        // costs seconds of waiting for the disk, a copy a fraction of one.
        std::error_code ec;
        if (const char* shared = std::getenv("TOVME_TEST_DEMO"); shared && *shared &&
                                                                std::filesystem::is_directory(shared, ec))
            return shared;
        const auto path = folder.path() / "TovmeW";
        const DemoResult demo = MakeDemoInstallation(path, false);
        if (!demo.ok)
            throw std::runtime_error("the demo installation could not be made: " +
                                     (demo.problems.empty() ? std::string("no reason given") : demo.problems.front()));
        // Without the demo's own run records: in a copy, the records are those of the test's runs.
        std::filesystem::remove_all(path / "Records");
        return path;
    }();
    return root;
}

void CopyDemoInstallation(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy(DemoTemplate(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void OpenDemoCopy(Workstation& ws, SimulatedUnit& unit) {
    CopyDemoInstallation(ws.installation().root());
    ReadModelSettings(ws);
    ApplyModelPaths(ws.current, ws.installation().modelRoot());
    UseSimulatedUnit(unit, ws);
}

}  // namespace tovme::test
