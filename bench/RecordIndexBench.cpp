// Fills a records folder with 100,000 small run records over 112 days and prints how long the
// index takes to build the list, to refresh when nothing changed and after one new record (only
// changed day folders are looked into), and to filter (serial part + outcome).
// Usage: tovme-bench-records [records]   (default 100000)

#include "core/records/RecordIndex.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using Steady = std::chrono::steady_clock;

// Wall seconds on the steady clock from start to now, so a change of the system time does not skew
// a measurement.
double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// Two digits for dates and times: 5 gives "05" and 12 gives "12"; values of 100 or more come out
// longer.
std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tovme-bench-records-" + std::to_string(::getpid()));
    const char* models[] = {"DCR-TRV900", "CCD-TR3", "DCR-PC1"};
    for (int i = 0; i < count; ++i) {
        // Day cycles through 1-28 and month moves on every 28 records through 1-4, so the records
        // fall into 112 date folders; for example, i = 29 gives 2026-02-02.
        const int day = 1 + i % 28, month = 1 + (i / 28) % 4;
        const std::string date = "2026-" + two(month) + "-" + two(day);
        // Hour runs 08-17, minute follows i % 60 and second follows (i / 60) % 60; for example, i
        // = 70 gives 08:10:01.
        const std::string time = two(8 + i % 10) + ":" + two(i % 60) + ":" + two((i / 60) % 60);
        const std::filesystem::path folder = root / "Records" / date;
        std::filesystem::create_directories(folder);
        // Every thirteenth record (i % 13 == 0) is ng at step 10 and the rest are completed; the
        // read's result cycles through 118-125.
        std::ofstream(folder / (std::to_string(i) + ".json"))
            << "{\"recordVersion\":1,\"kind\":\"adjustment\",\"model\":\"" << models[i % 3]
            << "\",\"dest\":\"J\",\"serialNo\":\"S" << i << "\",\"button\":{\"number\":3,\"title\":\"Video level\"},"
            << "\"start\":\"" << date << "T" << time << ".000+01:00\",\"outcome\":{\"result\":\""
            << (i % 13 == 0 ? "ng\",\"step\":10,\"action\":\"Check\"" : "completed\"")
            << "},\"steps\":[{\"no\":10,\"action\":\"Check\",\"fields\":{\"Data\":\"7A\",\"Mask\":\"02\"},"
            << "\"attempts\":[{\"attempt\":0,\"calls\":[{\"routine\":\"SKiro_Read\",\"args\":[3,32],\"result\":"
            << 118 + i % 8 << "}],\"values\":[],\"ok\":true}]}]}";
    }

    tovme::LocalRecordIndex index(root);
    auto start = Steady::now();
    index.refresh();
    std::printf("index of %zu records built in %.2f s\n", index.rows().size(), secondsSince(start));
    // The counters only grow, so each measurement takes the difference from the value before its
    // refresh.
    std::size_t lookedAt = index.filesLookedAt();
    start = Steady::now();
    index.refresh();
    std::printf("refresh with nothing changed: %.3f s (%zu files looked at)\n", secondsSince(start),
                index.filesLookedAt() - lookedAt);
    // The new record goes into a date folder that already exists, so the refresh that follows has
    // one changed folder to look into.
    std::ofstream(root / "Records" / "2026-01-05" / "new.json")
        << "{\"recordVersion\":1,\"kind\":\"adjustment\",\"model\":\"DCR-PC1\",\"start\":"
        << "\"2026-01-05T18:00:00.000+01:00\",\"outcome\":{\"result\":\"completed\"}}";
    lookedAt = index.filesLookedAt();
    const std::size_t read = index.filesRead();
    start = Steady::now();
    index.refresh();
    std::printf("refresh after one new record: %.3f s (%zu files looked at, %zu read)\n", secondsSince(start),
                index.filesLookedAt() - lookedAt, index.filesRead() - read);
    tovme::RecordFilter filter;
    // Rows must hold "77" in their serial and have the ng outcome; for example, record 7787 is a
    // multiple of 13 with serial S7787.
    filter.serial = "77";
    filter.result = tovme::RunResult::Ng;
    start = Steady::now();
    const auto shown = tovme::FilterRecords(index.rows(), filter);
    std::printf("filter (serial part + outcome): %zu rows in %.4f s\n", shown.size(), secondsSince(start));
    std::filesystem::remove_all(root);
    return 0;
}
