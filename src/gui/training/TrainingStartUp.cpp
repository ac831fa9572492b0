/*
 * Turns a scenario file into the private installation a training works on, before any workstation
 * exists. It reads the real installation's language through a throwaway workstation, checks and
 * reads the scenario, shows the briefing, and asks StartTraining to make the copy. Any problem
 * found on the way is shown in a message box and reported as refused. A cancelled briefing gives
 * an empty result that is not marked refused, so the caller can tell the two apart.
 */
#include "gui/training/TrainingStartUp.h"

#include "core/shell/LanguageFile.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingSession.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/training/FrmTrainingBriefing.h"

#include <QStandardPaths>

namespace tovme {

namespace {

// The language the real installation's Language.dat chooses (English without the file).
Language InstallationLanguage(const Installation& real, Messages& messages, Clock& clock) {
    // The probe exists only so ReadLanguageFile can set its language; it is dropped on return.
    Workstation probe(real, messages, clock);
    ReadLanguageFile(probe);
    return probe.language;
}

BriefingContent Briefing(const Scenario& scenario, Language language) {
    return BriefingContent{scenario.title.in(language),   scenario.briefing.in(language), scenario.model,
                           scenario.destination,          scenario.system,
                           scenario.checks.timeLimitMinutes};
}

void Refuse(Messages& messages, Language language, const std::filesystem::path& file,
            const std::vector<ScenarioProblem>& problems) {
    msgBox(messages, ScenarioRefusedText(language, file.string(), problems), MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace

TrainingStartUp StartTrainingFromFile(const Installation& real, const std::filesystem::path& scenarioFile,
                                      const std::filesystem::path& workFolder, Messages& messages, Clock& clock) {
    const Language language = InstallationLanguage(real, messages, clock);
    // Made absolute and normalised so that refusals and StartTraining name one file however it was
    // given; for example "./a/../s.txt" becomes "<current folder>/s.txt".
    const std::filesystem::path file = std::filesystem::absolute(scenarioFile).lexically_normal();
    // The check runs before the read and before the briefing, so a scenario with problems is
    // refused before anything is made.
    if (auto problems = CheckScenario(file, real.root(), language); !problems.empty()) {
        Refuse(messages, language, file, problems);
        return {std::nullopt, true};
    }
    const ScenarioRead read = ReadScenario(file, language);
    if (!read.scenario) {
        Refuse(messages, language, file, read.problems);
        return {std::nullopt, true};
    }
    FrmTrainingBriefing briefing(messages, language, Briefing(*read.scenario, language));
    // Cancel returns no installation with refused left false.
    if (briefing.exec() != QDialog::Accepted) return {};
    const TrainingStart start = StartTraining(real.root(), file, briefing.trainee(), workFolder, clock, language);
    if (!start.started()) {
        Refuse(messages, language, file, start.problems);
        return {std::nullopt, true};
    }
    return {Installation(start.root, real.registryFile()), false};
}

std::filesystem::path TrainingWorkFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
           "TovmeW-Training";
}

}  // namespace tovme
