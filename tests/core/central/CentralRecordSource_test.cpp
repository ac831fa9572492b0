#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CentralFixture.h"
#include "core/records/CentralRecordSource.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordShipping.h"
#include "core/records/RecordTexts.h"
#include "support/FileText.h"

using namespace tovme;
using test::Bench;
using test::CentralTest;
namespace fs = std::filesystem;

namespace {

nlohmann::json documentOf(const fs::path& record) {
    return nlohmann::json::parse(test::readText(record));
}

void ship(Bench& b) {
    const ShipReport report = ShipOutbox(b.outbox(), b.settings.central);
    ASSERT_FALSE(report.failure) << report.failure->text;
}

}  // namespace

// Two benches' runs, pushed by each, are listed by a reader newest first with the fields of the
// list, and each record's whole text is fetched by its id.
TEST_F(CentralTest, TheCentralSourceListsTheBenchesRunsNewestFirst) {
    Bench one("bench-01", bench());
    Bench two("bench-02", bench());
    two.clock.advance(std::chrono::minutes(30));
    const fs::path first = one.run(1);
    const fs::path ng = one.run(
        RunInfo{"autotest", "DCR-TRV900", "E", "PAL", "S'N-2", 4, "Video level", "A.atd"}, RunResult::Ng);
    const fs::path latest = two.run(2);
    ship(one);
    ship(two);

    CentralRecordSource source(reader());
    source.refresh();
    ASSERT_FALSE(source.failure()) << source.failure()->text;
    EXPECT_FALSE(source.cut());
    EXPECT_TRUE(source.damaged().empty());
    const auto& rows = source.rows();
    ASSERT_EQ(rows.size(), 3u);

    const RecordRow& r = rows[0];
    EXPECT_EQ(r.location, documentOf(latest)["id"]);
    EXPECT_EQ(r.date + " " + r.time, "2026-12-13 10:30:00");
    EXPECT_EQ(r.kind + "|" + r.model + "|" + r.dest + "|" + r.serial, "adjustment|MZT-KQ40|J|SN-1");
    EXPECT_EQ(RecordButtonText(r), "2 PB RF level");
    EXPECT_EQ(r.result, RunResult::Completed);
    EXPECT_EQ(r.workstation + "|" + r.technician, "bench-02|tech");
    EXPECT_EQ(r.recordVersion, documentOf(latest)["recordVersion"].get<int>());

    const RecordRow& n = rows[1];
    EXPECT_EQ(n.location, documentOf(ng)["id"]);
    EXPECT_EQ(n.date + " " + n.time, "2026-12-13 10:00:01");
    EXPECT_EQ(n.kind + "|" + n.model + "|" + n.dest + "|" + n.serial, "autotest|DCR-TRV900|E|S'N-2");
    EXPECT_EQ(RecordButtonText(n), "4 Video level");
    EXPECT_EQ(n.result, RunResult::Ng);
    EXPECT_EQ(n.resultName, "ng");
    EXPECT_EQ(n.ngStep, 1);
    EXPECT_EQ(n.ngAction, "Check");
    EXPECT_EQ(n.workstation, "bench-01");

    EXPECT_EQ(rows[2].location, documentOf(first)["id"]);
    EXPECT_GT(rows[0].instant, rows[1].instant);
    EXPECT_EQ(rows[1].instant - rows[2].instant, 1000) << "milliseconds since 1970, as the local list";
    EXPECT_EQ(CountRecords(rows, FilterRecords(rows, {})).ng, 1u);

    const auto text = source.recordText(n);
    ASSERT_TRUE(text);
    const nlohmann::json stored = nlohmann::json::parse(*text);
    const nlohmann::json written = documentOf(ng);
    for (const char* field : {"id", "serialNo", "workstation", "outcome", "steps"})
        EXPECT_EQ(stored[field], written[field]) << field;

    RecordRow gone = n;
    gone.location = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(source.recordText(gone));
    gone.location = "not an id'); DROP TABLE run_records; --";
    EXPECT_FALSE(source.recordText(gone));
    EXPECT_EQ(count(), "3");
}

TEST_F(CentralTest, TheCentralListKeepsTheNewestRunsUpToItsCap) {
    Bench b("bench-01", bench());
    std::vector<std::string> ids;
    for (int button = 1; button <= 3; ++button) ids.push_back(documentOf(b.run(button))["id"]);
    ship(b);

    struct Case {
        std::size_t cap;
        std::size_t rows;
        bool cut;
    };
    for (const Case c : {Case{2, 2, true}, Case{3, 3, false}, Case{10, 3, false}}) {
        CentralRecordSource source(reader(), c.cap);
        source.refresh();
        ASSERT_FALSE(source.failure()) << source.failure()->text;
        ASSERT_EQ(source.rows().size(), c.rows) << c.cap;
        EXPECT_EQ(source.cut(), c.cut) << c.cap;
        EXPECT_EQ(source.rows()[0].location, ids[2]) << "the newest first";
        EXPECT_EQ(source.rows()[1].location, ids[1]);
    }
    EXPECT_EQ(CentralRecordsCutText(Language::English, 100000), "(only the newest 100000 shown)");
    EXPECT_EQ(CentralRecordsCutText(Language::Japanese, 100000), "(新しい 100000 件のみ表示)");
    EXPECT_EQ(RecordSourceText(Language::English, false), "This workstation");
    EXPECT_EQ(RecordSourceText(Language::English, true), "Central database");
    EXPECT_EQ(RecordSourceText(Language::Japanese, false), "このワークステーション");
    EXPECT_EQ(RecordSourceText(Language::Japanese, true), "中央データベース");
}

// A server that is down lists nothing and says why; once it is back, the next refresh lists again.
TEST_F(CentralTest, AServerThatIsDownGivesANoteAndNoRows) {
    Bench b("bench-01", bench());
    b.run();
    ship(b);
    CentralRecordSource source(reader());
    source.refresh();
    ASSERT_EQ(source.rows().size(), 1u);
    const RecordRow row = source.rows()[0];

    server().stop();
    source.refresh();
    EXPECT_TRUE(source.rows().empty());
    ASSERT_TRUE(source.failure());
    EXPECT_EQ(source.failure()->kind, CentralFailure::Kind::Unreachable);
    EXPECT_FALSE(source.recordText(row));
    const std::string english = CentralRecordsFailedText(Language::English, *source.failure());
    const std::string japanese = CentralRecordsFailedText(Language::Japanese, *source.failure());
    EXPECT_EQ(english, "The central database cannot be reached: " + source.failure()->text);
    EXPECT_EQ(japanese, "中央データベースに接続できません: " + source.failure()->text);

    ASSERT_TRUE(server().start()) << server().failure();
    source.refresh();
    EXPECT_FALSE(source.failure());
    EXPECT_EQ(source.rows().size(), 1u);
    EXPECT_TRUE(source.recordText(row));
}

// A server that takes the connection and then does not answer the list (here: a lock another
// session keeps on the table) gives up after the reader's statement timeout: a note and no rows,
// and the next refresh lists again once the server answers.
TEST_F(CentralTest, AServerThatStopsAnsweringGivesANoteAndNoRows) {
    Bench b("bench-01", bench());
    b.run();
    ship(b);
    // Only so a reader without a statement timeout fails here instead of waiting for ever.
    ASSERT_EQ(server().sql("postgres", "ALTER ROLE lead_a IN DATABASE " + database() + " SET lock_timeout = '20s'"),
              "");
    CentralFailure failure;
    auto holder = CentralDatabase::connect(server().conninfo(database()), failure);
    ASSERT_TRUE(holder) << failure.text;
    ASSERT_FALSE(holder->execute("BEGIN; LOCK TABLE run_records IN ACCESS EXCLUSIVE MODE"));

    CentralRecordSource source(reader(), kCentralListCap, std::chrono::milliseconds(200));
    source.refresh();
    EXPECT_TRUE(source.rows().empty());
    ASSERT_TRUE(source.failure());
    EXPECT_EQ(source.failure()->kind, CentralFailure::Kind::Unreachable);
    EXPECT_EQ(CentralRecordsFailedText(Language::English, *source.failure()),
              "The central database cannot be reached: canceling statement due to statement timeout");
    EXPECT_EQ(CentralRecordsFailedText(Language::Japanese, *source.failure()),
              "中央データベースに接続できません: canceling statement due to statement timeout");

    ASSERT_FALSE(holder->execute("ROLLBACK"));
    source.refresh();
    EXPECT_FALSE(source.failure());
    EXPECT_EQ(source.rows().size(), 1u);
}

// What the server refuses — a role that may not read, a database without the records schema, a
// schema newer than this program — is a note, never rows.
TEST_F(CentralTest, ARefusalOfTheCentralListIsANote) {
    Bench b("bench-01", bench());
    b.run();
    ship(b);
    ASSERT_EQ(server().sql("postgres", "CREATE DATABASE " + database() + "_empty"), "");

    struct Case {
        const char* what;
        std::string central;
        std::string setUp;   // SQL as the superuser in the test's database
        std::string reason;  // a part of the failure's text
    };
    for (const Case& c : {Case{"a bench", bench(), "", "permission denied"},
                          Case{"no schema", server().conninfo(database() + "_empty", "lead_a"), "",
                               SchemaMissingReason(kCentralSchemaVersion)},
                          Case{"newer schema", reader(), "INSERT INTO schema_version (version) VALUES (99)",
                               SchemaNewerReason(99, kCentralSchemaVersion)}}) {
        if (!c.setUp.empty()) {
            ASSERT_EQ(server().sql(database(), c.setUp), "") << c.what;
        }
        CentralRecordSource source(c.central);
        source.refresh();
        EXPECT_TRUE(source.rows().empty()) << c.what;
        ASSERT_TRUE(source.failure()) << c.what;
        EXPECT_EQ(source.failure()->kind, CentralFailure::Kind::Refused) << c.what;
        EXPECT_NE(source.failure()->text.find(c.reason), std::string::npos)
            << c.what << ": " << source.failure()->text;
        EXPECT_EQ(CentralRecordsFailedText(Language::English, *source.failure()),
                  "The central database refuses to show the run records: " + source.failure()->text);
        EXPECT_EQ(CentralRecordsFailedText(Language::Japanese, *source.failure()),
                  "中央データベースが記録の表示を拒否しました: " + source.failure()->text);
    }
}

// The list leaves the steps on the server; the final-value chart fetches them for its runs only.
TEST_F(CentralTest, TheFinalValueOfACentralRunIsFetchedWhenAChartNeedsIt) {
    auto measured = [](const std::string& start, int value) {
        return "{\"recordVersion\": 1, \"kind\": \"adjustment\", \"model\": \"CCD-TR3\", \"start\": \"" +
               start +
               "\", \"outcome\": {\"result\": \"completed\"}, \"steps\": [{\"visit\": 0, \"no\": 10, "
               "\"action\": \"Check\", \"fields\": {\"Data\": \"7A\", \"Mask\": \"02\"}, \"attempts\": "
               "[{\"attempt\": 0, \"calls\": [{\"routine\": \"SKiro_Read\", \"args\": [3, 32], \"result\": " +
               std::to_string(value) + "}], \"values\": [], \"ok\": true}], \"ok\": true, \"next\": 0}]}";
    };
    std::vector<CentralRecord> records;
    for (const std::string& text :
         {measured("2026-12-13T09:00:00.000+01:00", 121), measured("2026-12-13T10:00:00.000+01:00", 123),
          measured("2026-12-13T11:00:00.000+01:00", 130)})
        records.push_back(std::get<CentralRecord>(ReadCentralRecord(text)));
    CentralFailure failure;
    auto admin = CentralDatabase::connect(server().conninfo(database()), failure);
    ASSERT_TRUE(admin) << failure.text;
    ASSERT_EQ(admin->insert(records, failure).value_or(-1), 3) << failure.text;

    CentralRecordSource source(reader());
    source.refresh();
    ASSERT_EQ(source.rows().size(), 3u);
    for (const RecordRow& row : source.rows()) EXPECT_FALSE(row.finalValue) << "not in the list's columns";

    source.completeMeasurements({0, 2});
    const auto& rows = source.rows();
    EXPECT_EQ(rows[0].finalValue, 130.0);
    EXPECT_EQ(rows[0].bandLow, 120.0);
    EXPECT_EQ(rows[0].bandHigh, 124.0);
    EXPECT_FALSE(rows[1].finalValue) << "not asked for";
    EXPECT_EQ(rows[2].finalValue, 121.0);
    const Histogram h = FinalValueHistogram(rows, {0, 1, 2});
    EXPECT_EQ(h.bandLow, 120.0);
}
