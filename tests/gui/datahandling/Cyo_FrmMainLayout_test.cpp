/*
 * Checks, in English and in Japanese, that the data handling screen opened from the main menu's
 * entry on a copy of the demo installation comes up near the middle of the primary screen, with
 * its Restore, Read and Write buttons apart and an information box at least six text lines tall,
 * then saves a screenshot for each language. OpenedScreen runs the set-up steps on one
 * workstation, t.ws: it reads the model settings, applies the model paths, switches to the
 * simulated unit, registers data handling and invokes the entry. The test then finds the window
 * among the top-level widgets. ScreenPlacement::install runs once, before any row opens a screen.
 */
#include "support/DemoCopy.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/shell/ModelSettings.h"
#include "gui/datahandling/Cyo_FrmMain.h"
#include "gui/shell/MenuScreens.h"
#include "gui/shell/ScreenPlacement.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

#include <cstdlib>
#include <filesystem>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// The data handling screen on a copy of the demo installation (model MZT-KQ40, NTSC, J), opened
// from the main menu's entry as the workstation does.
struct OpenedScreen {
    // dataHandling hands back no window, so the constructor looks for a Cyo_FrmMain among the
    // top-level widgets; if none is found, screen stays null and the test's first QVERIFY fails.
    explicit OpenedScreen(Language language) {
        test::CopyDemoInstallation(t.folder());
        t.ws.language = language;
        ReadModelSettings(t.ws);
        ApplyModelPaths(t.ws.current, t.ws.installation().modelRoot());
        UseSimulatedUnit(unit, t.ws);
        RegisterDataHandling(screens, t.ws);
        screens.dataHandling(menu);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Cyo_FrmMain*>(window)) screen = found;
    }
    // data() is null once the window has been deleted elsewhere, and deleting null does nothing,
    // so this destructor never frees the window twice.
    ~OpenedScreen() { delete screen.data(); }

    test::TestWorkstation t;
    // t is declared before unit, so t.clock already exists when unit is built from it.
    SimulatedUnit unit{t.clock};
    MenuScreens screens;
    QWidget menu;
    // A QPointer clears itself when its widget is destroyed, which lets the destructor and the
    // test check it.
    QPointer<Cyo_FrmMain> screen;
};

}  // namespace

class Cyo_FrmMainLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every row, so each screen opened afterwards goes through the placement it
    // installs.
    void initTestCase() { ScreenPlacement::install(); }

    void theScreenOpensCentredWithRoomyControls_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("en") << int(Language::English);
        QTest::newRow("ja") << int(Language::Japanese);
    }
    void theScreenOpensCentredWithRoomyControls() {
        QFETCH(int, language);
        OpenedScreen s(static_cast<Language>(language));
        QVERIFY(s.screen && s.screen->isVisible());
        // The information text comes in after the window opens, so this polls until it is shown
        // before measuring the frame.
        QTRY_VERIFY(s.screen->screen().informationShown());

        // Centred when it opened (it grows a little as its information text comes in), and never
        // in the top-left corner.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = s.screen->frameGeometry();
        // The frame's centre may be off the area's centre by at most an eighth of the area on each
        // axis: on a 1920x1080 area, by 240 pixels across and 135 down.
        QVERIFY2(area.contains(frame.topLeft()) &&
                     std::abs(frame.center().x() - area.center().x()) <= area.width() / 8 &&
                     std::abs(frame.center().y() - area.center().y()) <= area.height() / 8,
                 qPrintable(QString("at %1,%2 size %3x%4 on %5x%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(s.screen->pos() != QPoint(0, 0));

        // Restore, Read and Write side by side with a gap between them.
        const char* names[] = {"B_Comeback", "B_Read", "B_Write"};
        // i takes the values 0 and 1, which checks the pairs Comeback/Read and Read/Write; since
        // QRect::right() is left + width - 1, a difference above 3 means at least three free pixel
        // columns, e.g. right edge 100 needs the next button to start at 104.
        for (int i = 0; i + 1 < 3; ++i) {
            const QRect left = s.screen->findChild<QPushButton*>(names[i])->geometry();
            const QRect right = s.screen->findChild<QPushButton*>(names[i + 1])->geometry();
            QVERIFY2(right.left() - left.right() > 3, names[i]);
        }

        auto* info = s.screen->findChild<QTextBrowser*>("RichTextBox1");
        QVERIFY(info->isVisible());
        // With a line spacing of 17 pixels, the viewport must be at least 102 pixels high.
        QVERIFY2(info->viewport()->height() >= 6 * info->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(info->viewport()->height())));
        saveScreenshot(
            s.screen, language == int(Language::English) ? "Cyo_FrmMain_layout_en" : "Cyo_FrmMain_layout_ja");
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data row, in order.
QTEST_MAIN(Cyo_FrmMainLayoutTest)
#include "Cyo_FrmMainLayout_test.moc"
