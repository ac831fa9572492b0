#pragma once

// What the private X server (X11TestMain.h) shows, read by an X client of the test's own, and a
// round trip that makes the server carry out what this program sent before it is read.

#include "support/X11TestMain.h"

#include <QColor>
#include <QGuiApplication>
#include <QPoint>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tovme::test {

// The colour the X server holds at a point of the screen.
inline QRgb ScreenPixel(QPoint point) {
    xcb_connection_t* connection = xcb_connect(qPrintable(TheXServer()->display()), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(point.x()),
                      static_cast<std::int16_t>(point.y()), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    std::uint32_t pixel = 0;
    if (reply && xcb_get_image_data_length(reply) >= 4) std::memcpy(&pixel, xcb_get_image_data(reply), 4);
    free(reply);
    xcb_disconnect(connection);
    return pixel & 0xFFFFFF;
}

// Waits until the X server has carried out every request this program sent so far.
inline void SyncWithServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace tovme::test
