#pragma once

#include <string>

#include <QString>

namespace tovme {

// A core text (UTF-8) as a Qt one.
inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The object name of one of a row of like widgets, "Name(index)", as the window's form named them.
inline QString indexed(const char* name, int index) {
    return QString("%1(%2)").arg(name).arg(index);
}

}  // namespace tovme
