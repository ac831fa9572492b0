/*
 * Run window that shows the steps of one test button while AtmRun executes them. The constructor
 * places three caption and value label pairs above RunWindow's frame and grid, which has twelve
 * columns. Form_Load sets the captions, opens the run on the file, and fills the grid. It hooks
 * Escape only when the unit opened, then starts the timer. During the run, AtmRun calls back
 * through the AtmRunView methods to move the highlighted row, show a countdown, or report a stop
 * request.
 */
#include "gui/autotest/Atm_Execution.h"

#include "core/autotest/AutoTestFile.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/shell/QtText.h"

#include <QGridLayout>
#include <QLabel>

namespace tovme {

namespace {

// These are string-table ids passed to LocalText with the station's language.
enum Caption { kTitle = 4100, kModelType = 4101, kNo = 4102, kMode = 4103, kAction = 4104 };

}  // namespace

Atm_Execution::Atm_Execution(Workstation& ws, AutoTestFile& file, QWidget* parent)
    : RunWindow(ws, "Atm_Execution", parent), file_(file), run_(ws, pauseClock(), *this, pump()) {
    auto* step = new QGridLayout;
    step->setHorizontalSpacing(8);
    step->setVerticalSpacing(2);
    // Row 0 holds the three captions and row 1 their values. Column 2 stretches, so the Action
    // value takes the remaining width.
    for (int k = 0; k < 3; ++k) {
        Label2_[static_cast<std::size_t>(k)] = makeLabel(QString("Label2(%1)").arg(k));
        LblExe_[static_cast<std::size_t>(k)] = makeValueLabel(QString("LblExe(%1)").arg(k));
        step->addWidget(Label2_[static_cast<std::size_t>(k)], 0, k);
        step->addWidget(LblExe_[static_cast<std::size_t>(k)], 1, k);
    }
    LblExe_[0]->setFixedWidth(70);
    LblExe_[1]->setFixedWidth(110);
    LblExe_[0]->setAlignment(Qt::AlignCenter);
    LblExe_[1]->setAlignment(Qt::AlignCenter);
    step->setColumnStretch(2, 1);
    // The twelve fields of Work.
    buildFrame(step,
               {"BNo", "No", "ButtonNo", "ButtonTitle", "Mode", "ModeNo", "Action", "Page", "Time", "Data",
                "NextStep", "Run"},
               QSize(820, 440));
}

void Atm_Execution::Form_Load() {
    setWindowTitle(qt(LocalText(ws_.language, kTitle)));
    LblButton_->setText(qt(LocalText(ws_.language, kModelType)));
    const int heads[3] = {kNo, kMode, kAction};
    for (int k = 0; k < 3; ++k)
        Label2_[static_cast<std::size_t>(k)]->setText(qt(LocalText(ws_.language, heads[k])));
    const bool unitOpen = run_.Open(file_);
    // The caption set just above is replaced by the run's button caption whether or not the unit
    // opened.
    LblButton_->setText(qt(run_.buttonCaption()));
    fillGrid();
    if (unitOpen) subscribeEscape();
    startTimer1();
}

void Atm_Execution::fillGrid() {
    std::vector<QStringList> rows;
    for (const AtmStep& step : run_.steps())
        rows.push_back({QString(), QString::number(step.no), QString::number(step.buttonNo),
                        qt(step.buttonTitle), qt(step.mode), QString::number(step.modeNo), qt(step.action),
                        qt(step.page), qt(step.time), qt(step.data), QString::number(step.nextStep),
                        qt(step.run)});
    setGridRows(rows);
}

void Atm_Execution::showStep(int row, const AtmStep& step) {
    LblExe_[0]->setText(QString::number(step.no));
    LblExe_[1]->setText(qt(step.mode));
    LblExe_[2]->setText(qt(step.action));
    selectGridRow(row);
}

void Atm_Execution::showCountdown(const std::string& seconds) {
    // The countdown shares the Mode label. repaint() draws it at once instead of scheduling a
    // later update.
    LblExe_[1]->setText(qt(seconds));
    LblExe_[1]->repaint();
}

void Atm_Execution::repaint() {
    // This satisfies AtmRunView's repaint by painting the whole window immediately.
    QWidget::repaint();
}

void Atm_Execution::showStopRequested(const std::string& text) {
    setStatusText(QString::fromStdString(text));
}

}  // namespace tovme
