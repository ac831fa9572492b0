// The simulated camcorder's state file, loaded as the link loads it and written back as it saves.
#include "FuzzSupport.h"

#include "core/link/SimulatedUnitFile.h"

#include <cstdlib>

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::WriteScratchFile("camcorder.txt", data, size);
    std::string error;
    const auto state = LoadSimulatedUnit(path, &error);
    if (!state) return 0;
    // A camcorder survives its save: what is written reads back as the same state.
    const auto again = ParseSimulatedUnit(FormatSimulatedUnit(*state), &error);
    if (!again || !(*again == *state)) std::abort();
    return 0;
}
