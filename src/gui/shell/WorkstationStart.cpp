/*
 * Supplies the windows of the start-up sequence that Main runs: the splash, and the conversion
 * screen when files need converting. StartWorkstation makes the main menu's window while the
 * splash is painted, then loads and shows it only when start-up does not end the program.
 */
#include "gui/shell/WorkstationStart.h"

#include "core/shell/MainMenu.h"
#include "core/shell/StartupTrace.h"
#include "gui/shell/FrmKeyCheck.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/frmConvertFiles.h"

namespace tovme {

GuiStartUpScreens::GuiStartUpScreens(Workstation& ws, InstanceCheck* instance) : ws_(ws), instance_(instance) {}

GuiStartUpScreens::~GuiStartUpScreens() = default;

void GuiStartUpScreens::showSplash() {
    // The check starts before the splash is made, so its lock attempt overlaps the splash's
    // painting.
    if (instance_) instance_->beginCheck();
    splash_ = std::make_unique<FrmKeyCheck>();
    splash_->showAndPaint(whileSplashShows_);
    TraceStartup("splash painted");
}

void GuiStartUpScreens::closeSplash() {
    splash_.reset();
}

bool GuiStartUpScreens::runConversion() {
    frmConvertFiles conversion(ws_);
    conversion.exec();
    // True lets start-up go on; the conversion screen's choice to end the program gives false.
    return !conversion.endProgram();
}

std::unique_ptr<FrmMenu> StartWorkstation(Workstation& ws, MenuScreens& screens, InstanceCheck& instance) {
    GuiStartUpScreens startUp(ws, &instance);
    // The main menu's window is made (hidden, not yet loaded) while the splash goes on the screen.
    std::unique_ptr<FrmMenu> menu;
    startUp.whileSplashShows([&] {
        menu = std::make_unique<FrmMenu>(ws, screens);
        menu->ensurePolished();
        TraceStartup("main menu made");
    });
    if (Main(ws, startUp) == StartUpResult::End) return nullptr;
    TraceStartup("start-up checks done");
    // Made here when the work given to the splash did not run.
    if (!menu) menu = std::make_unique<FrmMenu>(ws, screens);
    // Load receives the instance check; when it fails, the program ends with no menu.
    if (!menu->Load(instance)) return nullptr;
    TraceStartup("main menu loaded");
    menu->showCentredOn(nullptr);
    TraceStartup("main menu shown");
    return menu;
}

}  // namespace tovme
