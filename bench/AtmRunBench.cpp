// Runs a long auto test (1000 step visits of memory writes, judgements and bus commands held for
// no time) on the simulated camcorder with its bus delay at zero, and replays the same library
// calls on the simulator alone. Prints steps per second of both, the time the run adds per step
// (its run record included) and that time as a share of one bus call at a realistic per-call
// delay, beside the goal (at most 1 %); exits 1 when the goal is missed.
// Usage: tovme-bench-autotest-run [rounds] [bus-delay-ms]   (defaults 50 and 1; at most 90 rounds,
// since every run writes a record and at most 99 records of one kind may share a second)

#include "Hex2.h"
#include "RunBench.h"
#include "core/autotest/AtmRun.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "core/shell/Workstation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

using namespace tovme::bench;
constexpr int kVisits = 1000;

class NoView final : public tovme::AtmRunView {
public:
    void showStep(int, const tovme::AtmStep&) override {}
    void showCountdown(const std::string&) override {}
    void repaint() override {}
};

// A memory write, its judgement and a bus command in turn, each write on its own byte of page 2.
std::vector<tovme::AtmStep> LongAutoTest() {
    std::vector<tovme::AtmStep> steps;
    for (int no = 1; no <= kVisits; ++no) {
        tovme::AtmStep step;
        step.no = no;
        step.buttonNo = 1;
        step.buttonTitle = "Bench";
        step.mode = "VCR";
        step.run = "Yes";
        switch (no % 3) {
            case 1:
                step.action = "Write 5A";
                step.page = "2";
                step.time = hex2(no / 3);
                step.data = "5A";
                break;
            case 2:
                step.modeNo = 1;
                step.action = "Is it 5A?";
                step.page = "2";
                step.time = hex2(no / 3);
                step.data = "5A";
                break;
            default:
                step.action = "PLAY";
                step.page = "N";
                step.time = "0";
                step.data = "10";
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 90) : 50;
    const double busDelayMs = argc > 2 ? std::max(0.001, std::atof(argv[2])) : 1.0;

    BenchStation station("tovme-bench-autotest-run");
    station.ws.current.port = "378";
    return MeasureRuns<tovme::AtmRun, NoView>("Long auto test", station.ws, station.clock, station.unit,
                                              LongAutoTest(), station.messages, kVisits, rounds, busDelayMs);
}
