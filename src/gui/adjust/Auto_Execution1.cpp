/*
 * Run window for an adjustment button. The constructor lays out a two-label display of the current
 * step over a fourteen-column grid. Form_Load opens the run on the adjustment, fills the grid from
 * the run's steps, starts the timer and subscribes to Escape, in that order, because the rows come
 * from run_.steps(). While running, AdjustRun drives the window through showStep, setGridVisible
 * and repaint.
 */
#include "gui/adjust/Auto_Execution1.h"

#include "core/adjust/MdlAutoAdjust.h"
#include "gui/shell/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableView>

namespace tovme {

Auto_Execution1::Auto_Execution1(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent)
    : RunWindow(ws, "Auto_Execution1", parent), adjust_(adjust), run_(ws, pauseClock(), *this, pump()) {
    setWindowTitle("Adjustment Executing");
    auto* step = new QGridLayout;
    step->setHorizontalSpacing(8);
    step->setVerticalSpacing(2);
    step->addWidget(makeLabel("Label2(0)", "No"), 0, 0);
    step->addWidget(makeLabel("Label2(2)", "Comment"), 0, 1);
    LblExe_[0] = makeValueLabel("LblExe(0)");
    LblExe_[0]->setFixedWidth(70);
    LblExe_[0]->setAlignment(Qt::AlignCenter);
    LblExe_[1] = makeValueLabel("LblExe(1)");
    step->addWidget(LblExe_[0], 1, 0);
    step->addWidget(LblExe_[1], 1, 1);
    step->setColumnStretch(1, 1);
    // The fourteen fields of a step.
    buildFrame(step,
               {"ButNo", "ButtonTitle", "No", "Page", "Addr", "Data", "Mask", "Action", "Wait", "Ok", "Ng",
                "Times", "Interval", "Comment"},
               QSize(760, 430));
    // A placeholder until Form_Load shows the button's title.
    LblButton_->setText("Model Type");
}

void Auto_Execution1::Form_Load() {
    run_.Open(adjust_);
    // The button title replaces the placeholder only when the run has steps.
    if (run_.hasSteps()) LblButton_->setText(qt(adjust_.state.adjustButTitle));
    fillGrid();
    startTimer1();
    subscribeEscape();
}

void Auto_Execution1::fillGrid() {
    // Every row repeats the button number and the run's title in its first two columns.
    const QString button = QString::number(adjust_.state.adjustButNo);
    const QString title = qt(run_.title());
    std::vector<QStringList> rows;
    for (const AdjustStep& step : run_.steps())
        rows.push_back({button, title, QString::number(step.no), qt(step.page), qt(step.addr), qt(step.data),
                        qt(step.mask), qt(step.action), QString::number(step.wait), QString::number(step.ok),
                        QString::number(step.ng), QString::number(step.times), QString::number(step.interval),
                        qt(step.comment)});
    setGridRows(rows);
}

void Auto_Execution1::showStep(int row, const AdjustStep& step) {
    LblExe_[0]->setText(QString::number(step.no));
    LblExe_[1]->setText(qt(step.comment));
    // Rows were added in step order by fillGrid, so the run's row index selects the matching grid
    // row.
    selectGridRow(row);
}

void Auto_Execution1::setGridVisible(bool visible) {
    DBGrid1_->setVisible(visible);
}

// Forces an immediate repaint, so the labels update while the run holds the thread.
void Auto_Execution1::repaint() {
    QWidget::repaint();
}

}  // namespace tovme
