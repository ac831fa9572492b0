#pragma once

#include <QString>

class QWidget;

namespace tovme::test {

// When TOVMEW_SCREENSHOTS names a folder, saves a PNG of the window there so its look can be
// reviewed; otherwise does nothing.
void saveScreenshot(QWidget* window, const QString& name);

}  // namespace tovme::test
