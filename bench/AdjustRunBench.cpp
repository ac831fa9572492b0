// Runs a long adjustment (1000 step visits of Write, Check and Calcu) on the simulated camcorder
// with its bus delay at zero, and replays the same library calls on the simulator alone. Prints
// steps per second of both, the time the run adds per step (its run record included), and that
// time as a share of one bus call at a realistic per-call delay.
// Usage: tovme-bench-adjust-run [rounds] [bus-delay-ms]   (defaults 50 and 1; at most 90 rounds,
// since every run writes a record and at most 99 records of one kind may share a second)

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

using Steady = std::chrono::steady_clock;
constexpr int kVisits = 1000;

// The run ends with its end box; any other box means the benchmark measured a failure.
class EndBoxes final : public tovme::Messages {
public:
    int show(const tovme::MessageRequest& request) override {
        if (request.text == "     Execution End")
            ++ends;
        else
            std::fprintf(stderr, "message: %s\n", request.text.c_str());
        ++count;
        return 0;
    }
    std::optional<std::string> input(const tovme::InputRequest&) override { return std::nullopt; }
    int ends = 0;
    int count = 0;
};

class NoView final : public tovme::AdjustRunView {
public:
    void showStep(int, const tovme::AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// Keeps the library calls of one run, to replay them on the simulator alone.
class CallLog final : public tovme::RunObserver {
public:
    void libraryCalled(const tovme::RunCall& call) override { calls.push_back(call); }
    std::vector<tovme::RunCall> calls;
};

std::string hex2(int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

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

void Replay(tovme::KiroLibrary& unit, const std::vector<tovme::RunCall>& calls) {
    for (const auto& call : calls) {
        const auto arg = [&](std::size_t i) { return static_cast<std::int16_t>(call.args[i]); };
        if (call.routine == "SKiro_Write_Only")
            unit.SKiro_Write_Only(arg(0), arg(1), arg(2));
        else if (call.routine == "SKiro_Read")
            unit.SKiro_Read(arg(0), arg(1));
    }
}

double BestSeconds(int rounds, const std::function<void()>& run) {
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Steady::now();
        run();
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        if (round == 0 || seconds < best) best = seconds;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 90) : 50;
    const double busDelayMs = argc > 2 ? std::max(0.001, std::atof(argv[2])) : 1.0;

    EndBoxes messages;
    tovme::SystemClock clock;
    const auto root =
        std::filesystem::temp_directory_path() / ("tovme-bench-adjust-run-" + std::to_string(getpid()));
    tovme::Workstation ws(tovme::Installation(root, root / "registry.ini"), messages, clock);
    tovme::SimulatedUnit unit(clock);  // no file: nothing is saved; bus delay 0
    ws.link.attach(unit);
    unit.Kiro_Open(0x378);
    const auto steps = LongAdjustment();

    CallLog log;
    NoView view;
    std::size_t callsPerRun = 0;
    const double engine = BestSeconds(rounds, [&] {
        tovme::AdjustRun run(ws, clock, view);
        log.calls.clear();
        run.addObserver(log);
        run.Open(steps, 1, "Bench");
        run.Run();
        callsPerRun = log.calls.size();
    });
    if (messages.count != rounds || messages.ends != rounds) {
        std::fprintf(stderr, "the run showed unexpected messages\n");
        return 1;
    }
    const double simulator = BestSeconds(rounds, [&] { Replay(unit, log.calls); });

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);

    const double addedPerStep = (engine - simulator) / kVisits;
    std::printf("Long adjustment: %d step visits, %zu library calls, bus delay 0, best of %d\n", kVisits,
                callsPerRun, rounds);
    std::printf("  run on the simulated camcorder: %10.0f steps/s (%.2f us per step)\n", kVisits / engine,
                engine / kVisits * 1e6);
    std::printf("  simulator alone, same calls:    %10.0f steps/s (%.2f us per step)\n", kVisits / simulator,
                simulator / kVisits * 1e6);
    std::printf("  added by the run: %.2f us per step = %.3f%% of one bus call at %.3g ms\n",
                addedPerStep * 1e6, addedPerStep / (busDelayMs / 1000.0) * 100.0, busDelayMs);
    return 0;
}
