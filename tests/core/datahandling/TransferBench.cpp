/*
 * Builds the test models and the bench that the write and verify tests run on. The model
 * configuration is written to a file in a temporary installation, and the simulated unit is given
 * the state made for that configuration and attached to the workstation's link. The link is then
 * opened and the page list loaded from the file. Tracing is switched on only at the end, so the
 * unit's trace holds just the calls made after setup; calls, traceOf and traceStartingWith filter
 * that trace.
 */
#include "TransferBench.h"

#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "support/FileText.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace tovme::test {

namespace {

ModelConfig makeConfig(std::string model, std::vector<std::string> pageIds,
                       std::vector<WriteEnableEntry> writeEnable, std::optional<SubPageRecord> subPage) {
    ModelConfig config;
    config.version = "3.0";
    config.model = std::move(model);
    config.pageIds = std::move(pageIds);
    // Every page gets one range line from 00 to FF.
    for (const auto& id : config.pageIds) config.rangeLines.push_back({id, {{"00", "FF"}}});
    config.writeEnable = std::move(writeEnable);
    config.subPage = subPage;
    return config;
}

}  // namespace

ModelConfig TransferBench::subPageModel() {
    return makeConfig("MZT-T1", {"0", "1", "5", "A", "B", "1A"}, {{"0", "01", "80"}, {"A", "00", "5A"}},
                      SubPageRecord{0, 0x10, 0x01, 0x00});
}

ModelConfig TransferBench::plainModel() {
    return makeConfig("MZT-T2", {"0", "1", "5", "A"}, {{"0", "02", "A5"}}, std::nullopt);
}

TransferBench::TransferBench(const ModelConfig& config)
    : ws(Installation(temp.path() / "TovmeW", temp.path() / "registry.ini"), messages, clock),
      store(ws.pageStore()) {
    ws.current.port = "378";
    ws.current.cfgPath = temp.path() / "model.cfg";
    writeText(ws.current.cfgPath, FormatModelConfig(config));
    unit.update([&](SimulatedUnitState& state) { state = SimulatedCamcorderFor(config); });
    ws.link.attach(unit);
    // A failed open or load throws, so no test runs on a half-built bench.
    if (OpenLink(ws) != 0) throw std::runtime_error("the simulated unit did not open");
    if (!LoadPageList(ws.current.cfgPath, pages, store, warning, messages, clock).found)
        throw std::runtime_error("the test model did not load");
    unit.setTracing(true);
}

int TransferBench::calls(const std::string& routine) const {
    return static_cast<int>(traceOf({routine}).size());
}

std::vector<std::string> TransferBench::traceOf(const std::vector<std::string>& routines) const {
    std::vector<std::string> lines;
    // The match needs the routine name followed by "(", so "SKiro_Set" finds "SKiro_Set(0,16,0)=0"
    // but not "SKiro_Set_Data(1,80,-1)=0".
    for (const auto& call : unit.trace())
        for (const auto& routine : routines)
            if (call.compare(0, routine.size() + 1, routine + "(") == 0) lines.push_back(call);
    return lines;
}

std::vector<std::string> TransferBench::traceStartingWith(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& call : unit.trace())
        if (call.compare(0, prefix.size(), prefix) == 0) lines.push_back(call);
    return lines;
}

void TransferBench::enableWrites(bool on) {
    WriteEnableEntries(ws, on);
}

}  // namespace tovme::test
