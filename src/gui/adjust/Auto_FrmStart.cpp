#include "gui/adjust/Auto_FrmStart.h"

#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/Workstation.h"
#include "gui/adjust/Auto_Execution1.h"
#include "gui/adjust/Auto_FrmEditAdjust3.h"
#include "gui/shell/ButtonPagePanel.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/QtText.h"
#include "gui/shell/WaitCursor.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace tovme {

namespace {

// Clicks are taken again this long after Open was pressed.
constexpr int kOpenGuardMs = 1000;
// EDIT opens the editor this long after the click.
constexpr int kEditorDelayMs = 10;

QAction* makeAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

Auto_FrmStart::Auto_FrmStart(Workstation& ws, MdlAutoAdjust& adjust, std::function<void()> toMenu,
                             QWidget* parent)
    : ButtonMenuScreen("Auto_FrmStart", "Adjust", std::move(toMenu), parent), ws_(ws), menu_(ws, adjust) {
    buildLayout("LblMdlName", "Model:", {}, {"CmdOpenFile", "Open", {}}, {"CmdMakeNewFile", "New", {}}, {},
                {"CmdExit", "To Menu", "Return to the menu. "}, "EDIT");
    buildPopup();
    connectClicks({[this](int k) { leftClick(k); }, [this](int k) { rightClick(k); },
                   [this] {
                       menu_.Prev();
                       showScreen();
                   },
                   [this] {
                       menu_.Next();
                       showScreen();
                   },
                   [this] { openClicked(); }, [this] { newClicked(); }, [this] { editClicked(); }});
    connect(mnuCopy_, &QAction::triggered, this, &Auto_FrmStart::copyClicked);
    connect(MnuCut_, &QAction::triggered, this, &Auto_FrmStart::cutClicked);
    connect(mnuPaste_, &QAction::triggered, this, &Auto_FrmStart::pasteClicked);
    // A timer of the screen's own (not a bare single shot): a second Open starts the second anew.
    openGuard_->setObjectName("OpenGuard");
    openGuard_->setSingleShot(true);
    openGuard_->setInterval(kOpenGuardMs);
    connect(openGuard_, &QTimer::timeout, this, [this] { menu_.OpenGuardEnds(); });
}

Auto_FrmStart::~Auto_FrmStart() = default;

void Auto_FrmStart::buildPopup() {
    MnuPop_->addSeparator();
    mnuCopy_ = makeAction(MnuPop_, "mnuCopy", "Copy");
    MnuCut_ = makeAction(MnuPop_, "MnuCut", "Cut");
    mnuPaste_ = makeAction(MnuPop_, "mnuPaste", "Paste");
    mnuPaste_->setEnabled(false);
}

void Auto_FrmStart::setRunObserverMaker(RunObserverMaker maker) {
    runObserverMaker_ = std::move(maker);
}

void Auto_FrmStart::Form_Load() {
    menu_.Load();
    CmdMakeNewFile_->setVisible(menu_.newVisible());
    showScreen();
}

void Auto_FrmStart::showScreen() {
    showPage(menu_);
    mnuPaste_->setEnabled(menu_.pastePending());
}

void Auto_FrmStart::leftClick(int k) {
    if (!menu_.Click(k)) return;
    WaitCursor hourglass;
    menu_.Run([this] { runButton(); });
    showScreen();
}

void Auto_FrmStart::runButton() {
    Auto_Execution1 window(ws_, menu_.adjust(), this);
    // Anyone else who wants to follow the run (its record it writes itself).
    if (runObserverMaker_) window.attachObserver(runObserverMaker_());
    window.Form_Load();
    window.exec();
}

void Auto_FrmStart::rightClick(int k) {
    const AdjustMenu::RightClickResult result = menu_.RightClick(k);
    if (result == AdjustMenu::RightClickResult::Nothing) return;
    if (result != AdjustMenu::RightClickResult::Popup) {
        CmdButton(k)->setFocus();
        return;
    }
    mnuPaste_->setEnabled(menu_.pastePending());
    popupAt(k);
}

void Auto_FrmStart::editClicked() {
    if (!menu_.Edit()) return;
    mnuPaste_->setEnabled(false);
    // The popup closes first; the editor opens from the event loop.
    QTimer::singleShot(kEditorDelayMs, this, &Auto_FrmStart::openEditor);
}

void Auto_FrmStart::openEditor() {
    {
        Auto_FrmEditAdjust3 editor(ws_, menu_.adjust(), this);
        if (editor.Form_Load()) editor.exec();
    }
    // The button shows the name typed in the editor, and the working table goes once more.
    menu_.EditorClosed();
    showScreen();
}

void Auto_FrmStart::copyClicked() {
    menu_.Copy();
    showScreen();
}

void Auto_FrmStart::cutClicked() {
    menu_.Cut();
    showScreen();
}

void Auto_FrmStart::pasteClicked() {
    menu_.Paste();
    showScreen();
}

void Auto_FrmStart::openClicked() {
    const AdjustOpenDialog dialog = menu_.BeginOpen();
    openGuard_->start();
    menu_.OpenFile(chooseFile(dialog).toStdString());
    showScreen();
}

void Auto_FrmStart::newClicked() {
    menu_.NewFile();
    showScreen();
}

void RegisterAdjustment(MenuScreens& screens, Workstation& ws) {
    // One adjustment module for the whole run: the page on show outlasts the screen.
    auto adjust = std::make_shared<MdlAutoAdjust>(ws);
    screens.adjustment = [&ws, adjust](QWidget& from) {
        QWidget* menu = &from;
        auto* screen = new Auto_FrmStart(ws, *adjust, [menu] {
            if (auto* main = qobject_cast<FrmMenu*>(menu))
                main->ShowMenu();
            else
                menu->show();
        });
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->Form_Load();
        screen->show();
    };
    screens.findingEditors[ModelFileKind::Adjustment] = [&ws](const ModelDataFinding& finding, QWidget& parent) {
        if (finding.at.button <= 0) return false;
        // A module of its own: the adjustment menu's open file and button stay as they are.
        MdlAutoAdjust adjust(ws);
        if (!adjust.OpenAtButton(ws.installation().modelRoot() / finding.file, finding.at.button)) return false;
        Auto_FrmEditAdjust3 editor(ws, adjust, &parent);
        if (!editor.Form_Load()) return true;  // shown
        const auto& steps = editor.editor().steps();
        for (std::size_t row = 0; row < steps.size(); ++row)
            if (steps[row].no == finding.at.step) editor.DBGrid2()->selectRow(static_cast<int>(row));
        editor.exec();
        return true;
    };
}

}  // namespace tovme
