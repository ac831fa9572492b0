/*
 * Draws the transfer panel's pictures with QPainter onto transparent pixmaps instead of loading
 * them from files. The computer and camcorder are laid out on a 32-unit grid that is scaled to the
 * requested square size, so every size keeps the same proportions. The arrow is drawn directly in
 * pixel units of its own width and height. It is mirrored horizontally when it has to point
 * towards the computer.
 */
#include "gui/datahandling/TransferPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tovme {

namespace {

// The fill gives the pixmap a defined, see-through background, so only the drawn shapes show
// around them.
QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap ComputerPicture(int size) {
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 32-unit grid is stretched to the requested size. For example, size 64 gives s = 2, so
    // the monitor's 26 × 19 frame at (3, 3) covers 52 × 38 pixels at (6, 6).
    const qreal s = size / 32.0;
    p.scale(s, s);
    // Monitor with its screen, on a foot.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xD8, 0xD8, 0xD0));
    p.drawRoundedRect(QRectF(3, 3, 26, 19), 2, 2);
    QLinearGradient screen(0, 5, 0, 19);
    screen.setColorAt(0, QColor(0x30, 0x70, 0xC0));
    screen.setColorAt(1, QColor(0x10, 0x30, 0x80));
    p.setBrush(screen);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 5.5, 21, 14));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xB0, 0xB0, 0xA8));
    p.drawRect(QRectF(13, 22, 6, 3));
    p.drawRoundedRect(QRectF(7, 25, 18, 4), 1.5, 1.5);
    return pixmap;
}

QPixmap CamcorderPicture(int size) {
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.scale(s, s);
    // Body, lens barrel and viewfinder of a handheld camcorder, seen from the side.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRoundedRect(QRectF(6, 10, 17, 13), 2.5, 2.5);
    p.setBrush(QColor(0x38, 0x38, 0x40));
    p.drawRect(QRectF(23, 12, 4, 9));
    p.setBrush(QColor(0x70, 0xA0, 0xD0));
    p.drawEllipse(QRectF(26, 13, 4, 7));
    p.setBrush(QColor(0x38, 0x38, 0x40));
    p.drawRect(QRectF(3, 8, 9, 4));
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(17, 12.5, 3, 3));
    return pixmap;
}

QPixmap ArrowPicture(bool towardsComputer, int width, int height) {
    QPixmap pixmap = blank(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (towardsComputer) {
        // Translating by the width and then scaling x by -1 maps each x to width - x. The
        // right-pointing arrow therefore points left: with width 100, the tip at x 96 lands at x
        // 4.
        p.translate(width, 0);
        p.scale(-1, 1);
    }
    // A right-pointing block arrow; mirrored for the other direction.
    const qreal w = width;
    const qreal h = height;
    // The shaft is 34% of the height and the head takes 38% of the width. Example: a 100 × 40
    // arrow has shaft edges at y 13.2 and 26.8, its head starting at x 62, and barbs reaching from
    // y 4 to y 36.
    const qreal shaft = h * 0.34;
    const qreal head = w * 0.38;
    QPolygonF arrow;
    arrow << QPointF(w * 0.04, h / 2 - shaft / 2) << QPointF(w - head, h / 2 - shaft / 2)
          << QPointF(w - head, h * 0.1) << QPointF(w * 0.96, h / 2) << QPointF(w - head, h * 0.9)
          << QPointF(w - head, h / 2 + shaft / 2) << QPointF(w * 0.04, h / 2 + shaft / 2);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(0x40, 0xC0, 0x40));
    fill.setColorAt(1, QColor(0x10, 0x80, 0x10));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x0A, 0x50, 0x0A), 1.2));
    p.drawPolygon(arrow);
    return pixmap;
}

}  // namespace tovme
