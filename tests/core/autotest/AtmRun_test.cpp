/*
 * Runs AtmRun step lists against a simulated camcorder attached to the workstation link, with the
 * run and the camcorder sharing one fake clock. The Step builders make AtmStep values of each
 * kind. Recorder stands in as both observer and window, capturing shown rows, countdowns, stop
 * notes and library calls. AtmRunTest::run opens the steps under button 5, runs them, and keeps
 * the outcome, caption and record path. Golden cases compare the key-command log, camcorder bytes,
 * message texts and result. The other tests cover countdowns, Stop, jumps back, empty or
 * unconnected runs, the JSON record and a run across midnight.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/autotest/AtmRun.h"
#include "core/link/SimulatedUnit.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

using namespace tovme;

namespace {

// Builds one step in the shape the run reads: the time field carries hold or wait seconds or a
// write address, and data carries a command code or byte value. Every step belongs to button 5
// "Tape path" with run "Yes". That matches the caption and record tests.
AtmStep Step(int no, std::string mode, int modeNo, std::string action, std::string page, std::string time,
             std::string data, int next = 0) {
    AtmStep step;
    step.no = no;
    step.buttonNo = 5;
    step.buttonTitle = "Tape path";
    step.mode = std::move(mode);
    step.modeNo = modeNo;
    step.action = std::move(action);
    step.page = std::move(page);
    step.time = std::move(time);
    step.data = std::move(data);
    step.nextStep = next;
    step.run = "Yes";
    return step;
}
// A VCR command held for the given seconds; the golden logs show these keyed as category 24, while
// Cam steps show as 40.
AtmStep Vcr(int no, std::string code, std::string seconds, std::string action = "PLAY") {
    return Step(no, "VCR", 0, std::move(action), "N", std::move(seconds), std::move(code));
}
AtmStep Cam(int no, std::string code, std::string seconds, std::string action = "ZOOM") {
    return Step(no, "Cam", 0, std::move(action), "N", std::move(seconds), std::move(code));
}
// Page is one hex digit, the time field holds the hex address and data the hex value, so Write(1,
// "3", "1f", "5A") sets page 3 byte 0x1F to 0x5A.
AtmStep Write(int no, std::string page, std::string addr, std::string data) {
    return Step(no, "", 0, "Set mode", std::move(page), std::move(addr), std::move(data));
}
// On a mismatch the run shows NG and continues at step `next`: 0 means the following step, and one
// past the last step ends the run.
AtmStep Judge(int no, std::string page, std::string addr, std::string data, int next) {
    return Step(no, "", 1, "Mode check", std::move(page), std::move(addr), std::move(data), next);
}
// Counts down like a hold but sends no key command.
AtmStep Wait(int no, std::string seconds) {
    return Step(no, "Wait", 2, "Wait", "T", std::move(seconds), "0");
}
// The text in the action field is shown as a message box; the step has no time and, as the
// timed-wait test shows, takes no clock time.
AtmStep Prompt(int no, std::string text) {
    return Step(no, "Wait", 2, std::move(text), "K", "", "-");
}
// A skipped step is still shown as a row but sends nothing and adds no countdown or clock time.
AtmStep Skipped(AtmStep step) {
    step.run = "No";
    return step;
}

// Keeps everything the run reports, so tests can check its behaviour beside the camcorder's own
// log.
struct Recorder final : RunObserver, AtmRunView {
    std::vector<int> rows;
    std::vector<std::string> countdown;
    std::vector<std::string> calls;
    int pumps = 0;

    void showStep(int row, const AtmStep&) override { rows.push_back(row); }
    void showCountdown(const std::string& seconds) override { countdown.push_back(seconds); }
    void repaint() override {}
    void showStopRequested(const std::string& text) override { noted.push_back(text); }
    std::vector<std::string> noted;
    // Renders a call as "routine(arg,arg)=result", so a prefix such as "NKiro_Status(3)" counts
    // calls by routine and first argument.
    void libraryCalled(const RunCall& call) override {
        std::string text = call.routine + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i)
            text += (i ? "," : "") + std::to_string(call.args[i]);
        calls.push_back(text + ")=" + std::to_string(call.result));
    }
    // rfind at position 0 can only match at the start, making this a starts-with count.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// "10:00:03.000 stop 24 01": when, what, category and code of each key command.
std::vector<std::string> KeyLog(const SimulatedUnit& unit) {
    std::vector<std::string> log;
    for (const UnitKeyCommand& c : unit.keyCommands()) {
        // The subcommand prints as two uppercase hex digits, so a Cam code given as "0a" is logged
        // as "0A"; the category prints in decimal.
        char text[64];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d %s %d %02X", c.time.hour, c.time.minute,
                      c.time.second, c.time.millisecond, c.start ? "start" : "stop", c.command, c.subCommand);
        log.emplace_back(text);
    }
    return log;
}

// Taken from AtmRun itself, so expectations follow whatever texts the run shows for End, Stop and
// execution errors.
const std::string kEnd = AtmRun::kEndText;
const std::string kStop = AtmRun::kStopText;
const std::string kError = AtmRun::kWriteErrorText;

// The run-wide state on fakes with a simulated camcorder on the link (pages 0-F, every byte 00).
// The run and the camcorder share `clock`, so the key-command log shows the run's timing.
class AtmRunTest : public ::testing::Test {
protected:
    // The default start of 10:00:00.000 is where every key log below begins. The camcorder is
    // built on the same clock and attached to the link before any run.
    explicit AtmRunTest(LocalDateTime start = {2026, 12, 13, 10, 0, 0, 0}) : clock(start), unit(clock) {
        t.ws.link.attach(unit);
        t.ws.current = {"DCR-TRV900", "J", "NTSC", "378", {}, {}, {}};
    }

    // The pump callback counts window pumps and hands the live run to pumpAction, which is how
    // tests press Stop or change camcorder memory mid-run. `current` points at the run only inside
    // this call, and the record path is read before `atm` is destroyed.
    RunOutcome run(std::vector<AtmStep> steps) {
        AtmRun atm(t.ws, clock, rec, [this] {
            ++rec.pumps;
            if (pumpAction) pumpAction(*current);
        });
        current = &atm;
        atm.addObserver(rec);
        opened = atm.Open(std::move(steps), 5, "Tape path");
        caption = atm.buttonCaption();
        const RunOutcome outcome = atm.Run();
        record = atm.records().lastRecord();
        current = nullptr;
        return outcome;
    }
    void setByte(int page, int address, int value) {
        // The golden cases also pass -1 here for a byte the camcorder does not have, which a
        // judgement then fails on.
        unit.update([&](SimulatedUnitState& s) { s.setByte(page, address, value); });
    }
    int byteAt(int page, int address) const { return unit.state().byteAt(page, address); }
    std::vector<std::string> texts() const { return t.messages.texts(); }

    test::TestWorkstation t;
    test::FakeClock clock;
    SimulatedUnit unit;
    Recorder rec;
    // Called on each pump with the running AtmRun; left empty, pumps only count.
    std::function<void(AtmRun&)> pumpAction;
    AtmRun* current = nullptr;
    bool opened = false;
    std::string caption;
    std::filesystem::path record;
};

// --- Golden cases: steps and memory before; key commands, memory and boxes after. ---

struct Golden {
    const char* name;
    std::vector<AtmStep> steps;
    std::vector<std::tuple<int, int, int>> before;  // page, address, value
    // Expected KeyLog lines in order; an empty list means no key command may be sent at all.
    std::vector<std::string> keys;
    std::vector<std::tuple<int, int, int>> after;
    std::vector<std::string> messages;
    RunResult result;
};

class AtmGolden : public AtmRunTest, public ::testing::WithParamInterface<Golden> {};

TEST_P(AtmGolden, Run) {
    const Golden& g = GetParam();
    // Memory is seeded before the run so judgements in the steps read it.
    for (const auto& [page, address, value] : g.before) setByte(page, address, value);
    const RunOutcome outcome = run(g.steps);
    EXPECT_EQ(KeyLog(unit), g.keys);
    for (const auto& [page, address, value] : g.after)
        EXPECT_EQ(byteAt(page, address), value) << page << ":" << address;
    EXPECT_EQ(texts(), g.messages);
    EXPECT_EQ(outcome.result, g.result);
}

// Traces: 01 starts at 0 and stops at 3, then the Cam code is stopped and started at 3 and held to
// 5, and 02 runs from 5 to 6. "0" stops at once, "75" holds to 10:01:15 and an empty time acts
// like 0. Page "G", address "100", page "12" and value "FFF" each fail, while page 2 0xFF takes
// 0x44. A command that fails to start logs nothing, so no stop precedes the next start.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtmGolden,
    ::testing::Values(
        Golden{"CommandsAreHeldAndEveryLaterStartIsPrecededByAStopOfTheNewCommand",
               {Vcr(1, "01", "3"), Cam(2, "0a", "2"), Vcr(3, "02", "1")},
               {},
               {"10:00:00.000 start 24 01", "10:00:03.000 stop 24 01", "10:00:03.000 stop 40 0A",
                "10:00:03.000 start 40 0A", "10:00:05.000 stop 40 0A", "10:00:05.000 stop 24 02",
                "10:00:05.000 start 24 02", "10:00:06.000 stop 24 02"},
               {},
               {kEnd},
               RunResult::Completed},
        Golden{"AHoldOfNoSecondsStopsAtOnceAndOneAbove59HoldsThatLong",
               {Vcr(1, "03", "0"), Vcr(2, "04", "75"), Vcr(3, "05", "")},
               {},
               {"10:00:00.000 start 24 03", "10:00:00.000 stop 24 03", "10:00:00.000 stop 24 04",
                "10:00:00.000 start 24 04", "10:01:15.000 stop 24 04", "10:01:15.000 stop 24 05",
                "10:01:15.000 start 24 05", "10:01:15.000 stop 24 05"},
               {},
               {kEnd},
               RunResult::Completed},
        Golden{"WritesAndJudgementsPassing",
               {Write(1, "3", "1f", "5A"), Judge(2, "3", "1F", "5a", 0), Judge(3, "4", "20", "80", 0)},
               {{4, 0x20, 0x80}},
               {},
               {{3, 0x1F, 0x5A}, {4, 0x20, 0x80}},
               {kEnd},
               RunResult::Completed},
        Golden{"AFailedJudgementShowsNgAndGoesOnAtItsNextStep",
               {Judge(1, "4", "20", "80", 3), Write(2, "0", "50", "11"), Write(3, "0", "51", "22"),
                Write(4, "0", "52", "33")},
               {{4, 0x20, 0x7F}},
               {},
               {{0, 0x50, 0x00}, {0, 0x51, 0x22}, {0, 0x52, 0x33}},
               {"NG", kEnd},
               RunResult::Ng},
        Golden{"ANextStepOf0GoesOnWithTheNextStepOnePastTheLastEndsTheRun",
               {Judge(1, "4", "20", "80", 0), Write(2, "0", "50", "11"), Judge(3, "4", "20", "81", 5),
                Write(4, "0", "51", "22")},
               {},
               {},
               {{0, 0x50, 0x11}, {0, 0x51, 0x00}},
               {"NG", "NG", kEnd},
               RunResult::Ng},
        Golden{"AJudgementOfAByteTheCamcorderDoesNotHaveFails",
               {Judge(1, "5", "30", "00", 0)},
               {{5, 0x30, -1}},
               {},
               {},
               {"NG", kEnd},
               RunResult::Ng},
        Golden{"WritesOutsideAPageDigitAndAByteAddressOrRefusedShowExecutionError",
               {Write(1, "G", "10", "11"), Write(2, "1", "100", "22"), Write(3, "12", "10", "33"),
                Write(4, "2", "FF", "44"), Write(5, "2", "FE", "FFF")},
               {},
               {},
               {{1, 0x10, 0x00}, {2, 0xFF, 0x44}, {2, 0xFE, 0x00}},
               {kError, kError, kError, kError, kEnd},
               RunResult::Completed},
        Golden{"SkippedStepsSendNothing",
               {Skipped(Vcr(1, "01", "5")), Skipped(Write(2, "0", "50", "11")),
                Skipped(Judge(3, "4", "20", "80", 0)), Skipped(Prompt(4, "Insert a tape")),
                Write(5, "0", "51", "22")},
               {},
               {},
               {{0, 0x50, 0x00}, {0, 0x51, 0x22}},
               {kEnd},
               RunResult::Completed},
        Golden{"ACommandThatDoesNotStartShowsExecutionErrorAndIsNeitherHeldNorStopped",
               {Vcr(1, "FFF", "5"), Vcr(2, "01", "1"), Prompt(3, "Eject the tape, then OK")},
               {},
               {"10:00:00.000 start 24 01", "10:00:01.000 stop 24 01"},
               {},
               {kError, "Eject the tape, then OK", kEnd},
               RunResult::Completed}),
    [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

TEST_F(AtmRunTest, TheStepsAreShownInTurnAndAHoldCountsDownItsSeconds) {
    // The rows include the skipped step. The countdown runs 03 to 00 for the hold, then 02 to 00
    // for the last wait, and the skipped 9-second wait adds nothing, so 3 + 2 = 5 s elapse.
    const RunOutcome outcome = run({Vcr(1, "01", "3"), Skipped(Wait(2, "9")), Wait(3, "2")});
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rec.countdown, (std::vector<std::string>{"03", "02", "01", "00", "02", "01", "00"}));
    EXPECT_EQ(rec.count("NKiro_Status(3)"), 3) << "three status polls after the hold";
    EXPECT_EQ(clock.elapsed(), std::chrono::seconds(5));
    EXPECT_EQ(caption, "Tape path");
    EXPECT_EQ(t.messages.boxes().back().title, "Tape path");
    EXPECT_EQ(outcome.result, RunResult::Completed);
    EXPECT_FALSE(t.ws.link.readRetry) << "no judgement, ReadRetry untouched";
}

TEST_F(AtmRunTest, HoldsEndAtTheWholeSecondOfTheClock) {
    // Starting at .400, a 2-second hold stops at 10:00:02.000 rather than 02.400, so this hold
    // lasts only 1.6 s.
    clock.advance(std::chrono::milliseconds(400));
    run({Vcr(1, "01", "2")});
    EXPECT_EQ(KeyLog(unit),
              (std::vector<std::string>{"10:00:00.400 start 24 01", "10:00:02.000 stop 24 01"}));
}

TEST_F(AtmRunTest, TheCountdownShowsTheSecondsFieldOfTheTimeLeft) {
    // 61 seconds give 62 entries, 61 down to 0: 61 is 1:01 and shows "01", 60 shows "00" and 59
    // shows "59".
    run({Wait(1, "61")});
    ASSERT_EQ(rec.countdown.size(), 62u);
    EXPECT_EQ(rec.countdown[0], "01") << "1:01 left";
    EXPECT_EQ(rec.countdown[1], "00");
    EXPECT_EQ(rec.countdown[2], "59");
    EXPECT_EQ(rec.countdown.back(), "00");
}

TEST_F(AtmRunTest, StopDuringAHoldStopsTheCommandAndEndsTheRun) {
    // Stop comes 2.5 s into a 10-second hold. The stop key goes out at 02.500, no status polls
    // follow, step 2's write never runs, and the outcome names step 1.
    pumpAction = [this](AtmRun& atm) {
        if (clock.elapsed() >= std::chrono::milliseconds(2500)) atm.Stop();
    };
    const RunOutcome outcome = run({Vcr(1, "01", "10"), Write(2, "0", "50", "11")});
    EXPECT_EQ(KeyLog(unit),
              (std::vector<std::string>{"10:00:00.000 start 24 01", "10:00:02.500 stop 24 01"}));
    EXPECT_EQ(rec.count("NKiro_Status"), 0);
    EXPECT_EQ(byteAt(0, 0x50), 0x00);
    EXPECT_EQ(texts(), (std::vector<std::string>{kStop, kEnd}));
    EXPECT_EQ(outcome.result, RunResult::Stopped);
    EXPECT_EQ(outcome.stepNo, 1);
}

TEST_F(AtmRunTest, StopOutsideAHoldHasNoEffect) {
    // A Stop pressed before the hold (or during a wait or prompt) is cleared when the hold begins.
    pumpAction = [this](AtmRun& atm) {
        // The first pump comes before the hold starts, so this Stop is dropped: both key commands
        // still go out and the run completes.
        if (rec.pumps == 1) atm.Stop();
    };
    const RunOutcome outcome = run({Vcr(1, "01", "1"), Wait(2, "1")});
    EXPECT_EQ(KeyLog(unit).size(), 2u);
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
    EXPECT_EQ(outcome.result, RunResult::Completed);
}

TEST_F(AtmRunTest, ATimedWaitRunsToItsEndWithoutStop) {
    // A run without Stop notes nothing, and the 4-second wait plus the prompt take exactly 4 s of
    // clock.
    run({Wait(1, "4"), Prompt(2, "Insert a tape"), Write(3, "0", "50", "11")});
    EXPECT_GT(rec.pumps, 0);  // the window answers (Stop is noted) during the wait
    EXPECT_EQ(clock.elapsed(), std::chrono::seconds(4));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Insert a tape", kEnd}));
    EXPECT_TRUE(rec.noted.empty());
}

// Stop in a timed wait is noted at once ("Stop requested") and ends the run when the wait is over,
// so the technician is neither ignored nor cut short of the wait.
class StopDuringATimedWait : public AtmRunTest, public ::testing::WithParamInterface<Language> {};

TEST_P(StopDuringATimedWait, IsNotedAndEndsTheRunAfterTheWait) {
    t.ws.language = GetParam();
    // Stop comes 1.5 s into a 4-second wait. One note appears in the workstation's language, and
    // the wait still lasts 4 s. Then the Stop and End texts follow and step 2 is left out.
    pumpAction = [this](AtmRun& atm) {
        if (clock.elapsed() >= std::chrono::milliseconds(1500)) atm.Stop();
    };
    const RunOutcome outcome = run({Wait(1, "4"), Write(2, "0", "50", "11")});
    EXPECT_EQ(clock.elapsed(), std::chrono::seconds(4));
    EXPECT_EQ(rec.noted, std::vector<std::string>{GetParam() == Language::Japanese
                                                      ? "停止します（待ち時間の終わりに）"
                                                      : "Stop requested"});
    EXPECT_EQ(texts(), (std::vector<std::string>{kStop, kEnd}));
    EXPECT_EQ(outcome.result, RunResult::Stopped);
    EXPECT_EQ(outcome.stepNo, 1);
    EXPECT_EQ(byteAt(0, 0x50), 0x00) << "the step after the wait does not run";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StopDuringATimedWait,
                         ::testing::Values(Language::English, Language::Japanese));

TEST_F(AtmRunTest, AJumpBackRepeatsStepsUntilTheJudgementPasses) {
    // The byte changes after the second command start, as a camcorder answers a key command.
    pumpAction = [this](AtmRun&) {
        if (rec.count("NKiro_Cmd_Start") == 2) setByte(4, 0x20, 0x80);
    };
    run({Vcr(1, "01", "1"), Judge(2, "4", "20", "80", 1), Write(3, "0", "50", "11")});
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 0, 1, 2}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG", kEnd}));
    EXPECT_TRUE(t.ws.link.readRetry);
}

TEST_F(AtmRunTest, StopEndsALoopOfJudgementsThatNeverPasses) {
    // The judgement never passes, so rows loop 0,1. Stop once six rows are shown ends the run
    // after three NGs, and step 3 never runs.
    pumpAction = [this](AtmRun& atm) {
        if (rec.rows.size() >= 6) atm.Stop();
    };
    const RunOutcome outcome = run({Wait(1, "1"), Judge(2, "4", "20", "80", 1), Write(3, "0", "50", "11")});
    EXPECT_EQ(rec.rows, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG", "NG", "NG", kStop, kEnd}));
    EXPECT_EQ(outcome.result, RunResult::Stopped);
    EXPECT_EQ(byteAt(0, 0x50), 0x00);
}

TEST_F(AtmRunTest, AButtonWithoutStepsEndsAtOnce) {
    // With no steps the caption falls back to "Model Type", End is still shown and the result is
    // NotRun.
    const RunOutcome outcome = run({});
    EXPECT_EQ(caption, "Model Type");
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
    EXPECT_EQ(outcome.result, RunResult::NotRun);
}

TEST_F(AtmRunTest, AUnitThatDoesNotOpenIsToldAndTheRunGoesOn) {
    // An unconnected camcorder makes Open fail with the power-on text. The run still goes on: the
    // write fails with the execution error and End follows.
    unit.setConnected(false);
    run({Write(1, "0", "50", "11")});
    EXPECT_FALSE(opened);
    EXPECT_EQ(texts(), (std::vector<std::string>{"電源をいれてください。", kError, kEnd}));
}

TEST_F(AtmRunTest, EveryRunLeavesItsRecord) {
    // Traced values: the write's args are page 3, address 0x10 = 16 and value 0x5A = 90. The hold
    // records startMs 0 and stopMs 2000. The judgement reads 0x7F = 127 against 0x80 = 128, so the
    // outcome is ng at step 3.
    setByte(4, 0x20, 0x7F);
    run({Vcr(1, "01", "2"), Write(2, "3", "10", "5A"), Judge(3, "4", "20", "80", 0)});
    ASSERT_FALSE(record.empty());
    const auto doc = nlohmann::json::parse(test::readText(record));
    EXPECT_EQ(doc["kind"], "autotest");
    EXPECT_EQ(doc["model"], "DCR-TRV900");
    EXPECT_EQ(doc["button"], nlohmann::json({{"number", 5}, {"title", "Tape path"}}));
    EXPECT_EQ(doc["outcome"], nlohmann::json({{"result", "ng"}, {"step", 3}, {"action", "Mode check"}}));
    ASSERT_EQ(doc["steps"].size(), 3u);
    const auto& command = doc["steps"][0]["attempts"][0];
    EXPECT_EQ(command["values"], nlohmann::json::parse(R"([{"name":"startMs","value":0},
                                                           {"name":"stopMs","value":2000}])"));
    EXPECT_EQ(command["calls"][0]["routine"], "NKiro_Cmd_Start");
    const auto& write = doc["steps"][1]["attempts"][0]["calls"][0];
    EXPECT_EQ(write["routine"], "SKiro_Write");
    EXPECT_EQ(write["args"], nlohmann::json({3, 16, 90}));
    const auto& judged = doc["steps"][2];
    EXPECT_EQ(judged["ok"], false);
    EXPECT_EQ(judged["attempts"][0]["values"], nlohmann::json::parse(R"([{"name":"read","value":127},
                                                                          {"name":"expected","value":128}])"));
    EXPECT_EQ(doc["messages"][0]["text"], "NG");
    EXPECT_EQ(doc["messages"][1]["text"], kEnd);
}

TEST_F(AtmRunTest, AWriteTheCamcorderDroppedIsInTheRecordAndTheRunGoesOn) {
    // The write to page 3 address 0x10 is set to be dropped. The read back that follows finds 0
    // and lands in verifyFailures, with no message box and no change to the result.
    unit.injectDroppedWrite(3, 0x10, 1);
    const RunOutcome outcome = run({Write(1, "3", "10", "5A"), Write(2, "3", "11", "5B")});
    EXPECT_EQ(outcome.result, RunResult::Completed);
    EXPECT_EQ(texts(), std::vector<std::string>{kEnd});
    const auto doc = nlohmann::json::parse(test::readText(record));
    EXPECT_EQ(doc["verifyFailures"], nlohmann::json::parse(R"([{"visit":0,"page":3,"address":16,
                                                                "written":90,"read":0}])"));
    EXPECT_EQ(doc["steps"][0]["attempts"][0]["calls"][1]["routine"], "SKiro_Read") << "the read back";
}

class AtmRunAtMidnight : public AtmRunTest {
protected:
    // Starts two seconds before midnight, so a short run crosses into the next day and year.
    AtmRunAtMidnight() : AtmRunTest({2026, 12, 31, 23, 59, 58, 0}) {}
};

TEST_F(AtmRunAtMidnight, HoldsAndWaitsThatCrossMidnightLastTheirSeconds) {
    // The 1-second wait ends at 23:59:59 and the 5-second hold at 00:00:04. Holds therefore count
    // elapsed seconds across the day boundary while the clock's date rolls over.
    run({Wait(1, "1"), Vcr(2, "01", "5")});
    EXPECT_EQ(KeyLog(unit),
              (std::vector<std::string>{"23:59:59.000 start 24 01", "00:00:04.000 stop 24 01"}));
    const LocalDateTime now = clock.localNow();
    EXPECT_EQ(std::tie(now.year, now.month, now.day), std::make_tuple(2027, 1, 1));
}

}  // namespace
