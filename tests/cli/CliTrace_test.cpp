/*
 * Checks how the tool reports runs: trace lines for each step with the verdict and the bytes read
 * and written, aligned tables for button lists and records, and what a record keeps about how
 * answers came and whether pauses were skipped. Each test runs fixed demo buttons by number on a
 * fresh bench, in text and in JSON.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace tovme::test;

namespace {

constexpr int kOk = 0, kFailed = 1;

// Loads the record file whose path the run printed in its JSON output.
nlohmann::json recordOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Each step line says how the visit went and what it read and wrote, as the run goes.
TEST(CliTrace, StepLinesShowTheVerdictAndTheBytesReadAndWritten) {
    CliBench bench;
    // Adjustment button 10 runs to OK, and its first four trace lines must begin standard output,
    // since find must return 0.
    const CliResult level = bench.run({"--no-pauses", "adjust", "--button", "10"});
    ASSERT_EQ(level.status, kOk) << level.err;
    EXPECT_EQ(level.out.find("step 1  Write  Write enable  OK  wrote 0:01=80\n"
                             "step 2  Write  Write enable  OK  wrote A:00=5A\n"
                             "step 3  Check  Video level within 7C-84?  NG  read 0:70=56\n"
                             "step 4  Calcu  M2=M2+1  OK  result=1 M2=1\n"),
              0u)
        << level.out;
    // The calculation's result of 111 is written to A:62 as hex 6F.
    EXPECT_NE(level.out.find("step 7  Calcu  D=D+(&H80-M1)*3/2  OK  read A:62=30  wrote A:62=6F  result=111\n"),
              std::string::npos);

    // Autotest button 11 fails at step 2 with status 1. Step 3 has no trace line, and the JSON
    // below lists three steps.
    const CliResult zoom = bench.run({"--no-pauses", "--yes", "autotest", "--button", "11"});
    ASSERT_EQ(zoom.status, kFailed);
    EXPECT_EQ(zoom.out.find("step 1  Cam ZOOM TELE  OK\n"
                            "step 2  Judge Zoom drive TELE?  NG  read 0:73=00  read=0 expected=1\n"
                            "step 4  Wait Watch the zoom travel, press OK  OK\n"
                            "Result: ng at step 2\n"),
              0u)
        << zoom.out;
    const auto steps = bench.run({"--no-pauses", "--json", "--yes", "autotest", "--button", "11"}).json()["steps"];
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1]["result"], "NG");
    EXPECT_EQ(steps[1]["read"], nlohmann::json({"0:73=00"}));
}

TEST(CliTrace, ButtonListsAndRecordsAreAlignedTables) {
    CliBench bench;
    // Button lists put the button number and step count right-aligned under a header row.
    const CliResult adjust = bench.run({"adjust", "--list"});
    ASSERT_EQ(adjust.status, kOk);
    EXPECT_NE(adjust.out.find("\n  Button  Steps  Title\n"
                              "       1      8  VCO adjust\n"),
              std::string::npos)
        << adjust.out;
    EXPECT_NE(adjust.out.find("\n      10     12  Video level (AGC)\n"), std::string::npos);
    EXPECT_EQ(bench.run({"--json", "adjust", "--list"}).json()["buttons"][0]["steps"], 8);
    const CliResult autotest = bench.run({"autotest", "--list"});
    EXPECT_NE(autotest.out.find("\n  Button  Steps  Title\n"
                                "       1      4  Playback 10 s\n"),
              std::string::npos)
        << autotest.out;

    // A poke followed by adjustment 10 leaves two records, newest first. The memory-write row
    // shows "-" for its button and title, and its JSON button is null.
    ASSERT_EQ(bench.run({"poke", "A:3F=01"}).status, kOk);
    ASSERT_EQ(bench.run({"--no-pauses", "adjust", "--button", "10"}).status, kOk);
    const CliResult records = bench.run({"records"});
    std::istringstream lines(records.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 3u) << records.out;
    EXPECT_EQ(rows[0].find("Start                          Kind          Model     Dest  Button  Title              "
                           "Result     File"),
              0u)
        << records.out;
    EXPECT_NE(rows[1].find("  adjustment    MZT-KQ40  J         10  Video level (AGC)  completed  "), std::string::npos)
        << records.out;
    EXPECT_NE(rows[2].find("  memory-write  MZT-KQ40  J          -  -                  completed  "), std::string::npos)
        << records.out;
    const auto json = bench.run({"--json", "records"}).json()["records"];
    EXPECT_EQ(json[0]["button"], 10);
    EXPECT_EQ(json[0]["title"], "Video level (AGC)");
    EXPECT_TRUE(json[1]["button"].is_null());
}

// The record of a command-line run says how each answer came and that its pauses were skipped.
TEST(CliTrace, RecordsSayHowAnswersCameAndThatPausesWereSkipped) {
    CliBench bench;
    // With --no-pauses, the record marks pauses as skipped. The first box is answered by --answer,
    // and the one-button end box is answered by default.
    const CliResult given = bench.run({"--no-pauses", "--json", "--answer", "ng", "adjust", "--button", "11"});
    ASSERT_EQ(given.status, kOk) << given.err;
    const nlohmann::json record = recordOf(given.json()["record"]);
    EXPECT_EQ(record["pausesSkipped"], true);
    EXPECT_EQ(record["messages"][0]["answer"], "NG");
    EXPECT_EQ(record["messages"][0]["answered"], "--answer");
    EXPECT_EQ(record["messages"].back()["answered"], "default") << "the end box has one button";
    EXPECT_TRUE(record["steps"][0].contains("time"));
    EXPECT_TRUE(record["steps"][0]["attempts"][0].contains("ms"));

    // Without --no-pauses the record says pauses were not skipped. Button 12 fails, and its last
    // box, the NG message, names the same visit as the last step.
    const CliResult yes = bench.run({"--json", "--yes", "adjust", "--button", "12"});
    ASSERT_EQ(yes.status, kFailed);
    const nlohmann::json ng = recordOf(yes.json()["record"]);
    EXPECT_EQ(ng["pausesSkipped"], false);
    EXPECT_EQ(ng["messages"][0]["answered"], "--yes");
    const nlohmann::json& last = ng["messages"].back();
    EXPECT_EQ(last["text"], "NG - ''RF level below B8: replace the drum''");
    EXPECT_EQ(last["visit"], ng["steps"].back()["visit"]) << "the NG box names the visit that failed";
}

}  // namespace
