/*
 * Drives AdjustRun, which executes the steps of one adjustment button against a camcorder reached
 * through the workstation's link, here a SimulatedUnit on a fake clock. Each test builds steps
 * with S, Calcu and with, runs them through the fixture's run and checks the results. These are
 * the bytes left in the unit, the library calls and read-back failures the Recorder saw, the
 * message boxes, the time slept and the outcome. The Recorder is both the run's observer and its
 * view, so it also sees the rows shown and how often the grid hides. A final group opens the run
 * from an adjustment file instead of a step list.
 */
#include <gtest/gtest.h>

#include "AdjustTestBench.h"
#include "core/adjust/AdjustRun.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/HexText.h"
#include "support/TestWorkstation.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace tovme;
using namespace std::chrono_literals;

namespace {

// A step in one line: number, action, page, address, data, mask, comment.
AdjustStep S(int no, std::string action, std::string page, std::string addr, std::string data,
             std::string mask, std::string comment = "step") {
    // Fields not set here, such as wait, times, interval and the ok and ng targets, keep
    // AdjustStep's defaults; tests change them through with.
    AdjustStep step;
    step.no = no;
    step.action = std::move(action);
    step.page = std::move(page);
    step.addr = std::move(addr);
    step.data = std::move(data);
    step.mask = std::move(mask);
    step.comment = std::move(comment);
    return step;
}

// Takes the step by value, applies the change and returns the copy, so a step can be built inline
// with extra fields in one expression.
AdjustStep with(AdjustStep step, std::function<void(AdjustStep&)> change) {
    change(step);
    return step;
}

// A calculation carries its expression in the comment field, and D in it means the byte at the
// step's page and address, by default page 2, address 0x40.
AdjustStep Calcu(int no, std::string expression, std::string page = "2", std::string addr = "40") {
    return S(no, "Calcu", std::move(page), std::move(addr), "00", "00", std::move(expression));
}

// Records what the run reports, in a form tests compare as strings: each library call as
// routine(arguments)=result in decimal.
struct Recorder final : RunObserver, AdjustRunView {
    std::vector<std::string> calls;
    std::vector<int> rowsShown;
    // Counts only hides of the grid; showing it again adds nothing.
    int gridHidden = 0;
    int attempts = 0;
    std::function<void(int)> onAttempt;
    std::vector<RunOutcome> outcomes;
    std::vector<std::string> verifyFailures;

    void libraryCalled(const RunCall& call) override {
        std::string text = call.routine + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i)
            text += (i ? "," : "") + std::to_string(call.args[i]);
        calls.push_back(text + ")=" + std::to_string(call.result));
    }
    void attemptStarted(int) override { ++attempts; }
    void verifyFailed(const RunVerify& v) override {
        // Page, address, the byte written and the byte read back, all in decimal, for example 3:31
        // 90/0 for 0x5A written to page 3, address 0x1F, reading back 0.
        verifyFailures.push_back(std::to_string(v.page) + ":" + std::to_string(v.address) + " " +
                                 std::to_string(v.written) + "/" + std::to_string(v.read));
    }
    void runEnded(const RunOutcome& outcome) override { outcomes.push_back(outcome); }
    void showStep(int row, const AdjustStep&) override { rowsShown.push_back(row); }
    void setGridVisible(bool visible) override { gridHidden += visible ? 0 : 1; }
    void repaint() override {}
};

// The run-wide state on fakes with a simulated camcorder on the link: all pages 0-F, every byte 00,
// no write-enable bytes.
class AdjustRunTest : public ::testing::Test {
protected:
    // The unit is attached to the link and its port opened before any test runs, so every step can
    // reach the camcorder.
    AdjustRunTest() : unit(t.clock) {
        t.ws.link.attach(unit);
        unit.Kiro_Open(0x378);
    }

    RunOutcome run(std::vector<AdjustStep> steps) {
        // The run calls this function while it waits, which is where a test can act on the run in
        // progress, for example press Stop.
        AdjustRun adjust(t.ws, t.clock, rec, [this] {
            if (pumpAction) pumpAction(*current);
        });
        // Set only while the run exists, so pumpAction never reaches a destroyed run.
        current = &adjust;
        adjust.addObserver(rec);
        // Button 7 titled Y level; the title becomes the title of the end box.
        adjust.Open(std::move(steps), 7, "Y level");
        const RunOutcome outcome = adjust.Run();
        // Memories 1 to 9 are copied out before the run is destroyed, so tests can still read
        // them.
        for (int n = 1; n <= 9; ++n) memories[n] = adjust.memory(n);
        current = nullptr;
        return outcome;
    }
    void setByte(int page, int address, int value) {
        unit.update([&](SimulatedUnitState& s) { s.setByte(page, address, value); });
    }
    int byteAt(int page, int address) const { return unit.state().byteAt(page, address); }
    std::vector<std::string> texts() const { return t.messages.texts(); }

    test::TestWorkstation t;
    SimulatedUnit unit;
    Recorder rec;
    std::function<void(AdjustRun&)> pumpAction;
    AdjustRun* current = nullptr;
    std::map<int, std::int32_t> memories;
};

// The end box text, with its leading spaces as shown.
const std::string kEnd = "     Execution End";

TEST_F(AdjustRunTest, WriteWritesTheByteAndEndsWithTheEndBoxTitledByTheButton) {
    // Page 3 and address 1f are hexadecimal, whatever their case, and the call shows them as 3 and
    // 31 with the data 0x5A as 90.
    const RunOutcome outcome = run({S(1, "Write", "3", "1f", "5A", "00")});
    EXPECT_EQ(byteAt(3, 0x1F), 0x5A);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Write_Only(3,31,90)=0"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
    EXPECT_EQ(t.messages.boxes().back().title, "Y level");
    EXPECT_EQ(outcome.result, RunResult::Completed);
}

TEST_F(AdjustRunTest, DroppedWritesOfEveryWritingActionAreRecordedAndChangeNothingElse) {
    setByte(2, 0x10, 0xA5);
    // The unit ignores writes to these three bytes, so every writing action's read-back finds a
    // different byte.
    unit.injectDroppedWrite(3, 0x1F);
    unit.injectDroppedWrite(2, 0x10);
    unit.injectDroppedWrite(2, 0x40);
    const RunOutcome outcome =
        run({S(1, "Write", "3", "1F", "5A", "00"), S(2, "WriteBit", "2", "10", "00", "0F"), Calcu(3, "D=7"),
             S(4, "Write", "3", "20", "11", "00")});
    // WriteBit on A5 with mask 0F writes A0, 160, but reads back 165. The calculation D=7 writes 7
    // to page 2, address 0x40, and reads back 0.
    EXPECT_EQ(rec.verifyFailures, (std::vector<std::string>{"3:31 90/0", "2:16 160/165", "2:64 7/0"}));
    EXPECT_EQ(byteAt(3, 0x20), 0x11);
    EXPECT_EQ(outcome.result, RunResult::Completed) << "the outcome is the camcorder's answer";
    // Five calls: one Write, a Read and a Write for WriteBit, one Write for the calculation and
    // the last Write. The read-backs add none.
    EXPECT_EQ(rec.calls.size(), 5u) << "the read back is no call of the run";

    // Switched off in the data handling screen's menu, nothing is read back.
    rec.verifyFailures.clear();
    // The read-back is switched off by the setting under kVerifyKey in the installation.
    SetSafeWriteTick(t.ws.installation(), kVerifyKey, false);
    run({S(1, "Write", "3", "1F", "5A", "00")});
    EXPECT_TRUE(rec.verifyFailures.empty());
}

TEST_F(AdjustRunTest, WriteBitMergesTheMaskIntoTheByteRead) {
    setByte(2, 0x10, 0xA5);
    setByte(2, 0x11, 0xA5);
    run({S(1, "WriteBit", "2", "10", "00", "0F"), S(2, "WriteBit", "2", "11", "01", "50")});
    // Data 00 clears the masked bits: A5 with mask 0F gives A0. Data 01 sets them: A5 with mask 50
    // gives F5.
    EXPECT_EQ(byteAt(2, 0x10), 0xA0);
    EXPECT_EQ(byteAt(2, 0x11), 0xF5);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Read(2,16)=165", "SKiro_Write_Only(2,16,160)=0",
                                                   "SKiro_Read(2,17)=165", "SKiro_Write_Only(2,17,245)=0"}));
}

TEST_F(AdjustRunTest, WriteBitWhoseReadFailsWritesNothingAndIsNg) {
    unit.injectReadFault(2, 0x10, kiro::kReadError);
    // When the read fails, nothing is written and the step fails with its comment in the message.
    const RunOutcome outcome = run({S(1, "WriteBit", "2", "10", "01", "0F", "Key prohibit on")});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Read(2,16)=-4"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''Key prohibit on''"}));
    // An NG box is titled with the action that failed and shows a Critical icon.
    EXPECT_EQ(t.messages.boxes()[0].title, "TovmeW - Action:''WriteBit''");
    EXPECT_EQ(t.messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(outcome.result, RunResult::Ng);
    EXPECT_EQ(outcome.stepNo, 1);
}

struct CheckCase {
    std::string action, data, mask;
    int value;
    bool ok;
};

class CheckCases : public AdjustRunTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCases, PassOrFail) {
    // Writes the case's value to page 4, address 0x20 and runs one check against it.
    const CheckCase& c = GetParam();
    setByte(4, 0x20, c.value);
    const RunOutcome outcome = run({S(1, c.action, "4", "20", c.data, c.mask)});
    EXPECT_EQ(outcome.result, c.ok ? RunResult::Completed : RunResult::Ng);
}

// Check passes when the byte lies within data ± mask: 80 ± 5 allows 7B to 85, an empty mask needs
// exactly 80, and 02 ± 5 accepts 00. For CheckBit, data 01 with mask 81 needs both masked bits set
// and 00 needs both clear. A mask of 00 fails even on FF. Data 0B passes 01 under mask 01 while
// data 10 fails it.
INSTANTIATE_TEST_SUITE_P(
    Values, CheckCases,
    ::testing::Values(
        CheckCase{"Check", "80", "05", 0x7B, true}, CheckCase{"Check", "80", "05", 0x85, true},
        CheckCase{"Check", "80", "05", 0x7A, false}, CheckCase{"Check", "80", "05", 0x86, false},
        CheckCase{"Check", "80", "", 0x80, true}, CheckCase{"Check", "80", "", 0x81, false},
        CheckCase{"Check", "80", "", 0x7F, false}, CheckCase{"Check", "02", "05", 0x00, true},
        CheckCase{"CheckBit", "01", "81", 0x81, true}, CheckCase{"CheckBit", "01", "81", 0xFF, true},
        CheckCase{"CheckBit", "01", "81", 0x80, false}, CheckCase{"CheckBit", "01", "81", 0x01, false},
        CheckCase{"CheckBit", "00", "81", 0x7E, true}, CheckCase{"CheckBit", "00", "81", 0x7F, false},
        CheckCase{"CheckBit", "01", "00", 0xFF, false}, CheckCase{"CheckBit", "0B", "01", 0x01, true},
        CheckCase{"CheckBit", "10", "01", 0x01, false}));

TEST_F(AdjustRunTest, CheckOfAMemoryNameMakesNoLibraryCall) {
    // A page of 0 and an address of m3 name memory 3, in any case, so the check compares memory,
    // which &H80 set to 0x80.
    const RunOutcome outcome = run({Calcu(1, "M3=&H80"), S(2, "Check", "0", "m3", "80", "00")});
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(outcome.result, RunResult::Completed);
    EXPECT_EQ(memories[3], 0x80);
}

TEST_F(AdjustRunTest, CheckOfAByteTheCamcorderCannotReadIsNg) {
    // Even the widest window, mask FF, fails when the read returns the busy fault.
    unit.injectReadFault(4, 0x20, kiro::kBusy);
    EXPECT_EQ(run({S(1, "Check", "4", "20", "00", "FF")}).result, RunResult::Ng);
}

TEST_F(AdjustRunTest, TwoByteCheckComparesTheLastReadAddressAndByte) {
    struct Case {
        std::string readAddr, addr, data, mask;
        int value;
        bool ok;
    };
    // With Addr --, the address last read must lie within data ± mask, so 40 ± 2 passes 3E to 42.
    // With mask 0404, the byte must be within 80 ± 4 and the address within 41 ± 4: 84 and 45
    // pass, while 85 and 46 fail.
    const std::vector<Case> cases{
        {"3E", "--", "40", "02", 0, true},      {"42", "--", "40", "02", 0, true},
        {"43", "--", "40", "02", 0, false},     {"3D", "--", "40", "02", 0, false},
        {"50", "50", "--", "0103", 0x00, true},  // Data "--": the byte lies in Addr ± right width
        {"41", "41", "80", "0404", 0x84, true}, {"41", "41", "80", "0404", 0x85, false},
        {"45", "41", "80", "0404", 0x80, true}, {"46", "41", "80", "0404", 0x80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readAddr + " " + c.addr + " " + c.data + " " + c.mask);
        setByte(5, HexToLong(c.readAddr), c.value);
        t.messages.clear();
        rec.calls.clear();
        const RunOutcome outcome =
            run({S(1, "Check", "5", c.readAddr, "00", "FF"), S(2, "2ByteChk", "5", c.addr, c.data, c.mask)});
        EXPECT_EQ(outcome.result, c.ok ? RunResult::Completed : RunResult::Ng);
        // The four calls are the check's read, setting page 5, then asking for the last address
        // and byte.
        ASSERT_EQ(rec.calls.size(), 4u);
        EXPECT_EQ(rec.calls[1], "SKiro_Direct_Page_Set(5)=0");
    }
}

TEST_F(AdjustRunTest, TwoByteCheckWithoutAPageOrAByteIsNg) {
    struct Case {
        std::string name;
        std::function<void(SimulatedUnit&)> fault;
        std::vector<std::string> lastCalls;
    };
    // The window Addr "--", Data 40 ± 2 holds the address 3E that step 1 reads.
    const std::vector<Case> cases{
        {"the read before failed", [](SimulatedUnit& u) { u.injectReadFault(5, 0x3E, kiro::kReadError); },
         {"SKiro_Get_Address()=62", "SKiro_Get_Byte()=-1"}},
        {"the camcorder has no such byte",
         [](SimulatedUnit& u) { u.update([](SimulatedUnitState& s) { s.setByte(5, 0x3E, kiro::kNoByte); }); },
         {"SKiro_Get_Address()=62", "SKiro_Get_Byte()=-1"}},
        {"the page did not take", [](SimulatedUnit& u) { u.injectPageFault(5); },
         {"SKiro_Read(5,62)=0", "SKiro_Direct_Page_Set(5)=-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearFaults();
        setByte(5, 0x3E, 0);
        c.fault(unit);
        t.messages.clear();
        rec.calls.clear();
        // Step 1 jumps to step 2 when it fails, so every case reaches the two-byte check, which
        // must fail with its own comment.
        const RunOutcome outcome = run({with(S(1, "Check", "5", "3E", "00", "FF"), [](AdjustStep& s) { s.ng = 2; }),
                                        S(2, "2ByteChk", "5", "--", "40", "02", "Address window")});
        EXPECT_EQ(outcome.result, RunResult::Ng);
        EXPECT_EQ(outcome.stepNo, 2);
        EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''Address window''"}));
        ASSERT_GE(rec.calls.size(), 2u);
        // Only the last two calls are compared. A failed or missing byte shows as Get_Byte
        // returning -1, and a page that did not take stops the step before Get_Address.
        EXPECT_EQ(std::vector<std::string>(rec.calls.end() - 2, rec.calls.end()), c.lastCalls);
    }
}

TEST_F(AdjustRunTest, AByteTheCamcorderDoesNotHaveFailsEveryActionThatReadsIt) {
    // kNoByte makes the unit report a missing byte with the value seen in the expected read call.
    setByte(4, 0x20, kiro::kNoByte);
    // Each would pass, or write, with the value the library gives for a missing byte.
    for (const AdjustStep& step : {S(1, "Check", "4", "20", "00", "FFFF"), S(1, "CheckBit", "4", "20", "01", "01"),
                                   S(1, "WriteBit", "4", "20", "01", "01"), Calcu(1, "M1=D-D", "4", "20")}) {
        SCOPED_TRACE(step.action);
        rec.calls.clear();
        EXPECT_EQ(run({step}).result, RunResult::Ng);
        EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Read(4,32)=32767"}));
    }
}

TEST_F(AdjustRunTest, StoreSetsThenStoresAndAFailedSetSkipsTheStore) {
    run({S(1, "Store", "6", "30", "77", "00")});
    EXPECT_EQ(byteAt(6, 0x30), 0x77);
    // Store first sets the byte to 0x77 and then commits it with a second call.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Set(6,48,119)=0", "SKiro_Store()=0"}));

    rec.calls.clear();
    // FFF is too large for one byte; SKiro_Set refuses it, the step fails and Store is never
    // called.
    const RunOutcome outcome = run({S(1, "Store", "6", "31", "FFF", "00")});
    EXPECT_EQ(outcome.result, RunResult::Ng);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Set(6,49,4095)=-7"}))
        << "no SKiro_Store after a failed SKiro_Set";

    rec.calls.clear();
    unit.injectWriteFault(6, 0x32, kiro::kWriteError);
    // A failed Store fails the step and leaves the byte at 0.
    EXPECT_EQ(run({S(1, "Store", "6", "32", "77", "00")}).result, RunResult::Ng);
    EXPECT_EQ(rec.calls.back(), "SKiro_Store()=-3");
    EXPECT_EQ(byteAt(6, 0x32), 0x00);
}

TEST_F(AdjustRunTest, AStoreIsReadBackLikeEveryOtherWrite) {
    unit.injectDroppedWrite(6, 0x30);
    const RunOutcome outcome = run({S(1, "Store", "6", "30", "77", "00")});
    // 0x77 written to page 6, address 0x30, reads back 0. The check records this but does not
    // change the outcome or add a call.
    EXPECT_EQ(rec.verifyFailures, (std::vector<std::string>{"6:48 119/0"}));
    EXPECT_EQ(outcome.result, RunResult::Completed) << "the outcome is the camcorder's answer";
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Set(6,48,119)=0", "SKiro_Store()=0"}))
        << "the read back is no call of the run";
}

TEST_F(AdjustRunTest, CalculationsSetMemoriesAndWriteTheByte) {
    const RunOutcome outcome =
        run({Calcu(1, "M1=&H10*2+1"), Calcu(2, "D=M1-1"), Calcu(3, "m2=(2+3)(4)"), Calcu(4, "M5=7/2"),
             Calcu(5, "M6=5/2"), Calcu(6, "M7=2^3^2"), Calcu(7, "M8 = (1.5+.5)*10")});
    EXPECT_EQ(outcome.result, RunResult::Completed);
    // M1 = &H10 × 2 + 1 = 33, and D = M1 − 1 = 32 is written as 0x20 to page 2, address 0x40.
    EXPECT_EQ(memories[1], 33);
    EXPECT_EQ(byteAt(2, 0x40), 0x20);
    // Lower-case m is accepted, and (2+3)(4) multiplies the brackets to give 20.
    EXPECT_EQ(memories[2], 20);
    // 7 / 2 = 3.5 rounds to 4 and 5 / 2 = 2.5 rounds to 2, each to the even neighbour.
    EXPECT_EQ(memories[5], 4) << "halves go to the even neighbour";
    EXPECT_EQ(memories[6], 2);
    EXPECT_EQ(memories[7], 64) << "powers group from the left";
    // (1.5 + .5) × 10 = 20; spaces around the sign are allowed.
    EXPECT_EQ(memories[8], 20);
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
}

TEST_F(AdjustRunTest, CalculationReadsTheByteForEveryDAndRejectsResultsOutside0To254) {
    setByte(2, 0x40, 0x10);
    run({Calcu(1, "D=D+d"), Calcu(2, "M3=-(2)", "2", "40"), Calcu(3, "M4=255")});
    EXPECT_EQ(byteAt(2, 0x40), 0x20);
    // D and d each read the byte once, 16 + 16 = 32 is written once, and the failing second step
    // ends the run before M4=255.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Read(2,64)=16", "SKiro_Read(2,64)=16",
                                                   "SKiro_Write_Only(2,64,32)=0"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''M3=-(2)''"})) << "-2 lies outside 0..254";
    // A result outside range leaves the memory unchanged, here still 0.
    EXPECT_EQ(memories[3], 0);

    t.messages.clear();
    const RunOutcome outcome = run({Calcu(1, "M4=255", "0", "00")});
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''M4=255''"}));
    // 255 is the first value past the range, and the outcome names the failing action.
    EXPECT_EQ(outcome.action, "Calcu");
}

TEST_F(AdjustRunTest, ACalculationWhoseWriteFailsIsNg) {
    unit.injectWriteFault(2, 0x40, kiro::kWriteError);
    const RunOutcome outcome = run({Calcu(1, "D=7")});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Write_Only(2,64,7)=-3"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''D=7''"}));
    EXPECT_EQ(outcome.result, RunResult::Ng);
}

TEST_F(AdjustRunTest, ACalculationWithoutATargetIsNgAndChangesNothing) {
    // The left side must be D or a memory M1 to M9. M0, M10, an empty side, DD and a bare M are
    // each refused before any library call, with an input error box first.
    for (const std::string expression : {"M0=3", "=5", "M10=1", "DD=1", "M=2"}) {
        SCOPED_TRACE(expression);
        t.messages.clear();
        rec.calls.clear();
        const RunOutcome outcome = run({Calcu(1, "M1=9"), Calcu(2, expression)});
        EXPECT_EQ(outcome.result, RunResult::Ng);
        EXPECT_EQ(texts(), (std::vector<std::string>{"The mistake is found in the left side.",
                                                     "NG - ''" + expression + "''"}));
        EXPECT_EQ(t.messages.boxes()[0].title, "Input Error");
        EXPECT_TRUE(rec.calls.empty());
        // Memory 1 still holds the 9 that step 1 set, so the refused step changed nothing.
        EXPECT_EQ(memories[1], 9);
    }
}

TEST_F(AdjustRunTest, ACalculationWhoseReadFailsWritesNothingAndChangesNoMemory) {
    unit.injectReadFault(2, 0x40, kiro::kReadError);
    // Step 2 goes to step 3 on failure. Its failed read leaves M1 at 5, so step 3 writes 5.
    run({Calcu(1, "M1=5"), with(Calcu(2, "M1=D+1"), [](AdjustStep& s) { s.ng = 3; }), Calcu(3, "D=M1")});
    EXPECT_EQ(memories[1], 5);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SKiro_Read(2,64)=-4", "SKiro_Write_Only(2,64,5)=0"}));
    // The run ends normally since step 2's failure was handled by its jump.
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
}

TEST_F(AdjustRunTest, RepeatsAndPausesAreCountedOnTheClock) {
    setByte(1, 0x00, 0x10);
    // 0x10 never equals 80, so this step fails every time: after a wait of 100 ms it makes one
    // attempt plus three repeats, each followed by 250 ms, and then goes to step 2.
    const auto never = with(S(1, "Check", "1", "00", "80", "00", "Level"), [](AdjustStep& s) {
        s.wait = 100;
        s.times = 3;
        s.interval = 250;
        s.ng = 2;
    });
    const auto once =
        with(S(2, "Check", "1", "00", "80", "00", "Once"), [](AdjustStep& s) { s.interval = 10; });
    const RunOutcome outcome = run({never, once});
    EXPECT_EQ(rec.calls.size(), 5u) << "four attempts, then one of the NG target";
    // 100 ms of wait, four intervals of 250 ms and step 2's single 10 ms interval, all counted by
    // the fake clock.
    EXPECT_EQ(t.clock.slept(), 100ms + 4 * 250ms + 10ms);
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''Once''"}));
    // Step 2 has no failure target, so the run ends NG on it.
    EXPECT_EQ(outcome.stepNo, 2);
}

TEST_F(AdjustRunTest, JumpsGoUpAndDownByStepNumber) {
    const auto count = Calcu(1, "M1=M1+1");
    // Returns to step 1 until M1 reaches 3. The check reads memory M1 on page 0, so no library
    // call is made.
    const auto loop = with(S(2, "Check", "0", "M1", "03", "00"), [](AdjustStep& s) { s.ng = 1; });
    const auto skip = with(S(3, "Jump", "0", "00", "00", "00"), [](AdjustStep& s) { s.ok = 5; });
    const auto skipped = S(4, "Write", "0", "50", "11", "00");
    const auto last = S(5, "Write", "0", "51", "22", "00");
    run({count, loop, skip, skipped, last});
    EXPECT_EQ(memories[1], 3);
    EXPECT_EQ(byteAt(0, 0x50), 0x00);
    EXPECT_EQ(byteAt(0, 0x51), 0x22);
    // Rows 0 and 1 alternate three times, then the jump at row 2 skips to row 4, leaving row 3's
    // Write undone.
    EXPECT_EQ(rec.rowsShown, (std::vector<int>{0, 1, 0, 1, 0, 1, 2, 4}));
    // Two jumps back to step 1 and the jump to step 5 each hide the grid once.
    EXPECT_EQ(rec.gridHidden, 3) << "the grid hides for every target search";
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
}

TEST_F(AdjustRunTest, AJumpToAMissingStepEndsWithTheJumpingStepsNgMessage) {
    const auto lost = with(S(1, "Jump", "0", "00", "00", "00", "Go to 9"), [](AdjustStep& s) { s.ok = 9; });
    const RunOutcome outcome = run({lost, S(2, "Write", "0", "50", "11", "00")});
    // A jump target that no step has ends the run with the jumping step's comment and the Jump
    // action in the title.
    EXPECT_EQ(texts(), (std::vector<std::string>{"NG - ''Go to 9''"}));
    EXPECT_EQ(t.messages.boxes()[0].title, "TovmeW - Action:''Jump''");
    EXPECT_EQ(outcome.result, RunResult::Ng);
    EXPECT_EQ(byteAt(0, 0x50), 0x00);
}

TEST_F(AdjustRunTest, StopDuringARetryLoopEndsAtTheNextAttemptWithoutTheEndBox) {
    const auto forever = with(S(4, "Check", "1", "00", "80", "00"), [](AdjustStep& s) {
        s.ng = 4;
        s.interval = 500;
    });
    // Presses Stop after the fifth attempt has begun, from within the run's waiting loop.
    pumpAction = [this](AdjustRun& run) {
        if (rec.attempts == 5) run.Stop();
    };
    const RunOutcome outcome = run({forever, S(5, "Write", "0", "50", "11", "00")});
    EXPECT_EQ(outcome.result, RunResult::Stopped);
    EXPECT_EQ(texts(), (std::vector<std::string>{"        Stop"}));
    // Five reads and no sixth: the stop is noticed before the next attempt, no end box appears and
    // step 5 never writes.
    EXPECT_EQ(rec.calls.size(), 5u) << "the attempt after the click does not run";
    EXPECT_EQ(byteAt(0, 0x50), 0x00);
}

TEST_F(AdjustRunTest, PromptAnswersOkNgAndStop) {
    const auto prompt = with(S(1, "InputKey", "0", "00", "00", "00", "Connect TP401, then OK"),
                             [](AdjustStep& s) { s.interval = 700; });
    // Button 0 is OK, so the run goes on to step 2 and ends normally, giving two boxes: the prompt
    // and the end box.
    t.messages.answerIndex(0);
    EXPECT_EQ(run({prompt, S(2, "Write", "0", "50", "11", "00")}).result, RunResult::Completed);
    ASSERT_EQ(t.messages.boxes().size(), 2u);
    const MessageRequest& box = t.messages.boxes()[0];
    EXPECT_EQ(box.captions, (std::vector<std::string>{"OK", "NG", "STOP"}));
    // Closing the prompt counts as its second button, NG.
    EXPECT_EQ(box.cancelButton, 1);
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(t.clock.slept(), 0ms) << "no pause after a prompt";

    t.messages.clear();
    t.messages.answerIndex(1);
    EXPECT_EQ(run({prompt}).result, RunResult::Ng);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"Connect TP401, then OK", "NG - ''Connect TP401, then OK''"}));

    t.messages.clear();
    t.messages.answerIndex(2);
    // STOP ends the run before step 2, so the byte stays 0 and the stop text follows the prompt.
    EXPECT_EQ(run({prompt, S(2, "Write", "0", "51", "11", "00")}).result, RunResult::Stopped);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Connect TP401, then OK", "        Stop"}));
    EXPECT_EQ(byteAt(0, 0x51), 0x00);
}

TEST_F(AdjustRunTest, AStepNumberedAsHighAsTheRowCountEndsTheRun) {
    // In a run of three rows, only rows 0 and 1 are shown, so the Write at row 2 never runs and
    // the end box follows.
    run({S(1, "Jump", "0", "00", "00", "00"), S(3, "Jump", "0", "00", "00", "00"),
         S(4, "Write", "0", "50", "11", "00")});
    EXPECT_EQ(rec.rowsShown, (std::vector<int>{0, 1}));
    EXPECT_EQ(texts(), (std::vector<std::string>{kEnd}));
}

TEST_F(AdjustRunTest, UnknownActionsFailAndNoStepsRunNothing) {
    // The action name is matched as written, so a misspelt one fails the step.
    EXPECT_EQ(run({S(1, "Wirte", "0", "50", "11", "00")}).result, RunResult::Ng);
    t.messages.clear();
    // With no steps, the run does nothing, makes no call and reports NotRun with its own message.
    EXPECT_EQ(run({}).result, RunResult::NotRun);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Data is not set."}));
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace

namespace {

// A view that ignores everything, for tests that check only the file, the unit and the messages.
struct SilentView final : AdjustRunView {
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// Opening the run copies the pressed button into the working table and runs it in step-number
// order, whatever order the file stores it in.
TEST(AdjustRunOpen, RunsTheButtonFromTheFileInStepNumberOrder) {
    test::AdjustTestBench bench;
    const auto file = bench.makeCurrentFile("MZT-KQ40");
    test::Step second{2, "Second", "3", "11", "22"};
    test::Step first{1, "First", "3", "10", "11"};
    test::Step other{1, "Other button", "3", "12", "33"};
    // The second step is stored before the first, and button 8 is stored as well; only button 7
    // may be copied.
    bench.addSteps(file, "Main", 7, "Y level", {second, first});
    bench.addSteps(file, "Main", 8, "Other", {other});
    // The working table must exist before Open copies the pressed button into it.
    bench.adjust.MakeAtWork();
    bench.adjust.state.adjustButNo = 7;
    bench.adjust.state.adjustButTitle = "Y level";

    SimulatedUnit unit(bench.clock);
    bench.workstation.link.attach(unit);
    unit.Kiro_Open(0x378);
    SilentView view;
    AdjustRun run(bench.workstation, bench.clock, view);
    // Open takes the file, button number and title from the adjustment state instead of a step
    // list.
    run.Open(bench.adjust);
    ASSERT_EQ(run.steps().size(), 2u);
    EXPECT_EQ(run.steps()[0].comment, "First");
    EXPECT_EQ(run.steps()[1].data, "22");
    // The working table holds button 7's two rows after Open.
    EXPECT_EQ(bench.button(file, "AtWork", 7).size(), 2u);

    EXPECT_EQ(run.Run().result, RunResult::Completed);
    EXPECT_EQ(unit.state().byteAt(3, 0x10), 0x11);
    EXPECT_EQ(unit.state().byteAt(3, 0x11), 0x22);
    // Button 8's byte stays 0, proving its step was not part of the run.
    EXPECT_EQ(unit.state().byteAt(3, 0x12), 0x00);
    EXPECT_EQ(bench.messages.boxes().back().title, "Y level");
}

TEST(AdjustRunOpen, AFileThatCannotBeOpenedIsToldOnceAndNothingRuns) {
    test::AdjustTestBench bench;
    // The state names a file that does not exist, so Open fails.
    bench.adjust.state.adjustFilePath = bench.adjustFolder() / "gone.adb";
    bench.adjust.state.adjustTable = "Main";
    SilentView view;
    AdjustRun run(bench.workstation, bench.clock, view);
    run.Open(bench.adjust);
    // Run then does nothing and reports NotRun, and the single Critical box shows the failure was
    // reported only once.
    EXPECT_EQ(run.Run().result, RunResult::NotRun);
    ASSERT_EQ(bench.messages.boxes().size(), 1u);
    EXPECT_EQ(bench.messages.boxes()[0].icon, MsgIcon::Critical);
}

}  // namespace
