/*
 * Tests the command line's commands end to end, each test on a fresh bench. It covers usage errors
 * and help, the model list, reading, poking and dumping memory, and writing data files back. It
 * also runs adjustment and auto-test buttons, checks that diagnosis clears only when confirmed,
 * and checks the record list. Helpers look buttons up by title in the JSON list and collect the
 * kinds of the records a bench has left, which tests compare to see which runs left a record.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tovme::test;

namespace {

// 2 is wrong usage, as distinct from 1 for a command that ran and failed.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// Throws when no button has the title, so the test fails with that title.
int buttonTitled(const CliResult& list, const std::string& title) {
    const nlohmann::json json = list.json();
    for (const auto& button : json["buttons"])
        if (button["title"] == title) return button["button"];
    throw std::runtime_error("no button " + title);
}

std::string slurpFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Read in binary mode, so the file's line endings survive being written back.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> kinds(const CliBench& bench) {
    std::vector<std::string> result;
    // Kinds come in the order the records command lists them, newest first.
    const nlohmann::json json = bench.run({"--json", "records"}).json();
    for (const auto& record : json["records"]) result.push_back(record["kind"]);
    return result;
}

TEST(Cli, WrongUsageIsStatusTwoAndHelpIsZero) {
    CliBench bench;
    // Each of these must end with status 2 and a non-empty error text.
    const std::vector<std::vector<std::string>> wrong = {
        {},                                       // no command
        {"frobnicate"},                           // no such command
        {"adjust"},                               // neither --button nor --list
        {"autotest", "--button", "1", "--list"},  // both
        {"--system", "SECAM", "models"},          // not a system
        {"poke", "A:3F"},                         // no value
        {"poke", "A:3F=123"},                     // not a byte
        {"dump", "--page", "7"},                  // not a page of the model
        {"--model", "NOSUCH", "--dest", "J", "dump", "--page", "0"},
        {"diag", "--clear", "everything"},
        {"adjust", "--button", "1200"},
    };
    for (const auto& args : wrong) {
        const CliResult result = bench.run(args);
        EXPECT_EQ(result.status, kUsage) << testing::PrintToString(args) << "\n" << result.err;
        EXPECT_FALSE(result.err.empty());
    }
    // Each command's help succeeds and mentions the command's own name.
    for (const char* command :
         {"models", "read", "dump", "write", "poke", "adjust", "autotest", "diag", "records", "check"}) {
        const CliResult help = bench.run({command, "--help"});
        EXPECT_EQ(help.status, kOk) << command;
        EXPECT_NE(help.out.find(command), std::string::npos) << help.out;
    }
}

TEST(Cli, VersionNeedsNoCommand) {
    // --version works without any command and prints major.minor.
    const CliResult version = CliBench().runBare({"--version"});
    EXPECT_EQ(version.status, kOk) << version.err;
    EXPECT_EQ(version.out, "tovmew-cli " + std::to_string(TOVME_VERSION_MAJOR) + "." +
                               std::to_string(TOVME_VERSION_MINOR) + "\n");
}

TEST(Cli, ModelsListsEveryModelSystemAndDestinationAndMarksTheCurrentOne) {
    CliBench bench;
    const auto models = bench.run({"--json", "models"}).json();
    // The demo has three models; the first lists its PAL destinations in this order.
    ASSERT_EQ(models["models"].size(), 3u);
    EXPECT_EQ(models["models"][0]["model"], "MZT-KQ40");
    EXPECT_EQ(models["models"][0]["systems"]["PAL"], (std::vector<std::string>{"AU2", "CEE", "E32"}));
    EXPECT_EQ(models["models"][2]["systems"].count("PAL"), 0u) << "VZ-HC5 is sold in NTSC countries only";
    EXPECT_EQ(models["current"]["model"], "MZT-KQ40");
    const CliResult text = bench.run({"models"});
    // The text table keeps a two-character column for the mark; the current model's row starts
    // with "*".
    EXPECT_EQ(text.out.find("  Model     System  Dest\n"), 0u) << text.out;
    EXPECT_NE(text.out.find("\n* MZT-KQ40  NTSC    J\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n  MZT-RX22  PAL     CEH\n"), std::string::npos);
}

TEST(Cli, PokeWritesTheCamcorderAndDumpShowsIt) {
    CliBench bench;
    // Page, address and value are read case-insensitively and with leading zeros: "0a:40=C3"
    // writes page A, address 40.
    ASSERT_EQ(bench.run({"poke", "A:3F=5a", "0a:40=C3"}).status, kOk);
    const CliResult dump = bench.run({"dump", "--page", "A"});
    ASSERT_EQ(dump.status, kOk) << dump.err;
    // A header, then sixteen rows of sixteen bytes.
    EXPECT_EQ(dump.out.find("Page A\n    00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"), 0u) << dump.out;
    const auto row3 = dump.out.find("30:");
    ASSERT_NE(row3, std::string::npos);
    // Row "30:" holds bytes 30–3F, and each byte takes three characters (a space and two digits).
    // 3 + 15 * 3 skips the row label and fifteen bytes, which lands on byte 3F, " 5A".
    EXPECT_EQ(dump.out.substr(row3 + 3 + 15 * 3, 3), " 5A");
    const auto bytes = bench.run({"--json", "dump", "--page", "A"}).json()["pages"][0]["bytes"];
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0x3F], "5A");
    EXPECT_EQ(bytes[0x40], "C3");
    // Another model's camcorder is another camcorder.
    EXPECT_NE(bench.run({"--json", "--model", "MZT-RX22", "--dest", "J", "dump", "--page", "A"})
                  .json()["pages"][0]["bytes"][0x3F],
              "5A");
    EXPECT_EQ(kinds(bench), std::vector<std::string>{"memory-write"});
}

// The command line writes as safely as the data handling screen: a backup of the camcorder first,
// and a byte that the camcorder answered but did not store is found by reading it back.
TEST(Cli, AWriteIsBackedUpFirstAndADroppedByteFailsTheVerify) {
    CliBench bench;
    const auto camcorder = bench.root() / "Simulator" / "MZT-KQ40_NTSC_J.txt";
    ASSERT_TRUE(std::filesystem::exists(camcorder));
    // Appending a fault line to the simulated camcorder's file makes it drop every write to page A
    // address 3F, so the read-back differs from what was written.
    std::ofstream(camcorder, std::ios::app) << "fault drop A 3F always\n";
    const CliResult poke = bench.run({"poke", "A:3F=5A", "A:40=C3"});
    EXPECT_EQ(poke.status, kFailed);
    EXPECT_NE(poke.err.find("Page A  Address 3F  Written 5A"), std::string::npos) << poke.err;
    // Only the dropped byte is reported; 40 was stored and read back equal.
    EXPECT_EQ(poke.err.find("Address 40"), std::string::npos) << "the stored byte is no mismatch";
    const auto backups = bench.root() / "Backups" / "MZT-KQ40-J";
    ASSERT_TRUE(std::filesystem::is_directory(backups));
    // Exactly one backup was made before the write.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(backups), std::filesystem::directory_iterator()),
        1);
}

TEST(Cli, ReadDumpsEveryPageOfTheModelAndAbsentBytesAsXX) {
    CliBench bench;
    // The camcorder loses the first byte of page 5.
    const auto camcorder = bench.root() / "Simulator" / "MZT-KQ40_NTSC_J.txt";
    std::string text = slurpFile(camcorder);
    // Finds row 00 of page 5 and replaces its first byte's two digits with "--", so that byte is
    // absent.
    const auto row = text.find("00: ", text.find("\npage 5\n"));
    ASSERT_NE(row, std::string::npos);
    text.replace(row + 4, 2, "--");
    std::ofstream(camcorder, std::ios::binary) << text;

    const auto pages = bench.run({"--json", "read"}).json()["pages"];
    std::vector<std::string> ids;
    for (const auto& page : pages) ids.push_back(page["page"]);
    // Pages come in the model's order, so page 5 is at index 2.
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "5", "A", "B", "1A"}));
    // An absent byte is null in JSON and XX in the text dump.
    EXPECT_TRUE(pages[2]["bytes"][0].is_null());
    EXPECT_TRUE(pages[2]["bytes"][1].is_string());
    const CliResult dump = bench.run({"read"});
    EXPECT_EQ(dump.status, kOk);
    EXPECT_NE(dump.out.find("Page 5\n    00 01"), std::string::npos);
    EXPECT_NE(dump.out.find("\n00: XX "), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("Page 1A\n"), std::string::npos);
}

TEST(Cli, ReadToAFileAndWriteItBack) {
    CliBench bench;
    const auto saved = bench.root() / "saved.dat";
    ASSERT_EQ(bench.run({"poke", "B:10=11"}).status, kOk);
    const CliResult read = bench.run({"read", "--out", saved.string()});
    ASSERT_EQ(read.status, kOk) << read.err;
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Poking after the save makes page B differ from the file, and gives page 5 a value that the
    // full write later replaces.
    ASSERT_EQ(bench.run({"poke", "B:10=22", "5:10=33"}).status, kOk);

    // One page of the file goes back; the other page keeps what was poked.
    ASSERT_EQ(bench.run({"write", saved.string(), "--page", "B"}).status, kOk);
    EXPECT_EQ(bench.run({"--json", "dump", "--page", "B"}).json()["pages"][0]["bytes"][0x10], "11");
    EXPECT_EQ(bench.run({"--json", "dump", "--page", "5"}).json()["pages"][0]["bytes"][0x10], "33");
    // Without --page every page of the file is written; the JSON reports six.
    const CliResult all = bench.run({"--json", "write", saved.string()});
    ASSERT_EQ(all.status, kOk) << all.err;
    EXPECT_EQ(all.json()["pages"], 6);
    EXPECT_NE(bench.run({"--json", "dump", "--page", "5"}).json()["pages"][0]["bytes"][0x10], "33");

    // A file that is no data file is refused with the system's message, and nothing is written.
    const auto junk = bench.root() / "junk.dat";
    // Malformed content fails with status 1 and the system's message; a file that does not exist
    // is wrong usage.
    std::ofstream(junk) << "not a data file\r\n0\r\nbogus\r\n";
    const CliResult refused = bench.run({"write", junk.string()});
    EXPECT_EQ(refused.status, kFailed);
    EXPECT_NE(refused.err.find("The file cannot be used."), std::string::npos) << refused.err;
    EXPECT_EQ(bench.run({"write", (bench.root() / "none.txt").string()}).status, kUsage);
}

TEST(Cli, AdjustmentButtonsRunThroughTheEngineAndLeaveRecords) {
    CliBench bench;
    const CliResult list = bench.run({"--json", "adjust", "--list"});
    ASSERT_EQ(list.status, kOk) << list.err;
    const int level = buttonTitled(list, "Video level (AGC)");
    const int worn = buttonTitled(list, "PB RF level");
    const int tape = buttonTitled(list, "Tape type");

    // The level button completes and prints its steps on stdout; only the end line goes to stderr.
    const CliResult ok = bench.run({"--no-pauses", "adjust", "--button", std::to_string(level)});
    EXPECT_EQ(ok.status, kOk) << ok.err;
    EXPECT_NE(ok.out.find("step 1  Write"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("Result: completed\n"), std::string::npos);
    EXPECT_EQ(ok.err, "     Execution End\n");

    // With --yes the worn-drum button ends ng with status 1, writes its record file, and reports
    // its message boxes as JSON on stderr, the last being the NG text.
    const CliResult ng =
        bench.run({"--no-pauses", "--json", "--yes", "adjust", "--button", std::to_string(worn)});
    EXPECT_EQ(ng.status, kFailed);
    EXPECT_EQ(ng.json()["result"], "ng");
    EXPECT_TRUE(std::filesystem::exists(ng.json()["record"].get<std::string>()));
    const auto boxes = ng.errJson();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back()["text"], "NG - ''RF level below B8: replace the drum''");
    EXPECT_EQ(boxes.back()["title"], "TovmeW - Action:''Check''");

    // The operator's question: no terminal and no answer is wrong usage, and the run does not
    // start; an answer runs it.
    const CliResult unanswered = bench.run({"--no-pauses", "adjust", "--button", std::to_string(tape)});
    EXPECT_EQ(unanswered.status, kUsage);
    EXPECT_NE(unanswered.err.find("needs an answer"), std::string::npos) << unanswered.err;
    const auto refused =
        bench.run({"--no-pauses", "--json", "adjust", "--button", std::to_string(tape)}).errJson();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.back()["type"], "error");
    const CliResult answered =
        bench.run({"--no-pauses", "--json", "--answer", "ng", "adjust", "--button", std::to_string(tape)});
    EXPECT_EQ(answered.status, kOk) << answered.err;
    EXPECT_EQ(answered.errJson().front()["answer"], "NG");
    // Answer 3 ends the run failed; "maybe" is no answer and is wrong usage.
    EXPECT_EQ(bench.run({"--no-pauses", "--answer", "3", "adjust", "--button", std::to_string(tape)}).status,
              kFailed)
        << "STOP";
    EXPECT_EQ(
        bench.run({"--no-pauses", "--answer", "maybe", "adjust", "--button", std::to_string(tape)}).status,
        kUsage);
    EXPECT_EQ(kinds(bench).size(), 5u) << "every run that started left its record; the two that "
                                          "could not be answered never started";
}

TEST(Cli, AutoTestButtonsRunAndJudge) {
    CliBench bench;
    const CliResult list = bench.run({"--json", "autotest", "--list"});
    ASSERT_EQ(list.status, kOk) << list.err;
    // At least eleven buttons, since button 11 is run below.
    EXPECT_GE(list.json()["buttons"].size(), 11u);
    // Button 9 passes and shows a skipped step.
    const CliResult pass = bench.run({"--no-pauses", "autotest", "--button", "9"});
    EXPECT_EQ(pass.status, kOk) << pass.err;
    EXPECT_NE(pass.out.find("(skipped)"), std::string::npos) << pass.out;
    const CliResult fail = bench.run({"--no-pauses", "--json", "--yes", "autotest", "--button", "11"});
    EXPECT_EQ(fail.status, kFailed) << fail.err;
    // Button 11 goes ng at step 2.
    EXPECT_EQ(fail.json()["ngStep"], 2);
    EXPECT_EQ(kinds(bench), (std::vector<std::string>{"autotest", "autotest"}));
}

TEST(Cli, DiagnosisReadsAndClearsOnlyWhenConfirmed) {
    CliBench bench;
    const CliResult read = bench.run({"--json", "diag"});
    ASSERT_EQ(read.status, kOk) << read.err;
    const auto items = read.json()["items"];
    // Seven items, the first reading 31 before any clear.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0]["value"], "31");
    // Without --yes the clear question has no answer: usage status, and the value is unchanged.
    EXPECT_EQ(bench.run({"diag", "--clear", "emg"}).status, kUsage) << "the question needs an answer";
    EXPECT_EQ(bench.run({"--json", "diag"}).json()["items"][0]["value"], "31") << "nothing cleared";
    const CliResult cleared = bench.run({"--yes", "diag", "--clear", "emg"});
    EXPECT_EQ(cleared.status, kOk) << cleared.err;
    EXPECT_NE(bench.run({"--json", "diag"}).json()["items"][0]["value"], "31");
    // Only the confirmed clear left a record; reading the diagnosis leaves none.
    EXPECT_EQ(kinds(bench), std::vector<std::string>{"diagnosis-clear"});
}

TEST(Cli, RecordsListNewestFirst) {
    CliBench bench;
    // With no records the list prints nothing.
    EXPECT_EQ(bench.run({"records"}).out, "");
    ASSERT_EQ(bench.run({"poke", "A:3F=01"}).status, kOk);
    ASSERT_EQ(bench.run({"--no-pauses", "autotest", "--button", "9"}).status, kOk);
    const auto records = bench.run({"--json", "records"}).json()["records"];
    ASSERT_EQ(records.size(), 2u);
    // Newest first: the auto-test run after the poke comes before it.
    EXPECT_EQ(records[0]["kind"], "autotest");
    EXPECT_EQ(records[1]["kind"], "memory-write");
    EXPECT_EQ(bench.run({"--json", "records", "--last", "1"}).json()["records"].size(), 1u);
    // --last 0 is wrong usage.
    EXPECT_EQ(bench.run({"records", "--last", "0"}).status, kUsage);
}

}  // namespace
