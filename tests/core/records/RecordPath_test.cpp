/*
 * Checks how records are named and written. RecordFileStem builds hhmmss-kind-model-dest from the
 * local start time. It turns separators, reserved characters, control bytes and invalid UTF-8 into
 * underscores, as well as a part made only of dots or left empty, and it cuts the model to 48
 * bytes without splitting a character. WriteNewRecordFile never replaces a name, moving to -2, -3
 * … suffixes and leaving no temporary file when it fails. IsoTimeText and IsoTimeInstant carry
 * milliseconds and an explicit ±hh:mm offset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "RecordBench.h"
#include "core/records/RecordPath.h"
#include "core/records/RunRecordFormat.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(RecordPath, ModelAndDestinationBecomeOnePlainName) {
    // The last field is the offset in minutes (−300); the stem uses only the local time digits,
    // 030405.
    const LocalDateTime start{2026, 1, 2, 3, 4, 5, 6, -300};
    struct Case {
        std::string model, dest, stem;
    };
    const Case cases[] = {
        {"DCR-TRV900", "J", "030405-adjustment-DCR-TRV900-J"},
        {"../../etc", "passwd", "030405-adjustment-.._.._etc-passwd"},
        {"..", ".", "030405-adjustment-__-_"},
        {"a/b\\c", "", "030405-adjustment-a_b_c-_"},
        {"C:*?\"<>|", "x\ty\n", "030405-adjustment-C_______-x_y_"},
        {"機種", "\xff", "030405-adjustment-機種-_"},
        {std::string(60, 'x'), "J", "030405-adjustment-" + std::string(48, 'x') + "-J"},
        {std::string(47, 'x') + "機", "J", "030405-adjustment-" + std::string(47, 'x') + "-J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " / " + c.dest);
        EXPECT_EQ(RecordFileStem(start, "adjustment", c.model, c.dest), c.stem);
    }
    // The day folder follows the local date of the start.
    EXPECT_EQ(RecordDayFolder("/root", start), fs::path("/root/Records/2026-01-02"));
}

TEST(RecordPath, AHostileModelNameStaysInsideTheDayFolder) {
    test::RecordBench bench;
    // The hostile names travel through the observers to the writer, as in a real run.
    bench.observers.runStarted(test::adjustmentInfo("../../../outside", "/tmp"));
    bench.observers.runEnded(test::ended(RunResult::Completed));

    const fs::path day = bench.records() / "2026-12-13";
    EXPECT_EQ(bench.writer.lastRecord(), day / "100000-adjustment-.._.._.._outside-_tmp.json");
    // Nothing is created beside Records.
    EXPECT_EQ(namesIn(bench.temp.path()), std::set<std::string>{"Records"});
    EXPECT_EQ(namesIn(day), std::set<std::string>{"100000-adjustment-.._.._.._outside-_tmp.json"});
}

// Runs in the same second, and a record already there: nothing is replaced and no temporary file
// is left behind.
TEST(RecordPath, NeverReplacesARecord) {
    test::RecordBench bench;
    const fs::path day = bench.records() / "2026-12-13";
    fs::create_directories(day);
    // A file already holds the base name, so the two runs get -2 and -3, and the old content
    // stays.
    test::writeText(day / "100000-adjustment-DCR-TRV900-J.json", "kept");

    for (int run = 0; run < 2; ++run) {
        bench.observers.runStarted(test::adjustmentInfo());
        bench.observers.runEnded(test::ended(RunResult::Completed));
    }
    EXPECT_EQ(bench.writer.lastRecord(), day / "100000-adjustment-DCR-TRV900-J-3.json");
    EXPECT_EQ(namesIn(day), (std::set<std::string>{"100000-adjustment-DCR-TRV900-J.json",
                                                   "100000-adjustment-DCR-TRV900-J-2.json",
                                                   "100000-adjustment-DCR-TRV900-J-3.json"}));
    EXPECT_EQ(test::readText(day / "100000-adjustment-DCR-TRV900-J.json"), "kept");
    EXPECT_EQ(test::RecordBench::parse(day / "100000-adjustment-DCR-TRV900-J-2.json")["kind"], "adjustment");
}

TEST(RecordPath, AFailedWriteLeavesNothing) {
    test::TempFolder temp;
    const fs::path day = temp.path() / "Records" / "2026-12-13";
    // A folder at the base name and at every suffix up to 99 blocks each candidate.
    fs::create_directories(day / "100000-a-b-c.json");  // a folder in the way of every name…
    for (int n = 2; n <= 99; ++n) fs::create_directory(day / ("100000-a-b-c-" + std::to_string(n) + ".json"));
    std::string error;
    EXPECT_FALSE(WriteNewRecordFile(day, "100000-a-b-c", "{}", &error));
    EXPECT_FALSE(error.empty());
    // 99 is the base folder plus the 98 suffixed ones, so no temporary file was added.
    EXPECT_EQ(namesIn(day).size(), 99u) << "…and no temporary file is left";
}

TEST(RunRecordFormat, TimesCarryTheirOffset) {
    struct Case {
        LocalDateTime time;
        std::string text;
        std::int64_t instant;  // ms since 1970 UTC
    };
    // The instant is local time minus offset: 10:00 at +01:00 is 09:00 UTC, 3600000 ms before
    // 10:00 at +00:00; 06:29:59.999 at −03:30 is 09:59:59.999 UTC, one ms before it.
    const Case cases[] = {
        {{2026, 12, 13, 10, 0, 0, 0, 60}, "2026-12-13T10:00:00.000+01:00", 1797152400000},
        {{2026, 12, 13, 10, 0, 0, 0, 0}, "2026-12-13T10:00:00.000+00:00", 1797156000000},
        {{2026, 12, 13, 6, 29, 59, 999, -210}, "2026-12-13T06:29:59.999-03:30", 1797155999999},
        {{1970, 1, 1, 0, 0, 0, 1, 0}, "1970-01-01T00:00:00.001+00:00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsoTimeText(c.time), c.text);
        EXPECT_EQ(IsoTimeInstant(c.text), c.instant);
    }
    // Rejected: empty text, a missing offset, a Z suffix, month 13, a space instead of T, and a
    // non-digit in the milliseconds.
    for (const char* bad :
         {"", "2026-12-13T10:00:00.000", "2026-12-13T10:00:00.000Z", "2026-13-13T10:00:00.000+01:00",
          "2026-12-13 10:00:00.000+01:00", "2026-12-13T10:00:00.0x0+01:00"})
        EXPECT_EQ(IsoTimeInstant(bad), std::nullopt) << bad;
}
