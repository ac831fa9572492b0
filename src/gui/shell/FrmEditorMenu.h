#pragma once

#include "gui/shell/MenuForm.h"
#include "gui/shell/MenuScreens.h"

namespace tovme {

class Workstation;
class FrmMenu;

// The data-creating menu of the editor modes: the editors of model data and the converter.
class FrmEditorMenu final : public MenuForm {
    Q_OBJECT
public:
    FrmEditorMenu(Workstation& ws, MenuScreens& screens, FrmMenu& menu);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openModal(const ScreenOpener& opener);
    void openModeless(const ScreenOpener& opener);
    void startConverter();

    Workstation& ws_;
    MenuScreens& screens_;
    FrmMenu& menu_;
};

}  // namespace tovme
