/*
 * Saves a window's PNG into the TOVMEW_SCREENSHOTS folder, or does nothing when that is unset or
 * the window is null.
 */
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace tovme::test {

void saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TOVMEW_SCREENSHOTS");
    if (folder.isEmpty() || !window) return;
    QDir().mkpath(folder);
    // Pending events are handled first, so the grab shows the latest painting.
    QCoreApplication::processEvents();
    window->grab().save(QDir(folder).filePath(name + ".png"));
}

}  // namespace tovme::test
