#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tovme {

// A widget's text in `colour`, through its palette. A style sheet would do as much, but the first
// one in a process brings in Qt's style sheet machinery: 0.7 MB and a millisecond on the way to
// the main menu.
inline void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace tovme
