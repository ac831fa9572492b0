#pragma once

#include "core/switchcheck/SwitchTableMaker.h"
#include "gui/shell/MenuScreens.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tovme {

class Kce_FrmMkDB;

// The start screen "Switch Data Making" of the switch data maker: New makes a model's
// switch-check file, Open edits one in Kce_FrmMkDB; "To menu" (or the window frame) returns to the
// data-creating menu.
class Kce_FrmStart final : public QWidget {
    Q_OBJECT
public:
    Kce_FrmStart(Workstation& ws, std::function<void()> toMenu, QWidget* parent = nullptr);

    // How the file to open is chosen (a file dialog in the Keychk folder by default); an empty
    // path is Cancel. Tests answer it instead.
    void setFileChooser(std::function<QString()> chooser) { chooseFile_ = std::move(chooser); }
    // How the editing screen is run (modal by default); tests drive it instead.
    void setEditorRunner(std::function<void(Kce_FrmMkDB&)> runner) { runEditor_ = std::move(runner); }

    SwitchTableMaker& maker() { return maker_; }

    void New();
    void Open();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString chooseInDialog();

    Workstation& ws_;
    SwitchTableMaker maker_;
    std::function<void()> toMenu_;
    std::function<QString()> chooseFile_;
    std::function<void(Kce_FrmMkDB&)> runEditor_;
};

// Lets the data-creating menu open the switch data maker.
void RegisterSwitchData(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
