#include "core/link/UnitOnLink.h"
#include "core/records/RecordShipper.h"
#include "core/shell/Clock.h"
#include "core/shell/Installation.h"
#include "core/shell/Workstation.h"
#include "gui/Screens.h"
#include "gui/records/RecordsOpener.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/GuiMessages.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/QtTranslations.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/WinHookFilter.h"
#include "gui/shell/WorkstationOptions.h"
#include "gui/shell/WorkstationStart.h"
#include "gui/simulator/SimulatorPanel.h"
#include "gui/training/TrainingLauncher.h"
#include "gui/training/TrainingRun.h"
#include "gui/training/TrainingStartUp.h"

#include <QApplication>

#include <memory>

// The workstation: start-up, then the main menu until the technician ends the program.
int main(int argc, char** argv) {
    const auto options = tovme::ParseWorkstationOptions(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setApplicationVersion(QString("%1.%2").arg(TOVME_VERSION_MAJOR).arg(TOVME_VERSION_MINOR));
    // Menus hide while other screens are up; only the main menu ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    auto installation = tovme::Installation::locate(options.root);

    tovme::SystemClock clock;
    tovme::GuiMessages messages;
    // A training works on a private copy of the installation, made once the briefing is read.
    if (options.scenario) {
        auto training = tovme::StartTrainingFromFile(installation, *options.scenario, tovme::TrainingWorkFolder(),
                                                     messages, clock);
        if (!training.installation) return training.refused ? 1 : 0;
        installation = std::move(*training.installation);
    }
    tovme::Workstation ws(std::move(installation), messages, clock);
    tovme::ApplyWorkstationOptions(options, ws);
    // A training's records are its own: they never go to the service centre's database.
    if (options.scenario) ws.records.central.clear();
    // The run records go to the central database, when one is set, from a thread of their own.
    if (!ws.records.central.empty())
        ws.recordShipper =
            std::make_unique<tovme::RecordShipper>(ws.installation().root(), ws.records.central);
    tovme::QtTranslations qtTexts(ws);
    tovme::ScreenPlacement::install();
    // The simulated camcorder of the selected model answers on the link, unless a plugin for a
    // unit from elsewhere is chosen. A training always works on the scenario's simulated camcorder.
    tovme::UnitOnLink unit(ws, clock,
                           options.scenario ? tovme::UnitChoice{}
                                            : tovme::ChooseUnit(options.unit, ws.installation().iniFile(),
                                                                tovme::DefaultPluginFolder()));
    tovme::WinHookFilter keyboardHook(ws.winHook);
    tovme::SimulatorPanel panel(unit.simulator(), ws);
    tovme::SingleInstance instance(QString::fromStdString(ws.installation().root().string()));
    tovme::MenuScreens screens;
    tovme::RegisterScreens(screens, ws);
    tovme::RecordsOpener records(ws);
    records.registerWith(screens);
    std::unique_ptr<tovme::TrainingRun> training;
    tovme::TrainingLauncher trainings(ws);
    if (options.scenario) {
        training = std::make_unique<tovme::TrainingRun>(ws);
        training->registerWith(screens);
        QObject::connect(training.get(), &tovme::TrainingRun::ended, &app, &QCoreApplication::quit);
    } else {
        trainings.registerWith(screens);
    }

    const auto menu = tovme::StartWorkstation(ws, screens, instance);
    if (!menu) return 0;
    QObject::connect(menu.get(), &tovme::FrmMenu::ended, &app, &QCoreApplication::quit);
    if (options.panel) panel.Show();
    if (options.records) records.Show();
    if (training) training->Show();
    return app.exec();
}
