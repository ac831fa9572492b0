#include "gui/simulator/SimulatorPanel.h"

#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/UnitOnLink.h"
#include "core/shell/Messages.h"
#include "core/shell/Registry.h"
#include "core/shell/Workstation.h"
#include "core/switchcheck/SimulatedSwitches.h"
#include "core/switchcheck/SwitchTable.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/simulator/FrmSimulator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <filesystem>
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
    // Before any screen has opened the link (the panel opened at start) the unit holds no
    // camcorder yet: the selected model's is plugged in, as the link's opening would.
    if (!unit_.isOpen()) {
        const auto& root = ws_.installation().root();
        EnsureSimulatedCamcorder(root, ws_.current);
        const auto file = SimulatedCamcorderFile(root, ws_.current);
        if (file != unit_.file()) unit_.plugIn(file);
    }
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
        if (faultsHidden_) window_->hideFaults();
        placeWindow();
        // The screens opened from now on stand beside it.
        ScreenPlacement::setSideWindow(window_.get());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

bool SimulatorPanel::ShowAtStart(QWidget* menu) {
    if (!Show()) return false;
    ScreenPlacement::moveBesideSideWindow(menu);
    return true;
}

// Where the technician left the panel last time; the first time, at the right edge of the display,
// beside the screens, which open centred.
void SimulatorPanel::placeWindow() {
    Registry registry(ws_.installation().registryFile());
    const QStringList saved =
        QString::fromStdString(registry.GetRegistry("Software\\", "TovmeW", kGeometryValue)).split(',');
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // As narrow as its memory grid lets it be.
    const int width = std::max(kDefaultSize.width(), window_->minimumSizeHint().width());
    QRect place(available.right() - width + 1, available.top(), width,
                std::min(kDefaultSize.height(), available.height()));
    if (saved.size() == 4) {
        bool ok[4];
        const QRect remembered(saved[0].toInt(&ok[0]), saved[1].toInt(&ok[1]), saved[2].toInt(&ok[2]),
                               saved[3].toInt(&ok[3]));
        if (ok[0] && ok[1] && ok[2] && ok[3] && remembered.width() > 0 && remembered.height() > 0 &&
            available.intersects(remembered))
            place = remembered;
    }
    window_->resize(place.size());
    window_->move(place.topLeft());
}

void SimulatorPanel::rememberPlace() {
    const QRect place(window_->pos(), window_->size());
    const QString value = QString("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    std::error_code ignored;
    std::filesystem::create_directories(ws_.installation().registryFile().parent_path(), ignored);
    Registry(ws_.installation().registryFile())
        .SetRegistry("Software\\", "TovmeW", kGeometryValue, value.toStdString());
}

bool SimulatorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (window_ && watched == window_.get() && event->type() == QEvent::Hide) rememberPlace();
    // The key goes to the focus widget first; taking it there keeps it from reaching the parents.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12 &&
        watched->isWidgetType() && Show())
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tovme
