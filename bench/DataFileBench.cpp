// Saves and loads a camcorder data file with values on all 256 pages and prints the times.
// Usage: tovme-bench-datafile [folder] [rounds]   (default: the temporary folder, 20 rounds)

#include "CountingMessages.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/shell/Messages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using tovme::bench::CountingMessages;

// Uses the steady clock and returns fractional milliseconds.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the times by value so the sort does not touch the caller's; needs at least one time, and
// for an even count it takes the upper middle.
void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("%-5s min %8.3f ms   median %8.3f ms   mean %8.3f ms   max %8.3f ms\n", what, times.front(),
                times[times.size() / 2], sum / static_cast<double>(times.size()), times.back());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    // atoi of a non-number gives 0, which becomes 1 round.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const auto path = folder / "tovme-bench-full.dat";

    tovme::PageStore store;
    // Fills every address of every page; addresses 63, 127, 191 and 255 stay absent, and the
    // others hold page XOR address, so page 0xFF, address 0xFE holds 0x01.
    for (int page = 0; page < tovme::PageStore::kPages; ++page)
        for (int address = 0; address < tovme::PageStore::kPageBytes; ++address)
            store.setRead(page, address,
                          address % 64 == 63 ? tovme::Cell::absent()
                                             : tovme::Cell::byte(static_cast<std::uint8_t>(page ^ address)));
    store.setSerialNo("BENCH00001");

    // The data handling screen's load needs a model: the most a model shows is 16 pages, so that
    // load runs on a second full file whose values stop at page F. The editor's load takes all 256.
    tovme::PageList pages;
    for (const char* id : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
        pages.addPage(id);
    // A copy with pages 0x10 and up cleared, so its values stop at page F.
    tovme::PageStore modelStore = store;
    for (int page = 0x10; page < tovme::PageStore::kPages; ++page) modelStore.clearPage(page);
    const auto modelPath = folder / "tovme-bench-model.dat";

    CountingMessages messages;
    std::vector<double> saveTimes;
    std::vector<double> loadTimes;
    std::vector<double> modelLoadTimes;
    tovme::PageStore loaded;
    tovme::PageStore modelLoaded;
    // Saved once before the rounds; the rounds only load it.
    tovme::SaveDataFile(modelPath, modelStore, messages, tovme::Language::English);
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        // Each round overwrites the same file.
        tovme::SaveDataFile(path, store, messages, tovme::Language::English);
        saveTimes.push_back(millisecondsSince(start));

        start = Clock::now();
        tovme::LoadStandardFile(path, loaded, messages, tovme::Language::English);
        loadTimes.push_back(millisecondsSince(start));

        start = Clock::now();
        tovme::LoadDataFile(modelPath, modelLoaded, pages, messages, tovme::Language::English);
        modelLoadTimes.push_back(millisecondsSince(start));
    }

    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Spot checks: the last page's byte survives, address 0x3F (63 mod 64) stays absent, and the
    // model load gets page F.
    const bool same = loaded.value(0xFF, 0xFE) == store.value(0xFF, 0xFE) &&
                      loaded.value(0x1A, 0x3F).isAbsent() &&
                      modelLoaded.value(0x0F, 0x01) == store.value(0x0F, 0x01);
    // Both files are removed before printing, and a failed removal is ignored.
    std::filesystem::remove(path, ec);
    std::filesystem::remove(modelPath, ec);

    std::printf("full data file: 256 pages, %ju bytes, %d rounds, in %s\n", static_cast<std::uintmax_t>(size),
                rounds, folder.string().c_str());
    report("save", saveTimes);
    report("load", loadTimes);
    std::printf("load into a 16-page model (values on pages 0-F):\n");
    report("load", modelLoadTimes);
    // The times are printed first; unexpected messages or a failed spot check then give exit
    // status 1.
    if (messages.count > 0 || !same) {
        std::fprintf(stderr, "the round trip failed\n");
        return 1;
    }
    return 0;
}
