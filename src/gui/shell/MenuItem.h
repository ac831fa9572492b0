#pragma once

#include <QColor>
#include <QPushButton>

namespace tovme {

// One clickable line of a menu window: text on the window's background, no frame. It turns
// magenta under the mouse and keeps that colour until the mouse moves over the background.
class MenuItem final : public QPushButton {
    Q_OBJECT
public:
    static QColor HoverColour() { return QColor(0xFF, 0x00, 0xFF); }

    MenuItem(const QString& caption, const QColor& restColour, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    QColor restColour() const { return restColour_; }
    void setColour(const QColor& colour);
    void restore() { setColour(restColour_); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void hover();
    void applyStyle();

    QColor restColour_;
    QColor colour_;
};

}  // namespace tovme
