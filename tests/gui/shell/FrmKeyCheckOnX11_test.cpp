// The splash on a real X server with a window manager (Xvfb, openbox, the xcb platform): a window
// shows when the manager has taken it, some time after it was asked to, and only then can it be
// painted; the offscreen platform of the other tests shows it at once.
#include "gui/shell/FrmKeyCheck.h"
#include "support/X11Screen.h"
#include "support/X11TestMain.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

using namespace tovme;

class FrmKeyCheckOnX11Test : public QObject {
    Q_OBJECT
private slots:
    // Start-up carries on only once the splash has painted: before, it closed the splash again
    // before the server had shown it, and the splash never appeared drawn.
    void theSplashHasPaintedWhenStartUpCarriesOn() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        FrmKeyCheck splash;
        // The window manager's speed is the machine's load: only a splash that never paints fails.
        splash.setLongestShowWait(60'000);
        splash.showAndPaint();
        QVERIFY(splash.painted());
        QVERIFY(splash.windowHandle()->isExposed());
        test::SyncWithServer();
        // Inside its frame the splash is the window colour; the bare screen of the server is not.
        const QRgb background = splash.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
        QCOMPARE(test::ScreenPixel(splash.geometry().topLeft() + QPoint(12, 12)), background);
    }
};

TOVME_X11_MANAGED_TEST_MAIN(FrmKeyCheckOnX11Test)

#include "FrmKeyCheckOnX11_test.moc"
