/*
 * Checks RunRecordWriter, which follows a run's observer events and writes one JSON record per run
 * when the run ends. The record holds steps, visits, attempts, library calls, values, messages and
 * verify failures. Most tests go through RecordBench, which connects the writer to observers, a
 * fake clock, fake message boxes and a fake library whose calls land in the record. The file is
 * parsed and checked field by field. Other tests build the writer directly to set visit limits or
 * to use a clock or message service with particular behaviour, and one makes the write fail on
 * purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordBench.h"
#include "core/records/RecordPath.h"

using namespace tovme;
using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The record's program version is the build's major and minor numbers joined by a dot, for example
// "1.4".
std::string programVersion() {
    return std::to_string(TOVME_VERSION_MAJOR) + "." + std::to_string(TOVME_VERSION_MINOR);
}

}  // namespace

// A small adjustment run played as the engine reports it: a write, a check that fails twice, an
// operator prompt, a calculation, and a failing check that ends the run with its NG message.
TEST(RunRecordWriter, RecordsTheRunAsItHappened) {
    test::RecordBench bench;
    RunObserver& run = bench.observers;
    RunInfo info = test::adjustmentInfo();
    info.serialNo = "SN-0042";
    run.runStarted(info);

    run.stepStarted({0, 1, "Write", "Enable", {{"Page", "0"}, {"Addr", "01"}, {"Data", "80"}}});
    run.attemptStarted(0);
    // This write is recorded inside attempt 0 with its arguments both as numbers (0, 1, 128) and
    // as two-digit hex.
    bench.kiro.SKiro_Write(0, 0x01, 0x80);
    run.attemptEnded(true);
    run.stepEnded(true, 2);

    run.stepStarted(
        {1, 2, "Check", "Level", {{"Page", "3"}, {"Addr", "20"}, {"Data", "80"}, {"Mask", "05"}}});
    for (int attempt = 0; attempt < 2; ++attempt) {
        run.attemptStarted(attempt);
        bench.kiro.SKiro_Read(3, 0x20);
        run.attemptEnded(false);
        // Each pause moves the fake clock on 500 ms. With the 250 ms advance below, the end time
        // is 10:00:00.000 + 1.250 s.
        bench.clock.sleepFor(500ms);
    }
    // The second argument becomes the visit's "next", so the record shows where the run went after
    // this step.
    run.stepEnded(false, 3);

    run.stepStarted({2, 3, "InputKey", "Adjust the picture", {}});
    run.attemptStarted(0);
    // Answering index 1 makes the prompt's recorded answer "NG". It is shown during the third
    // visit, so its visit is 2.
    bench.shown.answerIndex(1);
    customBox(bench.messages, "Adjust the picture", {"OK", "NG", "STOP"}, 0, 1, MsgIcon::Information);
    run.attemptEnded(false);
    run.stepEnded(false, 4);

    run.stepStarted({3, 4, "Calcu", "M1=&H10*2+1", {}});
    run.attemptStarted(0);
    // A value set in an attempt is kept twice: in that attempt's "values" list and in the run-wide
    // "values" map under its name.
    run.valueSet("M1", 33);
    run.attemptEnded(true);
    run.stepEnded(true, 0);

    run.stepStarted({4, 5, "Check", "Final", {{"Page", "3"}, {"Addr", "21"}}});
    run.attemptStarted(0);
    bench.kiro.SKiro_Read(3, 0x21);
    run.attemptEnded(false);
    bench.clock.advance(250ms);
    msgBox(bench.messages, "NG - ''Final''", MsgButtons::Ok, MsgIcon::Critical, "TovmeW - Action:''Check''");
    run.stepEnded(false, 0);
    run.runEnded({RunResult::Ng, 5, "Check"});

    // The record lives in a folder named for the start date, and its name is the start time as
    // hhmmss, then kind, model and destination.
    const fs::path file = bench.records() / "2026-12-13" / "100000-adjustment-DCR-TRV900-J.json";
    ASSERT_EQ(bench.writer.lastRecord(), file) << bench.writer.lastError();
    const json doc = test::RecordBench::parse(file);

    EXPECT_EQ(doc["program"]["version"], programVersion());
    EXPECT_EQ(doc["kind"], "adjustment");
    EXPECT_EQ(doc["model"], "DCR-TRV900");
    EXPECT_EQ(doc["dest"], "J");
    EXPECT_EQ(doc["system"], "NTSC");
    EXPECT_EQ(doc["serialNo"], "SN-0042");
    EXPECT_EQ(doc["button"], json({{"number", 3}, {"title", "White balance"}}));
    EXPECT_EQ(doc["file"], "Model/DCR-TRV900/Adjust.adb");
    EXPECT_EQ(doc["start"], "2026-12-13T10:00:00.000+01:00");
    EXPECT_EQ(doc["end"], "2026-12-13T10:00:01.250+01:00");
    EXPECT_EQ(doc["outcome"], json({{"result", "ng"}, {"step", 5}, {"action", "Check"}}));

    const json& steps = doc["steps"];
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0]["no"], 1);
    EXPECT_EQ(steps[0]["fields"], json({{"Page", "0"}, {"Addr", "01"}, {"Data", "80"}}));
    EXPECT_EQ(steps[0]["attempts"][0]["calls"],
              json::parse(R"([{"routine":"SKiro_Write","args":[0,1,128],"argsHex":["00","01","80"],"result":0}])"));
    EXPECT_EQ(steps[0]["next"], 2);

    const json& check = steps[1];
    EXPECT_EQ(check["action"], "Check");
    EXPECT_EQ(check["comment"], "Level");
    ASSERT_EQ(check["attempts"].size(), 2u);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(check["attempts"][attempt]["attempt"], attempt);
        EXPECT_EQ(check["attempts"][attempt]["ok"], false);
        // Each failed attempt still records the byte the read returned, not just the failure.
        EXPECT_EQ(check["attempts"][attempt]["calls"][0]["result"], 0x7A) << "the byte the camcorder holds";
    }
    EXPECT_EQ(check["ok"], false);
    EXPECT_EQ(check["next"], 3);

    EXPECT_EQ(steps[3]["attempts"][0]["values"], json::parse(R"([{"name":"M1","value":33}])"));
    // The run-wide map holds each name once, with the last value set.
    EXPECT_EQ(doc["values"], json({{"M1", 33}}));
    EXPECT_EQ(steps[4]["attempts"][0]["calls"][0]["args"], json({3, 0x21}));

    ASSERT_EQ(doc["messages"].size(), 2u);
    const json& prompt = doc["messages"][0];
    EXPECT_EQ(prompt["text"], "Adjust the picture");
    EXPECT_EQ(prompt["icon"], "information");
    EXPECT_EQ(prompt["answer"], "NG");
    EXPECT_EQ(prompt["visit"], 2);
    const json& ng = doc["messages"][1];
    EXPECT_EQ(ng["text"], "NG - ''Final''");
    EXPECT_EQ(ng["title"], "TovmeW - Action:''Check''");
    EXPECT_EQ(ng["answer"], "OK");

    // Writing the record must not add boxes: only the prompt and the NG box were shown.
    EXPECT_EQ(bench.shown.boxes().size(), 2u) << "a written record tells the technician nothing";
}

// Calls outside any attempt (a run without steps), a run stopped mid-attempt, a run without a button.
TEST(RunRecordWriter, KeepsWhatHappensOutsideAttemptsAndUnfinishedSteps) {
    test::RecordBench bench;
    RunObserver& run = bench.observers;
    // With button 0 and an empty serial number, the record stores null for both.
    run.runStarted({"memory-write", "M", "D", "PAL", "", 0, "", ""});
    // This call comes before any step, so it goes into the run-level "calls" list with a null
    // visit.
    bench.kiro.SKiro_Write(3, 0x20, 0x11);
    run.stepStarted({0, 1, "Check", "", {}});
    // This read comes after the step started but before its first attempt, so it too lands in
    // run-level calls, tagged with visit 0. It returns 17 because the fake library gives back the
    // byte written just before.
    bench.kiro.SKiro_Read(3, 0x20);  // before the first attempt
    run.attemptStarted(0);
    // Ending during an attempt leaves both the attempt's "ok" and the step's "ok" null rather than
    // false.
    run.runEnded(test::ended(RunResult::Stopped));

    const json doc = test::RecordBench::parse(bench.writer.lastRecord());
    EXPECT_EQ(doc["button"], nullptr);
    EXPECT_EQ(doc["serialNo"], nullptr);
    EXPECT_EQ(doc["outcome"], json({{"result", "stopped"}}));
    EXPECT_EQ(doc["calls"],
              json::parse(R"([{"routine":"SKiro_Write","args":[3,32,17],"argsHex":["03","20","11"],"result":0,"visit":null},
                                             {"routine":"SKiro_Read","args":[3,32],"argsHex":["03","20"],"result":17,"visit":0}])"));
    EXPECT_EQ(doc["steps"][0]["attempts"][0]["ok"], nullptr);
    EXPECT_EQ(doc["steps"][0]["ok"], nullptr);
}

// Verify failures get a list of their own, naming the visit; a run without one has no list.
TEST(RunRecordWriter, KeepsVerifyFailuresOnlyWhenThereAreAny) {
    test::RecordBench bench;
    RunObserver& run = bench.observers;
    run.runStarted({"adjustment", "M", "D", "PAL", "", 0, "", ""});
    // A read of -1 is stored as null. This failure comes before any step, so its visit is null as
    // well.
    run.verifyFailed({3, 0x20, 0x11, -1});
    run.stepStarted({0, 1, "Write", "", {}});
    // The hex values appear in the record as decimals: 0xA is 10, 0x31 is 49, 0x77 is 119 and 0x76
    // is 118.
    run.verifyFailed({0xA, 0x31, 0x77, 0x76});
    run.runEnded(test::ended(RunResult::Completed));
    EXPECT_EQ(test::RecordBench::parse(bench.writer.lastRecord())["verifyFailures"],
              json::parse(R"([{"visit":null,"page":3,"address":32,"written":17,"read":null},
                              {"visit":0,"page":10,"address":49,"written":119,"read":118}])"));

    // A second run on the same writer starts clean: no failures carry over, so the key is absent.
    run.runStarted({"adjustment", "M", "D", "PAL", "", 0, "", ""});
    run.runEnded(test::ended(RunResult::Completed));
    EXPECT_FALSE(test::RecordBench::parse(bench.writer.lastRecord()).contains("verifyFailures"));
}

// A run that loops for ever must not grow the record without end.
TEST(RunRecordWriter, KeepsTheFirstAndLastVisitsOfALongRun) {
    test::TempFolder temp;
    test::FakeClock clock;
    test::FakeMessages shown;
    // The limits keep two visits at the start and two at the end. Of seven visits, 0, 1, 5 and 6
    // stay and the three in between are counted as omitted.
    RunRecordWriter writer(temp.path(), clock, shown, RunRecordLimits{2, 2});
    writer.runStarted(test::adjustmentInfo());
    for (int visit = 0; visit < 7; ++visit) {
        writer.stepStarted({0, 1, "Check", "", {}});
        writer.attemptStarted(0);
        writer.attemptEnded(false);
        writer.stepEnded(false, 1);
    }
    writer.runEnded(test::ended(RunResult::Stopped));

    const json doc = test::RecordBench::parse(writer.lastRecord());
    std::vector<int> kept;
    for (const json& visit : doc["steps"]) kept.push_back(visit["visit"]);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(doc["visitsOmitted"], 3);
}

// The failure box goes through the run's own observed messages here, as a careless wiring would
// have it: the box is still shown once, and nothing after the end reaches the finished run.
TEST(RunRecordWriter, TellsOncePerRunWhenTheRecordCannotBeWritten) {
    test::TempFolder temp;
    // A plain file named Records blocks the creation of the day folder, so the write must fail.
    test::writeText(temp.path() / "Records", "a file where the folder should be");
    test::FakeClock clock({2026, 12, 13, 10, 0, 0, 0, 60});
    test::FakeMessages shown;
    RunObservers observers;
    ObservedMessages messages(shown, observers);
    // The writer reports its failure through messages that are themselves observed, so its own box
    // is fed back into the observers it belongs to.
    RunRecordWriter writer(temp.path(), clock, messages);
    observers.add(writer);

    const std::string expected =
        "The run record could not be written: " +
        (temp.path() / "Records/2026-12-13/100000-adjustment-DCR-TRV900-J.json").string();
    for (int runNo = 1; runNo <= 2; ++runNo) {
        SCOPED_TRACE(runNo);
        observers.runStarted(test::adjustmentInfo());
        observers.stepStarted({0, 1, "Write", "", {}});
        // A failed write is reported, not thrown out of runEnded.
        EXPECT_NO_THROW(observers.runEnded(test::ended(RunResult::Completed)));
        // Whatever else is reported afterwards.
        observers.runEnded(test::ended(RunResult::Completed));
        observers.libraryCalled({"SKiro_Read", {0, 1}, 0});
        observers.stepEnded(true, 0);
        // Each run shows two boxes: the write-failure box first, then this one. A second runEnded
        // or later events must not make the writer report again.
        msgBox(messages, "     Execution End");

        // After a failed write no record path is reported, but the error text is kept.
        EXPECT_TRUE(writer.lastRecord().empty());
        EXPECT_FALSE(writer.lastError().empty());
        ASSERT_EQ(shown.boxes().size(), 2u * runNo);
        const MessageRequest& box = shown.boxes()[2 * (runNo - 1)];
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.title, "TovmeW");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

namespace {

// A message service that says how its answers came, as the command line's does.
class SourcedMessages final : public Messages {
public:
    // Answers with the default button, declines every input, and names "--yes" as where its
    // answers came from. That name is recorded as "answered".
    int show(const MessageRequest& request) override { return request.defaultButton; }
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
    std::string answerSource() const override { return "--yes"; }
};

class SkippingFakeClock final : public Clock {
public:
    LocalDateTime localNow() const override { return clock.localNow(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return clock.steadyNow(); }
    void sleepFor(std::chrono::milliseconds duration) override { clock.sleepFor(duration); }
    // Reporting that pauses are skipped is what sets "pausesSkipped" in the record; everything
    // else comes from the inner fake clock.
    bool skipsPauses() const override { return true; }
    test::FakeClock clock{{2026, 12, 13, 10, 0, 0, 0, 60}};
};

}  // namespace

// What a technician needs to trace a run: when each visit and attempt began, arguments in hex as
// the steps write them, how each answer came, whether pauses were skipped, and the visit whose
// failure the final NG box reports.
TEST(RunRecordWriter, TimesVisitsAndAttemptsAndSaysHowEachAnswerCame) {
    test::TempFolder temp;
    SkippingFakeClock clock;
    SourcedMessages shown;
    RunRecordWriter writer(temp.path(), clock, shown);
    RunObservers observers;
    observers.add(writer);
    ObservedMessages messages(shown, observers);

    observers.runStarted(test::adjustmentInfo());
    // The visit starts 100 ms after the run and its attempt 20 ms later, so their "ms" fields are
    // 100 and 120 from the run's start.
    clock.sleepFor(100ms);
    observers.stepStarted({0, 1, "InputKey", "Tape?", {}});
    clock.sleepFor(20ms);
    observers.attemptStarted(0);
    customBox(messages, "Tape?", {"OK", "NG", "STOP"}, 0, 1, MsgIcon::Information);
    // A negative result of -5 is recorded as returned, and the arguments 0x1A and 0x3F appear in
    // hex as "1A" and "3F".
    observers.libraryCalled({"SKiro_Read", {0x1A, 0x3F}, -5});
    observers.attemptEnded(false);
    observers.stepEnded(false, 0);
    // This box comes after stepEnded, yet it is still tied to visit 0, the visit whose failure it
    // reports.
    msgBox(messages, "NG - ''Tape?''", MsgButtons::Ok, MsgIcon::Critical, "TovmeW - Action:''InputKey''");
    observers.runEnded({RunResult::Ng, 1, "InputKey"});

    ASSERT_FALSE(writer.lastRecord().empty()) << writer.lastError();
    const json doc = test::RecordBench::parse(writer.lastRecord());
    EXPECT_EQ(doc["pausesSkipped"], true);
    const json& visit = doc["steps"][0];
    EXPECT_EQ(visit["time"], "2026-12-13T10:00:00.100+01:00");
    EXPECT_EQ(visit["ms"], 100);
    EXPECT_EQ(visit["attempts"][0]["time"], "2026-12-13T10:00:00.120+01:00");
    EXPECT_EQ(visit["attempts"][0]["ms"], 120);
    EXPECT_EQ(visit["attempts"][0]["calls"][0]["argsHex"], json({"1A", "3F"}));
    EXPECT_EQ(visit["attempts"][0]["calls"][0]["args"], json({0x1A, 0x3F}));
    ASSERT_EQ(doc["messages"].size(), 2u);
    EXPECT_EQ(doc["messages"][0]["answered"], "--yes");
    EXPECT_EQ(doc["messages"][1]["visit"], 0) << "the NG box after its step ended names that step";
}

TEST(RunRecordWriter, AnOrdinaryClockAndServiceLeaveThoseMarksOut) {
    test::RecordBench bench;
    bench.observers.runStarted(test::adjustmentInfo());
    // Shown before any step, so the message's visit is null. FakeMessages give no answer source,
    // so no "answered" key is written.
    msgBox(bench.messages, "     Execution End");
    bench.observers.runEnded(test::ended(RunResult::Completed));
    const json doc = test::RecordBench::parse(bench.writer.lastRecord());
    EXPECT_EQ(doc["pausesSkipped"], false);
    EXPECT_FALSE(doc["messages"][0].contains("answered"));
    EXPECT_TRUE(doc["messages"][0]["visit"].is_null());
}
