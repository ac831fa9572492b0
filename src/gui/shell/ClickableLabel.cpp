/*
 * Turns a plain-text label into a clickable control whose `clicked` signal fires on a left release
 * inside the label.
 */
#include "gui/shell/ClickableLabel.h"

#include <QMouseEvent>

namespace tovme {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before release does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace tovme
