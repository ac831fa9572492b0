#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "CentralFixture.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordShipper.h"
#include "core/records/RecordShipping.h"
#include "support/FileText.h"

using namespace tovme;
using test::Bench;
using test::CentralTest;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

std::string idOf(const fs::path& record) {
    return nlohmann::json::parse(test::readText(record))["id"];
}

}  // namespace

TEST_F(CentralTest, RecordsOfThreeBenchesArriveOnceEach) {
    std::vector<std::unique_ptr<Bench>> benches;
    std::set<std::string> ids;
    for (const char* name : {"bench-01", "bench-02", "bench-03"}) {
        benches.push_back(std::make_unique<Bench>(name, bench()));
        for (int button = 1; button <= 4; ++button) ids.insert(idOf(benches.back()->run(button)));
    }
    ASSERT_EQ(ids.size(), 12u) << "every record has an id of its own";

    for (auto& b : benches) {
        EXPECT_EQ(b->outbox().count(), 4u);
        const ShipReport report = ShipOutbox(b->outbox(), b->settings.central);
        ASSERT_FALSE(report.failure) << report.failure->text;
        EXPECT_EQ(report.stored, 4u);
        EXPECT_EQ(report.alreadyThere, 0u);
        EXPECT_EQ(report.waiting, 0u);
    }
    EXPECT_EQ(count(), "12");
    EXPECT_EQ(server().value(database(), "SELECT count(DISTINCT id) FROM run_records"), "12");
    for (const char* name : {"bench-01", "bench-02", "bench-03"})
        EXPECT_EQ(count("workstation = '" + std::string(name) + "' AND technician = 'tech'"), "4") << name;
    EXPECT_EQ(server().value(database(),
                             "SELECT model || ' ' || destination || ' ' || system || ' ' || serial || ' ' || "
                             "button_number || ' ' || button_title || ' ' || outcome || ' ' || "
                             "to_char(started AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') || ' ' || "
                             "(record->'steps'->0->>'action') FROM run_records WHERE workstation = 'bench-02' "
                             "AND button_number = 2"),
              "MZT-KQ40 J NTSC SN-1 2 PB RF level completed 2026-12-13 09:00:01 Check");

    for (auto& b : benches) {
        const ShipReport again = ShipOutbox(b->outbox(), b->settings.central);
        EXPECT_FALSE(again.failure);
        EXPECT_EQ(again.stored + again.alreadyThere, 0u) << "a second push sends nothing";
    }
    EXPECT_EQ(count(), "12");
}

// A push broken off at a chosen moment, then pushed again: nothing is lost, nothing is stored
// twice. The server goes away between two batches (the push stops, what it acknowledged leaves the
// outbox, the rest waits), or it stored a batch but the program died before emptying the outbox
// (or the answer was lost on the way: the batch is sent again and the server keeps one copy).
TEST_F(CentralTest, APushBrokenOffLosesNothingAndStoresNothingTwice) {
    struct Breaker : ShipHooks {
        test::PrivatePostgres* server = nullptr;
        bool stopServer = false;
        void beforeBatch(int index) override {
            if (stopServer && index == 1) server->stop();
        }
        void acknowledged(int index) override {
            if (!stopServer && index == 0) throw std::runtime_error("the program dies");
        }
    };
    struct Case {
        const char* name;
        bool stopServer;  // else the program dies after the first answer
        std::size_t firstStored, firstWaiting;
        std::size_t againStored, againAlreadyThere;
    };
    const Case cases[] = {
        {"server stopped before the second batch", true, 2, 4, 4, 0},
        {"program died after the first answer", false, 2, 6, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(server().sql(database(), "DELETE FROM run_records"), "");
        Bench b("bench-01", bench());
        std::set<std::string> ids;
        for (int i = 1; i <= 6; ++i) ids.insert(idOf(b.run(i)));

        Breaker breaker;
        breaker.server = &server();
        breaker.stopServer = c.stopServer;
        if (c.stopServer) {
            const ShipReport broken = ShipOutbox(b.outbox(), b.settings.central, {2, &breaker});
            ASSERT_TRUE(broken.failure);
            EXPECT_EQ(broken.failure->kind, CentralFailure::Kind::Unreachable) << broken.failure->text;
            EXPECT_EQ(broken.stored, c.firstStored);
            EXPECT_EQ(broken.waiting, c.firstWaiting);
            ASSERT_TRUE(server().start()) << server().failure();
        } else {
            EXPECT_THROW(ShipOutbox(b.outbox(), b.settings.central, {2, &breaker}), std::runtime_error);
            EXPECT_EQ(count(), std::to_string(c.firstStored));
            EXPECT_EQ(b.outbox().count(), c.firstWaiting) << "nothing left the outbox without its answer";
        }

        const ShipReport again = ShipOutbox(b.outbox(), b.settings.central, {2});
        ASSERT_FALSE(again.failure) << again.failure->text;
        EXPECT_EQ(again.stored, c.againStored);
        EXPECT_EQ(again.alreadyThere, c.againAlreadyThere);
        EXPECT_EQ(again.waiting, 0u);
        EXPECT_EQ(count(), "6");
        for (const std::string& id : ids) EXPECT_EQ(count("id = '" + id + "'"), "1") << id;
    }
}

// A run's entry is not synced: a power cut can lose it or leave it empty. The next push finds
// such records in the records folder and sends them; a record from before the outbox's mark, or
// one the server acknowledged, is not sent again.
TEST_F(CentralTest, RecordsWhoseEntriesAPowerCutLostAreFoundAndSentOnce) {
    Bench b("bench-01", bench());
    const fs::path shipped = b.run(1);
    const fs::path old = b.run(2);
    fs::remove(b.outbox().folder() / (idOf(old) + ".queued"));
    // Written long before: the mark says its entry was settled, so it is no loss to look for.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(3));
    ASSERT_EQ(ShipOutbox(b.outbox(), bench()).stored, 1u);

    const fs::path lost = b.run(3);
    const fs::path emptied = b.run(4);
    const fs::path kept = b.run(5);
    fs::remove(b.outbox().folder() / (idOf(lost) + ".queued"));
    test::writeText(b.outbox().folder() / (idOf(emptied) + ".queued"), "");
    ASSERT_EQ(b.outbox().entries().size(), 1u);

    const ShipReport report = ShipOutbox(b.outbox(), bench());
    ASSERT_FALSE(report.failure) << report.failure->text;
    EXPECT_EQ(report.recovered, 2u);
    EXPECT_EQ(report.stored, 3u);
    EXPECT_EQ(report.alreadyThere, 0u) << "what the server acknowledged is not queued again";
    EXPECT_EQ(report.waiting, 0u);
    for (const fs::path& record : {shipped, lost, emptied, kept})
        EXPECT_EQ(count("id = '" + idOf(record) + "'"), "1") << record;
    EXPECT_EQ(count("id = '" + idOf(old) + "'"), "0");

    const ShipReport again = ShipOutbox(b.outbox(), bench());
    EXPECT_EQ(again.recovered + again.stored + again.alreadyThere, 0u) << "a second push sends nothing";
}

TEST_F(CentralTest, TheServerEnforcesTheRolesRights) {
    Bench b("bench-01", bench());
    b.run();
    ASSERT_FALSE(ShipOutbox(b.outbox(), bench()).failure) << "a bench may add records";

    struct Case {
        const char* role;
        const char* sql;
        bool allowed;
    };
    const std::string row =
        "INSERT INTO run_records (id, kind, outcome, started, record) VALUES "
        "('00000000-0000-4000-8000-000000000001', 'adjustment', 'ng', now(), '{}')";
    const Case cases[] = {
        {"bench_a", "SELECT * FROM run_records", false},
        {"bench_a", "SELECT count(*) FROM run_records", false},
        {"bench_a", "DELETE FROM run_records", false},
        {"bench_a", "UPDATE run_records SET outcome = 'completed'", false},
        {"bench_a", "TRUNCATE run_records", false},
        {"bench_a", "DROP TABLE run_records", false},
        {"bench_a", "SELECT max(version) FROM schema_version", true},
        {"bench_a", "DELETE FROM schema_version", false},
        {"lead_a", "SELECT * FROM run_records", true},
        {"lead_a", row.c_str(), false},
        {"lead_a", "DELETE FROM run_records", false},
        {"lead_a", "UPDATE run_records SET outcome = 'completed'", false},
        {"lead_a", "INSERT INTO schema_version VALUES (9)", false},
    };
    for (const Case& c : cases) {
        CentralFailure failure;
        auto db = CentralDatabase::connect(server().conninfo(database(), c.role), failure);
        ASSERT_TRUE(db) << failure.text;
        const auto refused = db->execute(c.sql);
        EXPECT_EQ(!refused, c.allowed) << c.role << ": " << c.sql << (refused ? ": " + refused->text : "");
        if (refused) {
            EXPECT_EQ(refused->kind, CentralFailure::Kind::Refused) << c.sql;
        }
    }
    EXPECT_EQ(count(), "1");

    // A reader's login in a bench's setting: the push is refused, and the records wait.
    b.run();
    const ShipReport report = ShipOutbox(b.outbox(), reader());
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(report.failure->kind, CentralFailure::Kind::Refused);
    EXPECT_EQ(report.failure->text, "permission denied for table run_records");
    EXPECT_EQ(report.waiting, 1u);
}

TEST_F(CentralTest, HostileValuesAreStoredAsData) {
    Bench b("bench-'); DROP TABLE run_records; --", bench());
    RunInfo info{"adjustment",
                 "\x83\x65\x83\x58\x83\x67",  // テスト in CP932: not UTF-8
                 "J",
                 "NTSC",
                 "O'Brien \"7\" \\ $1",
                 7,
                 "'); DROP TABLE run_records; --\0after"s,
                 "Adjust.adb"};
    b.run(info, RunResult::Ng);
    const ShipReport report = ShipOutbox(b.outbox(), bench());
    ASSERT_FALSE(report.failure) << report.failure->text;
    ASSERT_EQ(report.stored, 1u);

    EXPECT_EQ(server().value(database(), "SELECT serial FROM run_records"), "O'Brien \"7\" \\ $1");
    EXPECT_EQ(server().value(database(), "SELECT button_title FROM run_records"),
              "'); DROP TABLE run_records; --\xEF\xBF\xBD" "after");
    EXPECT_EQ(server().value(database(), "SELECT model FROM run_records"),
              "\xEF\xBF\xBD" "e" "\xEF\xBF\xBD" "X" "\xEF\xBF\xBD" "g");
    EXPECT_EQ(server().value(database(), "SELECT workstation FROM run_records"),
              "bench-'); DROP TABLE run_records; --");
    EXPECT_EQ(server().value(database(), "SELECT record->'button'->>'title' FROM run_records"),
              "'); DROP TABLE run_records; --\xEF\xBF\xBD" "after");
    EXPECT_EQ(server().value(database(), "SELECT outcome FROM run_records"), "ng");
}

// A record written before records had ids: shipped under an id made from its bytes, so two
// pushes of it (from two outbox entries) store it once.
TEST_F(CentralTest, AVersionOneRecordIsStoredOnceUnderAnIdOfItsBytes) {
    Bench b("bench-01", bench());
    const fs::path day = b.folder.path() / "Records" / "2026-01-02";
    fs::create_directories(day);
    const fs::path old = day / "100000-adjustment-M-J.json";
    test::writeText(old, R"({"recordVersion":1,"kind":"adjustment","model":"M","dest":"J","system":"PAL",
        "serialNo":null,"button":{"number":2,"title":"Old )"s + "\xff" + R"("},
        "start":"2026-01-02T10:00:00.000+01:00","end":"2026-01-02T10:00:01.000+01:00",
        "outcome":{"result":"completed"},"steps":[]})");
    ASSERT_TRUE(b.outbox().add("first", old));
    ASSERT_FALSE(ShipOutbox(b.outbox(), bench()).failure);
    ASSERT_TRUE(b.outbox().add("second", old));
    const ShipReport again = ShipOutbox(b.outbox(), bench());
    ASSERT_FALSE(again.failure);
    EXPECT_EQ(again.alreadyThere, 1u);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(count("workstation IS NULL AND button_title = 'Old \xEF\xBF\xBD'"), "1");
}

TEST_F(CentralTest, RecordsThatCanNeverBeSentLeaveTheOutboxAndAreReported) {
    Bench b("bench-01", bench());
    const fs::path good = b.run();
    const fs::path day = good.parent_path();
    test::writeText(day / "broken.json", "{\"recordVersion\":2,");
    test::writeText(day / "future.json", R"({"recordVersion":99})");
    ASSERT_TRUE(b.outbox().add("broken", day / "broken.json"));
    ASSERT_TRUE(b.outbox().add("future", day / "future.json"));
    ASSERT_TRUE(b.outbox().add("gone", day / "gone.json"));
    const ShipReport report = ShipOutbox(b.outbox(), bench());
    ASSERT_FALSE(report.failure) << report.failure->text;
    EXPECT_EQ(report.stored, 1u);
    ASSERT_EQ(report.dropped.size(), 3u);
    EXPECT_EQ(report.dropped[0].record, day / "broken.json");
    EXPECT_EQ(report.dropped[0].reason, "not valid JSON");
    EXPECT_EQ(report.dropped[1].record, day / "future.json");
    EXPECT_EQ(report.dropped[1].reason, "record version 99 is not known to this program");
    EXPECT_EQ(report.dropped[2].record, day / "gone.json");
    EXPECT_EQ(report.dropped[2].reason, "the record is gone");
    EXPECT_EQ(report.waiting, 0u);
}

TEST_F(CentralTest, ADatabaseWithoutTheSchemaRefusesTheRecords) {
    ASSERT_EQ(server().sql("postgres", "CREATE DATABASE " + database() + "_bare"), "");
    Bench b("bench-01", server().conninfo(database() + "_bare"));
    b.run();
    const ShipReport report = ShipOutbox(b.outbox(), b.settings.central);
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(report.failure->kind, CentralFailure::Kind::Refused);
    EXPECT_EQ(report.failure->text,
              "it has no run records schema (version 1 needed: tovmew-cli central init)");
    EXPECT_EQ(report.waiting, 1u);
}

TEST_F(CentralTest, TheSchemaIsAppliedOnceAndANewerOneIsLeftAlone) {
    CentralFailure failure;
    auto db = CentralDatabase::connect(server().conninfo(database()), failure);
    ASSERT_TRUE(db) << failure.text;
    const CentralSchemaResult again = ApplyCentralSchema(*db);
    EXPECT_FALSE(again.failure);
    EXPECT_EQ(again.before, 1);
    EXPECT_EQ(again.after, 1);

    ASSERT_EQ(server().sql(database(), "INSERT INTO schema_version (version) VALUES (2)"), "");
    const CentralSchemaResult newer = ApplyCentralSchema(*db);
    ASSERT_TRUE(newer.failure);
    EXPECT_EQ(*newer.failure,
              "its run records schema is version 2, newer than this program knows (1); it is left as it is");
    EXPECT_EQ(newer.after, 2);
    EXPECT_EQ(server().value(database(), "SELECT count(*) FROM schema_version"), "2");
}

// The shipper's thread: a queued record goes out without anyone waiting; a refusing server gives
// one message however many records wait.
TEST_F(CentralTest, TheShipperSendsInTheBackgroundAndTellsOfARefusalOnce) {
    struct Pushes {
        std::mutex mutex;
        std::condition_variable done;
        std::vector<RecordShipper::Status> seen;
        void operator()(const RecordShipper::Status& status) {
            std::lock_guard lock(mutex);
            seen.push_back(status);
            done.notify_all();
        }
        RecordShipper::Status waitFor(std::size_t n) {
            std::unique_lock lock(mutex);
            // A limit only so that a broken shipper fails the test instead of hanging it.
            done.wait_for(lock, std::chrono::minutes(2), [&] { return seen.size() >= n; });
            return seen.size() >= n ? seen[n - 1] : RecordShipper::Status{999, "no push", 0};
        }
    };

    Bench good("bench-01", bench());
    good.run();
    good.run();
    Pushes goodPushes;
    {
        RecordShipper shipper(good.folder.path(), bench(), std::ref(goodPushes));
        const RecordShipper::Status status = goodPushes.waitFor(1);
        EXPECT_EQ(status.waiting, 0u);
        EXPECT_EQ(status.lastError, "");
        EXPECT_EQ(shipper.takeRefusal(), std::nullopt);
        // A run of this workstation hands its record to the shipper, which queues and sends it.
        good.shipper = &shipper;
        good.run();
        EXPECT_EQ(goodPushes.waitFor(2).waiting, 0u);
    }
    EXPECT_EQ(count(), "3");

    Bench refused("bench-02", reader());
    refused.run();
    refused.run();
    Pushes refusedPushes;
    RecordShipper shipper(refused.folder.path(), reader(), std::ref(refusedPushes));
    const RecordShipper::Status status = refusedPushes.waitFor(1);
    EXPECT_EQ(status.waiting, 2u);
    EXPECT_EQ(status.lastError, "permission denied for table run_records");
    EXPECT_EQ(shipper.takeRefusal(),
              CentralRefusedText("permission denied for table run_records"));
    EXPECT_EQ(shipper.takeRefusal(), std::nullopt) << "once per program run";
}

TEST(CentralShipper, ASettingWithAPasswordIsRefusedBeforeAnythingIsSent) {
    test::TempFolder folder;
    RecordShipper shipper(folder.path(), "host=/nowhere user=bench password=secret");
    EXPECT_EQ(shipper.takeRefusal(), CentralPasswordRefusedText());
    EXPECT_EQ(shipper.takeRefusal(), std::nullopt);
    EXPECT_EQ(shipper.status().lastError, CentralPasswordRefusedText());
}
