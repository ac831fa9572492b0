/*
 * Builds the simulated camcorder a training scenario starts from, then plants the scenario's
 * changes in it. BaseCamcorder takes the demo model's delivered state when FindDemoModel knows the
 * model. For any other model it takes the state the configuration describes and rests it on the
 * switches of the model's switch-check table. PlantScenario then writes bytes, marks faulty
 * switches, queues write and page faults, sets noise and the seed, and adds watches for the
 * checks. Page ids are hex texts that ScenarioPhysicalPage turns into numbers. Diagnosis locations
 * come from fixed indexes into the EMG data's items.
 */
#include "core/training/ScenarioCamcorder.h"

#include <cstdio>

#include "core/demo/DemoDelivered.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/shell/HexText.h"
#include "core/switchcheck/SimulatedSwitches.h"
#include "core/switchcheck/SwitchTable.h"

namespace tovme {

// The id is parsed as hex and narrowed to int, so "A" and "0A" both give 10.
int ScenarioPhysicalPage(const std::string& page) {
    return static_cast<int>(HexToLong(page));
}

std::string ScenarioPlace(const ScenarioAddress& at) {
    char text[16];
    // Two upper-case hex digits after a colon: page "A" with address 0x62 gives "A:62".
    std::snprintf(text, sizeof text, ":%02X", at.address);
    return at.page + text;
}

SimulatedUnitState BaseCamcorder(const std::string& model, const ModelConfig& config,
                                 const std::filesystem::path& modelRoot, const std::string& password) {
    if (const DemoModel* demo = FindDemoModel(model)) return DemoDeliveredCamcorder(*demo);
    const SwitchTableRead table = ReadSwitchRows(SwitchCheckPath(modelRoot, model), model, password);
    return WithRestingSwitches(SimulatedCamcorderFor(config), SimulatedSwitchesFor(table.rows));
}

std::optional<EmgLocation> ScenarioItemLocation(const EmgData& emg, ScenarioDiagnosisItem item) {
    // Ordered like ScenarioDiagnosisItem, whose enumerator value indexes this table; the item must
    // be one of these five.
    static constexpr int kIndex[] = {kEmg1st, kEmg2nd, kEmgLast, kEmgEjects, kEmgHeadHours};
    return ParseEmgLocation(emg.items[static_cast<std::size_t>(kIndex[static_cast<int>(item)])]);
}

std::optional<EmgLocation> ScenarioClearLocation(const EmgData& emg, ScenarioClear clear, int part) {
    switch (clear) {
    case ScenarioClear::Codes:
        // Codes spans three consecutive EMG items from kEmg1st (parts 0–2); part 3 gives nullopt,
        // which ends a caller walking the parts.
        return part < 3 ? ParseEmgLocation(emg.items[static_cast<std::size_t>(kEmg1st + part)]) : std::nullopt;
    case ScenarioClear::Ejects: return part == 0 ? ParseEmgLocation(emg.items[kEmgEjects]) : std::nullopt;
    case ScenarioClear::HeadHours: return part == 0 ? ParseEmgLocation(emg.items[kEmgHeadHours]) : std::nullopt;
    }
    return std::nullopt;
}

void PlantScenario(SimulatedUnitState& camcorder, const Scenario& scenario, const EmgData& emg) {
    const ScenarioCamcorder& changes = scenario.camcorder;
    for (const auto& b : changes.bytes) camcorder.setByte(ScenarioPhysicalPage(b.at.page), b.at.address, b.value);
    for (const auto& d : changes.diagnosis) {
        const auto location = ScenarioItemLocation(emg, d.item);
        // Items the EMG data does not place are skipped here; CheckScenario reports them.
        if (!location) continue;
        for (std::size_t i = 0; i < d.bytes.size(); ++i)
            camcorder.setByte(location->page, location->address + static_cast<int>(i), d.bytes[i]);
    }
    // Every planted switch carrying the name gets the fault; a name matching none changes nothing.
    for (const auto& s : changes.switches)
        for (auto& sw : camcorder.switches)
            if (sw.name == s.name)
                sw.fault = s.fault == SwitchFault::Stuck ? UnitSwitchFault::Stuck : UnitSwitchFault::Dead;
    for (const auto& lost : changes.lostWrites)
        camcorder.faults.push_back(
            {UnitFaultKind::Drop, ScenarioPhysicalPage(lost.at.page), lost.at.address, 0, lost.times});
    for (const auto& frozen : changes.frozenPages)
        camcorder.faults.push_back(
            {UnitFaultKind::Page, ScenarioPhysicalPage(frozen.page), 0, kiro::kPageNotChanged, frozen.times});
    for (const auto& n : changes.noise)
        for (auto& follow : camcorder.follows)
            if (follow.page == ScenarioPhysicalPage(n.at.page) && follow.address == n.at.address)
                follow.noise = n.noise;
    // Without a scenario seed the base camcorder's seed stays.
    if (changes.seed) camcorder.seed = *changes.seed;
    // Each watch starts at zero writes; grading later sums the writes counted at its address.
    for (const auto& at : scenario.checks.untouched)
        camcorder.watches.push_back({ScenarioPhysicalPage(at.page), at.address, 0});
}

}  // namespace tovme
