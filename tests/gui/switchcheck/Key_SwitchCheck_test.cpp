/*
 * Tests the switch check screens against a simulated unit. The Fixture adds a SwitchCheckState and
 * a Key_SwitchCheck on top of SwitchCheckGuiBench. Start must return Started before the forms and
 * the polling timer are used. After the first paint, the timer polls the unit every millisecond
 * and colours the label of each pressed switch cyan. In latched mode a label stays lit until it is
 * cleared; in live mode it shows only the switches held now. The tests also cover screen arrows,
 * the operation prohibition write, and the two ways back to the menu: Command1 and closing the
 * frame.
 */
#include "gui/switchcheck/Key_SwitchCheck.h"
#include "SwitchCheckGuiBench.h"
#include "gui/shell/MenuScreens.h"
#include "gui/switchcheck/Key_FrmKChk.h"
#include "support/Screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// state is shared with the check, so a test can read prohibited after the check has returned to
// the menu.
struct Fixture : test::SwitchCheckGuiBench {
    SwitchCheckState state;
    int menuShown = 0;
    std::unique_ptr<Key_SwitchCheck> check;

    // With the default 12 rows the whole table fits on screen 1.
    explicit Fixture(int rows = 12, Language language = Language::English)
        : SwitchCheckGuiBench(rows, language) {
        check = std::make_unique<Key_SwitchCheck>(t.ws, state, [this] { ++menuShown; });
    }
    // Screens are numbered from 1; form(3) exists even for 12 rows, so tests can inspect screens
    // that are never shown.
    Key_FrmKChk& form(int s) { return check->form(s); }
    template <class T>
    T* child(int s, const QString& name) {
        return form(s).findChild<T*>(name);
    }
    // Label1(i) is the i-th switch label on screen s, counted from 0; for example, label(1, 11)
    // shows row 12.
    QLabel* label(int s, int i) { return child<QLabel>(s, QString("Label1(%1)").arg(i)); }
    QPushButton* button(int s, const char* name) { return child<QPushButton>(s, name); }
    // A label counts as lit when its style sheet contains kSwitchCyan.
    bool cyan(int s, int i) { return label(s, i)->styleSheet().contains(kSwitchCyan); }
    // The Image<n> labels are the arrows clicked to move between screens.
    void clickImage(int s, int image) {
        QTest::mouseClick(child<QLabel>(s, QString("Image%1").arg(image)), Qt::LeftButton);
    }
};

}  // namespace

class Key_SwitchCheckTest : public QObject {
    Q_OBJECT
private slots:
    void captionsNamesAndLitSwitches_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");  // Command1, Command2, Command3, Label2
        QTest::newRow("English") << 2
                                 << QStringList{"To menu", "Operation prohibition setting", "Colors clear",
                                                "Do not disconnect power or data cable while executing."};
        QTest::newRow("Japanese") << 1
                                  << QStringList{"ﾒｲﾝ画面へ", "動作禁止設定", "全色ｸﾘｱ",
                                                 "実行中に通信ｹｰﾌﾞﾙを抜いたり、電源を切らないで下さい。"};
    }
    void captionsNamesAndLitSwitches() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        Fixture f(12, static_cast<Language>(language));
        QCOMPARE(f.check->Start(), SwitchCheckEntry::Started);
        QVERIFY(f.form(1).isVisible());
        QCOMPARE(f.form(1).windowTitle(), QString("Switch Check"));
        QCOMPARE(f.child<QLineEdit>(1, "Text1")->text(), QString("SW-1-J"));
        // "1/1" means screen 1 of 1 total screens for 12 rows.
        QCOMPARE(f.child<QLabel>(1, "Label3")->text(), QString("1/1"));
        QCOMPARE(f.button(1, "Command1")->text(), captions[0]);
        QCOMPARE(f.button(1, "Command1")->toolTip(), QString("Return to the menu. "));
        QCOMPARE(f.button(1, "Command2")->text(), captions[1]);
        QVERIFY(f.button(1, "Command2")->styleSheet().contains(kLightBlue));
        QCOMPARE(f.button(1, "Command3")->text(), captions[2]);
        QCOMPARE(f.button(1, "Command4")->text(), QString("Cycle Memory"));
        QCOMPARE(f.child<QLabel>(1, "Label2")->text(), captions[3]);
        QCOMPARE(f.label(1, 0)->text(), QString("PLAY"));
        QCOMPARE(f.label(1, 11)->text(), QString("KEY 12"));
        // Rows 1 to 12 fill labels 0 to 11, so label 12 stays hidden; isVisibleTo is relative to
        // the form, so the test does not depend on the window being mapped.
        QVERIFY(!f.label(1, 12)->isVisibleTo(&f.form(1)));
        QVERIFY(!f.child<QLabel>(1, "Image1")->isVisibleTo(&f.form(1)));
        // The polling waits for the screen's first paint.
        QVERIFY(!f.check->timer().isActive());
        // QTRY_VERIFY spins the event loop until its timeout, which lets the first paint happen
        // and start the timer.
        QTRY_VERIFY(f.check->timer().isActive());
        QCOMPARE(f.check->timer().interval(), 1);

        // The timer polls: a pressed switch lights up and, latched, stays lit once released.
        f.unit.pressSwitch("PLAY");
        // In the bench's table PLAY is row 0, STOP row 1 and REC row 2.
        QTRY_VERIFY(f.cyan(1, 0));
        QVERIFY(!f.cyan(1, 1));
        QVERIFY(!f.cyan(1, 2));
        f.unit.releaseSwitch("PLAY");
        f.unit.pressSwitch("REC");
        QTRY_VERIFY(f.cyan(1, 2));
        QVERIFY(f.cyan(1, 0));
        saveScreenshot(&f.form(1), QString("Key_FrmKChk1_") + (language == 1 ? "ja" : "en"));
        f.unit.releaseAllSwitches();
        // About 20 polls at a 1 ms interval see the released switches, yet PLAY stays lit because
        // the mode is latched.
        QTest::qWait(20);
        QVERIFY(f.cyan(1, 0));
        // Command3 clears every lit label.
        QTest::mouseClick(f.button(1, "Command3"), Qt::LeftButton);
        QVERIFY(!f.cyan(1, 0));

        // Live: only what is held now; "Colors clear" is hidden and "Cycle Memory" light red.
        QTest::mouseClick(f.button(1, "Command4"), Qt::LeftButton);
        QVERIFY(!f.button(1, "Command3")->isVisibleTo(&f.form(1)));
        // The red style is checked on screen 3's form, so the mode change reaches forms that are
        // not shown.
        QVERIFY(f.button(3, "Command4")->styleSheet().contains(kLightRed));
        f.unit.pressSwitch("STOP");
        QTRY_VERIFY(f.cyan(1, 1));
        f.unit.releaseSwitch("STOP");
        // In live mode the light goes out as soon as STOP is released.
        QTRY_VERIFY(!f.cyan(1, 1));
    }

    void arrowsLeadBetweenTheScreens_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("route");  // screen shown after each click: "<from screen>.<image>=<to>"
        QTest::newRow("45 rows") << 45 << "1.1=2 2.2=1";
        QTest::newRow("100 rows") << 100 << "1.1=2 2.2=3 3.1=2 2.1=1";
    }
    void arrowsLeadBetweenTheScreens() {
        QFETCH(int, rows);
        QFETCH(QString, route);
        Fixture f(rows);
        QCOMPARE(f.check->Start(), SwitchCheckEntry::Started);
        // 44 rows fit on a screen: 45 rows give 45/44+1 = 2 screens and 100 rows give 100/44+1 =
        // 3.
        const int screens = rows / 44 + 1;
        // Each hop such as "2.2=3" parses as from=2, image=2, to=3; the shown screen is checked
        // before and after clicking that arrow.
        for (const QString& hop : route.split(' ')) {
            const int from = hop.section('.', 0, 0).toInt();
            const int image = hop.section('.', 1).section('=', 0, 0).toInt();
            const int to = hop.section('=', 1).toInt();
            QCOMPARE(f.check->shownScreen(), from);
            f.clickImage(from, image);
            QCOMPARE(f.check->shownScreen(), to);
            QVERIFY(f.form(to).isVisible());
            QVERIFY(!f.form(from).isVisible());
            // Label3 reads "<screen>/<total>", for example "3/3".
            QCOMPARE(f.child<QLabel>(to, "Label3")->text(), QString("%1/%2").arg(to).arg(screens));
            QCOMPARE(f.child<QLineEdit>(to, "Text1")->text(), QString("SW-1-J"));
        }
        if (rows == 45) {
            QVERIFY(!f.child<QLabel>(2, "Image1")->isVisibleTo(&f.form(2)));
            // Screen 2 starts at row 45, so its first label shows KEY 45.
            QCOMPARE(f.label(2, 0)->text(), QString("KEY 45"));
            QVERIFY(!f.label(2, 1)->isVisibleTo(&f.form(2)));
        } else {
            QVERIFY(!f.child<QLabel>(3, "Image2")->isVisibleTo(&f.form(3)));
            QCOMPARE(f.form(3).findChildren<QLabel*>(QRegularExpression("^Label1\\(")).size(), 40);
            // Screen 3 starts at row 89, so label 11 shows row 100; the form holds 40 Label1
            // labels.
            QCOMPARE(f.label(3, 11)->text(), QString("KEY 100"));
            QVERIFY(!f.label(3, 12)->isVisibleTo(&f.form(3)));
        }
        // A pressed switch lights up on the screen that shows it, whichever screen is shown.
        f.unit.pressSwitch("PLAY");
        // Both routes end on screen 1, where PLAY's label is shown.
        QTRY_VERIFY(f.cyan(1, 0));
        // The timer is stopped so that polls do not restyle the forms while screenshots are taken.
        f.check->timer().stop();
        if (rows == 100) {
            f.check->ShowScreen(2);
            saveScreenshot(&f.form(2), "Key_FrmKChk2_en");
            f.check->ShowScreen(3);
            saveScreenshot(&f.form(3), "Key_FrmKChk3_en");
        }
    }

    void prohibitionButtonWritesAndShowsTheState() {
        Fixture f;
        QCOMPARE(f.check->Start(), SwitchCheckEntry::Started);
        QTest::mouseClick(f.button(1, "Command2"), Qt::LeftButton);
        // 0x08 is bit 3 of 0:1F set, which is the prohibition bit. Reading 0:01 as 00 shows the
        // write enable of 80 was not left on.
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x08);
        QCOMPARE(f.unit.state().byteAt(0, 0x01), 0x00);
        // The caption and the red style change on all three screens at once.
        for (int s = 1; s <= 3; ++s) {
            QCOMPARE(f.button(s, "Command2")->text(), QString("Operation prohibition release"));
            QVERIFY(f.button(s, "Command2")->styleSheet().contains(kLightRed));
        }
        // The timer keeps polling after the write.
        QVERIFY(f.check->timer().isActive());
        // A failed write changes nothing on the screen.
        f.unit.injectWriteFault(0, 0x1F, kiro::kWriteError);
        // This release write fails because of the injected fault.
        QTest::mouseClick(f.button(1, "Command2"), Qt::LeftButton);
        QCOMPARE(f.button(1, "Command2")->text(), QString("Operation prohibition release"));
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x08);
        f.unit.clearFaults();
        QTest::mouseClick(f.button(1, "Command2"), Qt::LeftButton);
        QCOMPARE(f.button(1, "Command2")->text(), QString("Operation prohibition setting"));
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x00);
        // Neither the writes nor the failed write open a message box.
        QVERIFY(f.t.messages.boxes().empty());
    }

    void toMenuAsksThenReleasesAndCloses() {
        Fixture f;
        QCOMPARE(f.check->Start(), SwitchCheckEntry::Started);
        QTest::mouseClick(f.button(1, "Command2"), Qt::LeftButton);
        // The queued answer is given to the next question box.
        f.t.messages.answer(MsgAnswer::No);
        QTest::mouseClick(f.button(1, "Command1"), Qt::LeftButton);
        QCOMPARE(f.t.messages.lastText(), std::string("Can I return to menu screen?"));
        QVERIFY(f.form(1).isVisible());
        QVERIFY(f.check->timer().isActive());
        QCOMPARE(f.menuShown, 0);

        // The spy is attached before the Yes click so the single finished emission is counted.
        QSignalSpy finished(f.check.get(), &Key_SwitchCheck::finished);
        f.t.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(f.button(1, "Command1"), Qt::LeftButton);
        QCOMPARE(f.menuShown, 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!f.form(1).isVisible());
        QVERIFY(!f.check->timer().isActive());
        // Leaving releases the prohibition, so 0:1F goes back to 00; it also closes the link and
        // clears state.prohibited.
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x00);
        QVERIFY(!f.unit.isOpen());
        QVERIFY(!f.state.prohibited);
    }

    void closingTheFrameReleasesTheKeysAndReturnsToTheMenu() {
        Fixture f;
        QCOMPARE(f.check->Start(), SwitchCheckEntry::Started);
        QTest::mouseClick(f.button(1, "Command2"), Qt::LeftButton);
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x08);
        // Closing the frame cleans up the same way as Command1 but asks no question, so no boxes
        // are recorded.
        f.form(1).close();
        QCOMPARE(f.menuShown, 1);
        QCOMPARE(f.unit.state().byteAt(0, 0x1F), 0x00);
        QVERIFY(!f.check->timer().isActive());
        QVERIFY(!f.unit.isOpen());
        QVERIFY(f.t.messages.boxes().empty());
    }

    void theTestMenuItemOpensTheCheck() {
        test::SwitchCheckGuiBench bench;
        MenuScreens screens;
        // Registering gives the menu a switchCheck entry that starts the check for the
        // workstation's current model.
        RegisterSwitchCheck(screens, bench.t.ws);
        QWidget menu;
        QVERIFY(screens.switchCheck(menu));
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Key_FrmKChk1" && w->isVisible()) shown = w;
        QVERIFY(shown);
        shown->close();  // leaves through the frame: the menu is shown again
        QVERIFY(menu.isVisible());
        // Without a table the check does not start and says why.
        std::filesystem::remove(bench.t.ws.installation().modelRoot() / "Keychk" / "SW-1.kch");
        QVERIFY(!screens.switchCheck(menu));
        QCOMPARE(bench.t.messages.lastText(), std::string("The Model no Supported."));
    }
};

QTEST_MAIN(Key_SwitchCheckTest)
#include "Key_SwitchCheck_test.moc"
