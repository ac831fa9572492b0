#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/link/ObservedKiro.h"
#include "core/link/SimulatedUnit.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/RunObserver.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tovme::test {

// A run as the engines wire it: the interface unit and the message service seen through the
// observers, with the record writer as one of them. The clock starts at 10:00 Central European time.
struct RecordBench {
    explicit RecordBench(LocalDateTime start = {2026, 12, 13, 10, 0, 0, 0, 60}) : clock(start) {
        unit.update([](SimulatedUnitState& state) { state.setByte(3, 0x20, 0x7A); });
        unit.Kiro_Open(0x378);
        observers.add(writer);
    }

    std::filesystem::path records() const { return temp.path() / "Records"; }
    static nlohmann::json parse(const std::filesystem::path& file) {
        return nlohmann::json::parse(readText(file));
    }

    TempFolder temp;
    FakeClock clock;
    SimulatedUnit unit{clock};
    FakeMessages shown;
    RunObservers observers;
    ObservedKiro kiro{unit, observers};
    ObservedMessages messages{shown, observers};
    RunRecordWriter writer{temp.path(), clock, shown};
};

inline RunInfo adjustmentInfo(std::string model = "DCR-TRV900", std::string dest = "J") {
    return RunInfo{"adjustment",
                   std::move(model),
                   std::move(dest),
                   "NTSC",
                   "",
                   3,
                   "White balance",
                   "Model/DCR-TRV900/Adjust.adb"};
}

inline RunOutcome ended(RunResult result) {
    return RunOutcome{result, 0, ""};
}

}  // namespace tovme::test
