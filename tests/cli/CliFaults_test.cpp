/*
 * Runs the command-line tool as a separate process on a fresh demo installation and checks how it
 * behaves when something goes wrong: a question nobody can answer, a data file from another model,
 * a backup that cannot be saved, damaged model or configuration files, a model name typed in
 * another case, and usage errors. Each test builds a CliBench and uses small helpers that run the
 * tool with --json to look up button numbers and page bytes. It then runs the faulty command and
 * compares the exit status, standard output and error, any byte the command must leave alone, and
 * the JSON records the tool wrote.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tovme::test;
namespace fs = std::filesystem;

namespace {

// The tool's exit statuses as these tests use them: 0 for a run that succeeded, 1 for a run that
// failed or was refused, and 2 for a usage fault such as a missing answer or an unknown command.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// Runs a --json button listing and returns the number of the first button whose title matches
// exactly. It throws when no title matches, so a renamed button fails the test at once instead of
// running some other button.
int buttonTitled(const CliBench& bench, const std::vector<std::string>& list, const std::string& title) {
    const nlohmann::json json = bench.run(list).json();
    for (const auto& button : json["buttons"])
        if (button["title"] == title) return button["button"];
    throw std::runtime_error("no button " + title);
}

// Number of the adjustment button with this title, such as "Tape type" in the first test.
int adjustButton(const CliBench& bench, const std::string& title) {
    return buttonTitled(bench, {"--json", "adjust", "--list"}, title);
}

// Reads the whole file as raw bytes, so CR LF line ends come back unchanged. A file that cannot be
// opened gives an empty string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the first occurrence is replaced. The ASSERT leaves only this helper, so the test records
// the failure and carries on with the file unchanged. The file is written back in binary so its
// line ends are kept.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = slurp(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

// Dumps one page with --json and returns the byte at the address as its text, or "XX" where the
// dump holds null for that address. Any model options go before the command so the dump reads that
// model's memory.
std::string byteOf(const CliBench& bench, const std::string& page, int address,
                   const std::vector<std::string>& model = {}) {
    std::vector<std::string> args = model;
    args.insert(args.end(), {"--json", "dump", "--page", page});
    // Only the first page in the dump is used, which is the page named by --page.
    const nlohmann::json bytes = bench.run(args).json()["pages"][0]["bytes"];
    return bytes[static_cast<std::size_t>(address)].is_null() ? "XX" : bytes[static_cast<std::size_t>(address)].get<std::string>();
}

// The listing puts the newest record first; lastRecord and the CliTrace tests rely on that order.
nlohmann::json records(const CliBench& bench) {
    return bench.run({"--json", "records"}).json()["records"];
}

// Loads the full record file named by the newest entry. It throws on an empty list, so a test that
// expects a record fails with a clear reason.
nlohmann::json lastRecord(const CliBench& bench) {
    const nlohmann::json list = records(bench);
    if (list.empty()) throw std::runtime_error("no record");
    return nlohmann::json::parse(slurp(list[0]["file"].get<std::string>()));
}

// The question asked at step 1 of the "Tape type" adjustment; the refusal message quotes it word
// for word.
const std::string kTapeQuestion = "Alignment tape ME (metal evaporated)? OK: ME, NG: MP";

// A question nobody can answer must not pick a branch: a run that would ask is not started at
// all, and a question that finds no fitting answer mid-run stops the run.
TEST(CliFaults, AnUnanswerableQuestionNeverTakesTheNgBranch) {
    // Byte 0x65 of page A is taken as a witness: neither the refused run nor the stopped run may
    // change it.
    CliBench bench;
    const std::string tape = std::to_string(adjustButton(bench, "Tape type"));
    const std::string before = byteOf(bench, "A", 0x65);

    // Standard input is /dev/null and neither --yes nor --answer is given, so the tool must refuse
    // before step 1 runs: status 2 and nothing on standard output.
    const CliResult refused = bench.run({"--no-pauses", "adjust", "--button", tape});
    EXPECT_EQ(refused.status, kUsage);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tovmew-cli: \"" + kTapeQuestion +
                               "\" (step 1) needs an answer: give --yes or --answer N; nothing was run\n");
    // Under --json the same refusal arrives as exactly one JSON error line on standard error.
    const auto json = bench.run({"--no-pauses", "--json", "adjust", "--button", tape}).errJson();
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["type"], "error");
    EXPECT_EQ(byteOf(bench, "A", 0x65), before);
    EXPECT_TRUE(records(bench).empty()) << "nothing ran, so nothing is recorded";

    // An answer that fits no button: the run stops where it stands, and everything says so.
    const CliResult maybe = bench.run({"--no-pauses", "--json", "--answer", "maybe", "adjust", "--button", tape});
    EXPECT_EQ(maybe.status, kUsage);
    EXPECT_EQ(maybe.json()["result"], "stopped");
    const auto boxes = maybe.errJson();
    // There are at least three boxes: the question answered with STOP, the stop box, and the
    // closing line that explains the refusal.
    ASSERT_GE(boxes.size(), 3u) << maybe.err;
    EXPECT_EQ(boxes[0]["answer"], "STOP");
    EXPECT_EQ(boxes[0]["answered"], "refused");
    EXPECT_EQ(boxes[1]["text"], "        Stop");
    // The closing line lists every button with its number, so the user can see which answers would
    // have fitted.
    EXPECT_EQ(boxes.back()["text"], "the answer \"maybe\" is none of [1] OK  [2] NG  [3] STOP");
    EXPECT_EQ(byteOf(bench, "A", 0x65), before);
    // Unlike the refused run, this run did start, so it leaves a record that marks the question as
    // refused and the outcome as stopped.
    const nlohmann::json record = lastRecord(bench);
    EXPECT_EQ(record["outcome"]["result"], "stopped");
    EXPECT_EQ(record["messages"][0]["answer"], "STOP");
    EXPECT_EQ(record["messages"][0]["answered"], "refused");
}

// An autotest step that asks a question is refused up front, just like an adjustment. Answering
// "ok" in lower case still fits the OK button, and the box records that its answer came from
// --answer.
TEST(CliFaults, AnAutoTestPromptWaitsForAnAnswerToo) {
    CliBench bench;
    const std::string eject = std::to_string(buttonTitled(bench, {"--json", "autotest", "--list"}, "Eject"));
    const CliResult refused = bench.run({"--no-pauses", "autotest", "--button", eject});
    EXPECT_EQ(refused.status, kUsage);
    EXPECT_EQ(refused.err, "tovmew-cli: \"Take out the cassette, press OK\" (step 3) needs an answer: give "
                           "--yes or --answer N; nothing was run\n");
    EXPECT_TRUE(records(bench).empty());
    const CliResult confirmed = bench.run({"--no-pauses", "--json", "--answer", "ok", "autotest", "--button", eject});
    EXPECT_EQ(confirmed.status, kOk) << confirmed.err;
    const auto boxes = confirmed.errJson();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0]["text"], "Take out the cassette, press OK");
    EXPECT_EQ(boxes[0]["answered"], "--answer");
}

// A data file does not name its model: another model's pages, or another model's data folder,
// give it away.
TEST(CliFaults, WriteRefusesAnotherModelsDataFileUnlessForced) {
    CliBench bench;
    // Reads another model's data into a file, using --model and --dest, so the write below offers
    // pages the default model does not have.
    const fs::path rx22 = bench.root() / "rx22.dat";
    const std::vector<std::string> rx{"--model", "MZT-RX22", "--dest", "J"};
    std::vector<std::string> read = rx;
    read.insert(read.end(), {"read", "--out", rx22.string()});
    ASSERT_EQ(bench.run(read).status, kOk);
    const std::string before = byteOf(bench, "A", 0x10);
    // Pokes a value that differs from the current byte, "A5" if the byte is already "5A" and "5A"
    // otherwise, so a write that wrongly went through would show up as a changed byte.
    ASSERT_EQ(bench.run({"poke", "A:10=" + std::string(before == "5A" ? "A5" : "5A")}).status, kOk);
    const std::string poked = byteOf(bench, "A", 0x10);

    const CliResult refused = bench.run({"write", rx22.string()});
    EXPECT_EQ(refused.status, kFailed);
    EXPECT_NE(refused.err.find("tovmew-cli: the file holds data for page "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(", which MZT-KQ40 does not have; nothing was written (give --force to write it "
                               "anyway)\n"),
              std::string::npos)
        << refused.err;
    // The byte keeps its poked value, and the poke is the only record: a refused write changes
    // nothing and records nothing.
    EXPECT_EQ(byteOf(bench, "A", 0x10), poked);
    EXPECT_EQ(records(bench).size(), 1u) << "only the poke";

    // The model's own data, kept in another model's data folder.
    const fs::path own = bench.root() / "own.dat";
    ASSERT_EQ(bench.run({"read", "--out", own.string()}).status, kOk);
    // The same model's own data, placed under another model's tree Model/<model>/NTSC/J/Usr. Its
    // location alone gets the write refused, while the copy outside any model folder is written.
    const fs::path elsewhere = bench.modelRoot() / "MZT-RX22" / "NTSC" / "J" / "Usr" / "own.dat";
    fs::create_directories(elsewhere.parent_path());
    fs::copy_file(own, elsewhere);
    const CliResult misplaced = bench.run({"write", elsewhere.string()});
    EXPECT_EQ(misplaced.status, kFailed);
    EXPECT_EQ(misplaced.err, "tovmew-cli: the file lies in the data folder of model MZT-RX22, not MZT-KQ40; "
                             "nothing was written (give --force to write it anyway)\n");
    EXPECT_EQ(bench.run({"write", own.string()}).status, kOk) << "in no model's folder, with the model's pages";

    // --force overrides the page check, and the write command's help must mention it.
    EXPECT_EQ(bench.run({"write", "--force", rx22.string()}).status, kOk);
    EXPECT_NE(bench.run({"write", "--help"}).out.find("--force"), std::string::npos);
}

// Everything a write showed and found goes into its record.
TEST(CliFaults, AWriteRecordKeepsItsMessagesVerifyFailuresBackupAndOldBytes) {
    CliBench bench;
    // Sets known old values, 11 and 22, so the record's old bytes can be checked below.
    ASSERT_EQ(bench.run({"poke", "A:3F=11", "A:40=22"}).status, kOk);
    // Appends a fault line to the simulator's file for this model and destination. As the verify
    // failure below shows, the write to A:3F then does not take and reads back 11 instead of 5A.
    std::ofstream(bench.root() / "Simulator" / "MZT-KQ40_NTSC_J.txt", std::ios::app) << "fault drop A 3F always\n";
    const CliResult poke = bench.run({"poke", "A:3F=5A", "A:40=C3"});
    ASSERT_EQ(poke.status, kFailed);
    const nlohmann::json record = lastRecord(bench);
    EXPECT_EQ(record["outcome"]["result"], "ng");
    ASSERT_EQ(record["messages"].size(), 1u);
    EXPECT_NE(record["messages"][0]["text"].get<std::string>().find("Page A  Address 3F  Written 5A"),
              std::string::npos);
    ASSERT_EQ(record["verifyFailures"].size(), 1u);
    EXPECT_EQ(record["verifyFailures"][0]["address"], 0x3F);
    EXPECT_EQ(record["verifyFailures"][0]["written"], 0x5A);
    EXPECT_EQ(record["verifyFailures"][0]["read"], 0x11);
    // The details list every byte of the write with its old and new value, including the byte that
    // did not take.
    EXPECT_EQ(record["details"]["bytes"],
              nlohmann::json::parse(R"([{"page":"A","address":"3F","old":"11","new":"5A"},
                                        {"page":"A","address":"40","old":"22","new":"C3"}])"));
    EXPECT_EQ(record["details"]["backup"]["outcome"], "saved");
    EXPECT_TRUE(fs::exists(record["details"]["backup"]["file"].get<std::string>()));

    // A backup that cannot be saved stops the write, and the record says why.
    CliBench fresh;
    // A plain file stands where the backup folder should be, so no backup can be saved. The poke
    // then fails with status 1 and a record whose backup outcome is save-failed.
    fs::create_directories(fresh.root() / "Backups");
    std::ofstream(fresh.root() / "Backups" / "MZT-KQ40-J") << "not a folder";
    const CliResult blocked = fresh.run({"poke", "A:3F=5A"});
    EXPECT_EQ(blocked.status, kFailed);
    const nlohmann::json refused = lastRecord(fresh);
    EXPECT_EQ(refused["details"]["backup"]["outcome"], "save-failed");
    ASSERT_EQ(refused["messages"].size(), 1u);
    EXPECT_EQ(refused["messages"][0]["title"], "Data Write");
}

// --yes answers the confirmation before clearing. The record's first step, "Before", keeps each
// field's value as it was before the clear, here "31" for the first EMG.
TEST(CliFaults, AClearRecordsTheValuesItErased) {
    CliBench bench;
    ASSERT_EQ(bench.run({"--yes", "diag", "--clear", "emg"}).status, kOk);
    const nlohmann::json record = lastRecord(bench);
    const nlohmann::json& before = record["steps"][0];
    EXPECT_EQ(before["action"], "Before");
    EXPECT_EQ(before["fields"]["1St EMG"], "31") << before.dump();
}

TEST(CliFaults, AClearThatCannotClearSaysWhatAndWhy) {
    CliBench bench;
    const fs::path emg = bench.modelRoot() / "SelfTest" / "MZT-KQ40.emg";
    ASSERT_TRUE(fs::exists(emg));
    // The first item's line garbled: the file no longer says where the first code lies.
    std::string text = slurp(emg);
    // Finds the line that holds "No2" and garbles the line after it. The replacement ends in "\r"
    // to keep that line's CR LF ending, so only the content changes.
    const auto no2 = text.find("No2");
    ASSERT_NE(no2, std::string::npos);
    // Start of the line after "No2"; it is replaced up to, but not including, its own '\n'.
    const auto line = text.find('\n', no2) + 1;
    text.replace(line, text.find('\n', line) - line, "zz,qq,1\r");
    std::ofstream(emg, std::ios::binary) << text;

    // The clear fails with status 1 and prints nothing to standard output. The error names each
    // item it could not place, along with the garbled text, and no record is written because
    // nothing was cleared.
    const CliResult cleared = bench.run({"--yes", "diag", "--clear", "emg"});
    EXPECT_EQ(cleared.status, kFailed);
    EXPECT_EQ(cleared.out, "");
    EXPECT_EQ(cleared.err, "tovmew-cli: clear emg: " + emg.string() +
                               " does not say where to clear, so nothing was cleared:\n"
                               "  1St EMG: no place in memory (\"zz,qq,1\")\n");
    EXPECT_TRUE(records(bench).empty());
}

TEST(CliFaults, DamagedModelFilesFailWithTheDatabaseLayersWords) {
    CliBench bench;
    // Text overwrites the adjustment and process databases, and both listings must fail with
    // status 1, passing on the database layer's own "Unrecognized database format". Removing the
    // adjustment file instead gives status 2.
    std::ofstream(bench.modelRoot() / "AutoAdj" / "MZT-KQ40.adb", std::ios::binary | std::ios::trunc)
        << "not a database at all";
    std::ofstream(bench.modelRoot() / "Process" / "MZT-KQ40.prs", std::ios::binary | std::ios::trunc)
        << "not a database at all";
    for (const auto& args : std::vector<std::vector<std::string>>{{"adjust", "--list"}, {"autotest", "--list"}}) {
        const CliResult result = bench.run(args);
        EXPECT_EQ(result.status, kFailed) << args[0] << "\n" << result.err;
        EXPECT_NE(result.err.find("Unrecognized database format"), std::string::npos) << result.err;
    }
    fs::remove(bench.modelRoot() / "AutoAdj" / "MZT-KQ40.adb");
    EXPECT_EQ(bench.run({"adjust", "--list"}).status, kUsage) << "a missing file is no damaged file";
}

TEST(CliFaults, ADamagedConfigurationFailsEveryCommandThatUsesIt) {
    CliBench bench;
    const fs::path cfg = bench.modelRoot() / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg";
    replaceIn(cfg, "No2,00.01.05", "No2,00#01#05");
    for (const auto& args : std::vector<std::vector<std::string>>{{"read"}, {"poke", "A:3F=01"}}) {
        const CliResult result = bench.run(args);
        EXPECT_EQ(result.status, kFailed) << args[0];
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.find("tovmew-cli: the configuration " + cfg.string() + " is damaged:\n  line 3: "), 0u)
            << result.err;
    }
    // The damaged configuration stops both commands before anything is written or recorded.
    EXPECT_TRUE(records(bench).empty());
}

// The model is what its folder calls it, however it was typed.
TEST(CliFaults, AModelTypedInAnotherCaseIsTheSameModel) {
    CliBench bench;
    // A model and destination typed in lower case reach the same simulated memory. Simulator file
    // names, the backup folder and the record fields all use the spelling of the folder.
    ASSERT_EQ(bench.run({"--model", "mzt-kq40", "--dest", "j", "poke", "A:3F=5A"}).status, kOk);
    EXPECT_EQ(byteOf(bench, "A", 0x3F), "5A") << "the same simulated camcorder";
    // No file in the Simulator folder may carry the lower-case spelling.
    for (const auto& entry : fs::directory_iterator(bench.root() / "Simulator"))
        EXPECT_EQ(entry.path().filename().string().find("mzt"), std::string::npos) << entry.path();
    EXPECT_TRUE(fs::is_directory(bench.root() / "Backups" / "MZT-KQ40-J"));
    const nlohmann::json list = records(bench);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["model"], "MZT-KQ40");
    EXPECT_EQ(list[0]["dest"], "J");
}

// The cases use runBare, so --root appears only where a case gives it. Each case must give status
// 2 and exactly the expected message.
TEST(CliFaults, UsageFaultsGetClearMessagesAndStatusTwo) {
    CliBench bench;
    const fs::path file = bench.root() / "plain.txt";
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The cases cover a missing root, a plain file given as root, --last 0, an unknown command, no
    // command at all, and two answers to a command that asks no question, where both answers are
    // reported as unused.
    const std::vector<Case> cases = {
        {{"--root", (bench.root() / "none").string(), "records"},
         "tovmew-cli: no installation folder " + (bench.root() / "none").string() + " (give --root DIR)\n"},
        {{"--root", file.string(), "records"},
         "tovmew-cli: no installation folder " + file.string() + " (give --root DIR)\n"},
        {{"--root", bench.root().string(), "records", "--last", "0"},
         "tovmew-cli: --last: --last takes a number of records, 1 or more; \"0\" is none (see --help)\n"},
        {{"--root", bench.root().string(), "bogus"},
         "tovmew-cli: unknown command \"bogus\"; the commands are models, read, dump, write, poke, adjust, "
         "autotest, diag, records, central, check, scenario, check-unit\n"},
        {{"--root", bench.root().string()},
         "tovmew-cli: give a command: models, read, dump, write, poke, adjust, autotest, diag, records, central, "
         "check, scenario, check-unit (see --help)\n"},
        {{"--root", bench.root().string(), "--answer", "1", "--answer", "2", "models"},
         "tovmew-cli: no question took the answer(s) \"1\", \"2\": give one --answer per question\n"},
    };
    for (const Case& c : cases) {
        const CliResult result = bench.runBare(c.args);
        EXPECT_EQ(result.status, kUsage) << testing::PrintToString(c.args);
        EXPECT_EQ(result.err, c.err) << testing::PrintToString(c.args);
    }
    // Under --json every complaint is JSON, a parse error included.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--json", "bogus"}, {"--json", "records", "--last", "x"}, {"--json", "autotest"}}) {
        const CliResult result = bench.run(args);
        EXPECT_EQ(result.status, kUsage);
        const auto lines = result.errJson();
        ASSERT_EQ(lines.size(), 1u) << result.err;
        EXPECT_EQ(lines[0]["type"], "error");
    }
}

}  // namespace
