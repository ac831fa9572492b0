/*
 * Turns a graded TrainingReport into its saved JSON file and into plain-text lines, taking every
 * language-specific text from training_text. SaveReport writes the JSON that TrainingReportJson
 * builds to the path TrainingReportFile gives. TrainingReportLines, TrainingReportTitle and
 * TrainingScoreText only format the report already in memory. Nothing here computes the checks or
 * the score.
 */
#include "core/training/TrainingReport.h"

#include <system_error>

#include "core/records/RecordPath.h"
#include "core/shell/AtomicFile.h"
#include "core/training/TrainingTexts.h"

namespace tovme {

namespace fs = std::filesystem;
namespace t = training_text;

fs::path TrainingReportFile(const fs::path& root) {
    return RecordsFolder(root) / "training-report.json";
}

// ordered_json keeps the keys in the order written here. "total" is not stored in the report but
// taken from the number of checks. Any language other than Japanese is written as "en".
nlohmann::ordered_json TrainingReportJson(const TrainingReport& report) {
    using Json = nlohmann::ordered_json;
    Json checks = Json::array();
    for (const auto& check : report.checks)
        checks.push_back({{"check", check.check}, {"passed", check.passed}, {"why", check.why}});
    return Json{{"report", "training"},
                {"title", {{"en", report.title.english}, {"ja", report.title.japanese}}},
                {"model", report.model},
                {"dest", report.destination},
                {"system", report.system},
                {"trainee", report.trainee},
                {"start", report.start},
                {"end", report.end},
                {"secondsTaken", report.secondsTaken},
                {"timeLimitMinutes", report.timeLimitMinutes},
                {"language", report.language == Language::Japanese ? "ja" : "en"},
                {"passed", report.passed},
                {"total", report.checks.size()},
                {"score", report.score},
                {"checks", checks}};
}

bool SaveReport(const fs::path& root, const TrainingReport& report, std::string* error) {
    const fs::path file = TrainingReportFile(root);
    std::error_code ec;
    // The error_code overload keeps this call from throwing. Its result is not looked at, so only
    // the write below decides the return value.
    fs::create_directories(file.parent_path(), ec);
    if (!WriteFileAtomically(file, TrainingReportJson(report).dump(2) + "\n")) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::vector<std::string> TrainingReportLines(const TrainingReport& report) {
    const Language language = report.language;
    // The model line joins model, destination and system with two spaces, so "A", "B" and "C" give
    // "A  B  C". The empty line added after the heading separates it from the one line per check.
    std::vector<std::string> lines =
        t::ReportHead(language, report.title.in(language), report.trainee,
                      report.model + "  " + report.destination + "  " + report.system, report.start, report.end,
                      report.secondsTaken, report.passed, static_cast<int>(report.checks.size()), report.score);
    lines.emplace_back();
    for (const auto& check : report.checks) lines.push_back(t::CheckLine(check.passed, check.check, check.why));
    return lines;
}

std::string TrainingReportTitle(Language language) {
    return t::Text(language, t::Fixed::ReportTitle);
}

std::string TrainingScoreText(const TrainingReport& report) {
    return t::ScoreText(report.language, report.passed, static_cast<int>(report.checks.size()), report.score);
}

}  // namespace tovme
