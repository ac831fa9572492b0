#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace tovme {

class Installation;
class Messages;

// Opens a page with the desktop's viewer for it; where the desktop has no program for HTML pages
// (a bare machine, a virtual display) the page opens in the workstation's own help window, so
// help always opens.
class ClsHelpURL {
public:
    QString URL;

    // Asks the desktop to open URL, else shows it in the help window; 1 when the page is shown or
    // the desktop took the request, 0 when neither could.
    int OpenURL() const;

    // The file URL of a help page in the installation folder.
    static QString HelpPageURL(const Installation& installation, const char* fileName);
    // Opens a help page of the installation folder; a page that is not there is reported instead.
    static int OpenHelpPage(const Installation& installation, const char* fileName, Messages& messages);

    // How a URL is handed to the desktop: true when a program took it. Tests replace it; an empty
    // function restores the desktop.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    static void setDesktopOpener(DesktopOpener opener);
};

}  // namespace tovme
