#pragma once

#include "core/shell/StartUp.h"
#include "gui/shell/MenuScreens.h"

#include <functional>
#include <memory>

namespace tovme {

class FrmMenu;
class FrmKeyCheck;
class InstanceCheck;

// Start-up's windows: the splash and the conversion screen. With an instance check, showing the
// splash (the installation folder is settled by then) also begins that check, so that the lock
// file's trip to the disk runs beside the splash. Work given to whileSplashShows runs while the
// window system is putting the splash on the screen, time start-up would otherwise spend waiting.
class GuiStartUpScreens final : public StartUpScreens {
public:
    explicit GuiStartUpScreens(Workstation& ws, InstanceCheck* instance = nullptr);
    ~GuiStartUpScreens() override;

    void whileSplashShows(std::function<void()> work) { whileSplashShows_ = std::move(work); }
    void showSplash() override;
    void closeSplash() override;
    bool runConversion() override;

private:
    Workstation& ws_;
    InstanceCheck* instance_;
    std::unique_ptr<FrmKeyCheck> splash_;
    std::function<void()> whileSplashShows_;
};

// Runs start-up and loads the main menu. Returns the menu, shown, or nothing when the program
// ends instead (the reason has been shown).
std::unique_ptr<FrmMenu> StartWorkstation(Workstation& ws, MenuScreens& screens, InstanceCheck& instance);

}  // namespace tovme
