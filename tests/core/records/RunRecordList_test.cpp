/*
 * Checks that ListRunRecords reads a records folder and returns run summaries newest first, with
 * unreadable record files reported separately rather than listed. Each test writes real records
 * through writeRun and lists the temporary folder. Each run gets its own writer and fake clock, so
 * its start time and zone offset are set per record. The tests then compare each summary's file
 * path with the path the writer reported, which also pins the order of the summaries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordBench.h"
#include "core/records/RunRecordList.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// One run through a writer of its own, with a clock at `start`.
fs::path writeRun(const fs::path& root, LocalDateTime start, RunInfo info, RunOutcome outcome) {
    // The writer takes each run's start time and zone from this clock, so a fresh clock per run
    // lets records carry different offsets.
    test::FakeClock clock(start);
    test::FakeMessages shown;
    RunRecordWriter writer(root, clock, shown);
    writer.runStarted(info);
    writer.runEnded(outcome);
    // The path of the file just written; listing entries are matched against it, so a path
    // mismatch shows up as a wrong order.
    return writer.lastRecord();
}

}  // namespace

TEST(RunRecordList, NewestFirstWhateverTheZone) {
    test::TempFolder temp;
    // 09:00 UTC, 11:30 UTC (though it reads earlier), 10:00 UTC on the day before.
    const fs::path a = writeRun(temp.path(), {2026, 12, 13, 10, 0, 0, 0, 60}, test::adjustmentInfo("A", "J"),
                                test::ended(RunResult::Completed));
    const fs::path b = writeRun(temp.path(), {2026, 12, 13, 9, 30, 0, 0, -120},
                                test::adjustmentInfo("B", "US"), {RunResult::Ng, 12, "CheckBit"});
    const fs::path c =
        writeRun(temp.path(), {2026, 12, 12, 10, 0, 0, 0, 0},
                 RunInfo{"autotest", "C", "EU", "PAL", "", 1, "", ""}, test::ended(RunResult::NotRun));

    const RunRecordListing listing = ListRunRecords(temp.path());
    EXPECT_TRUE(listing.damaged.empty());
    ASSERT_EQ(listing.records.size(), 3u);
    // b's wall time of 09:30 is the earliest of the three, yet it comes first because at -02:00 it
    // is 11:30 UTC. The order therefore follows the instant, not the text of the time.
    EXPECT_EQ(listing.records[0].file, b);
    EXPECT_EQ(listing.records[1].file, a);
    EXPECT_EQ(listing.records[2].file, c);

    const RunRecordSummary& ng = listing.records[0];
    EXPECT_EQ(ng.kind, "adjustment");
    EXPECT_EQ(ng.model, "B");
    EXPECT_EQ(ng.dest, "US");
    // The summary keeps the start as written, with the run's own offset, not converted to UTC.
    EXPECT_EQ(ng.start, "2026-12-13T09:30:00.000-02:00");
    EXPECT_EQ(ng.outcome.result, RunResult::Ng);
    EXPECT_EQ(ng.outcome.stepNo, 12);
    EXPECT_EQ(ng.outcome.action, "CheckBit");
    EXPECT_EQ(listing.records[2].kind, "autotest");
    EXPECT_EQ(listing.records[2].outcome.result, RunResult::NotRun);
}

TEST(RunRecordList, SkipsAndReportsDamagedFiles) {
    test::TempFolder temp;
    const fs::path good = writeRun(temp.path(), {2026, 12, 13, 10, 0, 0, 0, 60}, test::adjustmentInfo(),
                                   test::ended(RunResult::Stopped));
    const fs::path day = good.parent_path();
    const std::string text = test::readText(good);

    // The four damaged files are half of a valid record, a JSON array instead of an object, an
    // object with no outcome, and a start that is not a time.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut.json", text.substr(0, text.size() / 2)},
        {"list.json", "[1, 2]"},
        {"nooutcome.json",
         R"({"kind":"adjustment","model":"M","dest":"D","start":"2026-12-13T10:00:00.000+01:00"})"},
        {"oddtime.json",
         R"({"kind":"a","model":"M","dest":"D","start":"yesterday","outcome":{"result":"ng"}})"},
    };
    for (const auto& [name, content] : damaged) test::writeText(day / name, content);
    test::writeText(day / ".100001-adjustment-M-D.123.part", "{");  // a write under way
    test::writeText(day / "notes.txt", "not a record");
    test::writeText(temp.path() / "Records" / "stray.json", "{");  // not in a day's folder

    // Only the one good record is listed. The partial write, the .txt file and the stray JSON
    // outside a day folder are neither listed nor reported as damaged.
    const RunRecordListing listing = ListRunRecords(temp.path());
    ASSERT_EQ(listing.records.size(), 1u);
    EXPECT_EQ(listing.records[0].file, good);
    EXPECT_EQ(listing.records[0].outcome.result, RunResult::Stopped);
    ASSERT_EQ(listing.damaged.size(), damaged.size());
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // Damaged files come back in the vector's order, which is also the alphabetical order of
        // their names, each with a non-empty reason.
        EXPECT_EQ(listing.damaged[i].file, day / damaged[i].first);
        EXPECT_FALSE(listing.damaged[i].reason.empty());
    }
}

TEST(RunRecordList, NoRecordsFolderIsAnEmptyListing) {
    test::TempFolder temp;
    // A folder with no Records folder at all yields an empty listing with nothing damaged, not a
    // failure.
    const RunRecordListing listing = ListRunRecords(temp.path());
    EXPECT_TRUE(listing.records.empty());
    EXPECT_TRUE(listing.damaged.empty());
}

// Runs that start in the same second get "-2", "-3"… "-19" after their names: the later copy is
// the newer run, by number, not by the order of the text ("-9" sorts after "-19" as text).
TEST(RunRecordList, RunsOfTheSameMomentGoByTheNumberAfterTheName) {
    test::TempFolder temp;
    std::vector<fs::path> written;
    for (int i = 0; i < 20; ++i)
        written.push_back(writeRun(temp.path(), {2026, 12, 13, 10, 0, 0, 0, 60}, test::adjustmentInfo("A", "J"),
                                   test::ended(RunResult::Completed)));
    // The first copy has no suffix, so the nineteenth write (index 18) is the one named "-19"; the
    // name starts with the start time 10:00:00 as 100000.
    ASSERT_EQ(written[18].filename().string(), "100000-adjustment-A-J-19.json");
    const RunRecordListing listing = ListRunRecords(temp.path());
    ASSERT_EQ(listing.records.size(), 20u);
    // Newest first, so the last write (index 19) leads and the first write, with no suffix, comes
    // last.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(listing.records[i].file, written[19 - i]) << i;
}

TEST(RunRecordList, NamesTheButtonOfARun) {
    test::TempFolder temp;
    RunInfo info = test::adjustmentInfo("A", "J");
    info.button = 7;
    info.buttonTitle = "Tape type";
    writeRun(temp.path(), {2026, 12, 13, 10, 0, 0, 0, 60}, info, test::ended(RunResult::Completed));
    writeRun(temp.path(), {2026, 12, 13, 11, 0, 0, 0, 60}, RunInfo{"memory-write", "A", "J", "NTSC", "", 0, "", ""},
             test::ended(RunResult::Completed));
    const RunRecordListing listing = ListRunRecords(temp.path());
    ASSERT_EQ(listing.records.size(), 2u);
    // The 11:00 memory-write run is newer and so comes first; with button 0 and an empty title it
    // shows no button.
    EXPECT_EQ(listing.records[0].button, 0);
    EXPECT_EQ(listing.records[0].buttonTitle, "");
    EXPECT_EQ(listing.records[1].button, 7);
    EXPECT_EQ(listing.records[1].buttonTitle, "Tape type");
}
