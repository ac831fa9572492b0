/*
 * Builds the conversion dialog and runs one of two conversion routines against the installation's
 * model root and language file. Both action buttons lead into run(). It shows the status line and
 * holds a wait cursor while the routine reports progress through showStatus, then hides the line
 * again. A routine that ends with EndProgram sets the flag and rejects the dialog, so the caller
 * can read endProgram() afterwards. Cancel rejects without setting the flag.
 */
#include "gui/shell/frmConvertFiles.h"

#include "core/model/ConversionRuns.h"
#include "core/shell/Workstation.h"
#include "gui/shell/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

frmConvertFiles::frmConvertFiles(Workstation& ws, QWidget* parent)
    : QDialog(parent),
      ws_(ws),
      status_(new QLabel(this)),
      convert_(new QPushButton("Convert Files", this)),
      restore_(new QPushButton("Restore", this)),
      cancel_(new QPushButton("Cancel", this)) {
    setObjectName("frmConvertFiles");
    setWindowTitle("Convert Files");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* explanation = new QLabel(QString::fromUtf8(kConversionExplanation), this);
    explanation->setObjectName("Label1");
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    status_->setObjectName("lblStatus");
    status_->setTextFormat(Qt::PlainText);
    status_->setStyleSheet("color: #000080; font-weight: bold;");
    status_->setMinimumHeight(status_->fontMetrics().height() + 4);
    convert_->setObjectName("cmdConvert");
    restore_->setObjectName("cmdRestore");
    cancel_->setObjectName("cmdCancel");
    // Auto-default is off on all three, so a focused Restore or Cancel does not take Enter away
    // from Convert Files, which is made the default next.
    for (QPushButton* button : {convert_, restore_, cancel_}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
    }
    convert_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convert_);
    buttons->addWidget(restore_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(explanation);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    setFixedWidth(520);
    // The status line keeps its room while hidden, so the buttons do not jump.
    QSizePolicy keepRoom = status_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(keepRoom);
    status_->hide();

    connect(convert_, &QPushButton::clicked, this, &frmConvertFiles::convert);
    connect(restore_, &QPushButton::clicked, this, &frmConvertFiles::restore);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmConvertFiles::showStatus(const std::string& text) {
    status_->setText(QString::fromStdString(text));
    // Lets the new text paint while the conversion keeps the thread busy; user input is not
    // processed here, so a click cannot re-enter run() mid-conversion.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmConvertFiles::convert() {
    run(ConvertFiles);
}

void frmConvertFiles::restore() {
    run(RestoreFiles);
}

void frmConvertFiles::run(ConversionRun conversion) {
    status_->show();
    ConversionRunResult result;
    {
        // The braces confine the WaitCursor to the conversion call itself, ending it before the
        // status line hides or the dialog is rejected.
        WaitCursor hourglass;
        result = conversion(ws_.installation().modelRoot(), ws_.installation().languageFile(), ws_.messages(),
                            [this](const std::string& text) { showStatus(text); });
    }
    status_->hide();
    // Any other end leaves the dialog open, so the technician can still pick another action or
    // Cancel.
    if (result.end == ConversionEnd::EndProgram) {
        endProgram_ = true;
        reject();
    }
}

}  // namespace tovme
