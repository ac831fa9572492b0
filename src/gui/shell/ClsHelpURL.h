#pragma once

#include <QString>

namespace tovme {

class Installation;

// Opens a page with the desktop's viewer for it.
class ClsHelpURL {
public:
    QString URL;

    // Asks the desktop to open URL; 1 when it took the request, 0 when it could not.
    int OpenURL() const;

    // The file URL of a help page in the installation folder.
    static QString HelpPageURL(const Installation& installation, const char* fileName);
    // Opens a help page of the installation folder.
    static int OpenHelpPage(const Installation& installation, const char* fileName);
};

}  // namespace tovme
