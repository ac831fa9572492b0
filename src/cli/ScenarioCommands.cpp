/*
 * Command-line entry points for training scenarios: one checks a scenario file against the
 * installation, the other grades the finished training in the installation root, saves its report
 * and prints it. Both print their problems either as one JSON object or as text lines. Both return
 * the ok exit code only when nothing was found wrong.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <stdexcept>

namespace tovme {

namespace {

nlohmann::json problemsJson(const std::vector<ScenarioProblem>& problems) {
    nlohmann::json list = nlohmann::json::array();
    // Each problem becomes an object with file, place and problem keys; no problems give an empty
    // array, not null.
    for (const auto& p : problems) list.push_back({{"file", p.file}, {"place", p.place}, {"problem", p.text}});
    return list;
}

void printProblems(const std::vector<ScenarioProblem>& problems, std::ostream& out) {
    // The text form is file: place: text, with the place part left out when the place is empty.
    for (const auto& p : problems) out << p.file << ": " << (p.place.empty() ? "" : p.place + ": ") << p.text << "\n";
}

}  // namespace

int ScenarioCheckCommand(CliSession& session, const std::filesystem::path& file, std::ostream& out) {
    Workstation& ws = session.ws();
    const auto problems = CheckScenario(file, ws.installation().root(), ws.language);
    if (session.json()) {
        out << nlohmann::json{{"file", file.string()}, {"findings", problemsJson(problems)}}.dump() << "\n";
    } else {
        printProblems(problems, out);
        out << ScenarioProblemCountText(ws.language, problems.size()) << "\n";
    }
    // Any problem at all fails the command, so a script can rely on the exit code alone.
    return problems.empty() ? kExitOk : kExitFailed;
}

int ScenarioGradeCommand(CliSession& session, std::ostream& out) {
    Workstation& ws = session.ws();
    const auto root = ws.installation().root();
    const TrainingGrade grade = GradeTraining(root, session.clock(), ws.language);
    // Without a report the grade has only problems to show, and the command fails.
    if (!grade.report) {
        if (session.json())
            out << nlohmann::json{{"findings", problemsJson(grade.problems)}}.dump() << "\n";
        else
            printProblems(grade.problems, out);
        return kExitFailed;
    }
    const TrainingReport& report = *grade.report;
    // The report is kept beside the records, as the workstation's Finish keeps it.
    std::string error;
    // The report is saved before anything is printed; a failed save throws, and main reports that
    // as a failure.
    if (!SaveReport(root, report, &error)) throw std::runtime_error(error);
    if (session.json()) {
        out << TrainingReportJson(report).dump() << "\n";
    } else {
        for (const auto& line : TrainingReportLines(report)) out << line << "\n";
    }
    // Passing needs every check passed; 4 passed out of 5 checks exits failed.
    return report.passed == static_cast<int>(report.checks.size()) ? kExitOk : kExitFailed;
}

}  // namespace tovme
