/*
 * Drives the training inside the training workstation itself. Show builds the bar once and shows
 * it while there is no report yet. Finish asks for confirmation, grades the training, saves the
 * report and shows it, then hides the bar. Once report_ is set the training counts as finished:
 * later Finish calls only bring the report forward, and Show no longer shows the bar. Closing the
 * report emits ended.
 */
#include "gui/training/TrainingRun.h"

#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/training/Scenario.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/MenuScreens.h"
#include "gui/training/FrmTrainingReport.h"
#include "gui/training/TrainingBar.h"

#include <QWidget>

namespace tovme {

TrainingRun::TrainingRun(Workstation& ws) : ws_(ws) {}

TrainingRun::~TrainingRun() = default;

void TrainingRun::registerWith(MenuScreens& screens) {
    // The test menu hid itself for the item; it comes back when the trainee goes on.
    screens.finishTraining = [this](QWidget& from) {
        // Finish returns false when the trainee answers No or grading is refused; the menu then
        // shows again so the training can go on.
        if (!Finish()) from.show();
    };
}

void TrainingRun::Show() {
    // Made here, after start-up has read the language.
    if (!bar_) {
        const auto& root = ws_.installation().root();
        const ScenarioRead scenario = ReadScenario(TrainingScenarioFile(root), ws_.language);
        const auto info = ReadTrainingInfo(root);
        bar_ = std::make_unique<TrainingBar>(
            ws_.language, scenario.scenario ? scenario.scenario->title.in(ws_.language) : std::string(),
            info ? info->trainee : std::string());
        connect(bar_.get(), &TrainingBar::finishRequested, this, [this] { Finish(); });
    }
    // After a report exists, the bar stays hidden.
    if (!report_) bar_->showOnTop();
}

bool TrainingRun::Finish() {
    // Only the first accepted Finish grades the training; later calls skip straight to showing the
    // same report.
    if (!report_) {
        if (msgBox(ws_.messages(), TrainingLabelText(ws_.language, TrainingLabel::FinishQuestion),
                   MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return false;
        const auto& root = ws_.installation().root();
        TrainingGrade grade = GradeTraining(root, ws_.clock(), ws_.language);
        // When no report comes back, the problems are shown and report_ stays empty, so the bar
        // stays up and Finish can be tried again.
        if (!grade.report) {
            msgBox(ws_.messages(), GradingRefusedText(ws_.language, grade.problems), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            return false;
        }
        std::string error;
        const std::string file = TrainingReportFile(root).string();
        // A failed save does not stop the report from being shown; the note carries the file and
        // the error.
        const std::string note = SaveReport(root, *grade.report, &error)
                                     ? ReportSavedText(ws_.language, file)
                                     : ReportNotSavedText(ws_.language, file, error);
        report_ = std::make_unique<FrmTrainingReport>(ws_, std::move(*grade.report), note);
        connect(report_.get(), &FrmTrainingReport::closed, this, &TrainingRun::ended);
        // The check is needed because Finish can arrive through the menu item before Show has
        // built the bar.
        if (bar_) bar_->hide();
    }
    report_->show();
    report_->raise();
    report_->activateWindow();
    return true;
}

}  // namespace tovme
