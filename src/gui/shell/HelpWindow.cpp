/*
 * Shows local HTML help pages in self-deleting browser windows, one per page URL. ShowPage refuses
 * non-file or unreadable URLs. Otherwise it raises an existing HelpWindow whose stored page equals
 * the URL, or builds a new one, centres it on the active window or the primary screen, and shows
 * it. The title is the document's title, or the file name when the page has none.
 */
#include "gui/shell/HelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tovme {

namespace {

// Dynamic property holding the page a window was opened with; ShowPage compares it, and link
// navigation never changes it, so a window stays matched to its first page.
const char kPageProperty[] = "tovmeHelpPage";

}  // namespace

HelpWindow::HelpWindow(const QUrl& page) {
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(kPageProperty, page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Links to other help pages stay here; links to the web go to whatever the desktop has.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(page);
    layout->addWidget(browser_, 1);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CmdClose");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(page.toLocalFile()).fileName() : title);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        // A page without a title keeps the previous window title rather than leaving it blank.
        if (!browser_->documentTitle().isEmpty()) setWindowTitle(browser_->documentTitle());
    });
    resize(760, 620);
}

bool HelpWindow::ShowPage(const QUrl& page) {
    if (!page.isLocalFile() || !QFileInfo(page.toLocalFile()).isReadable()) return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "HelpWindow" && window->property(kPageProperty).toUrl() == page) {
            window->show();
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    auto* window = new HelpWindow(page);
    // Beside the window the technician asked from, like every other screen.
    QRect area;
    if (const QWidget* from = QApplication::activeWindow())
        area = from->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) window->move(area.center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

}  // namespace tovme
