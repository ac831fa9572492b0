/*
 * Paints the message-box and help icons into transparent pixmaps at a given logical size and
 * device pixel ratio, so they stay sharp on high-density screens. MsgBoxIcon rejects unknown kinds
 * and then combines the helpers. The result is either a shaded disc with a white cross, question
 * mark or "i", or a yellow triangle with a black exclamation mark. All drawing is in logical
 * units, and the pixmap's ratio scales it.
 */
#include "gui/shell/MsgBoxIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace tovme {

namespace {

QPixmap blank(int size, qreal dpr) {
    // The physical size is the logical size times the ratio: 28 at 2.0 gives a 56-pixel pixmap
    // that still draws as 28 by 28.
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawDisc(QPainter& p, int size, const QColor& light, const QColor& dark) {
    const QRectF disc(1, 1, size - 2, size - 2);
    // The gradient's centre sits a sixth of the size up and left of the disc's centre, so the
    // highlight falls toward the top-left. The rim pen grows with size: 32 gives 1.5.
    QRadialGradient gradient(disc.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(130), size / 32.0 + 0.5));
    p.setBrush(gradient);
    p.drawEllipse(disc);
}

void drawGlyph(QPainter& p, const QRectF& box, const QString& glyph, const QColor& colour, qreal scale) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Text height is a fraction of the box height, never under 6 pixels: 28 × 0.72 truncates to
    // 20.
    font.setPixelSize(qMax(6, int(box.height() * scale)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, glyph);
}

void drawCross(QPainter& p, int size) {
    const qreal inset = size * 0.32;
    p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(inset, inset), QPointF(size - inset, size - inset));
    p.drawLine(QPointF(size - inset, inset), QPointF(inset, size - inset));
}

void drawWarningTriangle(QPainter& p, int size) {
    QPainterPath triangle;
    triangle.moveTo(size / 2.0, 1.5);
    triangle.lineTo(size - 1.5, size - 2.5);
    triangle.lineTo(1.5, size - 2.5);
    triangle.closeSubpath();
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, QColor(255, 232, 96));
    gradient.setColorAt(1, QColor(240, 184, 0));
    p.setPen(QPen(QColor(150, 110, 0), size / 32.0 + 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gradient);
    p.drawPath(triangle);
    // The glyph box starts below the apex, so the mark sits in the triangle's wider lower part.
    drawGlyph(p, QRectF(0, size * 0.22, size, size * 0.72), "!", Qt::black, 0.75);
}

}  // namespace

QPixmap MsgBoxIcon(const QString& kind, int size, qreal devicePixelRatio) {
    if (kind != "Critical" && kind != "Question" && kind != "Exclamation" && kind != "Information") return {};
    QPixmap pixmap = blank(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF whole(0, 0, size, size);
    if (kind == "Critical") {
        drawDisc(p, size, QColor(255, 110, 100), QColor(200, 20, 20));
        drawCross(p, size);
    } else if (kind == "Question") {
        drawDisc(p, size, QColor(120, 170, 255), QColor(20, 70, 190));
        drawGlyph(p, whole, "?", Qt::white, 0.72);
    } else if (kind == "Exclamation") {
        drawWarningTriangle(p, size);
    } else {
        drawDisc(p, size, QColor(120, 170, 255), QColor(20, 70, 190));
        drawGlyph(p, whole, "i", Qt::white, 0.72);
    }
    return pixmap;
}

QPixmap HelpIcon(int size, qreal devicePixelRatio) {
    return MsgBoxIcon("Question", size, devicePixelRatio);
}

}  // namespace tovme
