#pragma once

#include "core/shell/StartUp.h"
#include "gui/shell/MenuScreens.h"

#include <memory>

namespace tovme {

class FrmMenu;
class FrmKeyCheck;
class InstanceCheck;

// Start-up's windows: the splash and the conversion screen. With an instance check, showing the
// splash (the installation folder is settled by then) also begins that check, so that the lock
// file's trip to the disk runs beside the splash.
class GuiStartUpScreens final : public StartUpScreens {
public:
    explicit GuiStartUpScreens(Workstation& ws, InstanceCheck* instance = nullptr);
    ~GuiStartUpScreens() override;

    void showSplash() override;
    void closeSplash() override;
    bool runConversion() override;

private:
    Workstation& ws_;
    InstanceCheck* instance_;
    std::unique_ptr<FrmKeyCheck> splash_;
};

// Runs start-up and loads the main menu. Returns the menu, shown, or nothing when the program
// ends instead (the reason has been shown).
std::unique_ptr<FrmMenu> StartWorkstation(Workstation& ws, MenuScreens& screens, InstanceCheck& instance);

}  // namespace tovme
