#pragma once

#include <string>
#include <vector>

#include "core/shell/Workstation.h"
#include "core/training/Scenario.h"

namespace tovme {

// The texts of the training windows (scenario list, briefing, training bar, report), in the
// technician's language.

// The fixed texts of the training windows.
enum class TrainingLabel {
    MenuItem,        // the test menu's item outside a training: "* Training"
    FinishMenuItem,  // and during one: "* Finish training"
    ListTitle,       // the scenario list
    ListPrompt,
    Start,  // buttons shared by the training windows
    Cancel,
    Close,
    Print,
    SavePdf,
    TraineeName,         // the briefing's name field
    TraineeNameMissing,  // Start with an empty name
    BarTitle,            // the training bar and the question before grading
    FinishTraining,
    FinishQuestion,
};
std::string TrainingLabelText(Language language, TrainingLabel label);

// The scenario list.
std::vector<std::string> ScenarioListColumnTitles(Language language);  // scenario, model, file
// No scenario in the folder.
std::string NoScenariosText(Language language, const std::string& folder);

// The training's workstation could not be started.
std::string TrainingNotStartedText(Language language, const std::string& reason);

// The briefing.
std::string BriefingWindowTitle(Language language, const std::string& scenarioTitle);
// "Model: MZT-KQ40  Destination: J  System: NTSC".
std::string BriefingModelLine(Language language, const std::string& model, const std::string& dest,
                              const std::string& tvSystem);
// "Time limit: 20 min"; empty without a limit.
std::string TimeLimitText(Language language, int limitMinutes);

// A scenario that cannot be used, with every problem on a line of its own ("place: problem").
std::string ScenarioRefusedText(Language language, const std::string& file,
                                const std::vector<ScenarioProblem>& problems);

// The training could not be graded, with every reason on a line of its own.
std::string GradingRefusedText(Language language, const std::vector<ScenarioProblem>& problems);

// The report (its title and score line come with the report itself).
std::vector<std::string> ReportColumnTitles(Language language);  // check, result, why
std::string CheckResultText(Language language, bool passed);
std::string ReportTraineeText(Language language, const std::string& trainee);
// "Time taken: 12 min 05 s", and " (limit 20 min)" when the scenario has one.
std::string ReportTimeText(Language language, long long seconds, int limitMinutes);
// Where the report was saved, or why it was not.
std::string ReportSavedText(Language language, const std::string& file);
std::string ReportNotSavedText(Language language, const std::string& file, const std::string& reason);

}  // namespace tovme
