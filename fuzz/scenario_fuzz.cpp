// A training scenario file (.json), read as the workstation reads it before a training starts.
#include "FuzzSupport.h"

#include "core/training/Scenario.h"

#include <cstdlib>
#include <string>

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScenarioRead read = ParseScenario(text, "fuzz.json", Language::English);
    // A scenario comes with no problem, problems come with no scenario.
    if (read.scenario.has_value() == !read.problems.empty()) std::abort();
    if (read.scenario) {
        // What reads as a scenario writes back as the same scenario.
        const ScenarioRead again = ParseScenario(FormatScenario(*read.scenario), "fuzz.json", Language::English);
        if (!again.scenario || !(*again.scenario == *read.scenario)) std::abort();
    }
    return 0;
}
