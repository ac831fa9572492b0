#pragma once

// What the run benchmarks share: the boxes they expect, the log of a run's library calls, their
// replay on the simulator alone, the best of several rounds and the verdict against the goal.

#include "BestOf.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/RunObserver.h"
#include "core/shell/Workstation.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace tovme::bench {

// The goal: a run adds at most 1 % of one bus call per step visit, at a bus call of 1 ms.
inline constexpr double kGoalShareOfBusCall = 0.01;

// The run ends with its end box; any other box means the benchmark measured a failure.
class EndBoxes final : public Messages {
public:
    int show(const MessageRequest& request) override {
        if (request.text == "     Execution End")
            ++ends;
        else
            std::fprintf(stderr, "message: %s\n", request.text.c_str());
        ++count;
        return 0;
    }
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
    int ends = 0;
    int count = 0;
};

// The workstation a run benchmark measures on: an installation in a folder of its own under the
// temporary folder, removed at the end, and the simulated camcorder on the link (no file: nothing
// is saved; bus delay 0).
struct BenchStation {
    explicit BenchStation(const std::string& folderName)
        : root(std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()))) {
        ws.link.attach(unit);
    }
    ~BenchStation() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    BenchStation(const BenchStation&) = delete;
    BenchStation& operator=(const BenchStation&) = delete;

    EndBoxes messages;
    SystemClock clock;
    std::filesystem::path root;
    Workstation ws{Installation(root, root / "registry.ini"), messages, clock};
    SimulatedUnit unit{clock};
};

// Keeps the library calls of one run, to replay them on the simulator alone.
class CallLog final : public RunObserver {
public:
    void libraryCalled(const RunCall& call) override { calls.push_back(call); }
    std::vector<RunCall> calls;
};

inline void Replay(KiroLibrary& unit, const std::vector<RunCall>& calls) {
    for (const auto& call : calls) {
        const auto arg = [&](std::size_t i) {
            return static_cast<std::int16_t>(i < call.args.size() ? call.args[i] : 0);
        };
        const std::string& r = call.routine;
        if (r == "SKiro_Write_Only")
            unit.SKiro_Write_Only(arg(0), arg(1), arg(2));
        else if (r == "SKiro_Write")
            unit.SKiro_Write(arg(0), arg(1), arg(2));
        else if (r == "SKiro_Read")
            unit.SKiro_Read(arg(0), arg(1));
        else if (r == "SKiro_Get_Page")
            unit.SKiro_Get_Page();
        else if (r == "SKiro_Get_Address")
            unit.SKiro_Get_Address();
        else if (r == "SKiro_Get_Byte")
            unit.SKiro_Get_Byte();
        else if (r == "NKiro_Cmd_Start")
            unit.NKiro_Cmd_Start(arg(0), arg(1), arg(2), arg(3));
        else if (r == "NKiro_Cmd_Stop")
            unit.NKiro_Cmd_Stop(arg(0), arg(1), arg(2), arg(3));
        else if (r == "NKiro_Status")
            unit.NKiro_Status(arg(0));
    }
}

// Prints both speeds, the time the run adds per step visit and its share of one bus call beside
// the goal. True when the goal is met.
inline bool ReportAdded(int visits, double engine, double simulator, double busDelayMs) {
    const double addedPerStep = (engine - simulator) / visits;
    const double share = addedPerStep / (busDelayMs / 1000.0);
    std::printf("  run on the simulated camcorder: %10.0f steps/s (%.2f us per step)\n", visits / engine,
                engine / visits * 1e6);
    std::printf("  simulator alone, same calls:    %10.0f steps/s (%.2f us per step)\n", visits / simulator,
                simulator / visits * 1e6);
    const bool met = share <= kGoalShareOfBusCall;
    std::printf(
        "  added by the run: %.2f us per step = %.3f%% of one bus call at %.3g ms (goal at most %.0f%%): "
        "%s\n",
        addedPerStep * 1e6, share * 100.0, busDelayMs, kGoalShareOfBusCall * 100.0, met ? "met" : "MISSED");
    return met;
}

// Times `rounds` runs of the steps (each must end with its end box alone), replays one run's
// library calls on the unit alone, and reports the time the run adds. The benchmark's exit status.
template <class Run, class View, class Steps>
int MeasureRuns(const char* title, Workstation& ws, Clock& clock, KiroLibrary& unit, const Steps& steps,
                const EndBoxes& messages, int visits, int rounds, double busDelayMs) {
    CallLog log;
    View view;
    std::size_t callsPerRun = 0;
    const double engine = BestOf(rounds, [&] {
        Run run(ws, clock, view);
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
    const double simulator = BestOf(rounds, [&] { Replay(unit, log.calls); });
    std::printf("%s: %d step visits, %zu library calls, bus delay 0, best of %d\n", title, visits,
                callsPerRun, rounds);
    return ReportAdded(visits, engine, simulator, busDelayMs) ? 0 : 1;
}

}  // namespace tovme::bench
