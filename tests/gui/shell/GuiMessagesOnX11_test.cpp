// The message boxes on a real X server (Xvfb, the xcb platform): what the screen shows once a box
// has closed and its caller goes on without the event loop, as a clear or a read does.
#include "gui/shell/GuiMessages.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/frmMsgBox.h"
#include "support/WhenModal.h"
#include "support/X11TestMain.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>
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

class GuiMessagesOnX11Test : public QObject {
    Q_OBJECT
private slots:
    // Where the box stood, the window under it shows again as soon as the answer is back, before
    // any event is handled: the closed box's picture used to stay until the caller's work ended.
    void theWindowUnderAClosedBoxIsPaintedAtOnce() {
        ScreenPlacement::install();
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0x33, 0x66, 0xcc));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.setGeometry(0, 0, 1024, 768);  // the whole screen: the box stands over it
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QRect box;
        test::whenModal<frmMsgBox>([&](frmMsgBox& shown) {
            QVERIFY(QTest::qWaitForWindowExposed(&shown));
            box = shown.frameGeometry();
            shown.findChild<QPushButton*>()->click();
        });
        GuiMessages messages;
        MessageRequest request;
        request.text = "This Will clear all Camcorder error code";
        request.captions = {"OK"};
        messages.show(request);

        QVERIFY(box.isValid());
        syncWithServer();  // what this program sent has been drawn; nothing more is handled
        QCOMPARE(screenPixel(box.center()), QColor(0x33, 0x66, 0xcc).rgb() & 0xFFFFFF);
    }
};

TOVME_X11_TEST_MAIN(GuiMessagesOnX11Test)

#include "GuiMessagesOnX11_test.moc"
