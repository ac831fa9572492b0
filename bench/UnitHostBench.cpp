// The time a call through the unit host adds: SKiro_Read of the simulated camcorder called directly
// and through PluginUnit, the host and the simulated camcorder plugin, its bus delay at zero. Prints
// both per call, the difference, and the difference beside the 1 ms a call on a real bus takes.
// Usage: tovme-bench-unithost [calls]   (default 20000)

#include "core/link/PluginUnit.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/link/UnitChoice.h"
#include "core/shell/Clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using Steady = std::chrono::steady_clock;

// Microseconds per call of the fastest of five rounds (the least disturbed by the machine).
double MicrosecondsPerCall(int calls, const std::function<void(int)>& call) {
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        const auto start = Steady::now();
        for (int i = 0; i < calls; ++i) call(i);
        const double us = std::chrono::duration<double, std::micro>(Steady::now() - start).count() / calls;
        if (round == 0 || us < best) best = us;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    if (calls <= 0) {
        std::fprintf(stderr, "usage: tovme-bench-unithost [calls]\n");
        return 2;
    }
    char folderName[] = "/tmp/tovme-bench-unithost.XXXXXX";
    if (!mkdtemp(folderName)) return 1;
    const std::filesystem::path folder = folderName;
    const auto file = folder / "camcorder.txt";
    tovme::SimulatedUnitState state = tovme::SimulatedUnitState::Blank();
    for (int address = 0; address < 256; ++address) state.setByte(3, address, address);
    tovme::SaveSimulatedUnit(file, state);

    tovme::SystemClock clock;
    tovme::SimulatedUnit direct(clock);
    direct.plugIn(file);
    tovme::PluginUnit plugin(tovme::DefaultPluginFolder() / "libtovme-unit-sim.so", file.string(),
                             tovme::DefaultUnitHost());
    if (direct.Kiro_Open(0x378) != 0 || plugin.Kiro_Open(0x378) != 0) {
        std::fprintf(stderr, "cannot open the units: %s\n", plugin.refusalText().c_str());
        std::filesystem::remove_all(folder);
        return 1;
    }
    const auto read = [](tovme::KiroLibrary& unit) {
        return [&unit](int i) { (void)unit.SKiro_Read(3, static_cast<std::int16_t>(i & 0xFF)); };
    };
    const double directUs = MicrosecondsPerCall(calls, read(direct));
    const double hostUs = MicrosecondsPerCall(calls, read(plugin));
    const double added = hostUs - directUs;
    std::printf("SKiro_Read, %d calls, best of 5 rounds\n", calls);
    std::printf("  direct             %8.2f us per call\n", directUs);
    std::printf("  through the host   %8.2f us per call\n", hostUs);
    std::printf("  added              %8.2f us per call = %.2f %% of a 1 ms bus call (goal: under 2 %%)\n", added,
                added / 1000.0 * 100.0);
    plugin.stop();
    std::filesystem::remove_all(folder);
    return 0;
}
