#pragma once

#include "core/adjust/AdjustMenu.h"
#include "core/shell/RunObserver.h"
#include "gui/shell/ButtonMenuScreen.h"
#include "gui/shell/MenuScreens.h"

#include <QTimer>

#include <functional>
#include <memory>

class QAction;

namespace tovme {

class MdlAutoAdjust;
class Workstation;

// The adjustment menu "Adjust": the buttons of the open adjustment file, twelve to a page; a left
// click runs a button in the run window, a right click offers the editing popup (EditorFull), whose
// EDIT opens the step editor on the button. The logic is AdjustMenu's; this window shows it and
// forwards the clicks.
class Auto_FrmStart final : public ButtonMenuScreen {
    Q_OBJECT
public:
    // Makes a further observer for each run (the run writes its record itself); it lives as long as
    // the run window.
    using RunObserverMaker = std::function<std::unique_ptr<RunObserver>()>;

    // `adjust` is the run-wide adjustment module; `toMenu` shows the main menu when the screen closes.
    Auto_FrmStart(Workstation& ws, MdlAutoAdjust& adjust, std::function<void()> toMenu,
                  QWidget* parent = nullptr);
    ~Auto_FrmStart() override;

    // Form_Load: the model's file opened and its page shown.
    void Form_Load();
    void setRunObserverMaker(RunObserverMaker maker);

    AdjustMenu& menu() { return menu_; }

private:
    void buildPopup();
    void showScreen();
    void leftClick(int k);
    void rightClick(int k);
    void runButton();
    void editClicked();
    void openEditor();
    void copyClicked();
    void cutClicked();
    void pasteClicked();
    void openClicked();
    void newClicked();

    Workstation& ws_;
    AdjustMenu menu_;
    RunObserverMaker runObserverMaker_;

    QAction* mnuCopy_ = nullptr;
    QAction* MnuCut_ = nullptr;
    QAction* mnuPaste_ = nullptr;
    // Clicks are ignored while it runs, from Open on.
    QTimer* openGuard_ = new QTimer(this);
};

// Registers the adjustment menu with the menus: the main menu's "Adjustment" opens it, on the
// adjustment module kept for the whole run, and it returns to the main menu when it closes.
void RegisterAdjustment(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
