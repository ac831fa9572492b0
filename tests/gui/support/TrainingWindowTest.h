#pragma once

#include "core/shell/Workstation.h"

#include <QString>
#include <QWidget>

namespace tovme::test {

// The control `name` of `window`; a missing one ends the test program at once.
template <typename T>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}

// The screenshot name of a window shown in `language`: "FrmTrainingReport_ja".
inline QString LanguageScreenshot(const char* window, Language language) {
    return QString(window) + "_" + (language == Language::Japanese ? "ja" : "en");
}

}  // namespace tovme::test
