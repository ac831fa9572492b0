/*
 * Tests the simulator control panel: FrmSimulator on a SimulatedUnit, and SimulatorPanel, which
 * opens it on F12 or at start. The fixture puts the unit on the test clock, builds the panel with
 * a callback listing two switches, opens the unit and shows the panel. Panel controls are checked
 * against unit.state() and against direct unit reads and writes. In the other direction, changes
 * made on the unit reach the panel's list, log and memory grid only after refresh(). The placement
 * tests measure against the primary screen's available geometry.
 */
#include "gui/simulator/FrmSimulator.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/ModelSettings.h"
#include "gui/shell/ScreenPlacement.h"
#include "gui/simulator/SimulatorPanel.h"
#include "support/DemoCopy.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>

using namespace tovme;

namespace {

struct Fixture {
    test::TestWorkstation t;
    SimulatedUnit unit{t.clock};
    FrmSimulator panel{unit, [] {
                           return std::vector<UnitSwitch>{{"PLAY", 3, 0x20, 0x20, 0x3F, 0x21},
                                                          {"STOP", 3, 0x20, 0x40, 0x5F, 0x41}};
                       }};
    Fixture() {
        unit.Kiro_Open(0x378);
        panel.show();
    }
    template <class T>
    T* child(const QString& name) {
        return panel.findChild<T*>(name);
    }
    // Looks the switch up by name in the unit's state; an unknown name counts as not pressed.
    bool pressed(const std::string& name) {
        for (const UnitSwitch& s : unit.state().switches)
            if (s.name == name) return s.pressed;
        return false;
    }
};

}  // namespace

class FrmSimulatorTest : public QObject {
    Q_OBJECT
private slots:
    // Without the latch, a switch is held only while the mouse is down. With ChkLatch checked,
    // each click toggles it, and QTRY_VERIFY keeps processing events until the button shows as
    // checked.
    void switchesAreHeldWhileTheMouseIsDownOrLatched() {
        Fixture f;
        auto* play = f.child<QPushButton>("CmdSwitch(0)");
        QVERIFY(play);
        QCOMPARE(play->text(), QString("PLAY"));
        QTest::mousePress(play, Qt::LeftButton);
        QVERIFY(f.pressed("PLAY"));
        // While PLAY is held, a read of page 3, address 0x20 returns 0x21.
        QCOMPARE(f.unit.SKiro_Read(3, 0x20), 0x21);
        QTest::mouseRelease(play, Qt::LeftButton);
        QVERIFY(!f.pressed("PLAY"));

        f.child<QCheckBox>("ChkLatch")->setChecked(true);
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(f.pressed("PLAY"));
        QTRY_VERIFY(play->isChecked());
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!f.pressed("PLAY"));
    }

    // Unchecking ChkConnected disconnects the unit, so even a read of page 0 returns
    // kNotConnected. SpnDelay sets delayMs. A fault is built from the kind and code combo indices
    // plus hex page and address text, and CmdInject adds it to both the unit and the list.
    void plugFaultsAndDelayGoToTheUnit() {
        Fixture f;
        f.child<QCheckBox>("ChkConnected")->setChecked(false);
        QVERIFY(!f.unit.state().connected);
        QCOMPARE(f.unit.SKiro_Read(0, 0), kiro::kNotConnected);
        f.child<QCheckBox>("ChkConnected")->setChecked(true);
        QVERIFY(f.unit.state().connected);

        f.child<QSpinBox>("SpnDelay")->setValue(7);
        QCOMPARE(f.unit.state().delayMs, 7);

        f.child<QComboBox>("CboFaultKind")->setCurrentIndex(1);
        f.child<QLineEdit>("TxtFaultPage")->setText("0");
        f.child<QLineEdit>("TxtFaultAddress")->setText("1F");
        f.child<QComboBox>("CboFaultCode")->setCurrentIndex(2);
        QTest::mouseClick(f.child<QPushButton>("CmdInject"), Qt::LeftButton);
        QCOMPARE(f.unit.state().faults.size(), std::size_t(1));
        const UnitFault fault = f.unit.state().faults.front();
        QCOMPARE(fault.kind, UnitFaultKind::Write);
        QCOMPARE(fault.address, 0x1F);
        QCOMPARE(fault.code, kiro::kWriteError);
        QCOMPARE(f.child<QListWidget>("LstFaults")->item(0)->text(),
                 QString("Write fails at 0:1F with -3 (always)"));
        QCOMPARE(f.unit.SKiro_Write(0, 0x1F, 1), kiro::kWriteError);
        // Kind index 2 with page 3 makes a page change to page 3 fail with kPageNotChanged. The
        // address field still holds "1F" from the first fault.
        f.child<QComboBox>("CboFaultKind")->setCurrentIndex(2);
        f.child<QLineEdit>("TxtFaultPage")->setText("3");
        f.child<QComboBox>("CboFaultCode")->setCurrentIndex(7);
        QTest::mouseClick(f.child<QPushButton>("CmdInject"), Qt::LeftButton);
        QCOMPARE(f.unit.SKiro_Direct_Page_Set(3), kiro::kPageNotChanged);
        // Clearing empties both the unit's fault list and the panel's list.
        QTest::mouseClick(f.child<QPushButton>("CmdClearFaults"), Qt::LeftButton);
        QVERIFY(f.unit.state().faults.empty());
        QCOMPARE(f.child<QListWidget>("LstFaults")->count(), 0);
    }

    // A training's planted faults are listed for nobody and cannot be cleared from the panel.
    void aLostWriteIsListedAndATrainingHidesTheFaults() {
        Fixture f;
        // A fault planted straight on the unit shows in the list only after refresh().
        f.unit.injectDroppedWrite(0, 0x62);
        f.panel.refresh();
        QCOMPARE(f.child<QListWidget>("LstFaults")->item(0)->text(),
                 QString("A write to 0:62 is lost without a word (always)"));
        auto* tabs = f.child<QTabWidget>("TabSections");
        QCOMPARE(tabs->count(), 3);
        // hideFaults removes the Faults tab (three tabs become two) and hides the clear button,
        // but the unit keeps its fault.
        f.panel.hideFaults();
        QCOMPARE(tabs->count(), 2);
        for (int i = 0; i < tabs->count(); ++i) QVERIFY(tabs->tabText(i) != "Faults");
        QVERIFY(!f.child<QPushButton>("CmdClearFaults")->isVisible());
        QCOMPARE(f.unit.state().faults.size(), std::size_t(1));
    }

    // Start and stop commands appear in the key log, with "Stop" padded to line up with "Start".
    // In the memory grid a byte's row and column follow its address digits, e.g. 0x12 is row 1,
    // column 2, and 0x13 is row 1, column 3.
    void logAndMemoryFollowTheCamcorder() {
        Fixture f;
        f.unit.NKiro_Cmd_Start(5, 1, 0, 0);
        f.unit.NKiro_Cmd_Stop(5, 1, 0, 0);
        f.unit.update([](SimulatedUnitState& s) { s.setByte(0, 0x12, 0xAB); });
        f.panel.refresh();
        const QString log = f.child<QPlainTextEdit>("TxtKeyLog")->toPlainText();
        QVERIFY2(log.contains("Start 5,1") && log.contains("Stop  5,1"), qPrintable(log));
        QTableWidgetItem* cell = f.child<QTableWidget>("GrdMemory")->item(1, 2);
        QCOMPARE(cell->text(), QString("AB"));
        // A byte that changed while the panel looked is marked; the others are not.
        f.unit.update([](SimulatedUnitState& s) { s.setByte(0, 0x13, 0x5A); });
        f.panel.refresh();
        QCOMPARE(f.child<QTableWidget>("GrdMemory")->item(1, 3)->text(), QString("5A"));
        // Only the byte changed since the last refresh gets a background. Column 4 (0x14) is
        // unchanged and has none.
        QVERIFY(f.child<QTableWidget>("GrdMemory")->item(1, 3)->background().style() != Qt::NoBrush);
        QVERIFY(f.child<QTableWidget>("GrdMemory")->item(1, 4)->background().style() == Qt::NoBrush);
        f.unit.pressSwitch("STOP");
        f.panel.refresh();
        test::saveScreenshot(&f.panel, "FrmSimulator");
    }

    // F12 on any shown widget opens the panel only when the link's attached unit is the one the
    // panel was built with. The inner block attaches another unit, checks that no window opens,
    // and detaches it before the real unit is attached.
    void f12OpensThePanelOnlyForTheSimulatedUnit() {
        test::TestWorkstation t;
        SimulatedUnit unit{t.clock};
        QWidget screen;
        screen.show();
        {
            SimulatedUnit other{t.clock};
            t.ws.link.attach(other);
            SimulatorPanel panel(unit, t.ws);
            QTest::keyClick(&screen, Qt::Key_F12);
            QVERIFY(!panel.window());
            t.ws.link.detach();
        }
        t.ws.link.attach(unit);
        SimulatorPanel panel(unit, t.ws);
        QTest::keyClick(&screen, Qt::Key_F12);
        QVERIFY(panel.window());
        QVERIFY(panel.window()->isVisible());
        QVERIFY(t.messages.boxes().empty());
    }

    // With a different unit attached, F12 opens nothing and shows one message, which includes the
    // text that describeUnit supplies.
    void withAPluginInUseThePanelSaysItNeedsTheBuiltInUnit() {
        test::TestWorkstation t;
        SimulatedUnit unit{t.clock}, plugin{t.clock};
        QWidget screen;
        screen.show();
        t.ws.link.attach(plugin);
        t.ws.link.describeUnit([] { return "Maker unit 1.2 (libmaker.so)"; });
        SimulatorPanel panel(unit, t.ws);
        QTest::keyClick(&screen, Qt::Key_F12);
        QVERIFY(!panel.window());
        QCOMPARE(t.messages.texts().size(), std::size_t{1});
        QCOMPARE(t.messages.lastText(), std::string("The control panel works only with the built-in simulated "
                                                     "camcorder; the interface unit in use is Maker unit 1.2 "
                                                     "(libmaker.so)."));
        t.ws.link.detach();
        t.ws.link.describeUnit({});
    }

    // Opened with the workstation, after the main menu stood centred: the menu moves into the room
    // left of the panel, as the screens opened later open there.
    void theMenuStandsBesideThePanelOpenedAtStart() {
        // The menu is made a quarter of the screen wide and shown; the check after show() requires
        // its right edge to reach past the screen's centre.
        ScreenPlacement::install();
        test::TestWorkstation t;
        test::CopyDemoInstallation(t.folder());
        ReadModelSettings(t.ws);
        SimulatedUnit unit{t.clock};
        UseSimulatedUnit(unit, t.ws);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget menu;
        menu.resize(available.width() / 4, 300);
        menu.show();
        QVERIFY(menu.frameGeometry().right() > available.center().x());
        SimulatorPanel panel(unit, t.ws);
        // ShowAtStart places the panel and moves the menu, which must then end left of the panel.
        QVERIFY(panel.ShowAtStart(&menu));
        const QRect side = panel.window()->frameGeometry();
        QVERIFY2(
            menu.frameGeometry().right() < side.left(),
            qPrintable(
                QString("menu right %1, panel left %2").arg(menu.frameGeometry().right()).arg(side.left())));
        // The menu must be centred in the room left of the panel. For example, with the available
        // area starting at 0 and the panel at 1440, the room centre is 720, and the menu's centre
        // may be off by at most 2 pixels.
        const int roomCentre = available.left() + (side.left() - available.left()) / 2;
        QVERIFY(qAbs(menu.frameGeometry().center().x() - roomCentre) <= 2);
        panel.window()->hide();
        // Hides the panel and sets ScreenPlacement's side window to none before this test's
        // widgets are destroyed.
        ScreenPlacement::setSideWindow(nullptr);
    }

    // Opened at start, before any screen used the link: the selected model's camcorder, in a panel
    // beside the screens (at the display's right edge), which keeps the place it was left in.
    void thePanelAtStartShowsTheSelectedCamcorderAndKeepsItsPlace() {
        // Show loads the camcorder file for the workstation's current model and names it in
        // LblFile. The panel must open at the screen's right edge, within 480 by 720 pixels.
        test::TestWorkstation t;
        test::CopyDemoInstallation(t.folder());
        ReadModelSettings(t.ws);
        SimulatedUnit unit{t.clock};
        UseSimulatedUnit(unit, t.ws);
        const auto expected = SimulatedCamcorderFile(t.ws.installation().root(), t.ws.current);
        QRect left;
        {
            SimulatorPanel panel(unit, t.ws);
            QVERIFY(panel.Show());
            QCOMPARE(unit.file(), expected);
            QVERIFY(panel.window()->findChild<QLabel*>("LblFile")->text().contains(
                QString::fromStdString(expected.filename().string())));
            const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(panel.window()->width() <= 480, qPrintable(QString::number(panel.window()->width())));
            QVERIFY(panel.window()->height() <= 720);
            // At the right edge (the layout may round the width up by a pixel or two).
            QVERIFY(qAbs(panel.window()->geometry().right() - available.right()) <= 4);
            test::saveScreenshot(panel.window(), "SimulatorPanel_at_start");
            // The panel is moved to 40,30 and resized to 500 by 400, then a new SimulatorPanel on
            // the same unit and workstation must reopen it at exactly that rectangle.
            panel.window()->move(40, 30);
            panel.window()->resize(500, 400);
            left = QRect(panel.window()->pos(), panel.window()->size());
            panel.window()->hide();
        }
        SimulatorPanel again(unit, t.ws);
        QVERIFY(again.Show());
        QCOMPARE(QRect(again.window()->pos(), again.window()->size()), left);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(FrmSimulatorTest)
#include "FrmSimulator_test.moc"
