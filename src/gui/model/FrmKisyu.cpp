/*
 * Builds the model selection dialog and keeps its widgets a view of one ModelSelection. Each user
 * choice in a combo box or radio button calls one ModelSelection method, then showSelection
 * redraws every widget from the selection. Load sets the captions, loads the selection and starts
 * a 1 ms single-shot timer, so loadSavedSettings runs only once the event loop is going. Leaving
 * by To Menu or by the close control asks the selection first; only when it agrees are the
 * captions set again and the showMenu callback called. The combo boxes are editable with read-only
 * text so that a name missing from the list can still show, and an event filter makes a click on
 * that text open the list.
 */
#include "gui/model/FrmKisyu.h"

#include "core/link/UnitOnLink.h"
#include "core/model/ModelSelectionCaptions.h"
#include "core/shell/Workstation.h"
#include "gui/shell/QtText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace tovme {

namespace {

// Puts a list and a text into a combo box without raising its selection event. The text need not
// be in the list (a saved model whose folder has gone is still shown by name).
void ShowList(QComboBox* combo, const std::vector<std::string>& items, const std::string& text) {
    // Signals stay blocked while the list is rebuilt, so clearing, adding and reselecting do not
    // reach anything connected to the combo box.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto& item : items) combo->addItem(qt(item));
    // findText gives -1 for a text not in the list, so no item is current, yet setEditText still
    // shows it: a saved model "X" with no entry gives index -1 and the text "X".
    combo->setCurrentIndex(combo->findText(qt(text)));
    combo->setEditText(qt(text));
}

}  // namespace

FrmKisyu::FrmKisyu(Workstation& ws, std::function<void()> showMenu, QWidget* parent)
    : QDialog(parent), ws_(ws), selection_(ws), showMenu_(std::move(showMenu)) {
    setObjectName("FrmKisyu");
    setModal(true);
    // The fixed-size hint has an effect only on Windows; elsewhere the title and close hints still
    // apply.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildLayout();

    // Single shot at 1 ms: Load starts it, so the saved settings are applied after the dialog's
    // event loop begins, not inside Load.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setSingleShot(true);
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &FrmKisyu::loadSavedSettings);
}

QComboBox* FrmKisyu::makeCombo(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    // Editable only so that any text can be shown; choices come from the list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Read-only text means the user cannot type a name; the only way to choose is the popup list.
    combo->lineEdit()->setReadOnly(true);
    // The filter goes on the line edit, not the combo box, because that is the widget that
    // receives the click on the text.
    combo->lineEdit()->installEventFilter(this);
    return combo;
}

void FrmKisyu::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    outer->setSpacing(12);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    modelLabel_ = new QLabel(this);
    modelLabel_->setObjectName("Label1");
    destLabel_ = new QLabel(this);
    destLabel_->setObjectName("Label2");
    portLabel_ = new QLabel(this);
    portLabel_->setObjectName("Label3");
    models_ = makeCombo("CmbModelName");
    dests_ = makeCombo("CmbTypeName");
    ports_ = makeCombo("Combo1");
    models_->setMinimumWidth(220);
    dests_->setMinimumWidth(220);
    ports_->setMinimumWidth(90);
    grid->addWidget(modelLabel_, 0, 0);
    // Model and destination span columns 1 and 2; the port box sits in column 1 only, and column 2
    // takes the stretch, so the port box stays narrow.
    grid->addWidget(models_, 0, 1, 1, 2);
    grid->addWidget(destLabel_, 1, 0);
    grid->addWidget(dests_, 1, 1, 1, 2);
    grid->addWidget(portLabel_, 2, 0);
    grid->addWidget(ports_, 2, 1);
    grid->setColumnStretch(2, 1);
    outer->addLayout(grid);

    tvFrame_ = new QGroupBox(this);
    tvFrame_->setObjectName("Frame1");
    auto* tvRow = new QHBoxLayout(tvFrame_);
    ntsc_ = new QRadioButton(tvFrame_);
    ntsc_->setObjectName("Option1(0)");
    pal_ = new QRadioButton(tvFrame_);
    pal_->setObjectName("Option1(1)");
    tvRow->addWidget(ntsc_);
    tvRow->addSpacing(24);
    tvRow->addWidget(pal_);
    tvRow->addStretch();
    outer->addWidget(tvFrame_);

    // The language is chosen elsewhere; the pair is kept but never shown.
    languageFrame_ = new QGroupBox(this);
    languageFrame_->setObjectName("Frame2");
    auto* languageRow = new QHBoxLayout(languageFrame_);
    japanese_ = new QRadioButton(languageFrame_);
    japanese_->setObjectName("Option2(0)");
    english_ = new QRadioButton(languageFrame_);
    english_->setObjectName("Option2(1)");
    languageRow->addWidget(japanese_);
    languageRow->addWidget(english_);
    // Hidden, but its toggles stay connected, and showSelection still checks one of the two
    // buttons.
    languageFrame_->hide();
    outer->addWidget(languageFrame_);

    unitLabel_ = new QLabel(this);
    unitLabel_->setObjectName("LabelUnit");
    outer->addWidget(unitLabel_);

    auto* buttons = new QHBoxLayout;
    versionCheck_ = new QPushButton(this);
    versionCheck_->setObjectName("Command2");
    // Without auto-default, Enter in the dialog does not press either button.
    versionCheck_->setAutoDefault(false);
    toMenu_ = new QPushButton(this);
    toMenu_->setObjectName("Command1");
    toMenu_->setAutoDefault(false);
    toMenu_->setMinimumWidth(110);
    buttons->addWidget(versionCheck_);
    buttons->addStretch();
    buttons->addWidget(toMenu_);
    outer->addLayout(buttons);

    // activated fires only for a choice made by the user, not for the list changes made in
    // ShowList. Each handler passes the item text to the selection and then redraws all three
    // lists from it.
    connect(models_, &QComboBox::activated, this, [this](int index) {
        selection_.ChooseModel(models_->itemText(index).toStdString());
        showSelection();
    });
    connect(dests_, &QComboBox::activated, this, [this](int index) {
        selection_.ChooseDestination(dests_->itemText(index).toStdString());
        showSelection();
    });
    connect(ports_, &QComboBox::activated, this, [this](int index) {
        selection_.SetPort(ports_->itemText(index).toStdString());
        showSelection();
    });
    // Generic lambda that binds one action to one radio button. Unchecking also emits toggled, so
    // the !checked return makes a switch within a pair run one action, not two.
    const auto onCheck = [this](QRadioButton* option, auto action) {
        connect(option, &QRadioButton::toggled, this, [this, action](bool checked) {
            if (!checked) return;
            action();
            showSelection();
        });
    };
    onCheck(ntsc_, [this] { selection_.ChooseTvSystem("NTSC"); });
    onCheck(pal_, [this] { selection_.ChooseTvSystem("PAL"); });
    onCheck(japanese_, [this] { selection_.ChooseLanguage(Language::Japanese); });
    onCheck(english_, [this] { selection_.ChooseLanguage(Language::English); });
    connect(versionCheck_, &QPushButton::clicked, this, &FrmKisyu::checkVersion);
    connect(toMenu_, &QPushButton::clicked, this, &FrmKisyu::toMenu);
}

// Captions come first so the labels have text even when loading fails. On failure the timer is not
// started and nothing is redrawn.
bool FrmKisyu::Load() {
    SetCaptions();
    if (!selection_.Load()) return false;
    showSelection();
    timer_->start();
    return true;
}

void FrmKisyu::SetCaptions() {
    // Texts follow ws_.language at each call; toMenu and closeEvent call this again after leaving.
    const ModelSelectionCaptions captions = ModelSelectionCaptionsFor(ws_.language);
    setWindowTitle(qt(captions.form));
    modelLabel_->setText(qt(captions.modelLabel));
    destLabel_->setText(qt(captions.destLabel));
    portLabel_->setText(qt(captions.portLabel));
    unitLabel_->setText(qt(UnitInUseText(ws_)));
    tvFrame_->setTitle(qt(captions.tvSystemFrame));
    ntsc_->setText(qt(captions.ntsc));
    pal_->setText(qt(captions.pal));
    languageFrame_->setTitle(qt(captions.languageFrame));
    japanese_->setText(qt(captions.japanese));
    english_->setText(qt(captions.english));
    toMenu_->setText(qt(captions.toMenu));
    toMenu_->setToolTip(qt(captions.toMenuTip));
    versionCheck_->setText(qt(captions.versionCheck));
}

void FrmKisyu::showSelection() {
    ShowList(models_, selection_.models(), selection_.model());
    ShowList(dests_, selection_.destinations(), selection_.destination());
    ShowList(ports_, ModelSelection::ports(), selection_.port());
    // Blocking the four buttons keeps setChecked from firing toggled, which would call Choose… and
    // showSelection again. Any TV system other than "PAL" checks NTSC, and any language other than
    // Japanese checks English.
    const QSignalBlocker blockNtsc(ntsc_), blockPal(pal_), blockJapanese(japanese_), blockEnglish(english_);
    (selection_.tvSystem() == "PAL" ? pal_ : ntsc_)->setChecked(true);
    (selection_.language() == Language::Japanese ? japanese_ : english_)->setChecked(true);
}

void FrmKisyu::loadSavedSettings() {
    timer_->stop();
    selection_.LoadSavedSettings();
    showSelection();
}

void FrmKisyu::toMenu() {
    // When the selection refuses, the dialog stays open and the menu is not shown.
    if (!selection_.ToMenu()) return;
    SetCaptions();
    // Hiding does not raise closeEvent, so the selection's Close check is not run a second time.
    hide();
    if (showMenu_) showMenu_();
}

void FrmKisyu::checkVersion() {
    selection_.CheckInterfaceVersion();
}

void FrmKisyu::closeEvent(QCloseEvent* event) {
    // The screen closes either way; without a link the menu is not brought back from here.
    event->accept();
    if (!selection_.Close()) return;
    SetCaptions();
    if (showMenu_) showMenu_();
}

bool FrmKisyu::eventFilter(QObject* watched, QEvent* event) {
    // A click on the text of a combo box opens its list, as on a list-only combo box.
    if (event->type() == QEvent::MouseButtonPress) {
        // Only the three combo boxes' line edits have this filter. Returning true keeps the press
        // from also reaching the line edit.
        for (QComboBox* combo : {models_, dests_, ports_}) {
            if (watched == combo->lineEdit()) {
                combo->showPopup();
                return true;
            }
        }
    }
    // Every other event and object goes to QDialog's usual handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace tovme
