/*
 * Opens the run records window as one window kept for the opener's lifetime, from the main menu's
 * item or from F11 pressed in any widget of the application. The window is built on the first
 * request and read afresh with `refresh` on each later one. An application-wide event filter
 * catches the key.
 */
#include "gui/records/RecordsOpener.h"

#include "core/records/CentralRecordSource.h"
#include "core/records/RecordIndex.h"
#include "core/shell/Workstation.h"
#include "gui/records/FrmRecords.h"
#include "gui/shell/MenuScreens.h"

#include <QApplication>
#include <QKeyEvent>

namespace tovme {

// Installed on the application object, so key presses reach this filter before any widget sees
// them.
RecordsOpener::RecordsOpener(Workstation& ws) : ws_(ws) {
    QApplication::instance()->installEventFilter(this);
}

RecordsOpener::~RecordsOpener() {
    // The check stops the call on a null instance if the opener outlives the application object.
    if (QApplication::instance()) QApplication::instance()->removeEventFilter(this);
}

void RecordsOpener::registerWith(MenuScreens& screens) {
    screens.records = [this](QWidget&) { Show(); };
}

void RecordsOpener::Show() {
    // The first request builds the window, with the central database only when its setting is not
    // empty. Later requests only refresh it.
    if (!window_) {
        std::unique_ptr<CentralRecordSource> central;
        if (!ws_.records.central.empty()) central = std::make_unique<CentralRecordSource>(ws_.records.central);
        window_ = std::make_unique<FrmRecords>(
            ws_, std::make_unique<LocalRecordIndex>(ws_.installation().root(), &ws_.clock()), std::move(central));
    }
    else
        window_->refresh();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool RecordsOpener::eventFilter(QObject* watched, QEvent* event) {
    // Taken where the key first arrives (the focus widget), so it does not reach the parents too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11 &&
        watched->isWidgetType()) {
        Show();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tovme
