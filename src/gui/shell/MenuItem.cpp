#include "gui/shell/MenuItem.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tovme {

namespace {

// Room around the caption: a 1 px frame and padding inside it.
constexpr int kFrame = 1;
constexpr int kPadX = 6;
constexpr int kPadY = 2;
// A disabled item (its screen is not part of this workstation yet) is greyed whatever its colour.
const QColor kDisabledGrey(0x9a, 0x9a, 0x9a);

}  // namespace

MenuItem::MenuItem(const QString& caption, const QColor& restColour, QWidget* parent)
    : QPushButton(caption, parent), restColour_(restColour), colour_(restColour) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    big.setBold(true);
    setFont(big);
}

void MenuItem::setColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

int MenuItem::textFlags() const {
    QStyleOptionButton option;
    option.initFrom(this);
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    return Qt::AlignLeft | Qt::AlignVCenter | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

QSize MenuItem::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    return caption + QSize(2 * (kFrame + kPadX), 2 * (kFrame + kPadY));
}

QSize MenuItem::minimumSizeHint() const {
    return sizeHint();
}

void MenuItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = isEnabled() ? colour_ : kDisabledGrey;
    if (hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(ink);
    const int x = kFrame + kPadX, y = kFrame + kPadY;
    painter.drawText(rect().adjusted(x, y, -x, -y), textFlags(), text());
}

void MenuItem::hover() {
    if (isEnabled()) setColour(HoverColour());
}

void MenuItem::enterEvent(QEnterEvent* event) {
    hover();
    QPushButton::enterEvent(event);
}

void MenuItem::mouseMoveEvent(QMouseEvent* event) {
    hover();
    if (event->buttons() != Qt::NoButton) QPushButton::mouseMoveEvent(event);
    // Moves over an item are the item's own: they must not reach the background.
    event->accept();
}

void MenuItem::keyPressEvent(QKeyEvent* event) {
    // Enter chooses the item that has the focus, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void MenuItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) restore();
    QPushButton::changeEvent(event);
}

}  // namespace tovme
