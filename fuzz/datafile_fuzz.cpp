// Camcorder data files (.dat) and standard data files (.pri), loaded as the data handling screen
// and the standard file editor load them.
#include "FuzzSupport.h"

#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"

using namespace tovme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilentMessages messages;
    const auto path = fuzz::WriteScratchFile("camcorder.dat", data, size);

    PageList pages;
    for (const char* id : {"00", "01", "05", "0A", "0B", "1A"}) pages.addPage(id);
    PageStore store;
    LoadDataFile(path, store, pages, messages, Language::English);

    PageStore standard;
    LoadStandardFile(path, standard, messages, Language::Japanese);
    return 0;
}
