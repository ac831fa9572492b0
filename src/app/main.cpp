#include "core/shell/StartupTrace.h"
#include "gui/WorkstationMain.h"
#include "gui/shell/GuiMessages.h"
#include "gui/shell/WorkstationOptions.h"

#include <QApplication>

// The workstation: start-up, then the main menu until the technician ends the program.
int main(int argc, char** argv) {
    tovme::TraceStartup("main");
    const auto options = tovme::ParseWorkstationOptions(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("TovmeW");
    QApplication::setApplicationVersion(QString("%1.%2").arg(TOVME_VERSION_MAJOR).arg(TOVME_VERSION_MINOR));
    // Menus hide while other screens are up; only the main menu ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    tovme::TraceStartup("application made");
    tovme::GuiMessages messages;
    return tovme::RunWorkstation(options, messages);
}
