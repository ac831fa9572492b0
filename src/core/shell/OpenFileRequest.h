#pragma once

#include <filesystem>
#include <string>

namespace tovme {

// What a screen's Open asks of the file-open dialog.
struct OpenFileRequest {
    std::string title;             // e.g. "The data base open."
    std::string filter;            // e.g. "TovmeW AutoTest(*.adb)"
    std::string defaultExtension;  // e.g. "adb"
    std::filesystem::path folder;  // where the dialog starts
    std::string fileName;          // preset file name; empty for none
};

}  // namespace tovme
