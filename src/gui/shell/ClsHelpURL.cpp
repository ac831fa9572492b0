/*
 * Opens help pages as URLs. The desktop's browser is tried first, through a replaceable opener,
 * and for local files the built-in help window is the fallback. OpenHelpPage turns a page name
 * into a file URL under the installation root, checks that the file exists and reports a missing
 * page to the technician.
 */
#include "gui/shell/ClsHelpURL.h"

#include "gui/shell/HelpWindow.h"

#include "core/shell/Installation.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>

namespace tovme {

namespace {

// Whether the desktop has a program for HTML pages. xdg-open starts without one and then fails
// where nobody sees it, so what it would start is asked first.
bool desktopOpensHtml() {
    // Without xdg-open no desktop opening is tried. A set BROWSER variable is then taken as
    // enough.
    if (QStandardPaths::findExecutable("xdg-open").isEmpty()) return false;
    if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
    QProcess query;
    query.start("xdg-mime", {"query", "default", "text/html"});
    // The query gets two seconds. An empty answer or a timeout falls through to looking for known
    // browser programs.
    if (query.waitForFinished(2000) && !query.readAllStandardOutput().trimmed().isEmpty()) return true;
    for (const char* browser : {"x-www-browser", "sensible-browser", "firefox", "chromium"})
        if (!QStandardPaths::findExecutable(browser).isEmpty()) return true;
    return false;
}

bool openOnDesktop(const QUrl& url) {
    return desktopOpensHtml() && QDesktopServices::openUrl(url);
}

ClsHelpURL::DesktopOpener& desktopOpener() {
    // A function-local static keeps the opener for the process's lifetime. Tests can replace it
    // through `setDesktopOpener`.
    static ClsHelpURL::DesktopOpener opener = openOnDesktop;
    return opener;
}

}  // namespace

void ClsHelpURL::setDesktopOpener(DesktopOpener opener) {
    // An empty opener restores the default rather than leaving nothing to call.
    desktopOpener() = opener ? std::move(opener) : DesktopOpener(openOnDesktop);
}

int ClsHelpURL::OpenURL() const {
    const QUrl url(URL);
    if (desktopOpener()(url)) return 1;
    // Returns 1 when a page opened and 0 otherwise. The help window is tried only for file URLs,
    // never for web addresses.
    return url.isLocalFile() && HelpWindow::ShowPage(url) ? 1 : 0;
}

QString ClsHelpURL::HelpPageURL(const Installation& installation, const char* fileName) {
    // Installations copied from Windows may spell a page's name in another case.
    const auto page = ResolvePath(installation.root(), fileName);
    return QUrl::fromLocalFile(QString::fromStdString(page.string())).toString();
}

int ClsHelpURL::OpenHelpPage(const Installation& installation, const char* fileName, Messages& messages) {
    ClsHelpURL link;
    link.URL = HelpPageURL(installation, fileName);
    std::error_code ec;
    const std::filesystem::path page = QUrl(link.URL).toLocalFile().toStdString();
    // The error_code overload reports a failure as false instead of throwing, so an unreadable
    // path counts as missing.
    if (!std::filesystem::is_regular_file(page, ec)) {
        msgBox(messages, "The help page " + page.string() + " is missing.", MsgButtons::Ok,
               MsgIcon::Exclamation, "TovmeW");
        return 0;
    }
    return link.OpenURL();
}

}  // namespace tovme
