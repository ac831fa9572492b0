/*
 * Printer and paper selection dialog drawn from a selection object built from the printer system,
 * the message service and the installation's ini file. The constructor loads the selection and
 * shows it; showSelection fills the printer list, the default printer text, the paper option and
 * the paper size from it. Apply and Enter in the list pass the selected row and checked paper
 * option, each -1 when none, to the selection, then redraw what can change. On the first show, a 1
 * ms single-shot timer asks the selection's Timer1, and a true answer rejects the dialog.
 */
#include "gui/printing/Auto_FrmPrtSelect.h"

#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/printing/CupsPrinterSystem.h"
#include "gui/shell/QtText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tovme {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No auto-default, so these buttons do not take Enter just by having focus.
    button->setAutoDefault(false);
    return button;
}

// A label that shows a value: sunken, like the old window's value boxes.
void showAsValue(QLabel* label) {
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(220);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

}  // namespace

Auto_FrmPrtSelect::Auto_FrmPrtSelect(PrinterSystem& printers, Workstation& ws, QWidget* parent)
    : QDialog(parent), selection_(printers, ws.messages(), ws.installation().iniFile()) {
    setObjectName("Auto_FrmPrtSelect");
    setWindowTitle("Select Printer");
    setModal(true);
    buildLayout();
    // Only the OK caption follows the workstation language; the other captions stay as written in
    // buildLayout.
    cmdOK_->setText(qt(LocalText(ws.language, 1203)));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(1);
    connect(Timer1_, &QTimer::timeout, this, &Auto_FrmPrtSelect::firstTick);
    connect(cmdChenge_, &QPushButton::clicked, this, &Auto_FrmPrtSelect::apply);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    // The filter lets Enter in the printer list apply instead of reaching the dialog.
    ListPrinters_->installEventFilter(this);

    // Load must run before showSelection, which reads the printers, the selected row and the paper
    // option from the selection.
    selection_.Load();
    showSelection();
}

void Auto_FrmPrtSelect::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QGridLayout;
    body->setContentsMargins(14, 12, 14, 10);
    body->setHorizontalSpacing(10);
    body->setVerticalSpacing(8);

    auto* Label1 = makeLabel(this, "Label1", "Printer which can be used");
    auto* Label2 = makeLabel(this, "Label2", "Default Printer");
    // Right-aligned against what they name; the list's label stays at the top of the list.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListPrinters_ = new QListWidget(this);
    ListPrinters_->setObjectName("ListPrinters");
    ListPrinters_->setMinimumSize(260, 110);
    Label1->setBuddy(ListPrinters_);
    Label3_ = makeLabel(this, "Label3");
    showAsValue(Label3_);

    auto* Frame1 = new QGroupBox("Select Paper", this);
    Frame1->setObjectName("Frame1");
    auto* options = new QHBoxLayout(Frame1);
    auto* group = new QButtonGroup(this);
    // The index i is both the button's id in the group and its slot in OptPt_, so paper options
    // run 0 to 2.
    const char* captions[] = {"LETTER", "LEGAL", "A4"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], Frame1);
        option->setObjectName(QString("OptPt(%1)").arg(i));
        group->addButton(option, i);
        options->addWidget(option);
        OptPt_[static_cast<std::size_t>(i)] = option;
    }
    auto* Label4 = makeLabel(this, "Label4", "Paper Size");
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5_ = makeLabel(this, "Label5");
    showAsValue(Label5_);
    Label5_->setMinimumWidth(60);

    cmdChenge_ = makeButton(this, "cmdChenge", "Apply");
    cmdOK_ = makeButton(this, "cmdOK", "OK");
    // OK is the default button, but Enter pressed in the list is taken by the event filter first
    // and applies instead.
    cmdOK_->setDefault(true);

    body->addWidget(Label1, 0, 0);
    body->addWidget(ListPrinters_, 0, 1, 1, 3);
    body->addWidget(Label2, 1, 0);
    body->addWidget(Label3_, 1, 1, 1, 3);
    body->addWidget(Frame1, 2, 1);
    body->addWidget(Label4, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    body->addWidget(Label5_, 2, 3, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdChenge_);
    buttons->addWidget(cmdOK_);
    body->addLayout(buttons, 3, 0, 1, 4);
    body->setColumnStretch(1, 1);
    outer->addLayout(body, 1);

    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName("StatusBar1");
    StatusBar1_->setSizeGripEnabled(false);
    auto* attention =
        new QLabel("Attention : When the printer is changed, the default printer is changed.", StatusBar1_);
    attention->setObjectName("StatusBar1Text");
    StatusBar1_->addWidget(attention, 1);
    outer->addWidget(StatusBar1_);
}

void Auto_FrmPrtSelect::showSelection() {
    ListPrinters_->clear();
    for (const std::string& name : selection_.printers()) ListPrinters_->addItem(qt(name));
    // A selected() of -1 leaves the list with no current row.
    ListPrinters_->setCurrentRow(selection_.selected());
    Label3_->setText(qt(selection_.defaultPrinterText()));
    // paperOption() indexes OptPt_ directly, so it must be 0, 1 or 2.
    OptPt_[static_cast<std::size_t>(selection_.paperOption())]->setChecked(true);
    Label5_->setText(qt(selection_.PaperSize()));
}

QString Auto_FrmPrtSelect::PaperSize() const {
    return qt(selection_.PaperSize());
}

void Auto_FrmPrtSelect::apply() {
    // A current item that is not selected counts as no choice, so the selection is given -1.
    const int entry = ListPrinters_->currentItem() && ListPrinters_->currentItem()->isSelected()
                          ? ListPrinters_->currentRow()
                          : -1;
    int option = -1;
    // The group is exclusive, so the loop stops at the one checked button; option stays -1 if none
    // is checked.
    for (int i = 0; i < 3 && option < 0; ++i)
        if (OptPt_[static_cast<std::size_t>(i)]->isChecked()) option = i;
    selection_.Apply(entry, option);
    Label3_->setText(qt(selection_.defaultPrinterText()));
    // A paper that could not be stored is not shown as chosen.
    OptPt_[static_cast<std::size_t>(selection_.paperOption())]->setChecked(true);
    Label5_->setText(qt(selection_.PaperSize()));
}

void Auto_FrmPrtSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // ticked_ keeps later shows of the same dialog from starting the timer again.
    if (!ticked_) {
        ticked_ = true;
        Timer1_->start();
    }
}

void Auto_FrmPrtSelect::firstTick() {
    // A true result closes the dialog as rejected before the user acts.
    if (selection_.Timer1()) reject();
}

// Enter in the list applies, as Apply does.
bool Auto_FrmPrtSelect::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter in the list are taken; every other key goes on as usual.
    if (watched == ListPrinters_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            apply();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ScreenOpener PrinterSettingOpener(Workstation& ws) {
    return [&ws](QWidget& from) {
        // Asked afresh at every opening: printers come and go while the workstation runs.
        CupsPrinterSystem printers;
        // The printer system is a local that outlives the window, and both end when exec returns.
        Auto_FrmPrtSelect window(printers, ws, &from);
        window.exec();
    };
}

}  // namespace tovme
