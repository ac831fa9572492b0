#pragma once

#include <QColor>
#include <QWidget>

#include <map>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tovme {

class MenuItem;

// What the three menu windows share: a column of menu items that light up under the mouse and
// return to their colours when the mouse moves over the window's background, the model line and
// the help picture.
class MenuForm : public QWidget {
    Q_OBJECT
public:
    MenuItem* item(int index) const;
    // Puts every item back to its resting colour, as a mouse move over the background does.
    void restoreItemColours();
    // Shows the window centred on `reference` (another window), or on the screen without one.
    void showCentredOn(const QWidget* reference);

protected:
    explicit MenuForm(QWidget* parent = nullptr);

    // The indented column the menu's items are added to.
    QVBoxLayout* makeItemColumn();
    MenuItem* addItem(QBoxLayout* layout, int index, const QString& caption, const QColor& restColour);
    QLabel* makeModelLine();
    // The window's title: bold, `scale` times the usual size, navy.
    QLabel* makeTitle(const QString& objectName, const QString& text, qreal scale);

    void mouseMoveEvent(QMouseEvent* event) override;
    // A menu hidden while an item was lit (the item just clicked) comes back with none lit.
    void hideEvent(QHideEvent* event) override;

private:
    std::map<int, MenuItem*> items_;
};

}  // namespace tovme
