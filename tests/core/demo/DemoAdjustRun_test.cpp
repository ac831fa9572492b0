/*
 * Runs the demo adjustment buttons of every demo model through AdjustRun against the simulated
 * camcorder made for that model, with message boxes and the clock on fakes. DemoBench owns the
 * workstation, attaches and opens the unit, and turns the demo pages' RAM and EVR page ids into
 * numbers for byteAt and setByte. Its run method finds a button by title, opens and runs it, then
 * copies memories 1 to 9 into memories[0] to memories[8], so memories[1] is M2. The tests check
 * the results, the final messages, the bytes a run leaves, and that writing is disabled at the
 * end.
 */
#include <gtest/gtest.h>

#include "core/adjust/AdjustRun.h"
#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoModels.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/HexText.h"
#include "support/TestWorkstation.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// The leading spaces are part of the box text that ends a completed run.
const std::string kEnd = "     Execution End";

// Discards every step and repaint, since only outcomes, messages and bytes are checked.
struct NoView final : AdjustRunView {
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

const DemoAdjustButton& buttonTitled(const std::vector<DemoAdjustButton>& buttons, const std::string& title) {
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const DemoAdjustButton& b) { return b.title == title; });
    // An unknown title throws rather than running nothing.
    if (it == buttons.end()) throw std::runtime_error("no button " + title);
    return *it;
}

// A demo model's simulated camcorder on the link of a workstation on fakes, as the adjustment menu
// leaves it before a run; buttons run through the adjustment run.
class DemoBench {
public:
    // t is declared before unit, so t.clock exists when the unit is built with it.
    explicit DemoBench(const DemoModel& model, std::uint32_t seed = 1)
        : model_(model), unit(t.clock, DemoCamcorder(model)) {
        // Each bench can be given its own seed; the level test varies it from 1 to 8.
        unit.update([&](SimulatedUnitState& s) { s.seed = seed; });
        t.ws.link.attach(unit);
        // The unit is opened directly on port 0x378, not through OpenLink.
        EXPECT_EQ(unit.Kiro_Open(0x378), 0);
        pages = DemoPagesOf(model.config);
        // The RAM and EVR page ids are hex text; HexToLong turns them into the page numbers that
        // byteAt and setByte take.
        ram = HexToLong(pages.ram);
        evr = HexToLong(pages.evr);
    }

    RunOutcome run(const std::string& title) {
        const auto buttons = DemoAdjustButtons(model_);
        const DemoAdjustButton& button = buttonTitled(buttons, title);
        AdjustRun adjust(t.ws, t.clock, view_);
        adjust.Open(button.steps, button.number, button.title);
        const RunOutcome outcome = adjust.Run();
        // AdjustRun numbers its memories from 1, so memories[n - 1] holds memory n.
        for (int n = 1; n <= 9; ++n) memories[n - 1] = adjust.memory(n);
        return outcome;
    }

    int byteAt(int page, int address) const { return unit.state().byteAt(page, address); }
    void setByte(int page, int address, int value) {
        unit.update([&](SimulatedUnitState& s) { s.setByte(page, address, value); });
    }

    test::TestWorkstation t;
    DemoPages pages;
    int ram = 0, evr = 0;
    int memories[9] = {};

private:
    const DemoModel& model_;

public:
    SimulatedUnit unit;

private:
    NoView view_;
};

TEST(DemoAdjustRun, EveryButtonRunsToItsEndOnItsModelsCamcorderExceptTheWornHead) {
    for (const auto& model : DemoModels()) {
        for (const auto& button : DemoAdjustButtons(model)) {
            SCOPED_TRACE(model.config.model + " " + button.title);
            DemoBench bench(model);
            const RunOutcome outcome = bench.run(button.title);  // prompts answer OK
            // PB RF level is the one button expected to end NG, so its last box is not kEnd.
            const bool worn = button.title == "PB RF level";
            EXPECT_EQ(outcome.result, worn ? RunResult::Ng : RunResult::Completed);
            EXPECT_EQ(bench.t.messages.lastText() == kEnd, !worn) << bench.t.messages.lastText();
            EXPECT_FALSE(bench.unit.writeEnabled()) << "writing is disabled again";
        }
    }
}

// The level converges through the camcorder's answer, noise included, from wherever the AGC stands.
TEST(DemoAdjustRun, VideoLevelConverges) {
    for (const auto& model : DemoModels()) {
        const UnitFollow rule = DemoCamcorder(model).follows.front();
        // Starts at both ends of the range and at the delivery value, each with eight seeds.
        for (int start : {0x00, demo_bytes::kAgcAtDelivery, 0xFE}) {
            for (std::uint32_t seed = 1; seed <= 8; ++seed) {
                SCOPED_TRACE(model.config.model + " from " + std::to_string(start) + " seed " +
                             std::to_string(seed));
                DemoBench bench(model, seed);
                bench.setByte(bench.evr, demo_bytes::kAgc, start);
                ASSERT_EQ(bench.run("Video level (AGC)").result, RunResult::Completed)
                    << bench.t.messages.lastText();
                // Only the end box is shown, so no NG or retry message appears on the way.
                EXPECT_EQ(bench.t.messages.texts(), std::vector<std::string>{kEnd});
                const int agc = bench.byteAt(bench.evr, demo_bytes::kAgc);
                // The check saw 7C-84 through the noise: without it the level lies that close to 80.
                EXPECT_NEAR(rule.measure(agc, 0), 0x80, 4 + rule.noise) << "AGC " << agc;
                // memories[1] is M2, the count of corrections, which must lie between 1 and 8.
                EXPECT_GE(bench.memories[1], 1) << "corrections";
                EXPECT_LE(bench.memories[1], 8);
                EXPECT_FALSE(bench.unit.writeEnabled());
            }
        }
    }
}

// Whichever way the level fails to settle, writing is disabled before the NG message.
TEST(DemoAdjustRun, VideoLevelThatCannotSettleClearsWriteEnableBeforeItsNg) {
    struct Case {
        const char* what;
        UnitFollow rule;  // of the level, on MZT-KQ40 (RAM 0, EVR A)
        int corrections;  // M2 at the end
    };
    const Case cases[] = {
        {"stuck a little high: eight corrections, then the limit", {0, 0x70, 0xA, 0x62, 0, 0x86, 0}, 9},
        {"stuck low: the correction leaves 00-FE", {0, 0x70, 0xA, 0x62, 0, 0x40, 0}, 2},
        {"stuck at FF: no number to correct from", {0, 0x70, 0xA, 0x62, 0, 0xFF, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoBench bench(DemoModels().front());
        bench.setByte(bench.evr, demo_bytes::kAgc, 0x80);
        bench.unit.update([&](SimulatedUnitState& s) { s.follows.front() = c.rule; });
        EXPECT_EQ(bench.run("Video level (AGC)").result, RunResult::Ng);
        // The whole list is this one box, so no end box follows the NG.
        EXPECT_EQ(bench.t.messages.texts(),
                  std::vector<std::string>{"NG - ''Video level did not settle within 7C-84''"});
        EXPECT_EQ(bench.memories[1], c.corrections);
        EXPECT_FALSE(bench.unit.writeEnabled());
    }
}

TEST(DemoAdjustRun, TapeTypeWritesWhatTheTechnicianAnswers) {
    struct Case {
        int answer;
        RunResult result;
        int tapeType;
        const char* lastBox;
    };
    // Answer 0 writes 01 and answer 1 writes 00; answer 2 stops the run and leaves the 5A set
    // before it.
    const Case cases[] = {{0, RunResult::Completed, 0x01, "     Execution End"},
                          {1, RunResult::Completed, 0x00, "     Execution End"},
                          {2, RunResult::Stopped, 0x5A, "        Stop"}};
    for (const auto& model : DemoModels()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(model.config.model + " answer " + std::to_string(c.answer));
            DemoBench bench(model);
            // Seeded with 5A so that a stopped run can be told apart from a written 00 or 01.
            bench.setByte(bench.evr, demo_bytes::kTapeType, 0x5A);
            bench.t.messages.answerIndex(c.answer);
            EXPECT_EQ(bench.run("Tape type").result, c.result);
            const auto& boxes = bench.t.messages.boxes();
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, "Alignment tape ME (metal evaporated)? OK: ME, NG: MP");
            EXPECT_EQ(boxes[1].text, c.lastBox);
            EXPECT_EQ(bench.byteAt(bench.evr, demo_bytes::kTapeType), c.tapeType);
            EXPECT_FALSE(bench.unit.writeEnabled()) << "asked before writing is enabled";
        }
    }
}

TEST(DemoAdjustRun, WornHeadFailsWithTheNgBoxAfterRetriesAndLeavesTheCamcorderLocked) {
    for (const auto& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        DemoBench bench(model);
        bench.unit.setTracing(true);
        EXPECT_EQ(bench.run("PB RF level").result, RunResult::Ng);
        const auto& boxes = bench.t.messages.boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, "NG - ''RF level below B8: replace the drum''");
        EXPECT_EQ(boxes[1].title, "TovmeW - Action:''Check''");
        // The trace text of a read of the RF level byte on the RAM page, with both numbers in
        // decimal.
        const std::string rfRead =
            "SKiro_Read(" + std::to_string(bench.ram) + "," + std::to_string(demo_bytes::kRfLevel) + ")";
        const auto& trace = bench.unit.trace();
        // The prefix ends with ")", so a read of an address that merely begins with the same
        // digits is not counted.
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                                [&](const std::string& call) { return call.starts_with(rfRead); }),
                  3 + 1)
            << "three attempts, then the verdict";
        EXPECT_EQ(bench.byteAt(bench.evr, demo_bytes::kHeadDrive), 0x80) << "drive back to nominal";
        EXPECT_FALSE(bench.unit.writeEnabled());
    }
}

// The auto test's key commands move the bytes they drive.
TEST(DemoAdjustRun, DemoCamcorderAnswersTheAutoTestKeys) {
    for (const auto& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        DemoBench bench(model);
        auto& unit = bench.unit;
        const int mode = demo_bytes::kMechaMode, zoom = demo_bytes::kZoomDrive;
        // PLAY is started and stopped at once, and the mode byte stays 01 after the stop, while
        // the held zoom byte goes back to 00 on its stop.
        ASSERT_EQ(unit.NKiro_Cmd_Start(24, 0x34, 0, 0), 0);  // PLAY
        ASSERT_EQ(unit.NKiro_Cmd_Stop(24, 0x34, 0, 0), 0);
        EXPECT_EQ(unit.SKiro_Read(static_cast<std::int16_t>(bench.ram), mode), 0x01);
        ASSERT_EQ(unit.NKiro_Cmd_Start(24, 0x30, 0, 0), 0);  // STOP
        EXPECT_EQ(unit.SKiro_Read(static_cast<std::int16_t>(bench.ram), mode), 0x00);
        ASSERT_EQ(unit.NKiro_Cmd_Start(40, 0x35, 0, 0), 0);  // ZOOM TELE, held
        EXPECT_EQ(unit.SKiro_Read(static_cast<std::int16_t>(bench.ram), zoom), 0x01);
        ASSERT_EQ(unit.NKiro_Cmd_Stop(40, 0x35, 0, 0), 0);
        EXPECT_EQ(unit.SKiro_Read(static_cast<std::int16_t>(bench.ram), zoom), 0x00);
    }
}

}  // namespace
