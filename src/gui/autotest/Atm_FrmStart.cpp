/*
 * Shows the auto-test buttons and sends every click to AtmStartScreen, which decides what it
 * means; this window then opens the run window or an editor and redraws the page through
 * showScreen. The run window and both editors are built on the stack and run modally, so each one
 * is gone before the screen is redrawn or shown again. RegisterAutoTest connects the screen to the
 * menus: each opening creates a new screen that deletes itself when it closes, but all of them
 * share one page number. It also adds a finding editor that opens its own copy of the file.
 */
#include "gui/autotest/Atm_FrmStart.h"

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"
#include "gui/autotest/Atm_Execution.h"
#include "gui/autotest/Atm_FrmBtSet.h"
#include "gui/autotest/Atm_FrmNmlBaseSet.h"
#include "gui/shell/ButtonPagePanel.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/QtText.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

namespace tovme {

namespace {

enum Caption { kPrev = 4165, kNext = 4166, kExit = 4168, kEdit = 4169 };

}  // namespace

Atm_FrmStart::Atm_FrmStart(Workstation& ws, int& page, std::function<void()> toMenu, QWidget* parent)
    : ButtonMenuScreen("Atm_FrmStart", "AutoTest", std::move(toMenu), parent), ws_(ws), screen_(ws, page) {
    // buildLayout returns the buttons of the third group, and "Kiro Code" is the only one there.
    // It stays hidden until Form_Load applies the mode.
    CmdEdit_ = buildLayout("Label1", "Auto Test", Qt::AlignCenter, {"CmdOpenFile", "Open", "Open the File"},
                           {"CmdMakeNewFile", "New", "New making the Test File"},
                           {{"CmdEdit", "Kiro Code", "Normal Kiro Setting"}},
                           {"CmdExit", {}, "Return to the menu. "}, {})
                   .front();
    CmdEdit_->hide();
    SetCaptions();
    // The handlers go in the order connectClicks expects them. Prev and Next only change the page
    // in screen_, so each has to redraw afterwards.
    connectClicks({[this](int k) { leftClick(k); }, [this](int k) { rightClick(k); },
                   [this] {
                       screen_.Prev();
                       showScreen();
                   },
                   [this] {
                       screen_.Next();
                       showScreen();
                   },
                   [this] { openClicked(); }, [this] { newClicked(); }, [this] { editClicked(); }});
    // "Kiro Code" is not one of the buttons connectClicks wires, so it is connected here.
    connect(CmdEdit_, &QPushButton::clicked, this, &Atm_FrmStart::kiroCodeClicked);
}

Atm_FrmStart::~Atm_FrmStart() = default;

void Atm_FrmStart::SetCaptions() {
    panel_->CmdPage(0)->setText(qt(LocalText(ws_.language, kPrev)));
    panel_->CmdPage(1)->setText(qt(LocalText(ws_.language, kNext)));
    CmdExit_->setText(qt(LocalText(ws_.language, kExit)));
    MnuHen_->setText(qt(LocalText(ws_.language, kEdit)));
}

void Atm_FrmStart::Form_Load() {
    SetCaptions();
    screen_.Load();
    // "New" and "Kiro Code" both take their visibility from the same mode test.
    CmdMakeNewFile_->setVisible(screen_.editorButtonsVisible());
    CmdEdit_->setVisible(screen_.editorButtonsVisible());
    showScreen();
}

void Atm_FrmStart::showScreen() {
    showPage(screen_);
}

void Atm_FrmStart::leftClick(int k) {
    // Only a click that AtmStartScreen reports as Run does anything here. The screen is given
    // runButton and calls it itself.
    if (screen_.Click(k, false) != AtmStartScreen::ClickResult::Run) return;
    screen_.Run([this] { runButton(); });
    showScreen();
}

void Atm_FrmStart::runButton() {
    Atm_Execution window(ws_, screen_.file(), this);
    window.Form_Load();
    window.exec();
}

void Atm_FrmStart::rightClick(int k) {
    // A right click shows a popup only when the screen asks for one.
    if (screen_.Click(k, true) != AtmStartScreen::ClickResult::Popup) return;
    popupAt(k);
}

void Atm_FrmStart::editClicked() {
    if (!screen_.Edit()) return;
    // The block makes sure the editor is destroyed before EditorClosed runs and the page is
    // redrawn. If Form_Load fails, exec is skipped, but EditorClosed still runs.
    hide();
    {
        Atm_FrmBtSet editor(ModelDataEnvOf(ws_), screen_.file(), ws_.installation(), this);
        if (editor.Form_Load()) editor.exec();
    }
    screen_.EditorClosed();
    showScreen();
    show();
}

void Atm_FrmStart::kiroCodeClicked() {
    // Unlike Edit, closing this editor does not call EditorClosed and does not redraw the page.
    if (!screen_.KiroCode()) return;
    hide();
    {
        Atm_FrmNmlBaseSet editor(ModelDataEnvOf(ws_), screen_.file(), ws_.installation(), this);
        if (editor.Form_Load()) editor.exec();
    }
    show();
}

void Atm_FrmStart::openClicked() {
    screen_.OpenFile(chooseFile(screen_.BeginOpen()).toStdString());
    showScreen();
}

void Atm_FrmStart::newClicked() {
    screen_.NewFile();
    showScreen();
}

void Atm_FrmStart::leaving() {
    screen_.Exit();
}

void RegisterAutoTest(MenuScreens& screens, Workstation& ws) {
    // The page on show outlasts the screen: kept for the whole run.
    auto page = std::make_shared<int>(1);
    screens.autoTest = [&ws, page](QWidget& from) {
        // The QPointer becomes null if the sub-menu is deleted, and the callback then does
        // nothing.
        QPointer<QWidget> subMenu = &from;
        auto* screen = new Atm_FrmStart(ws, *page, [subMenu] {
            if (!subMenu) return;
            // The screen returns to the main menu: the test menu it came from is unloaded on the way.
            if (auto* main = qobject_cast<FrmMenu*>(subMenu))
                main->ShowMenu();
            else
                subMenu->close();
        });
        // Each call creates a new screen, and this attribute frees it when it closes.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->Form_Load();
        screen->show();
    };
    screens.findingEditors[ModelFileKind::AutoTest] = [&ws](const ModelDataFinding& finding, QWidget& parent) {
        // A finding with no button (zero or less) is not handled and returns false. A file that
        // fails to open is reported as handled.
        if (finding.at.button <= 0) return false;
        // A file of its own: the AutoTest screen's open file stays as it is.
        AutoTestFile file(ModelDataEnvOf(ws), ProcessFolder(ws.installation().modelRoot()));
        if (file.open(ws.installation().modelRoot() / finding.file) != AutoTestOpen::Opened) return true;  // shown
        const auto titles = file.buttonTitles();
        const auto button = static_cast<std::size_t>(finding.at.button);
        // The title is looked up by the button number used as an index. A number past the end of
        // the list gives an empty title.
        file.setCurrentButton(finding.at.button, button < titles.size() ? titles[button] : std::string());
        // If the database throws, row stays at -1 and the editor is still opened with it.
        int row = -1;
        try {
            Database database = file.openDatabase();
            row = StepRowInButton(database, file.buttonTable(), finding.at.button, finding.at.step);
        } catch (const DbError&) {
            // The editor's opening says what is wrong with the file.
        }
        Atm_FrmBtSet editor(ModelDataEnvOf(ws), file, ws.installation(), &parent);
        editor.startAtRow(row);
        if (editor.Form_Load()) editor.exec();
        return true;
    };
}

}  // namespace tovme
