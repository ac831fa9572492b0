/*
 * Puts one interface unit on the workstation's link for as long as a UnitOnLink lives. A built-in
 * choice hands the simulator to UseSimulatedUnit; any other choice builds a PluginUnit, attaches
 * it and registers a callback that names it. The destructor detaches the link and clears that
 * callback, and the free functions build the texts that name the unit in use.
 */
#include "core/link/UnitOnLink.h"

#include "core/link/SimulatedCamcorder.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"

namespace tovme {

UnitOnLink::UnitOnLink(Workstation& ws, Clock& clock, const UnitChoice& choice, const std::filesystem::path& host)
    : ws_(ws), simulator_(clock) {
    if (choice.builtIn()) {
        UseSimulatedUnit(simulator_, ws);
        return;
    }
    plugin_ = std::make_unique<PluginUnit>(choice.plugin, choice.params, host);
    ws.link.attach(*plugin_);
    // The lambda keeps a raw pointer into plugin_, so the destructor must clear this callback
    // before plugin_ is destroyed, and it does.
    ws.link.describeUnit([unit = plugin_.get()] { return PluginUnitName(*unit); });
    if (!plugin_->start()) msgBox(ws.messages(), plugin_->refusalText(), MsgButtons::Ok, MsgIcon::Critical);
}

UnitOnLink::~UnitOnLink() {
    ws_.link.detach();
    ws_.link.describeUnit({});
}

std::string PluginUnitName(const PluginUnit& unit) {
    const std::string file = unit.plugin().filename().string();
    if (unit.name().empty()) return file;
    return unit.name() + " " + unit.version() + " (" + file + ")";
}

std::string UnitInUseText(const Workstation& ws) {
    return "Interface unit: " + ws.link.unitInUse();
}

std::string PanelNeedsBuiltInUnitText(const Workstation& ws) {
    return "The control panel works only with the built-in simulated camcorder; the interface unit in use is " +
           ws.link.unitInUse() + ".";
}

}  // namespace tovme
