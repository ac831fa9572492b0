/*
 * Checks the scenario command. "check" lints a scenario file and lists each problem with its
 * place, and "grade" reports on a training installation. The grading test starts a training
 * through the core library with a fake clock, then runs the tool with --root pointed at that
 * training copy.
 */
#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"
#include "support/FakeClock.h"
#include "support/FileText.h"

#include <filesystem>
#include <string>

using namespace tovme;
using namespace tovme::test;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CliScenario, CheckListsEveryProblemWithItsPlaceAndFailsOnAny) {
    CliBench bench;
    // The demo scenario as shipped passes with status 0.
    const CliResult good = bench.run({"scenario", "check", (bench.root() / "Scenarios" / "1-video-level.json").string()});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.out, "No problems.\n");

    std::string text = readText(bench.root() / "Scenarios" / "1-video-level.json");
    // Adds two faults: a high bound of 1FF, which does not fit in a byte, and a misspelled key.
    // The lengths 12 and 11 are the lengths of the matched texts, quotes included.
    text.replace(text.find("\"high\": \"90\""), 12, "\"high\": \"1FF\"");
    text.replace(text.find("\"untouched\""), 11, "\"untuoched\"");
    const auto bad = bench.root() / "bad.json";
    writeText(bad, text);
    const CliResult result = bench.run({"scenario", "check", bad.string()});
    EXPECT_EQ(result.status, 1);
    // Problems are listed by file name and place, followed by a count, and any problem gives
    // status 1. The JSON findings come in the same order.
    EXPECT_EQ(result.out,
              "bad.json: checks.untuoched: Unknown entry.\n"
              "bad.json: checks.ranges[0].high: The range 70–1FF lies outside 00–FF: this check can never pass.\n"
              "2 problems\n");
    const CliResult json = bench.run({"--json", "scenario", "check", bad.string()});
    EXPECT_EQ(json.json()["findings"].size(), 2u);
    EXPECT_EQ(json.json()["findings"][1]["place"], "checks.ranges[0].high");
}

TEST(CliScenario, GradePrintsTheReportOfATrainingAndKeepsItBesideTheRecords) {
    CliBench bench;
    TempFolder work;
    FakeClock clock;
    // Starts a training from scenario 4 in a temporary work folder; start.root is the training
    // installation that grade reads.
    const TrainingStart start = StartTraining(bench.root(), bench.root() / "Scenarios" / "4-lost-write.json", "Aiko Mori",
                                              work.path(), clock, Language::English);
    ASSERT_TRUE(start.started());

    // No work was done in the training, so every check is NG and grade exits with status 1.
    const CliResult result = bench.runBare({"--root", start.root.string(), "scenario", "grade"});
    EXPECT_EQ(result.status, 1) << result.err;  // nothing was done
    EXPECT_TRUE(result.out.starts_with("Training report: A write that does not stay\nTrainee: Aiko Mori\n"))
        << result.out;
    EXPECT_TRUE(contains(result.out, "[NG] A:20 within 7C–84 — A:20 = 50, not within 7C–84\n")) << result.out;
    EXPECT_TRUE(contains(result.out, "[NG] Adjustment button 1 run to OK — never run\n")) << result.out;
    EXPECT_TRUE(contains(result.out, "[NG] A:62 not written — none of the work was done\n")) << result.out;
    EXPECT_TRUE(std::filesystem::exists(TrainingReportFile(start.root)));

    const CliResult json = bench.runBare({"--json", "--root", start.root.string(), "scenario", "grade"});
    EXPECT_EQ(json.json()["trainee"], "Aiko Mori");
    // The scenario has four checks, and the first one fails.
    EXPECT_EQ(json.json()["total"], 4);
    EXPECT_EQ(json.json()["checks"][0]["passed"], false);

    // The bench's own root has no Training/training.json, so grade reports that on standard output
    // and exits with status 1.
    const CliResult notTraining = bench.run({"scenario", "grade"});
    EXPECT_EQ(notTraining.status, 1);
    EXPECT_EQ(notTraining.out,
              "Training/training.json: This folder is not a training installation (it has no Training/training.json).\n");
}
