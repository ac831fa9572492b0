#include "gui/shell/ScreenPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tovme {

namespace {

ScreenPlacement* installed = nullptr;
const char kPlacedProperty[] = "tovmePlaced";

// Windows a technician works in, not the transient pieces of the window system.
bool isScreenWindow(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    switch (widget.windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            return false;
        default:
            return true;
    }
}

}  // namespace

ScreenPlacement::ScreenPlacement(QObject* parent) : QObject(parent) {}

ScreenPlacement& ScreenPlacement::install() {
    if (!installed) {
        installed = new ScreenPlacement(qApp);
        qApp->installEventFilter(installed);
        QObject::connect(installed, &QObject::destroyed, [] { installed = nullptr; });
    }
    return *installed;
}

QWidget* ScreenPlacement::lastShownWindow() {
    if (!installed) return nullptr;
    auto& shown = installed->shown_;
    // The side window stands beside the screens and is none of them: a box belongs on a screen.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (*it && (*it)->isVisible() && *it != installed->side_) return it->data();
    return nullptr;
}

void ScreenPlacement::setSideWindow(QWidget* window) {
    install().side_ = window;
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!isScreenWindow(*widget)) return false;

    shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                                [widget](const QPointer<QWidget>& w) { return !w || w == widget; }),
                 shown_.end());
    shown_.emplace_back(widget);

    // Dialogs are placed over their owner by Qt; windows moved by their code keep their place; a
    // screen shown again stays where the technician left it.
    if (qobject_cast<QDialog*>(widget) || widget->parentWidget() || widget->testAttribute(Qt::WA_Moved) ||
        widget->property(kPlacedProperty).toBool())
        return false;
    widget->setProperty(kPlacedProperty, true);
    centre(*widget);
    return false;
}

void ScreenPlacement::moveBesideSideWindow(QWidget* screen) {
    if (screen && installed) installed->centre(*screen);
}

void ScreenPlacement::centre(QWidget& widget) const {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    if (side_ && side_ != &widget && side_->isVisible()) {
        const QRect side = side_->frameGeometry();
        if (side.center().x() > area.center().x())
            area.setRight(std::min(area.right(), side.left() - 1));
        else
            area.setLeft(std::max(area.left(), side.right() + 1));
    }
    const QSize size = widget.frameGeometry().size().expandedTo(widget.size());
    // A window larger than the display keeps its title bar on it.
    const QPoint centred = area.center() - QPoint(size.width() / 2, size.height() / 2);
    widget.move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

}  // namespace tovme
