#pragma once

#include "core/link/SimulatedUnit.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "support/DemoWorkstation.h"
#include "support/TestWorkstation.h"

#include <QAction>
#include <QPushButton>
#include <QtGlobal>

#include <filesystem>
#include <memory>

namespace tovme::test {

// The data handling screen on a copy of the demo installation (MZT-KQ40, NTSC, J: six pages).
struct DemoDataScreen : DemoWorkstation {
    DemoDataScreen() {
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

    std::unique_ptr<Cyo_FrmMain> window;
};

}  // namespace tovme::test
