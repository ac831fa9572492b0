#pragma once

#include "core/autotest/AtmStartScreen.h"
#include "gui/shell/ButtonMenuScreen.h"
#include "gui/shell/MenuScreens.h"

#include <functional>

class QPushButton;

namespace tovme {

class Workstation;

// The AutoTest screen "AutoTest": the buttons of the open auto-test file, twelve to a page; a left
// click runs a button in the run window, a right click offers "Edit" (the button editor); in the
// EditorFull mode "New" and "Kiro Code" (the Action List editor). The logic is AtmStartScreen's; this
// window shows it and forwards the clicks.
class Atm_FrmStart final : public ButtonMenuScreen {
    Q_OBJECT
public:
    // `page` is the page on show, kept for the whole run; `toMenu` shows the main menu when the
    // screen closes.
    Atm_FrmStart(Workstation& ws, int& page, std::function<void()> toMenu, QWidget* parent = nullptr);
    ~Atm_FrmStart() override;

    // Form_Load: no file, the operating mode applied, the page shown.
    void Form_Load();

    AtmStartScreen& screen() { return screen_; }

private:
    void SetCaptions();
    void showScreen();
    void leftClick(int k);
    void rightClick(int k);
    void runButton();
    void editClicked();
    void kiroCodeClicked();
    void openClicked();
    void newClicked();
    void leaving() override;

    Workstation& ws_;
    AtmStartScreen screen_;

    QPushButton* CmdEdit_ = nullptr;
};

// Registers the AutoTest screen with the menus: the test menu's "AutoTest" opens it, with its page
// kept for the whole run, and it returns to the main menu when it closes.
void RegisterAutoTest(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
