#pragma once

#include "SimulatedBench.h"
#include "core/link/PluginUnit.h"
#include "core/link/SimulatedUnitFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tovme::test {

// The unit host and the plugins built in the tree.
inline std::filesystem::path UnitHost() {
    return TOVME_UNIT_HOST;
}
inline std::filesystem::path SimPlugin() {
    return TOVME_SIM_PLUGIN;
}
// libtovme-unit-<variant>.so of tests/plugins: test, wrongabi, missing, noentry.
inline std::filesystem::path TestPlugin(const std::string& variant) {
    return std::filesystem::path(TOVME_TEST_PLUGIN_DIR) / ("libtovme-unit-" + variant + ".so");
}

// The camcorder of SimulatedBench in its file, behind the simulated camcorder plugin and the unit
// host: the bench of the contract tests for PluginUnit.
class PluginBench : public SimulatedBench {
public:
    PluginBench() : file(writeCamcorder(temp)), plugin(SimPlugin(), file.string(), UnitHost()) {}
    KiroLibrary& library() { return plugin; }

    static std::filesystem::path writeCamcorder(const TempFolder& temp) {
        auto path = temp.path() / "camcorder.txt";
        if (!SaveSimulatedUnit(path, camcorder())) throw std::runtime_error("cannot write " + path.string());
        return path;
    }

    TempFolder temp;
    std::filesystem::path file;
    PluginUnit plugin;
};

}  // namespace tovme::test
