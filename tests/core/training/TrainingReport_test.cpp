/*
 * Tests the training report's two outputs: the text lines shown on the terminal and printed, in
 * English and in Japanese, and the JSON file it is saved to. Both tests build the same report
 * through one helper that varies only the language, so the expected strings can be compared field
 * by field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/training/TrainingReport.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;

namespace {

// One check passes and one fails, so the header reads "1 of 2" with score 50 and the check lines
// show both the OK and the NG form.
TrainingReport Report(Language language) {
    TrainingReport r;
    r.title = {"A write that does not stay", "書き込みが残らない"};
    r.model = "MZT-RX22";
    r.destination = "CEE";
    r.system = "PAL";
    r.trainee = "Aiko Mori";
    r.start = "2026-12-13T10:00:00.000+00:00";
    r.end = "2026-12-13T10:12:30.000+00:00";
    // 750 seconds is 12 min 30 s, the time line expected in both languages.
    r.secondsTaken = 750;
    r.timeLimitMinutes = 20;
    // Each check is its description, whether it passed, and why; a line renders it as "[OK]
    // description — why" or "[NG] description — why".
    r.checks = {{"A:20 within 7C–84", true, "A:20 = 80"}, {"Adjustment button 1 run to OK", false, "never run"}};
    r.passed = 1;
    r.score = 50;
    r.language = language;
    return r;
}

}  // namespace

TEST(TrainingReport, LinesForTheTerminalAndThePrinterInEitherLanguage) {
    // Seven header lines come first, then an empty line, then one line per check in the stored
    // order.
    EXPECT_EQ(TrainingReportLines(Report(Language::English)),
              (std::vector<std::string>{"Training report: A write that does not stay", "Trainee: Aiko Mori",
                                        "Model: MZT-RX22  CEE  PAL", "Started: 2026-12-13T10:00:00.000+00:00",
                                        "Finished: 2026-12-13T10:12:30.000+00:00", "Time taken: 12 min 30 s",
                                        "Result: 1 of 2 checks passed, score 50", "",
                                        "[OK] A:20 within 7C–84 — A:20 = 80",
                                        "[NG] Adjustment button 1 run to OK — never run"}));
    // Indices 5 and 6 are the time and result lines, in the same positions as in English.
    const auto japanese = TrainingReportLines(Report(Language::Japanese));
    EXPECT_EQ(japanese[0], "訓練レポート: 書き込みが残らない");
    EXPECT_EQ(japanese[5], "所要時間: 12 分 30 秒");
    EXPECT_EQ(japanese[6], "結果: 2 項目中 1 項目合格、得点 50");
    EXPECT_EQ(TrainingReportTitle(Language::Japanese), "訓練レポート");
    EXPECT_EQ(TrainingScoreText(Report(Language::English)), "1 of 2 checks passed, score 50");
}

TEST(TrainingReport, IsSavedAsJsonBesideTheRecordsNotAmongThem) {
    test::TempFolder root;
    ASSERT_TRUE(SaveReport(root.path(), Report(Language::English)));
    EXPECT_EQ(TrainingReportFile(root.path()), root.path() / "Records" / "training-report.json");
    // The report lands in the Records folder under the given root, and the JSON keeps each check's
    // three fields under the keys check, passed and why.
    const auto doc = nlohmann::json::parse(test::readText(TrainingReportFile(root.path())));
    EXPECT_EQ(doc["trainee"], "Aiko Mori");
    EXPECT_EQ(doc["score"], 50);
    EXPECT_EQ(doc["checks"][1], (nlohmann::json{{"check", "Adjustment button 1 run to OK"}, {"passed", false},
                                                 {"why", "never run"}}));
}
