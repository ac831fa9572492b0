#include "gui/simulator/SimulatorPanel.h"

#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/UnitOnLink.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"
#include "core/switchcheck/SimulatedSwitches.h"
#include "core/switchcheck/SwitchTable.h"
#include "gui/simulator/FrmSimulator.h"

#include <QApplication>
#include <QKeyEvent>

namespace tovme {

SimulatorPanel::SimulatorPanel(SimulatedUnit& unit, Workstation& ws) : unit_(unit), ws_(ws) {
    QApplication::instance()->installEventFilter(this);
}

SimulatorPanel::~SimulatorPanel() {
    if (QApplication::instance()) QApplication::instance()->removeEventFilter(this);
}

bool SimulatorPanel::Show() {
    if (!ws_.link.builtInUnit()) {
        msgBox(ws_.messages(), PanelNeedsBuiltInUnitText(ws_), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    if (&ws_.link.library() != &unit_) return false;
    if (!window_) {
        window_ = std::make_unique<FrmSimulator>(unit_, [this] {
            const std::string& model = ws_.current.model;
            const auto file = SwitchCheckPath(ws_.installation().modelRoot(), model);
            // Only into the selected model's own camcorder, never into another one still plugged in.
            if (model.empty() || file.empty() ||
                unit_.file() != SimulatedCamcorderFile(ws_.installation().root(), ws_.current))
                return std::vector<UnitSwitch>{};
            return SimulatedSwitchesFor(ReadSwitchTable(file, model, ws_.database.password).rows);
        });
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

bool SimulatorPanel::eventFilter(QObject* watched, QEvent* event) {
    // The key goes to the focus widget first; taking it there keeps it from reaching the parents.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12 &&
        watched->isWidgetType() && Show())
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tovme
