#pragma once

#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ModelSettings.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "support/DemoCopy.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"

#include <QAction>
#include <QPushButton>
#include <QtGlobal>

#include <filesystem>
#include <memory>

namespace tovme::test {

// The data handling screen on a copy of the demo installation (MZT-KQ40, NTSC, J: six pages).
struct DemoDataScreen {
    DemoDataScreen() {
        CopyDemoInstallation(t.folder());
        ReadModelSettings(t.ws);
        ApplyModelPaths(t.ws.current, t.ws.installation().modelRoot());
        UseSimulatedUnit(unit, t.ws);
        window = std::make_unique<Cyo_FrmMain>(t.ws, [] {});
        window->Form_Load();
        window->show();
    }
    // After the start-up selection, all pages read from the camcorder.
    bool ready() {
        if (!window->screen().informationShown()) return false;
        window->findChild<QPushButton*>("B_Read")->click();
        return true;
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    TestWorkstation t;
    SimulatedUnit unit{t.clock};
    std::unique_ptr<Cyo_FrmMain> window;
};

}  // namespace tovme::test
