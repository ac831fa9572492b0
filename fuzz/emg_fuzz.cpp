// The EMG/Service data file (.emg), read as the diagnosis screen and its editor read it.
#include "FuzzSupport.h"

#include "core/diagnosis/EmgFile.h"

#include <cstdlib>

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::WriteScratchFile("model.emg", data, size);
    const EmgRead read = ReadEmgFile(path);
    for (const EmgLine& line : read.data.items) {
        const auto location = ParseEmgLocation(line);
        // Every location names bytes within one page.
        if (location && (location->count <= 0 || location->address < 0 || location->address + location->count > 256))
            std::abort();
    }
    for (const EmgLine& line : read.data.history) ParseEmgLocation(line);
    // The editor saves what it read; its text reads back alike.
    ParseEmgText(FormatEmgText(read.data));
    return 0;
}
