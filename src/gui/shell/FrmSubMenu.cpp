/*
 * Builds the test menu with switch check, diagnosis, auto test and a training item, plus a To Menu
 * button. Captions come from the string table in the current language. Choosing a screen hides the
 * menu and calls that screen's opener; only a switch check that returns false brings the menu back
 * here. The training item runs finishTraining when that opener is set, else training, and its
 * caption follows the same choice. Closing the menu deletes it and shows the main menu again.
 */
#include "gui/shell/FrmSubMenu.h"

#include "core/shell/MainMenu.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/MenuItem.h"
#include "gui/shell/QtText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

enum Item { kSwitchCheck = 0, kDiagnosis, kAutoTest, kTraining };

}  // namespace

FrmSubMenu::FrmSubMenu(Workstation& ws, MenuScreens& screens, FrmMenu& menu)
    : ws_(ws), screens_(screens), menu_(menu) {
    setObjectName("FrmSubMenu");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(6);
    // The title and button text start empty. SetCaptions fills them at the end of the constructor,
    // once every widget it writes to exists.
    title_ = makeTitle("lblTitle", QString(), 1.6);
    outer->addWidget(title_);
    modelLine_ = makeModelLine();
    outer->addWidget(modelLine_);
    outer->addSpacing(10);

    QVBoxLayout* items = makeItemColumn();
    const QColor black(Qt::black);
    auto* switchCheck = addItem(items, kSwitchCheck, "* Switch Check", black);
    auto* diagnosis = addItem(items, kDiagnosis, "* Diagnosis", black);
    auto* autoTest = addItem(items, kAutoTest, "* AutoTest", black);
    switchCheck->setEnabled(bool(screens_.switchCheck));
    diagnosis->setEnabled(bool(screens_.diagnosis));
    autoTest->setEnabled(bool(screens_.autoTest));
    connect(switchCheck, &QPushButton::clicked, this, &FrmSubMenu::chooseSwitchCheck);
    connect(diagnosis, &QPushButton::clicked, this, [this] { open(screens_.diagnosis); });
    connect(autoTest, &QPushButton::clicked, this, [this] { open(screens_.autoTest); });
    // The caption is left empty here; SetCaptions picks the finish or start wording for it.
    training_ = addItem(items, kTraining, QString(), black);
    // The item is enabled when either opener exists, since trainingOpener falls back to training.
    training_->setEnabled(bool(trainingOpener()));
    connect(training_, &QPushButton::clicked, this, [this] { open(trainingOpener()); });
    outer->addLayout(items);
    outer->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    toMenu_ = new QPushButton(this);
    toMenu_->setObjectName("Command1");
    toMenu_->setMinimumWidth(120);
    connect(toMenu_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(toMenu_);
    outer->addLayout(buttons);
    setMinimumWidth(420);
    SetCaptions();
}

void FrmSubMenu::SetCaptions() {
    const QString caption = qt(LocalText(ws_.language, 1110));
    setWindowTitle(caption);
    title_->setText(caption);
    toMenu_->setText(qt(LocalText(ws_.language, 1077)));
    modelLine_->setText(qt(ModelLine(ws_)));
    training_->setText(qt(screens_.finishTraining
                              ? TrainingLabelText(ws_.language, TrainingLabel::FinishMenuItem)
                              : TrainingLabelText(ws_.language, TrainingLabel::MenuItem)));
}

const ScreenOpener& FrmSubMenu::trainingOpener() const {
    // The finish opener wins whenever it is set. For example, with finish empty and training set,
    // training is used; with both set, finish is used.
    return screens_.finishTraining ? screens_.finishTraining : screens_.training;
}

void FrmSubMenu::Load() {
    SetCaptions();
    // The captions are set again before LoadTestMenu, although the constructor already set them
    // once.
    LoadTestMenu(ws_);
}

void FrmSubMenu::chooseSwitchCheck() {
    if (!screens_.switchCheck) return;
    hide();
    // A false return means the switch check did not take over, so the menu is shown again. On
    // true, the menu stays hidden.
    if (!screens_.switchCheck(*this)) show();
}

void FrmSubMenu::open(const ScreenOpener& opener) {
    if (!opener) return;
    hide();
    opener(*this);
}

void FrmSubMenu::closeEvent(QCloseEvent* event) {
    // Leaving the test menu, by its button or its close control, goes back to the main menu.
    event->accept();
    menu_.ShowMenu();
}

}  // namespace tovme
