#pragma once

#include <QColor>
#include <QPushButton>

namespace tovme {

// One clickable line of a menu window: text on the window's background, no frame (a dotted one
// while it has the focus). It turns magenta under the mouse and keeps that colour until the mouse
// moves over the background. It paints itself: the text in its colour, or grey while disabled.
class MenuItem final : public QPushButton {
    Q_OBJECT
public:
    static QColor HoverColour() { return QColor(0xFF, 0x00, 0xFF); }

    MenuItem(const QString& caption, const QColor& restColour, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    QColor restColour() const { return restColour_; }
    void setColour(const QColor& colour);
    void restore() { setColour(restColour_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hover();
    int textFlags() const;

    QColor restColour_;
    QColor colour_;
};

}  // namespace tovme
