#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace tovme {

// The screens' file dialog: Qt's own, the same on every desktop and one the tests
// can answer, wide enough that sizes, types and dates read in full. `start` is a folder, or a file
// to propose (named with or without the default suffix). Returns the chosen file, or an empty
// text when the technician cancels.
struct ScreenFileRequest {
    QString objectName;
    QString caption;
    std::filesystem::path start;
    QString filter;
    bool save = false;      // choose a file to write (asks before replacing one)
    QString defaultSuffix;  // added to a typed name without one
};
QString ChooseScreenFile(QWidget* parent, const ScreenFileRequest& request);
// The same, as a path; nothing when the technician cancels.
std::optional<std::filesystem::path> ChooseScreenPath(QWidget* parent, const ScreenFileRequest& request);

}  // namespace tovme
