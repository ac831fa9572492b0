#include <gtest/gtest.h>

#include "core/autotest/AtmRun.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/demo/DemoAutoTest.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoModels.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/HexText.h"
#include "support/TestWorkstation.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;

namespace {

const std::string kEnd = AtmRun::kEndText;

struct NoView final : AtmRunView {
    void showStep(int, const AtmStep&) override {}
    void showCountdown(const std::string&) override {}
    void repaint() override {}
};

// A demo model's auto-test file and simulated camcorder on a workstation on fakes; buttons run as
// the AutoTest screen runs them.
class DemoAutoTestBench {
public:
    explicit DemoAutoTestBench(const DemoModel& model) : unit(t.clock, DemoCamcorder(model)) {
        const auto modelRoot = t.ws.installation().modelRoot();
        std::filesystem::create_directories(modelRoot / "Process");
        std::vector<std::string> problems;
        EXPECT_TRUE(WriteDemoAutoTest(modelRoot, model, problems)) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(file.open(DemoAutoTestPath(modelRoot, model.config.model)), AutoTestOpen::Opened);
        t.ws.link.attach(unit);
        t.ws.current.port = "378";
        ram = HexToLong(DemoPagesOf(model.config).ram);
        for (const auto& entry : model.config.writeEnable)
            enableBytes.push_back({HexToLong(entry.page), HexToLong(entry.address)});
    }

    RunOutcome run(int buttonNo) {
        t.messages.clear();
        unit.clearKeyCommands();
        file.setCurrentButton(buttonNo, file.buttonTitles().at(static_cast<std::size_t>(buttonNo)));
        EXPECT_TRUE(file.makeWorkTable());
        NoView view;
        AtmRun atm(t.ws, t.clock, view);
        atm.Open(file);
        const RunOutcome outcome = atm.Run();
        file.dropWorkTable();
        return outcome;
    }
    int mode() const { return unit.state().byteAt(ram, demo_bytes::kMechaMode); }
    std::vector<int> keys() const {
        std::vector<int> codes;
        for (const auto& c : unit.keyCommands())
            if (c.start) codes.push_back(c.subCommand);
        return codes;
    }

    test::TestWorkstation t;
    SimulatedUnit unit;
    AutoTestFile file{ModelDataEnvOf(t.ws), ProcessFolder(t.ws.installation().modelRoot())};
    int ram = 0;
    std::vector<std::pair<int, int>> enableBytes;
};

TEST(DemoAutoTestRun, TheDemoButtonsPassOrFailBecauseOfWhatTheKeysDoToTheCamcorder) {
    for (const DemoModel& model : DemoModels()) {
        SCOPED_TRACE(model.config.model);
        DemoAutoTestBench bench(model);

        // PLAY, a skipped SLOW, STOP, a wait and EJECT: each judgement sees the mode its key set.
        EXPECT_EQ(bench.run(9).result, RunResult::Completed);
        EXPECT_EQ(bench.keys(), (std::vector<int>{0x34, 0x30, 0x2D}));
        EXPECT_EQ(bench.mode(), 0x07);
        EXPECT_EQ(bench.t.messages.texts(), std::vector<std::string>{kEnd});

        // The preset written to memory is judged, then PLAY changes it; write enable is cleared again.
        EXPECT_EQ(bench.run(10).result, RunResult::Completed);
        EXPECT_EQ(bench.mode(), 0x01);
        for (const auto& [page, address] : bench.enableBytes)
            EXPECT_EQ(bench.unit.state().byteAt(page, address), 0);
        EXPECT_EQ(bench.t.messages.texts(), std::vector<std::string>{kEnd});

        // The zoom drive is judged after the key's release: NG, and the jump passes over ZOOM WIDE.
        const RunOutcome zoom = bench.run(11);
        EXPECT_EQ(zoom.result, RunResult::Ng);
        EXPECT_EQ(zoom.stepNo, 2);
        EXPECT_EQ(bench.keys(), std::vector<int>{0x35});
        EXPECT_EQ(bench.t.messages.texts(),
                  (std::vector<std::string>{"NG", "Watch the zoom travel, press OK", kEnd}));
    }
}

}  // namespace
