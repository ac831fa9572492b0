// The splash on a real X server with a window manager (Xvfb, openbox, the xcb platform): a window
// shows when the manager has taken it, some time after it was asked to, and only then can it be
// painted; the offscreen platform of the other tests shows it at once.
#include "gui/shell/FrmKeyCheck.h"
#include "support/X11TestMain.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tovme;

namespace {

// The colour the X server holds at a point of the screen, read by a client of its own.
QRgb screenPixel(QPoint point) {
    xcb_connection_t* connection = xcb_connect(qPrintable(test::TheXServer()->display()), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(point.x()),
                                      static_cast<std::int16_t>(point.y()), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    std::uint32_t pixel = 0;
    if (reply && xcb_get_image_data_length(reply) >= 4) std::memcpy(&pixel, xcb_get_image_data(reply), 4);
    free(reply);
    xcb_disconnect(connection);
    return pixel & 0xFFFFFF;
}

// Waits until the X server has carried out every request this program sent so far.
void syncWithServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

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
        syncWithServer();
        // Inside its frame the splash is the window colour; the bare screen of the server is not.
        const QRgb background = splash.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
        QCOMPARE(screenPixel(splash.geometry().topLeft() + QPoint(12, 12)), background);
    }
};

TOVME_X11_MANAGED_TEST_MAIN(FrmKeyCheckOnX11Test)

#include "FrmKeyCheckOnX11_test.moc"
