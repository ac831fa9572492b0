#include "gui/shell/ClsHelpURL.h"

#include "core/shell/Installation.h"

#include <QDesktopServices>
#include <QUrl>

namespace tovme {

int ClsHelpURL::OpenURL() const {
    return QDesktopServices::openUrl(QUrl(URL)) ? 1 : 0;
}

QString ClsHelpURL::HelpPageURL(const Installation& installation, const char* fileName) {
    return QUrl::fromLocalFile(QString::fromStdString((installation.root() / fileName).string())).toString();
}

int ClsHelpURL::OpenHelpPage(const Installation& installation, const char* fileName) {
    ClsHelpURL link;
    link.URL = HelpPageURL(installation, fileName);
    return link.OpenURL();
}

}  // namespace tovme
