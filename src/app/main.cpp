#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/Clock.h"
#include "core/shell/Installation.h"
#include "core/shell/Workstation.h"
#include "gui/adjust/Auto_FrmStart.h"
#include "gui/autotest/Atm_FrmStart.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "gui/diagnosis/Emg_FrmStart.h"
#include "gui/editors/Cyo_FrmSetCfg.h"
#include "gui/editors/ECyo_FrmDchkStart.h"
#include "gui/model/ModelSelectionScreen.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/GuiMessages.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/WinHookFilter.h"
#include "gui/shell/WorkstationStart.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>
#include <optional>

// The workstation: start-up, then the main menu until the technician ends the program.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setApplicationVersion(QString("%1.%2").arg(TOVME_VERSION_MAJOR).arg(TOVME_VERSION_MINOR));
    // Menus hide while other screens are up; only the main menu ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription("TovmeW camcorder service workstation");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption rootOption(
        "root", "Installation folder (else $TOVMEW_ROOT, else ~/.local/share/TovmeW).", "folder");
    parser.addOption(rootOption);
    parser.process(app);

    std::optional<std::filesystem::path> root;
    if (parser.isSet(rootOption)) root = parser.value(rootOption).toStdString();
    auto installation = tovme::Installation::locate(root);

    tovme::SystemClock clock;
    tovme::GuiMessages messages;
    tovme::Workstation ws(std::move(installation), messages, clock);
    // No interface unit is wired to these machines: the simulated camcorder of the selected model
    // answers on the link.
    tovme::SimulatedUnit unit(clock);
    tovme::UseSimulatedUnit(unit, ws);
    tovme::WinHookFilter keyboardHook(ws.winHook);
    tovme::SingleInstance instance(QString::fromStdString(ws.installation().root().string()));
    tovme::MenuScreens screens;
    screens.modelSelection = tovme::ModelSelectionOpener(ws);
    tovme::RegisterDataHandling(screens, ws);
    tovme::RegisterAdjustment(screens, ws);
    tovme::RegisterDiagnosis(screens, ws);
    tovme::RegisterAutoTest(screens, ws);
    tovme::RegisterModelSetting(screens, ws);
    tovme::RegisterEvrEditor(screens, ws);

    const auto menu = tovme::StartWorkstation(ws, screens, instance);
    if (!menu) return 0;
    QObject::connect(menu.get(), &tovme::FrmMenu::ended, &app, &QCoreApplication::quit);
    return app.exec();
}
