#pragma once

#include <algorithm>
#include <string>

#include "SimulatedBench.h"
#include "core/shell/Workstation.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

namespace tovme::test {

// A run-wide state whose link is attached to the simulated camcorder of SimulatedBench, on port
// 378, with the model's files in a temporary installation folder.
class LinkBench {
public:
    LinkBench() : ws(Installation(temp.path(), temp.path() / "registry.ini"), messages, bench.clock) {
        ws.current.port = "378";
        ws.link.attach(bench.unit);
        bench.unit.setTracing(true);
    }

    // How many times a routine was called since the trace was last cleared.
    int calls(const std::string& routine) const {
        const auto& trace = bench.unit.trace();
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const std::string& call) {
            return call.compare(0, routine.size() + 1, routine + "(") == 0;
        }));
    }

    TempFolder temp;
    SimulatedBench bench;
    SimulatedUnit& unit = bench.unit;
    FakeMessages messages;
    Workstation ws;
};

}  // namespace tovme::test
