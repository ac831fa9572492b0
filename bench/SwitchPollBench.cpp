// Runs the switch check's poll pass on every demo model through the simulated camcorder and prints
// the passes per second, with the bus delay at zero and with a realistic delay per library call.
// One pass is one page set and one read per address group, so a pass costs (groups + 1) calls;
// the screen's 1 ms timer runs one pass per tick and the window handles its events between ticks,
// so the time of one pass is also how long a click may wait.
// Usage: tovme-bench-switchpoll [seconds per measurement] [delay ms]   (defaults 1 and 2)

#include "CountingMessages.h"
#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/shell/Clock.h"
#include "core/shell/Workstation.h"
#include "core/switchcheck/SwitchCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

using Steady = std::chrono::steady_clock;

struct Measure {
    double passesPerSecond = 0;
    double callsPerPass = 0;
};

Measure PollFor(tovme::SwitchCheck& check, double seconds) {
    const auto start = Steady::now();
    const long callsBefore = check.pollCalls();
    long passes = 0;
    while (std::chrono::duration<double>(Steady::now() - start).count() < seconds) {
        check.Poll();
        ++passes;
    }
    const double elapsed = std::chrono::duration<double>(Steady::now() - start).count();
    return {passes / elapsed,
            static_cast<double>(check.pollCalls() - callsBefore) / static_cast<double>(passes)};
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    const int delayMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2;
    std::error_code ec;
    const auto root =
        std::filesystem::temp_directory_path() / ("tovme-bench-switchpoll-" + std::to_string(getpid()));
    int status = 0;
    if (!tovme::MakeDemoInstallation(root, true).ok) {
        std::fprintf(stderr, "cannot make the demo installation in %s\n", root.string().c_str());
        return 1;
    }
    tovme::bench::CountingMessages messages;
    tovme::SystemClock clock;
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    tovme::SimulatedUnit unit(clock);
    tovme::UseSimulatedUnit(unit, ws);
    for (const tovme::DemoModel& model : tovme::DemoModels()) {
        ws.current = {model.config.model,
                      model.systems.front().destinations.front(),
                      model.systems.front().tvSystem,
                      "378",
                      {},
                      {},
                      {}};
        tovme::ApplyModelPaths(ws.current, ws.installation().modelRoot());
        ws.modelConfirmed = true;
        tovme::SwitchCheckState state;
        tovme::SwitchCheck check(ws, state);
        unit.update([](tovme::SimulatedUnitState& s) { s.delayMs = 0; });
        if (check.Enter() != tovme::SwitchCheckEntry::Started) {
            std::fprintf(stderr, "%s: the switch check did not start\n", model.config.model.c_str());
            status = 1;
            continue;
        }
        int litAtRest = 0;
        for (int r = 0; r < check.switchCount(); ++r) litAtRest += check.litRow(r) ? 1 : 0;
        if (litAtRest != 0) {
            std::fprintf(stderr, "%s: %d switches show pressed with none pressed\n",
                         model.config.model.c_str(), litAtRest);
            status = 1;
        }
        const Measure fast = PollFor(check, seconds);
        unit.update([delayMs](tovme::SimulatedUnitState& s) { s.delayMs = delayMs; });
        const Measure slow = PollFor(check, seconds);
        unit.update([](tovme::SimulatedUnitState& s) { s.delayMs = 0; });
        const int switches = check.switchCount();
        const std::size_t groups = check.list().groups.size();
        check.Leave();
        std::printf(
            "%-10s %3d switches, %2zu groups, %.0f calls/pass: %10.0f passes/s at delay 0, %7.1f passes/s "
            "(%.1f ms/pass) at %d ms/call\n",
            model.config.model.c_str(), switches, groups, fast.callsPerPass, fast.passesPerSecond,
            slow.passesPerSecond, 1000.0 / slow.passesPerSecond, delayMs);
    }
    if (messages.count != 0) status = 1;
    std::filesystem::remove_all(root, ec);
    return status;
}
