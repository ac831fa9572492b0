#include "gui/WorkstationMain.h"

#include "core/link/UnitOnLink.h"
#include "core/records/RecordShipper.h"
#include "core/shell/Clock.h"
#include "core/shell/Installation.h"
#include "core/shell/StartupTrace.h"
#include "core/shell/Workstation.h"
#include "gui/Screens.h"
#include "gui/records/RecordsOpener.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/QtTranslations.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/WinHookFilter.h"
#include "gui/shell/WorkstationStart.h"
#include "gui/simulator/SimulatorPanel.h"
#include "gui/training/TrainingLauncher.h"
#include "gui/training/TrainingRun.h"
#include "gui/training/TrainingStartUp.h"

#include <QApplication>

#include <memory>

namespace tovme {

int RunWorkstation(const WorkstationOptions& options, Messages& messages) {
    auto installation = Installation::locate(options.root);

    SystemClock clock;
    // A training works on a private copy of the installation, made once the briefing is read.
    if (options.scenario) {
        auto training = StartTrainingFromFile(installation, *options.scenario, TrainingWorkFolder(), messages, clock);
        if (!training.installation) return training.refused ? 1 : 0;
        installation = std::move(*training.installation);
    }
    Workstation ws(std::move(installation), messages, clock);
    ApplyWorkstationOptions(options, ws);
    // A training's records are its own: they never go to the service centre's database.
    if (options.scenario) ws.records.central.clear();
    TraceStartup("workstation made");
    // The run records go to the central database, when one is set, from a thread of their own.
    if (!ws.records.central.empty())
        ws.recordShipper = std::make_unique<RecordShipper>(ws.installation().root(), ws.records.central);
    QtTranslations qtTexts(ws);
    ScreenPlacement::install();
    // The simulated camcorder of the selected model answers on the link, unless a plugin for a
    // unit from elsewhere is chosen. A training always works on the scenario's simulated camcorder.
    UnitOnLink unit(ws, clock,
                    options.scenario
                        ? UnitChoice{}
                        : ChooseUnit(options.unit, ws.installation().iniFile(), UnitPluginFolders()));
    TraceStartup("unit on the link");
    WinHookFilter keyboardHook(ws.winHook);
    SimulatorPanel panel(unit.simulator(), ws);
    if (options.scenario) panel.hideFaults();
    SingleInstance instance(QString::fromStdString(ws.installation().root().string()));
    MenuScreens screens;
    RegisterScreens(screens, ws);
    RecordsOpener records(ws);
    records.registerWith(screens);
    std::unique_ptr<TrainingRun> training;
    TrainingLauncher trainings(ws);
    if (options.scenario) {
        training = std::make_unique<TrainingRun>(ws);
        training->registerWith(screens);
        QObject::connect(training.get(), &TrainingRun::ended, QCoreApplication::instance(), &QCoreApplication::quit);
    } else {
        trainings.registerWith(screens);
    }
    TraceStartup("screens registered");

    const auto menu = StartWorkstation(ws, screens, instance);
    if (!menu) return 0;
    QObject::connect(menu.get(), &FrmMenu::ended, QCoreApplication::instance(), &QCoreApplication::quit);
    if (options.panel) panel.ShowAtStart(menu.get());
    if (options.records) records.Show();
    if (training) training->Show();
    return QCoreApplication::exec();
}

}  // namespace tovme
