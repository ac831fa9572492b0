#include "gui/shell/ScreenPlacement.h"
#include "gui/shell/GuiMessages.h"
#include "gui/shell/frmMsgBox.h"
#include "support/WhenModal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace tovme;

namespace {

QPoint screenCentre() {
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

}  // namespace

class ScreenPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ScreenPlacement::install(); }

    // With the simulated camcorder's panel at the right edge, a screen opens centred in the room
    // left of it; one wider than that room starts at the display's left edge.
    void aScreenOpensBesideTheSideWindow() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget side;
        side.resize(area.width() / 4, 300);
        side.move(area.right() - side.width() + 1, area.top());
        side.show();
        ScreenPlacement::setSideWindow(&side);
        QWidget screen;
        screen.resize(area.width() / 2, 200);
        screen.show();
        const int roomCentre = area.left() + (side.frameGeometry().left() - area.left()) / 2;
        QVERIFY(screen.frameGeometry().right() < side.frameGeometry().left());
        QVERIFY(qAbs(screen.frameGeometry().center().x() - roomCentre) <= 2);
        QWidget wide;
        wide.resize(area.width() * 7 / 8, 200);
        wide.show();
        QCOMPARE(wide.frameGeometry().left(), area.left());
        // Shown again after the screens, it is still no window for a box to go on.
        side.hide();
        side.show();
        QCOMPARE(ScreenPlacement::lastShownWindow(), &wide);
        side.hide();
        QWidget alone;
        alone.resize(area.width() / 2, 200);
        alone.show();
        QVERIFY((alone.frameGeometry().center() - screenCentre()).manhattanLength() <= 2);
        ScreenPlacement::setSideWindow(nullptr);
    }

    // A screen that does not place itself opens in the middle, once: shown again, it stays where
    // it was left.
    void aScreenOpensCentredTheFirstTimeOnly() {
        QWidget screen;
        screen.resize(500, 300);
        screen.show();
        QVERIFY((screen.frameGeometry().center() - screenCentre()).manhattanLength() <= 2);
        screen.hide();
        screen.move(10, 20);
        screen.setAttribute(Qt::WA_Moved, false);  // as a move by the window manager leaves it
        screen.show();
        QCOMPARE(screen.pos(), QPoint(10, 20));
    }

    void aWindowThatPlacesItselfKeepsItsPlace() {
        QWidget placed;
        placed.resize(300, 200);
        placed.move(30, 40);
        placed.show();
        QCOMPARE(placed.pos(), QPoint(30, 40));
    }

    // With no active window, a box belongs to the window shown last and is centred on it.
    void aBoxIsCentredOnTheWindowShownLast() {
        QWidget screen;
        screen.setAttribute(Qt::WA_ShowWithoutActivating);
        screen.setGeometry(40, 60, 520, 380);
        screen.show();
        QTRY_VERIFY(QApplication::activeWindow() == nullptr || QApplication::activeWindow() == &screen);
        QCOMPARE(ScreenPlacement::lastShownWindow(), &screen);
        GuiMessages messages;
        QPoint boxCentre;
        QWidget* owner = nullptr;
        test::whenModal<frmMsgBox>([&](frmMsgBox& box) {
            boxCentre = box.geometry().center();
            owner = box.parentWidget();
            box.findChild<QPushButton*>("cmdButton(0)")->click();
        });
        msgBox(messages, "Centred on its window.");
        QCOMPARE(owner, &screen);
        QVERIFY2((boxCentre - screen.geometry().center()).manhattanLength() <= 4,
                 qPrintable(QString("%1,%2").arg(boxCentre.x()).arg(boxCentre.y())));
        screen.hide();
        QVERIFY(ScreenPlacement::lastShownWindow() != &screen);
    }
};

QTEST_MAIN(ScreenPlacementTest)
#include "ScreenPlacement_test.moc"
