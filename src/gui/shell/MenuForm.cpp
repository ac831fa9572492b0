/*
 * Base of the menu windows: it builds their indented item column, navy title and boxed model line,
 * keeps the items in a map by index, and puts lit items back to their resting colour. Any mouse
 * move that reaches the form itself, and hiding the form, restores every item. Because of this, a
 * lit item keeps its colour until the mouse moves over the background. item() answers null for an
 * index that was never added.
 */
#include "gui/shell/MenuForm.h"

#include "gui/shell/MenuItem.h"
#include "gui/shell/TextColour.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace tovme {

MenuForm::MenuForm(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves over the background with no button held would not arrive, and lit
    // items would stay lit.
    setMouseTracking(true);
}

MenuItem* MenuForm::item(int index) const {
    const auto found = items_.find(index);
    return found == items_.end() ? nullptr : found->second;
}

void MenuForm::restoreItemColours() {
    for (const auto& [index, menuItem] : items_) menuItem->restore();
}

void MenuForm::showCentredOn(const QWidget* reference) {
    adjustSize();
    QRect area;
    if (reference)
        area = reference->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Moving by the difference of the two centres puts the window's centre on the area's centre;
    // adjustSize runs first so that rect() already has its final size.
    if (area.isValid()) move(area.center() - rect().center());
    show();
}

MenuItem* MenuForm::addItem(QBoxLayout* layout, int index, const QString& caption, const QColor& restColour) {
    auto* menuItem = new MenuItem(caption, restColour, this);
    // Object names take the form lblMenu(3) for index 3; a repeated index replaces the map entry
    // while the earlier item stays in the layout.
    menuItem->setObjectName(QString("lblMenu(%1)").arg(index));
    layout->addWidget(menuItem, 0, Qt::AlignLeft);
    items_[index] = menuItem;
    return menuItem;
}

QLabel* MenuForm::makeModelLine() {
    auto* line = new QLabel(this);
    line->setObjectName("Label3");
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFrameShape(QFrame::StyledPanel);
    line->setFrameShadow(QFrame::Sunken);
    line->setMargin(6);
    // Navy on white, through the palette (TextColour.h says why).
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::Window, Qt::white);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    QFont font = line->font();
    font.setBold(true);
    line->setFont(font);
    return line;
}

QVBoxLayout* MenuForm::makeItemColumn() {
    auto* items = new QVBoxLayout;
    items->setContentsMargins(36, 0, 0, 0);
    items->setSpacing(2);
    return items;
}

QLabel* MenuForm::makeTitle(const QString& objectName, const QString& text, qreal scale) {
    auto* title = new QLabel(text, this);
    title->setObjectName(objectName);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    title->setFont(font);
    SetTextColour(*title, QColor(0x00, 0x00, 0x80));
    return title;
}

void MenuForm::mouseMoveEvent(QMouseEvent* event) {
    restoreItemColours();
    QWidget::mouseMoveEvent(event);
}

void MenuForm::hideEvent(QHideEvent* event) {
    restoreItemColours();
    QWidget::hideEvent(event);
}

}  // namespace tovme
