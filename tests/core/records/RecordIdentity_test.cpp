/*
 * Checks the identity fields that RunRecordWriter adds to every record, and its hand-off to
 * RecordOutbox. The writer's last constructor argument holds three texts: the first enables
 * queuing, then come the workstation and the technician. With an empty first text no outbox folder
 * is made. Otherwise each record gets an entry named after its id that holds the record's path.
 * When queuing fails, the record stays and one message box explains why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordBench.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordId.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RunRecordList.h"

using namespace tovme;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs one completed adjustment through the writer and returns the file it wrote.
fs::path runOnce(RunRecordWriter& writer) {
    writer.runStarted(test::adjustmentInfo());
    writer.runEnded(test::ended(RunResult::Completed));
    return writer.lastRecord();
}

}  // namespace

TEST(RecordIdentity, EachRecordCarriesItsIdWorkstationAndTechnician) {
    test::RecordBench bench;
    RunRecordWriter writer(bench.temp.path(), bench.clock, bench.shown, {}, {"", "bench-07", "sato"});
    // Two runs back to back must still get distinct ids.
    const json first = test::RecordBench::parse(runOnce(writer));
    const json second = test::RecordBench::parse(runOnce(writer));

    // This writer writes layout version 2, with id, workstation and technician at the top level.
    EXPECT_EQ(first["recordVersion"], 2);
    EXPECT_TRUE(IsRecordId(first["id"].get<std::string>())) << first["id"];
    EXPECT_NE(first["id"], second["id"]);
    EXPECT_EQ(first["workstation"], "bench-07");
    EXPECT_EQ(first["technician"], "sato");
    EXPECT_FALSE(fs::exists(RecordOutbox(bench.temp.path()).folder())) << "no central database, no outbox";
}

TEST(RecordIdentity, WithACentralDatabaseTheRecordIsQueued) {
    test::RecordBench bench;
    RunRecordWriter writer(bench.temp.path(), bench.clock, bench.shown, {}, {"service=lab", "bench-07", "sato"});
    const fs::path record = runOnce(writer);
    const std::string id = test::RecordBench::parse(record)["id"];

    const RecordOutbox outbox(bench.temp.path());
    ASSERT_EQ(outbox.count(), 1u);
    const auto entries = outbox.entries();
    // The entry is named by the record's id with the .queued suffix.
    EXPECT_EQ(entries[0].entry, outbox.folder() / (id + ".queued"));
    EXPECT_EQ(entries[0].record, record);
    // The entry holds the day folder and file name, not an absolute path.
    EXPECT_EQ(test::readText(entries[0].entry), "2026-12-13/100000-adjustment-DCR-TRV900-J.json")
        << "kept relative to the records folder";

    const RunRecordListing listing = ListRunRecords(bench.temp.path());
    EXPECT_EQ(listing.records.size(), 1u);
    // The Outbox folder sits inside the records folder, but the listing neither lists it as a day
    // nor reports it as damaged.
    EXPECT_TRUE(listing.damaged.empty()) << "the outbox is no day of records";
    EXPECT_TRUE(bench.shown.boxes().empty());
}

TEST(RecordIdentity, ARecordThatCannotBeQueuedIsKeptAndTheTechnicianTold) {
    test::RecordBench bench;
    fs::create_directories(bench.records());
    // A plain file named Outbox blocks the folder from being created, so queuing must fail.
    test::writeText(bench.records() / "Outbox", "a file where the folder should be");
    RunRecordWriter writer(bench.temp.path(), bench.clock, bench.shown, {}, {"service=lab", "bench-07", "sato"});
    const fs::path record = runOnce(writer);
    EXPECT_TRUE(fs::exists(record));
    ASSERT_EQ(bench.shown.boxes().size(), 1u);
    // The box text is built by RecordNotQueuedText around the reason.
    EXPECT_EQ(bench.shown.lastText(), RecordNotQueuedText("cannot write into " + (bench.records() / "Outbox").string()));
    EXPECT_EQ(bench.shown.lastText(),
              "The run record was written but cannot be sent to the central database: cannot write into " +
                  (bench.records() / "Outbox").string());
}
