/*
 * Checks that the adjustment run, the auto-test run and the diagnosis clear back the camcorder up
 * before they first write, and stop if that backup fails. The fixture copies a demo installation
 * into a temp folder, reads its model settings and opens a link to a simulated unit. A backup is
 * one file in the model's folder under Backups. ws.backedUpCamcorders records which camcorders
 * have already been backed up, so that a later run skips the backup. A one-time read fault on page
 * 5 makes the backup fail, and the tests then check the trace for any call that wrote to 5:20.
 */
#include <gtest/gtest.h>

#include "core/adjust/AdjustRun.h"
#include "core/autotest/AtmRun.h"
#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "support/DemoCopy.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ModelSettings.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// Ignores every callback, so a run can go ahead without a screen.
struct QuietAdjustView final : AdjustRunView {
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

struct QuietAtmView final : AtmRunView {
    void showStep(int, const AtmStep&) override {}
    void showCountdown(const std::string&) override {}
    void repaint() override {}
};

const std::string kReadFailed = "The backup before writing could not read page 5.\nNothing was written.";

// The demo installation (MZT-KQ40, NTSC, J) with its simulated camcorder on an open link: the
// engines back the camcorder up before their first write, as the data handling screen does.
class RunBackupsTest : public ::testing::Test {
protected:
    // The demo files must be copied before ReadModelSettings reads them; the link is opened only
    // once the simulated unit is attached.
    RunBackupsTest() : ws(Installation(temp.path() / "TovmeW", temp.path() / "registry.ini"), messages, clock) {
        test::CopyDemoInstallation(ws.installation().root());
        ReadModelSettings(ws);
        ApplyModelPaths(ws.current, ws.installation().modelRoot());
        UseSimulatedUnit(unit, ws);
        OpenLink(ws);
    }

    // A missing folder sets ec and gives an end iterator, so the count is 0 rather than an
    // exception.
    std::size_t backups() const {
        const auto folder = ws.installation().root() / "Backups" / "MZT-KQ40-J";
        std::error_code ec;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder, ec),
                                                      std::filesystem::directory_iterator()));
    }
    // A call on the unit that starts with one of `prefixes`.
    bool called(std::initializer_list<const char*> prefixes) const {
        // rfind(prefix, 0) == 0 is a starts-with test on each traced call.
        return std::any_of(unit.trace().begin(), unit.trace().end(), [&](const std::string& call) {
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&](const char* prefix) { return call.rfind(prefix, 0) == 0; });
        });
    }
    // Anything written to 5:20, the byte of the steps.
    bool wrote() const { return called({"SKiro_Write_Only(5,32,", "SKiro_Write(5,32,", "SKiro_Set(5,32,"}); }

    // Builds one step per action, each numbered from 1 and aimed at 5:20 with data 3C; Calcu steps
    // get mask "D" and comment "D=60", the others mask "00" and their own action as comment.
    RunOutcome adjust(const std::vector<std::string>& actions) {
        std::vector<AdjustStep> steps;
        for (const std::string& action : actions) {
            AdjustStep step;
            step.no = static_cast<int>(steps.size()) + 1;
            step.action = action;
            step.page = "5";
            step.addr = "20";
            step.data = "3C";
            step.mask = action == "Calcu" ? "D" : "00";
            step.comment = action == "Calcu" ? "D=60" : action;
            steps.push_back(step);
        }
        QuietAdjustView view;
        AdjustRun run(ws, clock, view);
        run.Open(std::move(steps), 1, "Backup");
        return run.Run();
    }

    RunOutcome autoTest() {
        // A single Write step of 3C to 5:20.
        AtmStep write{1, 1, "Backup", "VCR", 0, "Write", "5", "20", "3C", 0, "Yes"};
        QuietAtmView view;
        AtmRun run(ws, clock, view);
        run.Open({write}, 1, "Backup");
        return run.Run();
    }

    // Member order matters: temp, messages, clock and unit must be built before ws, which the
    // constructor builds from them.
    test::TempFolder temp;
    test::FakeMessages messages;
    test::FakeClock clock;
    SimulatedUnit unit{clock};
    Workstation ws;
};

TEST_F(RunBackupsTest, AnAdjustmentRunBacksUpAtItsFirstWriteOncePerCamcorder) {
    // Check and Jump do not write, so no backup is made.
    adjust({"Check", "Jump"});
    EXPECT_EQ(backups(), 0u) << "a run that does not write needs none";
    for (const char* action : {"Write", "WriteBit", "Store", "Calcu"}) {
        SCOPED_TRACE(action);
        // With no recorded camcorders and no Backups folder, each action starts as if on a
        // camcorder never backed up.
        ws.backedUpCamcorders.clear();
        std::filesystem::remove_all(ws.installation().root() / "Backups");
        adjust({"Jump", action});
        EXPECT_EQ(backups(), 1u);
    }
    // The same camcorder in another run of the program run: no second backup.
    adjust({"Write", "Write"});
    EXPECT_EQ(backups(), 1u);
}

TEST_F(RunBackupsTest, AFailedBackupKeepsEveryWriteOfTheAdjustmentRun) {
    // The fault hits the next read of page 5 once; the backup needs that read.
    unit.injectPageFault(5, kiro::kPageNotChanged, 1);
    unit.setTracing(true);
    const RunOutcome outcome = adjust({"Write"});
    // The backup error comes first, then the run reports its Write step as NG.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{kReadFailed, "NG - ''Write''"}));
    EXPECT_EQ(outcome.result, RunResult::Ng);
    EXPECT_FALSE(wrote());
    EXPECT_EQ(backups(), 0u);
}

TEST_F(RunBackupsTest, AnAutoTestThatWritesBacksUpBeforeItStarts) {
    unit.injectPageFault(5, kiro::kPageNotChanged, 1);
    unit.setTracing(true);
    // The auto test backs up before its first step, so a failed backup leaves it NotRun, not Ng.
    EXPECT_EQ(autoTest().result, RunResult::NotRun);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kReadFailed});
    EXPECT_FALSE(wrote());

    // The one-time fault was used up, so this run backs up and then writes.
    messages.clear();
    autoTest();
    EXPECT_EQ(backups(), 1u);
    EXPECT_TRUE(wrote());
}

TEST_F(RunBackupsTest, ADiagnosisClearBacksUpBeforeItsFirstWrite) {
    DiagnosisState state;
    DiagnosisScreen screen(ws, state);
    unit.injectPageFault(5, kiro::kPageNotChanged, 1);
    unit.setTracing(true);
    messages.answer(MsgAnswer::Ok);
    // Clear first asks for confirmation (answered Ok), then tries the backup; once that fails, no
    // SKiro_Set_Data call is made.
    EXPECT_EQ(screen.Clear(EmgClear::Codes).result, RunResult::NotRun);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"This Will clear all Camcoder error code", kReadFailed}));
    EXPECT_FALSE(called({"SKiro_Set_Data("})) << "nothing was cleared";

    messages.clear();
    messages.answer(MsgAnswer::Ok);
    EXPECT_EQ(screen.Clear(EmgClear::Codes).result, RunResult::Completed);
    EXPECT_EQ(backups(), 1u);
}

TEST_F(RunBackupsTest, TheBackupTickOfTheDataHandlingScreenCountsForTheEnginesToo) {
    // The data handling screen's backup tick, set off here, also stops both engines from backing
    // up.
    SetSafeWriteTick(ws.installation(), kBackupKey, false);
    adjust({"Write"});
    autoTest();
    EXPECT_EQ(backups(), 0u);
}

}  // namespace
