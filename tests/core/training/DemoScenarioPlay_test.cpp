/*
 * Plays each scenario of the demo installation through a training bench as a trainee would, then
 * grades the result. A list of plays pairs each scenario file with the steps that solve it. The
 * tests check that this list matches the demo's scenario files one for one and that each file
 * checks clean. They check that doing the work earns a full score without touching the real
 * installation's simulator files or records. They also check that doing nothing fails every check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TrainingBench.h"
#include "core/demo/DemoScenarios.h"
#include "core/training/ScenarioCheck.h"
#include "support/DemoCopy.h"
#include "support/FileText.h"

using namespace tovme;
using tovme::test::TrainingBench;

namespace {

// What a trainee does to solve each scenario of the demo installation, with the demo's own buttons
// and screens.
struct Play {
    // A file name under the demo's Scenarios folder, paired by position with DemoScenarioFiles.
    const char* file;
    std::function<void(TrainingBench&)> solve;
};

// Built once, on the first call, as a function-local static, so every test walks the same plays in
// the same order.
const std::vector<Play>& Plays() {
    static const std::vector<Play> plays = {
        {"1-video-level.json",
         [](TrainingBench& b) { EXPECT_EQ(b.adjust(10).result, RunResult::Completed) << b.lastMessages.back(); }},
        {"2-diagnosis-history.json",
         [](TrainingBench& b) {
             b.readDiagnosis();
             EXPECT_EQ(b.clearDiagnosis(EmgClear::Codes).result, RunResult::Completed);
             EXPECT_EQ(b.clearDiagnosis(EmgClear::Ejects).result, RunResult::Completed);
         }},
        {"3-stuck-switch.json",
         [](TrainingBench& b) {
             b.checkSwitches({"START/STOP", "MENU", "EXEC", "POWER VTR"});
             EXPECT_EQ(b.autoTest(9).result, RunResult::Completed);
         }},
        {"4-lost-write.json",
         [](TrainingBench& b) {
             // The first write is lost: the run ends NG, the second one holds.
             EXPECT_EQ(b.adjust(1).result, RunResult::Ng);
             EXPECT_EQ(b.adjust(1).result, RunResult::Completed);
         }},
        {"5-white-balance.json",
         [](TrainingBench& b) {
             // Page E fails the backup before the first write once: nothing is written, then it goes.
             EXPECT_EQ(b.adjust(3).result, RunResult::Ng);
             // The first message of the failed run is the backup error, which shows the run
             // stopped before any write.
             EXPECT_EQ(b.lastMessages.front(), "The backup before writing could not read page E.\nNothing was written.");
             EXPECT_EQ(b.adjust(3).result, RunResult::Completed) << b.lastMessages.back();
             b.checkSwitches({"MEMORY INDEX", "POWER OFF"});
         }},
    };
    return plays;
}

// Joins each failed check and its reason, one per indented line, so a score below 100 prints what
// went wrong.
std::string failures(const TrainingReport& report) {
    std::string text;
    for (const auto& check : report.checks)
        if (!check.passed) text += "\n  " + check.check + " — " + check.why;
    return text;
}

}  // namespace

// Each play's file must sit at the same index as the demo's list, and each must check clean
// against the demo template. Listing gives five scenarios spread over three models.
TEST(DemoScenarioPlay, TheDemoShipsOnePlayForEachOfItsScenariosAndEachChecksClean) {
    ASSERT_EQ(DemoScenarioFiles().size(), Plays().size());
    for (std::size_t i = 0; i < Plays().size(); ++i) {
        EXPECT_EQ(DemoScenarioFiles()[i].first, Plays()[i].file);
        const auto file = test::DemoTemplate() / "Scenarios" / Plays()[i].file;
        EXPECT_EQ(CheckScenario(file, test::DemoTemplate(), Language::English), std::vector<ScenarioProblem>{})
            << Plays()[i].file;
    }
    const auto listed = ListScenarios(test::DemoTemplate(), Language::English);
    ASSERT_EQ(listed.size(), 5u);
    std::set<std::string> models;
    for (const auto& entry : listed) models.insert(entry.model);
    EXPECT_EQ(models.size(), 3u) << "the scenarios cover every demo model";
}

// Each play starts on a fresh bench, so the plays cannot affect one another. A full score needs
// every check passed. The real root must gain no Records folder, and every Simulator file must
// match the demo template, so the training ran somewhere else.
TEST(DemoScenarioPlay, TheTraineeWhoDoesTheWorkGetsFullMarks) {
    for (const Play& play : Plays()) {
        SCOPED_TRACE(play.file);
        TrainingBench bench(play.file);
        play.solve(bench);
        const TrainingReport report = bench.grade();
        EXPECT_EQ(report.score, 100) << failures(report);
        EXPECT_EQ(report.passed, static_cast<int>(report.checks.size()));
        EXPECT_EQ(report.trainee, "Aiko Mori");
        // The real installation's camcorders and records were never touched.
        EXPECT_FALSE(std::filesystem::exists(bench.realRoot() / "Records"));
        for (const auto& entry : std::filesystem::directory_iterator(bench.realRoot() / "Simulator"))
            EXPECT_EQ(test::readText(entry.path()),
                      test::readText(test::DemoTemplate() / "Simulator" / entry.path().filename()));
    }
}

// Doing nothing fails every check: those that ask for work, and those that ask for nothing (bytes
// left alone, the time), which earn nothing without the work.
TEST(DemoScenarioPlay, TheTraineeWhoDoesNothingFailsEveryCheck) {
    // Grades a bench that was started but never played.
    for (const Play& play : Plays()) {
        SCOPED_TRACE(play.file);
        TrainingBench bench(play.file);
        const Scenario scenario = *ReadScenario(TrainingScenarioFile(bench.root()), Language::English).scenario;
        const TrainingReport report = bench.grade();
        const auto& k = scenario.checks;
        // Counts the checks that ask for work: one per range, one for a diagnosis read if asked
        // for, one per cleared item, one per button and one per switch to check. The report must
        // add one per untouched byte and one for a time limit above zero, with all of these after
        // the work checks, which is why the index test below works.
        const std::size_t asksForWork = k.ranges.size() + (k.diagnosisRead ? 1 : 0) + k.diagnosisCleared.size() +
                                        k.buttons.size() + k.switchesChecked.size();
        ASSERT_EQ(report.checks.size(), asksForWork + k.untouched.size() + (k.timeLimitMinutes > 0 ? 1 : 0));
        for (std::size_t i = 0; i < report.checks.size(); ++i) {
            EXPECT_FALSE(report.checks[i].passed) << report.checks[i].check;
            if (i >= asksForWork) {
                EXPECT_EQ(report.checks[i].why, "none of the work was done");
            }
        }
        EXPECT_EQ(report.score, 0);
    }
}
