/*
 * Shows a graded training report in a top-level window. The headline lines give the scenario,
 * model, trainee, time and score. A table follows with one row per check: its name, passed or
 * failed in bold green or red, and the reason. Below the table are a note on where the report was
 * saved and the Print, Save as PDF and Close buttons. The report is moved in and kept whole, so
 * both the window and the printed sheets come from the same data through sheets(). Closing the
 * window emits closed(), which tells the owner the report window has been closed.
 */
#include "gui/training/FrmTrainingReport.h"

#include "core/printing/PaperSetting.h"
#include "core/printing/TextPrint.h"
#include "core/shell/Workstation.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/printing/SheetOutput.h"
#include "gui/shell/QtText.h"
#include "gui/training/TrainingTitle.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tovme {

namespace {

// Plain-text format keeps Qt from reading scenario, trainee or reason strings as rich text. Word
// wrap keeps long lines within the window's width.
QLabel* label(QWidget* parent, const char* name, const std::string& text) {
    auto* line = new QLabel(qt(text), parent);
    line->setObjectName(name);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    return line;
}

}  // namespace

FrmTrainingReport::FrmTrainingReport(Workstation& ws, TrainingReport report, const std::string& savedNote,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), ws_(ws), report_(std::move(report)) {
    setObjectName("FrmTrainingReport");
    setWindowTitle(qt(TrainingReportTitle(report_.language)));
    buildLayout(savedNote);
    resize(760, 520);
}

void FrmTrainingReport::buildLayout(const std::string& savedNote) {
    // Texts taken from the report use the report's language, while the buttons below use the
    // workstation's language, so the two can differ.
    const Language language = report_.language;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 14);
    auto* title = label(this, "lblTitle", report_.title.in(language));
    StyleTrainingTitle(title);
    outer->addWidget(title);
    outer->addWidget(label(this, "lblModel", BriefingModelLine(language, report_.model, report_.destination,
                                                               report_.system)));
    outer->addWidget(label(this, "lblTrainee", ReportTraineeText(language, report_.trainee)));
    outer->addWidget(label(this, "lblTime", ReportTimeText(language, report_.secondsTaken, report_.timeLimitMinutes)));
    auto* score = label(this, "lblScore", TrainingScoreText(report_));
    QFont bold = score->font();
    bold.setBold(true);
    // The score is set 1.2 times the current point size, so 10 pt becomes 12 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    score->setFont(bold);
    outer->addWidget(score);

    // There is one row per check; a report with no checks shows only the header.
    auto* checks = new QTableWidget(int(report_.checks.size()), 3, this);
    checks->setObjectName("tblChecks");
    QStringList headers;
    for (const std::string& header : ReportColumnTitles(language)) headers << qt(header);
    checks->setHorizontalHeaderLabels(headers);
    checks->verticalHeader()->setVisible(false);
    checks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checks->setSelectionBehavior(QAbstractItemView::SelectRows);
    checks->setWordWrap(true);
    for (int row = 0; row < int(report_.checks.size()); ++row) {
        const TrainingCheckResult& check = report_.checks[std::size_t(row)];
        checks->setItem(row, 0, new QTableWidgetItem(qt(check.check)));
        auto* result = new QTableWidgetItem(qt(CheckResultText(language, check.passed)));
        // Passed is shown in dark green and failed in dark red, both in bold, so the result column
        // reads at a glance.
        result->setForeground(check.passed ? QColor(0x00, 0x70, 0x00) : QColor(0xC0, 0x00, 0x00));
        QFont resultFont = result->font();
        resultFont.setBold(true);
        result->setFont(resultFont);
        checks->setItem(row, 1, result);
        checks->setItem(row, 2, new QTableWidgetItem(qt(check.why)));
    }
    // The check and result columns fit their content, and the reason column takes the rest of the
    // width.
    checks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    checks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    checks->horizontalHeader()->setStretchLastSection(true);
    // Rows follow their text as the columns settle, so long reasons wrap evenly.
    checks->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    outer->addWidget(checks, 1);
    // The note is shown as given, whether it tells where the report was saved or why saving
    // failed.
    outer->addWidget(label(this, "lblSaved", savedNote));

    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(qt(TrainingLabelText(ws_.language, TrainingLabel::Print)), this);
    printButton->setObjectName("btnPrint");
    auto* pdfButton = new QPushButton(qt(TrainingLabelText(ws_.language, TrainingLabel::SavePdf)), this);
    pdfButton->setObjectName("btnSavePdf");
    auto* closeButton = new QPushButton(qt(TrainingLabelText(ws_.language, TrainingLabel::Close)), this);
    closeButton->setObjectName("btnClose");
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    for (QPushButton* button : {printButton, pdfButton, closeButton}) button->setMinimumWidth(110);
    outer->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, &FrmTrainingReport::print);
    connect(pdfButton, &QPushButton::clicked, this, &FrmTrainingReport::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Close starts with the focus, so keyboard activation closes the window instead of printing.
    closeButton->setFocus();
}

// The sheets are rebuilt on each call. The paper setting is read from the installation's ini file
// at that moment, and the time stamped on them is the moment of printing or saving.
std::vector<PrintDocument> FrmTrainingReport::sheets() const {
    return PrintTextLines(
        {TrainingReportLines(report_), ReadPaperSetting(ws_.installation().iniFile()), ws_.clock().localNow()});
}

void FrmTrainingReport::print() {
    // Print uses the same sheets as the PDF, so the paper copy and the file match.
    PrintOnDefaultPrinter(sheets(), ws_);
}

void FrmTrainingReport::savePdf() {
    // The string is the file name offered in the save dialog; the user picks the final path.
    SaveSheetsAsChosenPdf(this, ws_, sheets(), "training-report.pdf");
}

void FrmTrainingReport::closeEvent(QCloseEvent* event) {
    // Closing is never refused. No delete-on-close attribute is set here, so the window is only
    // hidden and its owner decides when it goes.
    event->accept();
    emit closed();
}

}  // namespace tovme
