#pragma once

#include <memory>
#include <string>

#include "core/link/PluginUnit.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/UnitChoice.h"

namespace tovme {

class Clock;
class Workstation;

// The interface unit the workstation talks to for the whole run: the built-in simulated camcorder
// of the selected model, or the chosen plugin through its host. Attaches it to the run-wide link
// and detaches it again when it ends.
class UnitOnLink {
public:
    // A plugin is started at once; a refusal is told through the messages (once), and the plugin
    // stays on the link: its calls fail as a unit that is not connected, and every Kiro_Open tries
    // to start it again.
    UnitOnLink(Workstation& ws, Clock& clock, const UnitChoice& choice,
               const std::filesystem::path& host = DefaultUnitHost());
    ~UnitOnLink();
    UnitOnLink(const UnitOnLink&) = delete;
    UnitOnLink& operator=(const UnitOnLink&) = delete;

    // The simulated camcorder: the one on the link, or an idle one while a plugin is in use.
    SimulatedUnit& simulator() { return simulator_; }
    // The plugin in use, or null.
    PluginUnit* plugin() { return plugin_.get(); }

private:
    Workstation& ws_;
    SimulatedUnit simulator_;
    std::unique_ptr<PluginUnit> plugin_;
};

// "TovmeW simulated camcorder 3.0 (libtovme-unit-sim.so)"; before its host ever started, the file
// name alone.
std::string PluginUnitName(const PluginUnit& unit);

// The line that says which unit is in use: "Interface unit: " and the unit.
std::string UnitInUseText(const Workstation& ws);

// What the simulated camcorder's control panel says instead of opening while a plugin is in use.
std::string PanelNeedsBuiltInUnitText(const Workstation& ws);

}  // namespace tovme
