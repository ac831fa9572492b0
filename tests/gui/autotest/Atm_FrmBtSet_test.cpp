/*
 * Qt Test cases drive the button editor, Atm_FrmBtSet, through its widgets on the demo file. They
 * check both the step grid it shows and the rows it leaves in the MainNTB table. Each test builds
 * an Editor, which opens the demo file, lets an optional hook change the database, chooses the
 * button, then runs Form_Load and shows and activates the window. Tests wait with QTRY_COMPARE
 * until List1's current row is 0 before they touch any control. They end with EXIT or close and
 * read the stored steps back through saved().
 */
#include "gui/autotest/Atm_FrmBtSet.h"
#include "core/autotest/ActionList.h"
#include "core/shell/db/Database.h"
#include "support/Screenshots.h"

#include "AtmBench.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tovme;
using tovme::test::qt;
using tovme::test::saveScreenshot;

namespace {

// The button editor on button `number` of the demo file, loaded and past its first tick.
struct Editor : test::AtmBench {
    // The hook runs after openDemo and before the window is built, so an action it adds is already
    // in the list that Form_Load fills.
    explicit Editor(int number, const std::string& title, Language language = Language::English,
                    const std::function<void(AutoTestFile&)>& before = {})
        : AtmBench(language) {
        openDemo();
        if (before) before(file);
        file.setCurrentButton(number, title);
        window = std::make_unique<Atm_FrmBtSet>(env(), file, t.ws.installation());
        // Form_Load's result is kept rather than asserted here, so each test checks it with
        // QVERIFY where it wants to.
        loaded = window->Form_Load();
        window->show();
        // Active at once, as the offscreen platform makes it: on a real display the window manager
        // activates the window only later, and until then a box given the focus has none, so
        // typing and Return in it never finish an edit.
        QApplication::setActiveWindow(window.get());
    }
    // Looks a widget up by its object name; findChild gives nullptr when none matches, and callers
    // dereference the result at once.
    template <class T>
    T* child(const char* name) const {
        return window->findChild<T*>(name);
    }
    QAbstractItemModel* grid() const { return child<QTableView>("DBGrid1")->model(); }
    // Reads a cell's display text; an empty cell gives an empty QString, which is what the wait
    // step's time is compared with.
    QString cell(int row, int column) const { return grid()->index(row, column).data().toString(); }
    // Button `number`'s steps as saved: "No Action Time Run" in step-number order.
    QStringList saved(int number) {
        Database database = file.openDatabase();
        QStringList lines;
        Recordset rows = database.openTable("MainNTB");
        rows.setIndex("NoSort");
        rows = rows.filter("ButtonNo = ?", {number});
        for (; !rows.eof(); rows.moveNext())
            lines << qt(rows["No"].text() + " " + rows["Action"].text() + " " + rows["Time"].text() + " " +
                        rows["Run"].text());
        return lines;
    }
    // Makes the item current and emits itemDoubleClicked itself instead of sending mouse events,
    // so the form's handler runs without depending on where the item is drawn.
    void doubleClickAction(const QString& name) {
        auto* list = child<QListWidget>("List1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
        emit list->itemDoubleClicked(found.first());
    }

    // Owned by the fixture; loaded stays false unless Form_Load succeeded.
    std::unique_ptr<Atm_FrmBtSet> window;
    bool loaded = false;
};

}  // namespace

class Atm_FrmBtSetTest : public QObject {
    Q_OBJECT
private slots:
    // Only the EXIT and Delete captions differ by language; the row's int is cast to Language,
    // with 1 used as Japanese when naming the screenshot.
    void showsTheButtonsStepsAndTheActionListInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("exitText");
        QTest::addColumn<QString>("deleteText");
        QTest::newRow("en") << 2 << "ButtonTitle"
                            << "EXIT"
                            << "Delete";
        QTest::newRow("ja") << 1 << "ButtonTitle"
                            << "ﾒﾆｭｰ画面へ"
                            << "削除";
    }
    void showsTheButtonsStepsAndTheActionListInBothLanguages() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, exitText);
        QFETCH(QString, deleteText);
        // Button 1 of the demo file is titled "Playback 10 s" and has four steps.
        Editor e(1, "Playback 10 s", static_cast<Language>(language));
        QVERIFY(e.loaded);
        QTRY_COMPARE(e.child<QListWidget>("List1")->currentRow(), 0);  // the first tick
        QCOMPARE(e.window->windowTitle(), QString("Button No.1"));
        QCOMPARE(e.child<QLabel>("LblButtonNo")->text(), QString("1"));
        QCOMPARE(e.child<QLineEdit>("TxtButtonTitle")->text(), QString("Playback 10 s"));
        QCOMPARE(e.child<QLabel>("Label1")->text(), title);
        QCOMPARE(e.child<QLabel>("Label2")->text(), QString("Action List"));
        QCOMPARE(e.child<QPushButton>("CmdExit")->text(), exitText);
        QCOMPARE(e.child<QPushButton>("CmdExit")->toolTip(), QString("Return to the menu. "));
        QCOMPARE(e.child<QPushButton>("CmdDell")->text(), deleteText);
        QCOMPARE(e.child<QGroupBox>("FraRun")->title(), QString("RUN"));
        auto* list = e.child<QListWidget>("List1");
        QStringList names;
        {
            Database database = e.file.openDatabase();
            for (const ActionRecord& action : ReadActions(database, "MainNT")) names << qt(action.action);
        }
        // Sorts by the bytes of the UTF-8 strings rather than by QString comparison, because the
        // listed order must match this exactly; "BACK LIGHT" comes first.
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.toStdString() < b.toStdString(); });
        QStringList listed;
        for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
        QCOMPARE(listed, names);  // every action, sorted
        QCOMPARE(listed.first(), QString("BACK LIGHT"));
        // In the grid, column 6 holds the action and column 8 the time, so row 1 reads PLAY and
        // 10.
        QCOMPARE(e.grid()->rowCount(), 4);
        QCOMPARE(e.grid()->columnCount(), 12);
        QCOMPARE(e.cell(1, 6), QString("PLAY"));
        QCOMPARE(e.cell(1, 8), QString("10"));
        // The first step, an operator wait: no "Sec", no "Next".
        QVERIFY(!e.child<QLineEdit>("TxtSec")->isVisible());
        QVERIFY(!e.child<QLineEdit>("TxtNext")->isVisible());
        QVERIFY(e.child<QRadioButton>("OptRun(0)")->isChecked());
        // The row is selected and a clicked signal is emitted in place of a mouse click, and the
        // form answers by showing TxtSec with that step's 10 seconds.
        e.child<QTableView>("DBGrid1")->selectRow(1);
        emit e.child<QTableView>("DBGrid1")->clicked(e.grid()->index(1, 0));
        QVERIFY(e.child<QLineEdit>("TxtSec")->isVisible());
        QCOMPARE(e.child<QLineEdit>("TxtSec")->text(), QString("10"));
        saveScreenshot(e.window.get(), QString("Atm_FrmBtSet_") + (language == 1 ? "ja" : "en"));
    }

    void aDoubleClickAddsTheActionEvenWithAQuoteInItsName() {
        // Button 12 starts with no steps. The hook stores a command whose name holds single
        // quotes, so adding it must carry the quotes through unchanged.
        Editor e(12, " ----- ", Language::English, [](AutoTestFile& file) {
            Database database = file.openDatabase();
            AddAction(database, "MainNT", VcrCommand("30", "Tape 'end' STOP"));
        });
        QVERIFY(e.loaded);
        QTRY_COMPARE(e.child<QListWidget>("List1")->currentRow(), 0);
        auto* sec = e.child<QLineEdit>("TxtSec");
        // Typed before any step is added: the x is refused and the 7 becomes the time of the next
        // step added.
        QTest::keyClicks(sec, "7x");  // digits only
        e.doubleClickAction("Tape 'end' STOP");
        QCOMPARE(e.grid()->rowCount(), 1);
        QCOMPARE(e.cell(0, 6), QString("Tape 'end' STOP"));
        QCOMPARE(e.cell(0, 8), QString("7"));
        // An operator wait takes no time, so its cell is empty and Sec is hidden.
        e.doubleClickAction("Check the picture, press OK");
        QCOMPARE(e.cell(1, 8), QString());
        QVERIFY(!sec->isVisible());
        e.child<QRadioButton>("OptRun(1)")->click();
        // A judgement: "Next" instead of "Sec"; leaving the box sets where a failure goes on.
        e.doubleClickAction("Mode is PLAY?");
        auto* next = e.child<QLineEdit>("TxtNext");
        QVERIFY(next->isVisible());
        QVERIFY(!sec->isVisible());
        // Typing and Return take effect only because the constructor made the window active; "1x2"
        // leaves 12, and Return writes it into column 10 of row 2.
        next->setFocus();
        next->selectAll();
        QTest::keyClicks(next, "1x2");
        QCOMPARE(next->text(), QString("12"));
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(e.cell(2, 10), QString("12"));
        saveScreenshot(e.window.get(), "Atm_FrmBtSet_judgement");
        // Moves to row 1 before the title is edited.
        emit e.child<QTableView>("DBGrid1")->clicked(e.grid()->index(1, 0));
        auto* title = e.child<QLineEdit>("TxtButtonTitle");
        title->clear();
        QTest::keyClicks(title, QString(30, 'T'));
        QCOMPARE(title->text(), QString(29, 'T'));  // the thirtieth is cut away
        // NextStep 12 names no step of the button: the checker's question comes first, and Yes saves.
        e.t.messages.answer(MsgAnswer::Yes);
        e.child<QPushButton>("CmdExit")->click();
        QVERIFY(!e.window->isVisible());
        // Step 3's time is read from the grid, since this test never sets it.
        QCOMPARE(e.saved(12), (QStringList{"1 Tape 'end' STOP 7 Yes", "2 Check the picture, press OK  No",
                                           "3 Mode is PLAY? " + e.cell(2, 8) + " Yes"}));
        QCOMPARE(qt(e.file.buttonTitle()), QString(29, 'T'));
        QCOMPARE(e.t.messages.boxes().size(), std::size_t(1));
        QVERIFY(e.t.messages.lastText().find("\nbutton 12 step 3: NextStep 12 is not a step of the button\n") !=
                std::string::npos);
    }

    // Reorders button 3's steps with UP and DOWN, deletes one, and checks that the saved steps are
    // numbered 1 to 3 in the grid's order.
    void upDownAndDeleteKeepTheOrderTheButtonIsSavedIn() {
        Editor e(3, "FF / REW");
        QTRY_COMPARE(e.child<QListWidget>("List1")->currentRow(), 0);
        auto* grid = e.child<QTableView>("DBGrid1");
        emit grid->clicked(e.grid()->index(2, 0));  // REW
        e.child<QPushButton>("CmdDbCtl(0)")->click();
        e.child<QPushButton>("CmdDbCtl(0)")->click();
        // Two UPs take REW from row 2 to row 0, and the current index follows the moved row.
        QCOMPARE(grid->currentIndex().row(), 0);
        e.child<QPushButton>("CmdDbCtl(1)")->click();
        emit grid->clicked(e.grid()->index(3, 0));
        e.child<QPushButton>("CmdDell")->click();
        // After the delete, the current row is back at 0.
        QCOMPARE(grid->currentIndex().row(), 0);
        e.window->close();  // the close control saves as EXIT does
        QCOMPARE(e.saved(3), (QStringList{"1 FF 5 Yes", "2 REW 5 Yes", "3 STOP 1 Yes"}));
        Database database = e.file.openDatabase();
        // The scratch Work table is gone once the editor has closed.
        QVERIFY(!database.hasTable("Work"));
    }
};

QTEST_MAIN(Atm_FrmBtSetTest)
#include "Atm_FrmBtSet_test.moc"
