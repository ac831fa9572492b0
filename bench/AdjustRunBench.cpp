// Runs a long adjustment (1000 step visits of Write, Check and Calcu) on the simulated camcorder
// with its bus delay at zero, and replays the same library calls on the simulator alone. Prints
// steps per second of both, the time the run adds per step (its run record included), and that
// time as a share of one bus call at a realistic per-call delay, beside the goal (at most 1 %);
// exits 1 when the goal is missed.
// Usage: tovme-bench-adjust-run [rounds] [bus-delay-ms]   (defaults 50 and 1; at most 90 rounds,
// since every run writes a record and at most 99 records of one kind may share a second)

#include "Hex2.h"
#include "RunBench.h"
#include "core/adjust/AdjustRun.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/RunObserver.h"
#include "core/shell/Workstation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

using namespace tovme::bench;
constexpr int kVisits = 1000;

class NoView final : public tovme::AdjustRunView {
public:
    void showStep(int, const tovme::AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// Write, Check and Calcu in turn, each on its own byte of page 2.
std::vector<tovme::AdjustStep> LongAdjustment() {
    std::vector<tovme::AdjustStep> steps;
    for (int no = 1; no <= kVisits; ++no) {
        tovme::AdjustStep step;
        step.no = no;
        step.page = "2";
        step.addr = hex2(no / 3);
        step.data = "5A";
        step.mask = "00";
        switch (no % 3) {
            case 1:
                step.action = "Write";
                break;
            case 2:
                step.action = "Check";
                break;
            default:
                step.action = "Calcu";
                step.comment = "M1=(D+&H10)/2";
        }
        if (step.comment.empty()) step.comment = step.action + " " + step.addr;
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 90) : 50;
    const double busDelayMs = argc > 2 ? std::max(0.001, std::atof(argv[2])) : 1.0;

    BenchStation station("tovme-bench-adjust-run");
    station.unit.Kiro_Open(0x378);
    return MeasureRuns<tovme::AdjustRun, NoView>("Long adjustment", station.ws, station.clock, station.unit,
                                                 LongAdjustment(), station.messages, kVisits, rounds,
                                                 busDelayMs);
}
