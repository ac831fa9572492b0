/*
 * Sets a wait cursor for the object's lifetime, then restores the previous one.
 */
#include "gui/shell/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace tovme {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace tovme
