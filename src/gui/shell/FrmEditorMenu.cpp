/*
 * Builds the data-creating menu: a title with a help button, six items, and a To Main button. Each
 * item is tied to a screen opener from MenuScreens or to the converter start. Items whose opener
 * is empty are disabled; the conversion item is always enabled. Modal screens hide the menu and
 * show it again when the opener returns, while the switch check leaves it hidden. Closing the
 * menu, by To Main or by the close control, deletes it and shows the main menu again.
 */
#include "gui/shell/FrmEditorMenu.h"

#include "core/shell/ConverterStart.h"
#include "core/shell/HelpPages.h"
#include "core/shell/Workstation.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/HelpButton.h"
#include "gui/shell/MenuItem.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovme {

namespace {

enum Item { kSwitchData = 0, kEvrData, kModelSetting, kEmgData, kConversion, kModelDataCheck };

}  // namespace

FrmEditorMenu::FrmEditorMenu(Workstation& ws, MenuScreens& screens, FrmMenu& menu)
    : ws_(ws), screens_(screens), menu_(menu) {
    setObjectName("FrmEditorMenu");
    // The window is deleted when closed. The main menu builds a new one each time Data Creating is
    // chosen.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Data Creating");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(6);
    auto* header = new QHBoxLayout;
    auto* title = makeTitle("Label1", "  Data Creating ", 1.6);
    header->addWidget(title);
    header->addStretch();
    auto* help = MakeHelpButton(this);
    connect(help, &QToolButton::clicked, this,
            [this] { ClsHelpURL::OpenHelpPage(ws_.installation(), kHelpDataCreatingReadme, ws_.messages()); });
    header->addWidget(help, 0, Qt::AlignTop);
    outer->addLayout(header);
    outer->addSpacing(10);

    QVBoxLayout* items = makeItemColumn();
    const QColor black(Qt::black);
    auto* switchData = addItem(items, kSwitchData, "* Switch check", black);
    auto* evrData = addItem(items, kEvrData, "* EVR data", black);
    auto* modelSetting = addItem(items, kModelSetting, "* Model setting", black);
    auto* emgData = addItem(items, kEmgData, "* EMG/Service data", black);
    auto* conversion = addItem(items, kConversion, "* Conversion", black);
    auto* modelDataCheck = addItem(items, kModelDataCheck, "* Check model data", black);
    // An item whose screen was not supplied stays disabled. Conversion needs no opener, so it has
    // no such check.
    switchData->setEnabled(bool(screens_.switchData));
    evrData->setEnabled(bool(screens_.evrData));
    modelSetting->setEnabled(bool(screens_.modelSetting));
    emgData->setEnabled(bool(screens_.emgData));
    modelDataCheck->setEnabled(bool(screens_.modelDataCheck));
    connect(switchData, &QPushButton::clicked, this, [this] { openModeless(screens_.switchData); });
    connect(evrData, &QPushButton::clicked, this, [this] { openModal(screens_.evrData); });
    connect(modelSetting, &QPushButton::clicked, this, [this] { openModal(screens_.modelSetting); });
    connect(emgData, &QPushButton::clicked, this, [this] { openModal(screens_.emgData); });
    connect(conversion, &QPushButton::clicked, this, &FrmEditorMenu::startConverter);
    connect(modelDataCheck, &QPushButton::clicked, this, [this] { openModal(screens_.modelDataCheck); });
    outer->addLayout(items);
    outer->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* toMain = new QPushButton("To Main", this);
    toMain->setObjectName("Command1");
    toMain->setMinimumWidth(120);
    connect(toMain, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(toMain);
    outer->addLayout(buttons);
    setMinimumWidth(420);
}

// The menu is hidden while the opener runs and shown again when it returns. An empty opener leaves
// the menu as it is.
void FrmEditorMenu::openModal(const ScreenOpener& opener) {
    if (!opener) return;
    hide();
    opener(*this);
    show();
}

// This menu stays hidden after the opener returns, so the screen is left to bring a menu back.
void FrmEditorMenu::openModeless(const ScreenOpener& opener) {
    if (!opener) return;
    hide();
    opener(*this);
}

void FrmEditorMenu::startConverter() {
    // The launcher belongs to the main menu, so it and the process id it keeps survive this
    // window's deletion on close.
    StartConverter(ws_.messages(), menu_.converterLauncher(), ws_.installation().root());
}

void FrmEditorMenu::closeEvent(QCloseEvent* event) {
    // Accepting lets the close go on and the window be deleted. The main menu is shown again
    // whichever way this menu was left.
    event->accept();
    menu_.ShowMenu();
}

}  // namespace tovme
