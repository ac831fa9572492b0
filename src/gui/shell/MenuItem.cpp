#include "gui/shell/MenuItem.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tovme {

MenuItem::MenuItem(const QString& caption, const QColor& restColour, QWidget* parent)
    : QPushButton(caption, parent), restColour_(restColour), colour_(restColour) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    big.setBold(true);
    setFont(big);
    applyStyle();
}

void MenuItem::setColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    applyStyle();
}

void MenuItem::applyStyle() {
    // A disabled item (its screen is not part of this workstation yet) is greyed whatever its colour.
    setStyleSheet(QString("QPushButton { color: %1; background: transparent; border: 1px solid transparent;"
                          " text-align: left; padding: 2px 6px; }"
                          "QPushButton:focus { border: 1px dotted %1; }"
                          "QPushButton:disabled { color: #9a9a9a; }")
                      .arg(colour_.name()));
}

void MenuItem::hover() {
    if (isEnabled()) setColour(HoverColour());
}

void MenuItem::enterEvent(QEnterEvent* event) {
    hover();
    QPushButton::enterEvent(event);
}

void MenuItem::mouseMoveEvent(QMouseEvent* event) {
    hover();
    if (event->buttons() != Qt::NoButton) QPushButton::mouseMoveEvent(event);
    // Moves over an item are the item's own: they must not reach the background.
    event->accept();
}

void MenuItem::keyPressEvent(QKeyEvent* event) {
    // Enter chooses the item that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void MenuItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) restore();
    QPushButton::changeEvent(event);
}

}  // namespace tovme
