/*
 * Builds the small tool window that stays above the workstation's screens during a training. It
 * shows the scenario title and the trainee, with a Finish training button. The button's click is
 * only forwarded as finishRequested. showOnTop sizes the bar to its content and centres it at the
 * top edge of the primary screen's available area.
 */
#include "gui/training/TrainingBar.h"

#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/QtText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tovme {

TrainingBar::TrainingBar(Language language, const std::string& scenarioTitle, const std::string& trainee,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("TrainingBar");
    setWindowTitle(qt(TrainingLabelText(language, TrainingLabel::BarTitle)));
    setAutoFillBackground(true);
    // The selector matches this widget's object name only, so the pale background does not reach
    // the child labels or the button.
    setStyleSheet("QWidget#TrainingBar { background: #fff4c0; }");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 6, 4);
    auto* scenario =
        new QLabel(qt(TrainingLabelText(language, TrainingLabel::BarTitle) + ": " + scenarioTitle), this);
    scenario->setObjectName("lblScenario");
    QFont bold = scenario->font();
    bold.setBold(true);
    scenario->setFont(bold);
    auto* who = new QLabel(qt(ReportTraineeText(language, trainee)), this);
    who->setObjectName("lblTrainee");
    finish_ = new QPushButton(qt(TrainingLabelText(language, TrainingLabel::FinishTraining)), this);
    finish_->setObjectName("btnFinishTraining");
    finish_->setStyleSheet("QPushButton { font-weight: bold; padding: 4px 14px; }");
    row->addWidget(scenario);
    row->addSpacing(16);
    row->addWidget(who);
    row->addSpacing(16);
    row->addWidget(finish_);
    connect(finish_, &QPushButton::clicked, this, &TrainingBar::finishRequested);
}

void TrainingBar::showOnTop() {
    // adjustSize runs first so that width() is the content's width before centring. For example,
    // with an available area 1920 wide at x 0 and a 600-pixel bar, x becomes 660.
    adjustSize();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    move(available.left() + (available.width() - width()) / 2, available.top());
    show();
    // raise() lifts the bar above windows that were already shown before it.
    raise();
}

}  // namespace tovme
