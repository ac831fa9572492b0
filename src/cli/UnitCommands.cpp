/*
 * Runs the interface unit's self-test and prints each step's result, as one JSON object or as
 * aligned text lines, and returns ok only when the whole test passed.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/link/UnitOnLink.h"
#include "core/link/UnitSelfTest.h"

#include <nlohmann/json.hpp>

#include <iomanip>
#include <ostream>

namespace tovme {

int CheckUnitCommand(CliSession& session, std::ostream& out) {
    Workstation& ws = session.ws();
    const UnitSelfTest test = RunUnitSelfTest(ws);
    if (session.json()) {
        nlohmann::json steps = nlohmann::json::array();
        for (const auto& step : test.steps)
            steps.push_back({{"step", step.step}, {"ok", step.ok}, {"detail", step.detail}});
        // The JSON names the unit in use next to the steps and the overall result.
        out << nlohmann::json{{"unit", ws.link.unitInUse()},
                              {"steps", steps},
                              {"result", test.ok() ? "ok" : "failed"}}
                   .dump()
            << "\n";
    } else {
        out << UnitInUseText(ws) << "\n";
        for (const auto& step : test.steps) {
            // Step names are left-aligned in 16 columns so the results line up; a longer name
            // pushes its result to the right.
            out << std::left << std::setw(16) << step.step << (step.ok ? "ok" : "failed");
            if (!step.detail.empty()) out << "  " << step.detail;
            out << "\n";
        }
        out << "Result: " << (test.ok() ? "ok" : "failed") << "\n";
    }
    return test.ok() ? kExitOk : kExitFailed;
}

}  // namespace tovme
