/*
 * Draws text wrapped to its own width and reports the height that wrapping needs, so layouts can
 * give it height for width. layoutHeight both measures and draws, so the height reported and the
 * text painted come from the same line breaking.
 */
#include "gui/shell/WrappedText.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace tovme {

WrappedText::WrappedText(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height for width on, layouts ask heightForWidth for the width they offer.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedText::setText(const QString& text) {
    text_ = text;
    // The height for a given width changes with the text, so the layout is told; alignment only
    // changes the drawing.
    updateGeometry();
    update();
}

void WrappedText::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QStringList WrappedText::paragraphs() const {
    QString normalised = text_;
    // CRLF is replaced first, so "a\r\nb" gives two paragraphs, not an empty one between them.
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    return normalised.split('\n');
}

int WrappedText::layoutHeight(int width, QPainter* painter, int top) const {
    const QFontMetricsF metrics(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment_ & Qt::AlignHorizontal_Mask);
    qreal y = 0;
    for (const QString& paragraph : paragraphs()) {
        // A blank line still takes one line spacing, as an empty QTextLayout would add no height.
        if (paragraph.isEmpty()) {
            y += metrics.lineSpacing();
            continue;
        }
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal paragraphHeight = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Every line takes the full width and sits below the one before; a word wider than the
            // width is broken anywhere.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, paragraphHeight));
            paragraphHeight += line.height();
        }
        layout.endLayout();
        if (painter) layout.draw(painter, QPointF(0, top + y));
        y += paragraphHeight;
    }
    // Rounded up, so the fractional height of the last line is not cut off.
    return qCeil(y);
}

int WrappedText::heightForWidth(int width) const {
    // The width is raised to at least 1, so a zero or negative width still lays out.
    return layoutHeight(qMax(1, width), nullptr, 0);
}

int WrappedText::naturalWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    // The widest paragraph unwrapped: the width at which no line needs breaking.
    for (const QString& paragraph : paragraphs()) widest = qMax(widest, metrics.horizontalAdvance(paragraph));
    return widest;
}

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int textHeight = heightForWidth(width());
    int top = 0;
    // Centred only when there is room to spare; taller text starts at the top. Height 100 and text
    // 60 give top 20.
    if (alignment_ & Qt::AlignVCenter) top = qMax(0, (height() - textHeight) / 2);
    layoutHeight(width(), &painter, top);
}

}  // namespace tovme
