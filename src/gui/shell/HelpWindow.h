#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

namespace tovme {

// The workstation's own viewer of its HTML help pages, for desktops without one. One window per
// page: opening a page that is on show raises its window.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows the page (a local file URL); false when it cannot be read.
    static bool ShowPage(const QUrl& page);

    QTextBrowser& browser() { return *browser_; }

private:
    explicit HelpWindow(const QUrl& page);

    QTextBrowser* browser_ = nullptr;
};

}  // namespace tovme
