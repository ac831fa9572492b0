#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/shell/Clock.h"
#include "core/training/Scenario.h"

namespace tovme {

// One check of the scenario as graded: what it asks and why it passed or failed, in the language
// the report was made in ("A:62 = 4E, not in 7C–84"; "button 1 was never run").
struct TrainingCheckResult {
    std::string check;
    bool passed = false;
    std::string why;
};

struct TrainingReport {
    ScenarioText title;
    std::string model, destination, system;
    std::string trainee;
    std::string start, end;  // ISO 8601 with the offset from UTC
    long long secondsTaken = 0;
    int timeLimitMinutes = 0;  // 0: no limit
    std::vector<TrainingCheckResult> checks;
    int passed = 0;
    int score = 0;  // per cent of the checks passed, rounded down; 100 with every check passed
    Language language = Language::English;
};

struct TrainingGrade {
    std::optional<TrainingReport> report;
    std::vector<ScenarioProblem> problems;  // why it could not be graded (not a training, damaged files)
};

// Grades the training in the private installation `root` at `clock`'s now: the checks of the
// scenario it was started with against the simulated camcorder's file and the run records made
// since the start.
TrainingGrade GradeTraining(const std::filesystem::path& root, Clock& clock, Language language);

// <root>/Records/training-report.json: beside the run records, not among them.
std::filesystem::path TrainingReportFile(const std::filesystem::path& root);
nlohmann::ordered_json TrainingReportJson(const TrainingReport& report);
// Writes the report atomically; false with the reason in `error`.
bool SaveReport(const std::filesystem::path& root, const TrainingReport& report, std::string* error = nullptr);

// The report as lines of plain text, in the report's language: heading, trainee, times, score, then
// one line per check ("[OK] …" / "[NG] … — why"). The terminal and the printer both take these.
std::vector<std::string> TrainingReportLines(const TrainingReport& report);
// The window's title and a short verdict ("7 of 8 checks passed, score 87").
std::string TrainingReportTitle(Language language);
std::string TrainingScoreText(const TrainingReport& report);

}  // namespace tovme
