/*
 * Tests ClsHelpURL::OpenHelpPage with a desktop opener injected through setDesktopOpener: an
 * opener that declines sends the page to a HelpWindow, one that accepts leaves no window of ours,
 * and a missing page is reported through FakeMessages. helpWindows gathers the visible top-level
 * HelpWindows, and cleanup closes them and clears the opener so that each case starts with none of
 * either. InstallHelpPages writes the pages into each case's temporary root.
 */
#include "gui/shell/HelpWindow.h"
#include "core/shell/HelpPages.h"
#include "core/shell/Installation.h"
#include "gui/shell/ClsHelpURL.h"
#include "support/FakeMessages.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// Only visible windows count, so a window that has been closed but not yet deleted is left out.
QList<HelpWindow*> helpWindows() {
    QList<HelpWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(window); help && help->isVisible()) windows << help;
    return windows;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The events are processed so that the closes take effect, and the opener is cleared because
    // each case's lambda captures locals of that case, which are gone once it ends.
    void cleanup() {
        for (HelpWindow* window : helpWindows()) window->close();
        QApplication::processEvents();
        ClsHelpURL::setDesktopOpener({});
    }

    // A desktop without a program for HTML pages: the page opens in our own window, once.
    void withoutADesktopViewerThePageOpensInTheHelpWindow() {
        test::TempFolder root;
        QVERIFY(InstallHelpPages(root.path()));
        const Installation installation(root.path(), root.path() / "registry.ini");
        test::FakeMessages messages;
        int asked = 0;
        // Counting calls while returning false makes OpenHelpPage fall back to its own window, and
        // shows the desktop was asked exactly once.
        ClsHelpURL::setDesktopOpener([&asked](const QUrl&) {
            ++asked;
            return false;
        });
        QCOMPARE(ClsHelpURL::OpenHelpPage(installation, kHelpReadme, messages), 1);
        QCOMPARE(asked, 1);
        // QTRY_COMPARE processes events while it waits, so the window may appear after
        // OpenHelpPage has returned.
        QTRY_COMPARE(helpWindows().size(), 1);
        HelpWindow* window = helpWindows().front();
        const QString text = window->browser().toPlainText();
        QVERIFY2(text.contains("TovmeW"), qPrintable(text.left(200)));
        QVERIFY(!window->windowTitle().isEmpty());
        QVERIFY(messages.boxes().empty());
        saveScreenshot(window, "HelpWindow_Readme");

        // The same page again raises its window; another page gets its own.
        QCOMPARE(ClsHelpURL::OpenHelpPage(installation, kHelpReadme, messages), 1);
        // Opening a page that is already shown keeps the count at one; a different page adds a
        // second window.
        QCOMPARE(helpWindows().size(), 1);
        QCOMPARE(ClsHelpURL::OpenHelpPage(installation, kHelpEditorReadme, messages), 1);
        QCOMPARE(helpWindows().size(), 2);
    }

    // The desktop took the page: no window of ours.
    void aDesktopViewerGetsThePage() {
        test::TempFolder root;
        QVERIFY(InstallHelpPages(root.path()));
        const Installation installation(root.path(), root.path() / "registry.ini");
        test::FakeMessages messages;
        QUrl given;
        ClsHelpURL::setDesktopOpener([&given](const QUrl& url) {
            given = url;
            return true;
        });
        // kHelpDataCreatingReadme resolves to ReadmeE.html in the installation root, handed over
        // as a local-file URL.
        QCOMPARE(ClsHelpURL::OpenHelpPage(installation, kHelpDataCreatingReadme, messages), 1);
        QCOMPARE(given.toLocalFile(), QString::fromStdString((root.path() / "ReadmeE.html").string()));
        QVERIFY(helpWindows().isEmpty());
    }

    // InstallHelpPages is not called, so the root is empty: OpenHelpPage returns 0 without asking
    // the opener, and one box titled "TovmeW" names the page's full path.
    void aMissingPageIsReportedAndNothingOpens() {
        test::TempFolder root;
        const Installation installation(root.path(), root.path() / "registry.ini");
        test::FakeMessages messages;
        int asked = 0;
        ClsHelpURL::setDesktopOpener([&asked](const QUrl&) {
            ++asked;
            return false;
        });
        QCOMPARE(ClsHelpURL::OpenHelpPage(installation, kHelpEditorReadme, messages), 0);
        QCOMPARE(asked, 0);
        QVERIFY(helpWindows().isEmpty());
        QCOMPARE(messages.boxes().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(messages.lastText()),
                 "The help page " + QString::fromStdString((root.path() / "EDReadme.html").string()) +
                     " is missing.");
        QCOMPARE(messages.boxes().front().title, std::string("TovmeW"));

        // A URL that is not a readable local page opens nowhere.
        ClsHelpURL link;
        link.URL =
            QUrl::fromLocalFile(QString::fromStdString((root.path() / "none.html").string())).toString();
        // OpenURL returns 0 for a local-file URL whose file does not exist.
        QCOMPARE(link.OpenURL(), 0);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindow_test.moc"
