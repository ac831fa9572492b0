// The description documents of EMG codes (plain text, HTML or RTF), loaded as the diagnosis
// screen loads them. RTF goes through unrtf as a child process; unrtf itself is not ours, so a
// stand-in named unrtf passes the file's bytes through, and what our code does with a
// converter's output (and with the file before and after) is what gets fuzzed.
#include "FuzzSupport.h"

#include "core/diagnosis/EmgDescription.h"

#include <cstdlib>
#include <fstream>
#include <string>

using namespace tovme;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto bin = fuzz::ScratchFolder() / "bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "unrtf");
        script << "#!/bin/sh\n# unrtf --html FILE\nexec cat -- \"$2\"\n";
    }
    std::filesystem::permissions(bin / "unrtf", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string searched = bin.string() + ":" + (path ? path : "/usr/bin:/bin");
    ::setenv("PATH", searched.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::WriteScratchFile("description.rtf", data, size);
    const auto document = LoadEmgDocument(path);
    if (!document) std::abort();  // the file is there and readable
    return 0;
}
