#include <stdexcept>

#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"

// Stub bodies while the training core is being written: every call fails loudly.
namespace tovme {
namespace {
// Being [[noreturn]] lets the callers below with non-void return types end without a return
// statement.
[[noreturn]] void todo(const char* what) {
    // The message is the call's name followed by ": not written yet", e.g. "ReadScenario: not
    // written yet".
    throw std::logic_error(std::string(what) + ": not written yet");
}
}  // namespace
const std::string& ScenarioText::in(Language language) const {
    // Japanese is used only when asked for and not empty; otherwise English, unless that is empty,
    // then Japanese. Asking for Japanese with only English filled gives the English text.
    return language == Language::Japanese && !japanese.empty() ? japanese : english.empty() ? japanese : english;
}
ScenarioRead ReadScenario(const std::filesystem::path&, Language) { todo("ReadScenario"); }
ScenarioRead ParseScenario(const std::string&, const std::string&, Language) { todo("ParseScenario"); }
std::string FormatScenario(const Scenario&) { todo("FormatScenario"); }
const char* ScenarioItemName(ScenarioDiagnosisItem) { todo("ScenarioItemName"); }
const char* ScenarioClearName(ScenarioClear) { todo("ScenarioClearName"); }
const char* ScenarioButtonKindName(ScenarioButtonKind) { todo("ScenarioButtonKindName"); }
const char* SwitchFaultName(SwitchFault) { todo("SwitchFaultName"); }
std::vector<ScenarioProblem> CheckScenario(const std::filesystem::path&, const std::filesystem::path&, Language) {
    todo("CheckScenario");
}
std::vector<ScenarioProblem> CheckScenarioAgainst(const Scenario&, const std::string&, const std::filesystem::path&,
                                                  Language) {
    todo("CheckScenarioAgainst");
}
std::string ScenarioProblemCountText(Language, std::size_t) { todo("ScenarioProblemCountText"); }
TrainingStart StartTraining(const std::filesystem::path&, const std::filesystem::path&, const std::string&,
                            const std::filesystem::path&, Clock&, Language) {
    todo("StartTraining");
}
SimulatedUnitState ScenarioCamcorderState(const Scenario&, const std::filesystem::path&) {
    todo("ScenarioCamcorderState");
}
// A root gives <root>/Training.
std::filesystem::path TrainingFolder(const std::filesystem::path& root) { return root / "Training"; }
bool IsTrainingRoot(const std::filesystem::path&) { todo("IsTrainingRoot"); }
std::filesystem::path TrainingScenarioFile(const std::filesystem::path&) { todo("TrainingScenarioFile"); }
std::filesystem::path TrainingCamcorderFile(const std::filesystem::path&) { todo("TrainingCamcorderFile"); }
std::optional<TrainingInfo> ReadTrainingInfo(const std::filesystem::path&) { todo("ReadTrainingInfo"); }
// A root gives <root>/Scenarios.
std::filesystem::path ScenariosFolder(const std::filesystem::path& root) { return root / "Scenarios"; }
std::vector<ScenarioEntry> ListScenarios(const std::filesystem::path&, Language) { todo("ListScenarios"); }
TrainingGrade GradeTraining(const std::filesystem::path&, Clock&, Language) { todo("GradeTraining"); }
std::filesystem::path TrainingReportFile(const std::filesystem::path& root) {
    // The report always goes to Records/training-report.json under the root.
    return root / "Records" / "training-report.json";
}
nlohmann::ordered_json TrainingReportJson(const TrainingReport&) { todo("TrainingReportJson"); }
bool SaveReport(const std::filesystem::path&, const TrainingReport&, std::string*) { todo("SaveReport"); }
std::vector<std::string> TrainingReportLines(const TrainingReport&) { todo("TrainingReportLines"); }
std::string TrainingReportTitle(Language) { todo("TrainingReportTitle"); }
std::string TrainingScoreText(const TrainingReport&) { todo("TrainingScoreText"); }
}  // namespace tovme
