#pragma once

#include "gui/shell/MenuForm.h"
#include "gui/shell/MenuScreens.h"

class QLabel;
class QPushButton;

namespace tovme {

class Workstation;
class FrmMenu;

// The test menu: switch check, diagnosis and auto test. It opens the link when it loads and goes
// back to the main menu when it is left.
class FrmSubMenu final : public MenuForm {
    Q_OBJECT
public:
    FrmSubMenu(Workstation& ws, MenuScreens& screens, FrmMenu& menu);

    // Captions, and the link opened for the tests (a failure is reported; the menu stays usable).
    void Load();
    void SetCaptions();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseSwitchCheck();
    void open(const ScreenOpener& opener);
    // "Finish training" during a training, else the scenario list.
    const ScreenOpener& trainingOpener() const;

    Workstation& ws_;
    MenuScreens& screens_;
    FrmMenu& menu_;
    QLabel* title_ = nullptr;
    QLabel* modelLine_ = nullptr;
    QPushButton* toMenu_ = nullptr;
    QPushButton* training_ = nullptr;
};

}  // namespace tovme
