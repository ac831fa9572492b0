#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/records/CentralDatabase.h"
#include "core/records/CentralSchema.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordShipper.h"
#include "core/records/RunRecordWriter.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/PrivatePostgres.h"
#include "support/TempFolder.h"

namespace tovme::test {

// One private server for the whole test program; each test gets a database of its own with the
// records schema, and the login roles bench_a (a bench) and lead_a (a reader).
class CentralTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new PrivatePostgres(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server().failure().empty()) << server().failure();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        database_ = "t" + std::to_string(++databases_) + "_" + info->name();
        for (char& c : database_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(server().sql("postgres", "CREATE DATABASE " + database_), "");
        CentralFailure failure;
        auto db = CentralDatabase::connect(server().conninfo(database_), failure);
        ASSERT_TRUE(db) << failure.text;
        const CentralSchemaResult applied = ApplyCentralSchema(*db);
        ASSERT_FALSE(applied.failure) << *applied.failure;
        // Roles belong to the cluster: made once, after the first schema made the group roles.
        server().sql("postgres",
                     "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'bench_a') THEN "
                     "CREATE ROLE bench_a LOGIN; CREATE ROLE lead_a LOGIN; END IF; END $$");
        ASSERT_EQ(server().sql("postgres", "GRANT tovmew_bench TO bench_a; GRANT tovmew_reader TO lead_a"), "");
    }

    static PrivatePostgres& server() { return *server_; }
    const std::string& database() const { return database_; }
    std::string bench() const { return server().conninfo(database_, "bench_a"); }
    std::string reader() const { return server().conninfo(database_, "lead_a"); }
    std::string count(const std::string& where = "true") const {
        return server().value(database_, "SELECT count(*) FROM run_records WHERE " + where);
    }

private:
    static inline PrivatePostgres* server_ = nullptr;
    static inline int databases_ = 0;
    std::string database_;
};

// An installation folder of one bench that makes records as the runs do.
struct Bench {
    Bench(std::string workstation, std::string central)
        : settings{std::move(central), std::move(workstation), "tech"} {}

    // Writes the record of a finished run; its file.
    std::filesystem::path run(RunInfo info, RunResult result = RunResult::Completed) {
        RunRecordWriter writer(folder.path(), clock, messages, {}, settings, shipper);
        writer.runStarted(info);
        writer.stepStarted({0, 1, "Check", "Level", {{"Page", "3"}}});
        writer.attemptStarted(0);
        writer.attemptEnded(result == RunResult::Completed);
        writer.stepEnded(result == RunResult::Completed, 0);
        writer.runEnded({result, result == RunResult::Ng ? 1 : 0, result == RunResult::Ng ? "Check" : ""});
        clock.advance(std::chrono::seconds(1));
        EXPECT_FALSE(writer.lastRecord().empty()) << writer.lastError();
        return writer.lastRecord();
    }
    std::filesystem::path run(int button = 3) {
        return run(RunInfo{"adjustment", "MZT-KQ40", "J", "NTSC", "SN-1", button, "PB RF level", "Adjust.adb"});
    }

    RecordOutbox outbox() const { return RecordOutbox(folder.path()); }

    TempFolder folder;
    FakeClock clock{LocalDateTime{2026, 12, 13, 10, 0, 0, 0, 60}};
    FakeMessages messages;
    RecordSettings settings;
    RecordShipper* shipper = nullptr;  // the workstation's, when one runs
};

}  // namespace tovme::test
