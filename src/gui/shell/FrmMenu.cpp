/*
 * Builds and runs the main menu: a title with help, eight items, an editor-mode label and a
 * records status line. Most items hide the menu and hand control to a screen opener from
 * MenuScreens, or build a fresh test menu or data-creating menu that shows this menu again when it
 * closes. Load and SetCaptions refresh the title and model line from the workstation. The
 * operating mode and editor flag decide whether Data Creating and the editor label are visible.
 * Closing runs the shutdown once: it unloads the main menu and emits ended.
 */
#include "gui/shell/FrmMenu.h"

#include "core/shell/DataHandlingGate.h"
#include "core/shell/HelpPages.h"
#include "core/shell/MainMenu.h"
#include "core/shell/StartupTrace.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/ConverterLauncher.h"
#include "gui/shell/FrmEditorMenu.h"
#include "gui/shell/FrmSubMenu.h"
#include "gui/shell/HelpButton.h"
#include "gui/shell/MenuItem.h"
#include "gui/shell/QtText.h"
#include "gui/shell/RecordsStatusLine.h"
#include "gui/shell/TextColour.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

// Item numbers of the main menu.
enum Item { kModelSelection = 0, kDataHandling, kTestMenu, kDataCreating, kAdjustment, kEnd, kPrinter, kRecords };

}  // namespace

FrmMenu::FrmMenu(Workstation& ws, MenuScreens& screens, QWidget* parent)
    : MenuForm(parent), ws_(ws), screens_(screens), launcher_(std::make_unique<ConverterLauncher>()) {
    setObjectName("FrmMenu");
    setWindowTitle("TovmeW 3.0  03/02");
    buildLayout();
    applyOperatingMode();
}

// Both child menus delete themselves on close, and QPointer then reads null. So only a window
// still open is deleted here; deleting null does nothing.
FrmMenu::~FrmMenu() {
    delete subMenu_.data();
    delete editorMenu_.data();
}

FrmSubMenu* FrmMenu::subMenu() const {
    return subMenu_.data();
}
FrmEditorMenu* FrmMenu::editorMenu() const {
    return editorMenu_.data();
}

void FrmMenu::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(6);

    auto* header = new QHBoxLayout;
    title_ = makeTitle("label1", "TOVME-W SYSTEM", 1.9);
    header->addWidget(title_);
    header->addStretch();
    auto* help = MakeHelpButton(this);
    connect(help, &QToolButton::clicked, this,
            [this] { ClsHelpURL::OpenHelpPage(ws_.installation(), kHelpReadme, ws_.messages()); });
    header->addWidget(help, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* version = new QLabel("Version 3.0", this);
    version->setObjectName("Label4");
    outer->addWidget(version, 0, Qt::AlignRight);

    modelLine_ = makeModelLine();
    outer->addWidget(modelLine_);
    outer->addSpacing(10);

    QVBoxLayout* items = makeItemColumn();
    const QColor black(Qt::black);
    connect(addItem(items, kModelSelection, "* &Model Selection", black), &QPushButton::clicked, this,
            &FrmMenu::chooseModelSelection);
    connect(addItem(items, kDataHandling, "* &Data Handling", black), &QPushButton::clicked, this,
            &FrmMenu::chooseDataHandling);
    connect(addItem(items, kTestMenu, "* &Test Menu", black), &QPushButton::clicked, this,
            &FrmMenu::chooseTestMenu);
    connect(addItem(items, kDataCreating, "* Data &Creating", black), &QPushButton::clicked, this,
            &FrmMenu::chooseDataCreating);
    connect(addItem(items, kAdjustment, "* &Adjustment", black), &QPushButton::clicked, this,
            &FrmMenu::chooseAdjustment);
    connect(addItem(items, kRecords, "* Run records", QColor(0x00, 0x00, 0x80)), &QPushButton::clicked, this,
            &FrmMenu::chooseRecords);
    // Printer setting sits above End so that End stays the last line.
    connect(addItem(items, kPrinter, "* Printer setting", QColor(0x00, 0x00, 0x80)), &QPushButton::clicked,
            this, &FrmMenu::choosePrinterSetting);
    // SetCaptions replaces this caption with "&End", and it runs on every Load and ShowMenu.
    connect(addItem(items, kEnd, "* &Quit", QColor(0x80, 0x00, 0x80)), &QPushButton::clicked, this,
            &FrmMenu::end);
    outer->addLayout(items);
    outer->addStretch();

    editorLabel_ = new ClickableLabel("Editor Mode", this);
    editorLabel_->setObjectName("lblEditor");
    SetTextColour(*editorLabel_, QColor(0x00, 0x80, 0x00));
    QFont italic = editorLabel_->font();
    italic.setItalic(true);
    italic.setBold(true);
    editorLabel_->setFont(italic);
    editorLabel_->setToolTip("Help for the editor mode");
    // The label stays hidden until applyOperatingMode shows it for the editor flag.
    editorLabel_->hide();
    connect(editorLabel_, &ClickableLabel::clicked, this,
            [this] { ClsHelpURL::OpenHelpPage(ws_.installation(), kHelpEditorReadme, ws_.messages()); });
    outer->addWidget(editorLabel_, 0, Qt::AlignRight);
    outer->addWidget(new RecordsStatusLine(ws_, this), 0, Qt::AlignLeft);

    // Items with no opener supplied are disabled. Test Menu and Data Creating build their own
    // menus and End needs nothing, so those three are never disabled here.
    item(kModelSelection)->setEnabled(bool(screens_.modelSelection));
    item(kDataHandling)->setEnabled(bool(screens_.dataHandling));
    item(kAdjustment)->setEnabled(bool(screens_.adjustment));
    item(kPrinter)->setEnabled(bool(screens_.printerSetting));
    item(kRecords)->setEnabled(bool(screens_.records));
    setMinimumWidth(460);
}

void FrmMenu::applyOperatingMode() {
    // Data Creating is offered in every mode except Normal. This runs in the constructor and again
    // after Load, so the items follow the workstation's state once loaded.
    item(kDataCreating)->setVisible(ws_.operatingMode != OperatingMode::Normal);
    editorLabel_->setVisible(ws_.editorFlag);
}

bool FrmMenu::Load(InstanceCheck& instance) {
    // When the load fails, nothing is refreshed and the caller gets false.
    if (!LoadMainMenu(ws_, instance)) return false;
    SetCaptions();
    applyOperatingMode();
    return true;
}

void FrmMenu::SetCaptions() {
    title_->setText(qt(LocalText(ws_.language, 1061)));
    item(kModelSelection)->setText("* &Model Selection");
    item(kEnd)->setText("* &End");
    modelLine_->setText(qt(ModelLine(ws_)));
}

// SetCaptions runs first, so the model line shows a model chosen while the menu was hidden. raise
// and activateWindow then bring the menu in front of the screen that returned.
void FrmMenu::ShowMenu() {
    SetCaptions();
    show();
    raise();
    activateWindow();
}

void FrmMenu::setConverterLauncher(std::unique_ptr<ProgramLauncher> launcher) {
    launcher_ = std::move(launcher);
}

void FrmMenu::chooseModelSelection() {
    // Together with the ended_ test below, this keeps a run that ended during the selection from
    // showing the menu again.
    if (!screens_.modelSelection) return;
    hide();
    screens_.modelSelection(*this);
    // The selection screen comes back to the menu itself; should it not, the technician is not
    // left without a window.
    if (!isVisible() && !ended_) ShowMenu();
}

void FrmMenu::chooseDataHandling() {
    // Data Handling and the Test Menu both need a model. Without one, a warning is shown and the
    // menu stays visible.
    if (!ModelIsSet(ws_)) {
        WarnModelNotSet(ws_);
        return;
    }
    if (!screens_.dataHandling) return;
    hide();
    // When OpenDataHandling refuses, the menu is shown again at once; otherwise the data-handling
    // screen gets control.
    if (OpenDataHandling(ws_))
        screens_.dataHandling(*this);
    else
        ShowMenu();
}

void FrmMenu::chooseTestMenu() {
    if (!ModelIsSet(ws_)) {
        WarnModelNotSet(ws_);
        return;
    }
    hide();
    // A test menu still open is deleted first, so at most one exists. Load runs before the window
    // shows, so its captions and LoadTestMenu are done by then.
    delete subMenu_.data();
    subMenu_ = new FrmSubMenu(ws_, screens_, *this);
    subMenu_->Load();
    subMenu_->showCentredOn(this);
}

void FrmMenu::chooseDataCreating() {
    hide();
    // As with the test menu, an earlier data-creating menu still open is replaced.
    delete editorMenu_.data();
    editorMenu_ = new FrmEditorMenu(ws_, screens_, *this);
    editorMenu_->showCentredOn(this);
}

void FrmMenu::chooseAdjustment() {
    // No ShowMenu follows this opener, so bringing the menu back is left to the adjustment screen.
    if (!screens_.adjustment) return;
    hide();
    screens_.adjustment(*this);
}

void FrmMenu::choosePrinterSetting() {
    // Printer setting and records open over the menu without hiding it.
    if (screens_.printerSetting) screens_.printerSetting(*this);
}

void FrmMenu::chooseRecords() {
    if (screens_.records) screens_.records(*this);
}

void FrmMenu::end() {
    // End goes through closeEvent, so End and the window's close control take the same path.
    close();
}

void FrmMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    // ended_ keeps UnloadMainMenu and the ended signal to a single time, even if a close is asked
    // again. The event is still accepted, so the window closes.
    if (ended_) return;
    ended_ = true;
    UnloadMainMenu(ws_);
    emit ended();
}

void FrmMenu::paintEvent(QPaintEvent* event) {
    // Only the first paint is traced, marking when the main menu first reached the screen during
    // start-up.
    if (!painted_) {
        painted_ = true;
        TraceStartup("main menu painted");
    }
    MenuForm::paintEvent(event);
}

}  // namespace tovme
