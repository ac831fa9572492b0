/*
 * Tests the command line's central records commands against a private database server. The first
 * test makes the schema, queues and pushes writes, and reads them back with a reader login. It
 * also checks that the central and local exports hold the same records. The second test shows that
 * a connection setting carrying a password is refused and never printed, and that an empty setting
 * is reported as unset. setCentral rewrites the ini settings each run reads, so calling it between
 * runs switches the login.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "core/records/CentralTexts.h"
#include "core/shell/IniFile.h"
#include "support/PrivatePostgres.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace tovme;
using namespace tovme::test;

namespace {

// Exit statuses the runner reports: 0 for success, 1 for a command that ran and failed.
constexpr int kOk = 0, kFailed = 1;

// An ASSERT inside a void helper returns only from the helper; the calling test goes on after a
// failure.
void setCentral(const CliBench& bench, const std::string& central) {
    ASSERT_TRUE(WriteIniValues(bench.root() / "TovmeW.ini", {{"Records", "Central", central},
                                                             {"Records", "Workstation", "bench-07"},
                                                             {"Records", "Technician", "sato"}}));
}

// Lets exports be compared without depending on line order: a header and two records of the same
// second sort into the same three lines either way.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// A bench's day with the command line: the schema made, a write queued and pushed, the records
// asked for as a lead.
TEST(CliCentral, InitPushStatusQueryAndExport) {
    PrivatePostgres server;
    ASSERT_TRUE(server.failure().empty()) << server.failure();
    ASSERT_EQ(server.sql("postgres", "CREATE DATABASE tovmew"), "");
    CliBench bench;

    // Init runs twice: the first call moves the schema from version 0 to 1, and the second finds
    // it up to date.
    const CliResult init = bench.run({"central", "init", "--connection", server.conninfo("tovmew")});
    ASSERT_EQ(init.status, kOk) << init.err;
    EXPECT_EQ(init.out, "Schema version 1 (was 0)\n");
    const CliResult again = bench.run({"central", "init", "--connection", server.conninfo("tovmew")});
    EXPECT_EQ(again.out, "Schema version 1: up to date\n");
    // Two logins: one in the bench role that writes records, one in the reader role that queries
    // them.
    ASSERT_EQ(server.sql("tovmew", "CREATE ROLE bench07 LOGIN; GRANT tovmew_bench TO bench07; "
                                   "CREATE ROLE lead LOGIN; GRANT tovmew_reader TO lead"),
              "");

    setCentral(bench, server.conninfo("tovmew", "bench07"));
    // Each poke leaves one memory-write record queued locally, hence Waiting: 2 before the push.
    ASSERT_EQ(bench.run({"poke", "A:3F=5A"}).status, kOk);
    ASSERT_EQ(bench.run({"poke", "A:3F=5B"}).status, kOk);
    const CliResult status = bench.run({"records", "status"});
    EXPECT_EQ(status.status, kOk);
    EXPECT_EQ(status.out, "Central: " + server.conninfo("tovmew", "bench07") +
                              "\nWorkstation: bench-07\nTechnician: sato\nWaiting: 2\n");

    const CliResult push = bench.run({"records", "push"});
    EXPECT_EQ(push.status, kOk) << push.err;
    EXPECT_EQ(push.out, "Sent: 2\nWaiting: 0\n");
    // A second push finds nothing waiting, so it sends 0.
    EXPECT_EQ(bench.run({"records", "push"}).out, "Sent: 0\nWaiting: 0\n");

    // A bench may not read: the lead's login may.
    const CliResult refused = bench.run({"records", "query", "--central"});
    EXPECT_EQ(refused.status, kFailed);
    EXPECT_EQ(refused.err, "The central database cannot be asked: permission denied for table run_records\n");
    setCentral(bench, server.conninfo("tovmew", "lead"));
    // Only completed outcomes are asked for, and both pokes qualify; the ng outcome and a
    // far-future since date match none.
    const CliResult query = bench.run({"--json", "records", "query", "--central", "--outcome", "completed"});
    ASSERT_EQ(query.status, kOk) << query.err;
    const auto records = query.json()["records"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["workstation"], "bench-07");
    EXPECT_EQ(records[0]["technician"], "sato");
    EXPECT_EQ(records[0]["kind"], "memory-write");
    EXPECT_EQ(bench.run({"--json", "records", "query", "--central", "--outcome", "ng"}).json()["records"].size(),
              0u);
    EXPECT_EQ(bench.run({"--json", "records", "query", "--central", "--since", "2999-01-01"})
                  .json()["records"]
                  .size(),
              0u);

    // The same records from the central database and from the local folder.
    const CliResult central = bench.run({"records", "export", "--format", "csv", "--central"});
    const CliResult local = bench.run({"records", "export", "--format", "csv"});
    ASSERT_EQ(central.status, kOk) << central.err;
    // Runs of the same second may come in either order.
    EXPECT_EQ(sortedLines(central.out), sortedLines(local.out));
    // One header line plus the two records.
    EXPECT_EQ(sortedLines(central.out).size(), 3u);
    EXPECT_EQ(central.out.substr(0, central.out.find('\n') + 1),
              "id,workstation,technician,kind,model,dest,system,serial,button,title,outcome,start,end,"
              "programVersion\r\n");
    const CliResult lines = bench.run({"records", "export", "--format", "jsonl", "--central"});
    // JSONL has one line per record and no header, so two newlines for two records.
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 2);
    EXPECT_EQ(nlohmann::json::parse(lines.out.substr(0, lines.out.find('\n')))["workstation"], "bench-07");
}

TEST(CliCentral, ASettingWithAPasswordIsRefusedAndSaysWhereItBelongs) {
    CliBench bench;
    setCentral(bench, "host=records.example user=bench07 password=secret");
    // The refused setting does not stop the local write; only pushing to and asking the central
    // database fail.
    ASSERT_EQ(bench.run({"poke", "A:3F=5A"}).status, kOk) << "the run goes on; its record waits";
    const CliResult push = bench.run({"records", "push"});
    EXPECT_EQ(push.status, kFailed);
    EXPECT_EQ(push.err, CentralPasswordRefusedText() + "\n");
    const CliResult status = bench.run({"records", "status"});
    EXPECT_EQ(status.status, kFailed);
    EXPECT_EQ(status.out, "Central: (refused)\nWorkstation: bench-07\nTechnician: sato\nWaiting: 1\n")
        << "the password is not shown";
    EXPECT_EQ(status.err, CentralPasswordRefusedText() + "\n");

    // An empty Central value means no central database is set, which gets its own message.
    setCentral(bench, "");
    EXPECT_EQ(bench.run({"records", "push"}).err,
              "No central database is set ([Records] Central= in TovmeW.ini).\n");
}
