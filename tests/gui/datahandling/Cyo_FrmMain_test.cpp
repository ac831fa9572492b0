/*
 * Drives the data handling window end to end on a copy of the demo installation with its simulated
 * camcorders. It covers the start-up text, reading all pages or one byte, and typing bytes through
 * the data box and the scroll bar. It also covers writes with verify and backup, the save, load
 * and restore windows, comparison with a file, leaving for the menu, and model changes saved to
 * the ini file. Bench counts page reads in the unit's trace; Screen builds the window, calls
 * Form_Load, shows it and counts each call back to the menu. Most tests wait for started(), then
 * read(), because edits, writes and saves work on the page store the read fills. endLockout fires
 * the lockout timer at once so that a second read or write is accepted.
 */
#include "gui/datahandling/Cyo_FrmMain.h"
#include "core/datahandling/Cell.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageStore.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/IniFile.h"
#include "core/shell/MainMenu.h"
#include "core/shell/ModelSettings.h"
#include "gui/datahandling/Cyo_FrmDload.h"
#include "gui/datahandling/Cyo_FrmDsave.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/GuiMessages.h"
#include "gui/shell/MenuItem.h"
#include "gui/shell/frmMsgBox.h"
#include "support/DemoWorkstation.h"
#include "support/NoOtherInstance.h"
#include "support/PendingTimer.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

using test::NoOtherInstance;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A copy of the demo installation (saved model MZT-KQ40, NTSC, J) with its simulated camcorders.
struct Bench : test::DemoWorkstation {
    explicit Bench(Language language = Language::English) : DemoWorkstation(language) {}
    // rfind(prefix, 0) == 0 is a starts-with test, so only trace entries beginning with
    // "SKiro_Page_Read(" are counted.
    int pageReads() const {
        return static_cast<int>(
            std::count_if(unit.trace().begin(), unit.trace().end(),
                          [](const std::string& call) { return call.rfind("SKiro_Page_Read(", 0) == 0; }));
    }
};

// The screen loaded on the bench, after its start-up selection.
struct Screen : Bench {
    explicit Screen(Language language = Language::English) : Bench(language) {
        // The callback passed in is what the window calls when it goes back to the menu; menuShown
        // counts those calls, and the unique_ptr destroys the window together with the Screen.
        window = std::make_unique<Cyo_FrmMain>(t.ws, [this] { ++menuShown; });
        // Form_Load is called by hand, before show, as the test's own start-up of the screen.
        window->Form_Load();
        window->show();
    }
    bool started() const { return window->screen().informationShown(); }
    template <class T>
    T* child(const char* name) const {
        return window->findChild<T*>(name);
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    // Reads straight from the tab's grid model: the default role gives the cell text, and
    // Qt::BackgroundRole gives the colour used for edited and compared cells.
    QVariant cell(int tab, int row, int col, int role = Qt::DisplayRole) const {
        auto& model = window->grid(tab)->pageModel();
        return model.data(model.index(row, col), role);
    }
    // READ, then back to the first tab (a read of all pages ends on the last).
    void read() {
        // A read of all pages leaves the last tab current, so the next line goes back to tab 0,
        // where the tests look.
        button("B_Read")->click();
        child<QTabWidget>("TabPage")->setCurrentIndex(0);
    }
    // Puts the cursor on a cell as a click does.
    void clickCell(int tab, int row, int col) {
        PageGrid* grid = window->grid(tab);
        const QRect rect = grid->visualRect(grid->model()->index(row, col));
        // Clicking the viewport at the cell's centre goes through the grid's own mouse handling,
        // which is what fills T_Add and T_Data.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The lockout after a read or write ends now: its one-second timer fires at once, so no test
    // waits on the wall clock for it.
    void endLockout() const { QVERIFY(test::FirePendingTimer(window.get(), "Timer3")); }

    // Owned here and deleted when the Screen goes out of scope.
    std::unique_ptr<Cyo_FrmMain> window;
    // Stays 0 while the window is open; each return to the menu adds one.
    int menuShown = 0;
};

}  // namespace

class Cyo_FrmMainTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheReadModelInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("onePage");
        QTest::addColumn<QString>("name");
        // Only the Read button and the single-page mode item are expected to change with the
        // language; the other texts checked are the same in both rows.
        QTest::newRow("English") << int(Language::English) << "Read"
                                 << "1page"
                                 << "en";
        QTest::newRow("Japanese") << int(Language::Japanese) << "読込み"
                                  << "1Page"
                                  << "ja";
    }
    void showsTheReadModelInBothLanguages() {
        QFETCH(int, language);
        QFETCH(QString, read);
        QFETCH(QString, onePage);
        QFETCH(QString, name);
        Screen s(static_cast<Language>(language));
        // The information file for the model is named with the language's int value; it is written
        // before start-up, so the text shown must be exactly this content.
        test::writeText(s.t.ws.installation().modelRoot() / "MZT-KQ40" /
                            ("MZT-KQ40-" + std::to_string(language) + ".dat"),
                        "MZT-KQ40  NTSC/PAL\nRAM pages 0, 1, 5; EVR pages A, B and sub page 1A.\n");
        QTRY_VERIFY(s.started());
        QCOMPARE(s.child<QTextBrowser>("RichTextBox1")->toPlainText(),
                 QString("MZT-KQ40  NTSC/PAL\nRAM pages 0, 1, 5; EVR pages A, B and sub page 1A.\n"));
        QCOMPARE(s.window->windowTitle(), QString("Data Handling"));
        QCOMPARE(s.button("B_Read")->text(), read);
        QCOMPARE(s.button("CmdExit")->text(), QString("To Menu"));
        auto* mode = s.child<QComboBox>("Combo1");
        QCOMPARE(mode->itemText(0), QString("All Pages"));
        QCOMPARE(mode->itemText(1), onePage);
        QCOMPARE(s.child<QComboBox>("CmbModelName")->currentText(), QString("MZT-KQ40"));
        QCOMPARE(s.child<QComboBox>("CmbTypeMoth")->currentText(), QString("NTSC"));
        QCOMPARE(s.child<QComboBox>("CmbTypeName")->currentText(), QString("J"));
        auto* tabs = s.child<QTabWidget>("TabPage");
        // The model has pages up to Pg:1A at tab 5; tab 6 is hidden and its grid disabled.
        QCOMPARE(tabs->tabText(5), QString("Pg:1A"));
        QVERIFY(tabs->isTabVisible(5));
        QVERIFY(!tabs->isTabVisible(6));
        QVERIFY(!s.window->grid(6)->isEnabled());
        QVERIFY(s.child<QTextBrowser>("RichTextBox1")->isVisible());
        // Row 0 holds the column headers and column 0 the row labels. As the checks in this test
        // bear out, cell (r, c) is address (r - 1) * 16 + (c - 1), so (3, 11) is 2*16 + 10 = 0x2A
        // and (5, 1) is 0x40. Before any read, data cells are blank.
        QCOMPARE(s.cell(0, 0, 1).toString(), QString("00"));
        QCOMPARE(s.cell(0, 2, 0).toString(), QString("10"));
        QCOMPARE(s.cell(0, 1, 1).toString(), QString());

        s.button("B_Read")->click();
        QCOMPARE(tabs->currentIndex(), 5);  // the read ends on the last page
        QCOMPARE(s.box("T_Page")->text(), QString("1A"));
        tabs->setCurrentIndex(0);
        const int byte = s.unit.state().byteAt(0, 0x2A);
        // The expected text is the byte as two upper-case hex digits padded with a zero, e.g. 0x7
        // gives "07".
        QCOMPARE(s.cell(0, 3, 11).toString(), QString("%1").arg(byte, 2, 16, QChar('0')).toUpper());
        // Tab 5 is page 1A, so its cell (1, 1) is address 0 of that page in the unit.
        QCOMPARE(s.cell(5, 1, 1).toString(),
                 QString("%1").arg(s.unit.state().byteAt(0x1A, 0), 2, 16, QChar('0')).toUpper());
        QVERIFY(!s.child<QWidget>("ProgressBar1")->isVisible());
        s.clickCell(0, 3, 12);
        s.box("T_Data")->selectAll();
        // Edits address 2B, which sits next to 2A, so the screenshot shows one coloured cell; the
        // value typed depends only on the byte at 2A.
        QTest::keyClicks(s.box("T_Data"), byte == 0x5A ? "A5" : "5A");  // one edited cell
        s.clickCell(0, 3, 11);
        saveScreenshot(s.window.get(), "Cyo_FrmMain_read_" + name);
    }

    void typingTwoDigitsStoresTheByteAndColoursTheCell() {
        Screen s;
        QTRY_VERIFY(s.started());
        s.read();
        PageStore& store = s.t.ws.pageStore();
        // Known values are put at 40 and 41 after the read, so that the checks below do not depend
        // on the simulated contents.
        store.setRead(0, 0x40, Cell::byte(0x12));
        store.setRead(0, 0x41, Cell::byte(0x3C));
        s.clickCell(0, 5, 1);
        QCOMPARE(s.box("T_Add")->text(), QString("40"));
        QCOMPARE(s.box("T_Data")->text(), QString("12"));
        QVERIFY(s.box("T_Data")->hasFocus());

        s.box("T_Data")->selectAll();
        QTest::keyClicks(s.box("T_Data"), "3");
        // The first digit alone leaves the store unchanged; the second one completes the byte.
        QCOMPARE(store.value(0, 0x40), Cell::byte(0x12));  // one digit is not an entry yet
        QTest::keyClicks(s.box("T_Data"), "C");
        QCOMPARE(store.value(0, 0x40), Cell::byte(0x3C));
        QCOMPARE(s.cell(0, 5, 1).toString(), QString("3C"));
        // An entry that changes the stored byte paints its cell yellow.
        QCOMPARE(s.cell(0, 5, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
        // The bar's value is the byte itself: 0x3C is 60.
        QCOMPARE(s.child<QScrollBar>("S_Data")->value(), 60);

        // The bar runs from FF at the top to 00: its upper arrow raises the byte.
        auto* bar = s.child<QScrollBar>("S_Data");
        // A click 3 pixels from the top hits the upper arrow and goes 60 to 61 (3D), and a click
        // near the bottom goes back down; the value is written to the store, and the focus returns
        // to the data box.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 3));
        QCOMPARE(bar->value(), 61);
        QCOMPARE(s.box("T_Data")->text(), QString("3D"));
        QCOMPARE(store.value(0, 0x40), Cell::byte(0x3D));
        QVERIFY(s.box("T_Data")->hasFocus());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        QCOMPARE(bar->value(), 60);
        // Key_Up on the bar also raises the value by one.
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(bar->value(), 61);

        // The value the store already holds leaves the colour as it was.
        s.clickCell(0, 5, 2);
        s.box("T_Data")->selectAll();
        // 0x3C is the value already held at 41, so the cell is not marked edited and gets no
        // background.
        QTest::keyClicks(s.box("T_Data"), "3c");
        QCOMPARE(s.box("T_Data")->text(), QString("3C"));  // a-f are typed as upper case
        QVERIFY(!store.edited(0, 0x41));
        QVERIFY(s.cell(0, 5, 2, Qt::BackgroundRole).isNull());

        // Keys that are no hex digits are swallowed.
        s.box("T_Data")->clear();
        // None of g, - or x is a hex digit, so the box stays empty.
        QTest::keyClicks(s.box("T_Data"), "g-x");
        QCOMPARE(s.box("T_Data")->text(), QString());
    }

    void xxTypedWithEnterIsNeverWrittenAs00() {
        Screen s;
        QTRY_VERIFY(s.started());
        s.read();
        const int kept = s.unit.state().byteAt(0, 0x40);
        s.clickCell(0, 5, 1);
        // XX is put in directly and confirmed with Return; the grid shows it as it is, and the
        // write below must leave the unit's byte unchanged.
        s.box("T_Data")->setText("XX");
        QTest::keyClick(s.box("T_Data"), Qt::Key_Return);
        QCOMPARE(s.box("T_Data")->text(), QString("XX"));
        QCOMPARE(s.cell(0, 5, 1).toString(), QString("XX"));
        // The read started the lockout, so it is ended first or the write button would not act.
        s.endLockout();
        s.button("B_Write")->click();
        QCOMPARE(s.t.messages.texts(), std::vector<std::string>{"Data Write Completed."});
        QCOMPARE(s.unit.state().byteAt(0, 0x40), kept);
    }

    void readClickedTwiceQuicklyReadsOnce() {
        Screen s;
        QTRY_VERIFY(s.started());
        s.unit.setTracing(true);
        // The second click falls within the lockout that the first read starts, so only six page
        // reads are made, one per page; once the lockout has ended, a third click adds six more
        // for 12.
        QTest::mouseClick(s.button("B_Read"), Qt::LeftButton);
        QTest::mouseClick(s.button("B_Read"), Qt::LeftButton);
        QCOMPARE(s.pageReads(), 6);
        s.endLockout();
        QTest::mouseClick(s.button("B_Read"), Qt::LeftButton);
        QCOMPARE(s.pageReads(), 12);
    }

    void oneDataReadsTheByteAtPageAndAddressOnly() {
        Screen s;
        QTRY_VERIFY(s.started());
        // Index 2 is the third read mode: with T_Add at 2A, the read fills page 0 address 2A
        // alone, leaving 29 and page 1 empty.
        s.child<QComboBox>("Combo1")->setCurrentIndex(2);
        s.box("T_Add")->setText("2A");
        s.read();
        const PageStore& store = s.t.ws.pageStore();
        QCOMPARE(store.value(0, 0x2A), Cell::byte(static_cast<std::uint8_t>(s.unit.state().byteAt(0, 0x2A))));
        QVERIFY(store.value(0, 0x29).isEmpty());
        QVERIFY(store.pageEmpty(1));
    }

    void toMenuAnsweredNoKeepsTheScreenAndItsData() {
        Screen s;
        QTRY_VERIFY(s.started());
        s.read();
        // Answering No keeps the window, the read data and menuShown at 0; the Yes below hides it,
        // calls back once and closes the unit.
        s.t.messages.answer(MsgAnswer::No);
        s.button("CmdExit")->click();
        QCOMPARE(s.t.messages.texts(),
                 std::vector<std::string>{"All Unsaved Data will be Lost. Do you want to continue?"});
        QVERIFY(s.window->isVisible());
        QVERIFY(!s.t.ws.pageStore().pageEmpty(0));
        QCOMPARE(s.menuShown, 0);

        s.t.messages.answer(MsgAnswer::Yes);
        s.button("CmdExit")->click();
        QVERIFY(!s.window->isVisible());
        QCOMPARE(s.menuShown, 1);
        QVERIFY(!s.unit.isOpen());
    }

    void closingTheWindowSkipsTheQuestion() {
        Screen s;
        QTRY_VERIFY(s.started());
        // Closing the window goes back to the menu without asking, but still calls back once.
        s.window->close();
        QVERIFY(s.t.messages.boxes().empty());
        QCOMPARE(s.menuShown, 1);
    }

    void aModelChosenHereIsSavedAndShownOnTheMainMenu() {
        // Only a Bench here: the screen is opened from a real FrmMenu through the data handling
        // entry registered on the same workstation.
        Bench b;
        MenuScreens screens;
        RegisterDataHandling(screens, b.t.ws);
        FrmMenu menu(b.t.ws, screens);
        NoOtherInstance instance;
        QVERIFY(menu.Load(instance));
        menu.show();
        QVERIFY(menu.item(1)->isEnabled());
        menu.item(1)->click();
        Cyo_FrmMain* screen = nullptr;
        // Only a visible Cyo_FrmMain is taken, so a window left over but hidden is skipped.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Cyo_FrmMain*>(window); found && found->isVisible()) screen = found;
        QVERIFY(screen);
        QVERIFY(!menu.isVisible());
        QTRY_VERIFY(screen->screen().informationShown());

        auto* models = screen->findChild<QComboBox*>("CmbModelName");
        models->setCurrentIndex(models->findText("MZT-RX22"));
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
        // emits it to run the screen's handling of a chosen model.
        emit models->activated(models->currentIndex());
        auto* systems = screen->findChild<QComboBox*>("CmbTypeMoth");
        // The screen acts on the index carried by the signal; choosing PAL makes the destination
        // follow to CEE.
        emit systems->activated(systems->findText("PAL"));
        auto* dests = screen->findChild<QComboBox*>("CmbTypeName");
        QCOMPARE(dests->currentText(), QString("CEE"));
        QCOMPARE(screen->findChild<QTabWidget*>("TabPage")->tabText(6), QString("Pg:D"));
        saveScreenshot(screen, "Cyo_FrmMain_model_changed");
        screen->close();

        // The menu reappears only after the screen has closed, so this polls; then the ini file,
        // the menu label (model/destination/system) and the workstation's current model must all
        // show the new choice.
        QTRY_VERIFY(menu.isVisible());
        const auto ini = b.t.ws.installation().iniFile();
        QCOMPARE(qt(ReadIniValue(kModelSection, kModelKey, ini)), QString("MZT-RX22"));
        QCOMPARE(qt(ReadIniValue(kTvSystemSection, kTvSystemKey, ini)), QString("PAL"));
        QCOMPARE(qt(ReadIniValue(kDestSection, kDestKey, ini)), QString("CEE"));
        QCOMPARE(menu.findChild<QLabel*>("Label3")->text(), QString("*** MZT-RX22/CEE/PAL ***"));
        QCOMPARE(qt(b.t.ws.current.model), QString("MZT-RX22"));
    }

    void saveAndLoadThroughTheDataWindows() {
        Screen s;
        QTRY_VERIFY(s.started());
        s.read();
        PageStore& store = s.t.ws.pageStore();
        const Cell original = store.value(0, 0x40);

        // The save window limits the serial to 10 characters; the file lands under model, system,
        // destination and Usr, named after the serial.
        test::whenModal<Cyo_FrmDsave>([](Cyo_FrmDsave& window) {
            auto* name = window.findChild<QLineEdit*>("TxtSerialNo");
            QCOMPARE(name->maxLength(), 10);
            name->setText("SN0001");
            saveScreenshot(&window, "Cyo_FrmDsave");
            window.findChild<QPushButton*>("CmdSave")->click();
        });
        s.button("CmdSave")->click();
        const auto file =
            s.t.ws.installation().modelRoot() / "MZT-KQ40" / "NTSC" / "J" / "Usr" / "SN0001.dat";
        QVERIFY(std::filesystem::exists(file));

        // XOR with 0xFF flips every bit, so the load must visibly bring the byte back; an empty
        // cell counts as 0 and becomes FF.
        store.setRead(0, 0x40, Cell::byte(original.toByte().value_or(0) ^ 0xFF));
        test::whenModal<Cyo_FrmDload>([](Cyo_FrmDload& window) {
            auto* files = window.findChild<QListWidget*>("File");
            // Only the file just saved is listed; loading it restores the byte, keeps tab 0
            // current and shows no message.
            QCOMPARE(files->count(), 1);
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                              files->visualItemRect(files->item(0)).center());
            QCOMPARE(window.findChild<QLineEdit*>("TxtSerialNo")->text(), QString("SN0001"));
            saveScreenshot(&window, "Cyo_FrmDload");
            window.findChild<QPushButton*>("CmdLoad")->click();
        });
        s.button("CmdLoad")->click();
        QCOMPARE(store.value(0, 0x40), original);
        QCOMPARE(s.child<QTabWidget>("TabPage")->currentIndex(), 0);
        QVERIFY(s.t.messages.boxes().empty());
    }

    void safeWrites_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << int(Language::English) << "en";
        QTest::newRow("Japanese") << int(Language::Japanese) << "ja";
    }
    // A dropped byte is shown instead of completion; the backup it made restores the camcorder's
    // data through the Load window on the backup folder.
    void safeWrites() {
        QFETCH(int, language);
        QFETCH(QString, name);
        Screen s(static_cast<Language>(language));
        QTRY_VERIFY(s.started());
        auto* verify = s.child<QAction>("MnuVerify");
        auto* backup = s.child<QAction>("MnuBackup");
        QVERIFY(verify->isChecked() && backup->isChecked());
        s.read();
        PageStore& store = s.t.ws.pageStore();
        const Cell original = store.value(0, 0x40);
        // The typed value differs from the original: 3D if the byte is already 3C, else 3C.
        const std::string typed = original == Cell::byte(0x3C) ? "3D" : "3C";
        s.clickCell(0, 5, 1);
        s.box("T_Data")->selectAll();
        QTest::keyClicks(s.box("T_Data"), qt(typed));
        // The simulated unit is set to drop the write to page 0 address 40, so verification finds
        // the mismatch.
        s.unit.injectDroppedWrite(0, 0x40, 1);
        s.endLockout();
        s.button("B_Write")->click();

        // One box only: the mismatch report, which takes the place of the completion message.
        QCOMPARE(s.t.messages.boxes().size(), std::size_t(1));
        const MessageRequest shown = s.t.messages.boxes()[0];
        QVERIFY(qt(shown.text).contains(qt("Page 0  Address 40  Written " + typed)) ||
                qt(shown.text).contains(qt("ページ 0  アドレス 40  書込 " + typed)));
        // The dropped write leaves the camcorder holding the original byte.
        QCOMPARE(s.unit.state().byteAt(0, 0x40), int(original.toByte().value()));
        // The recorded request is shown again through the real message window, for its screenshot,
        // and accepted from the handler.
        GuiMessages real;
        test::whenModal<frmMsgBox>([&](frmMsgBox& box) {
            saveScreenshot(&box, "Cyo_FrmMain_verify_mismatch_" + name);
            box.accept();
        });
        real.show(shown);

        // Restore from backup: the window lists the backup made before the write, keeps it (no
        // DELETE) and loads it as Load does.
        store.setRead(0, 0x40, Cell::byte(0x99));
        bool seen = false;
        test::whenModal<Cyo_FrmDload>([&](Cyo_FrmDload& window) {
            seen = true;
            QCOMPARE(window.objectName(), QString("Cyo_FrmDloadBackup"));
            auto* files = window.findChild<QListWidget*>("File");
            QCOMPARE(files->count(), 1);
            QVERIFY(!window.findChild<QPushButton*>("CmdDEL")->isVisible());
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                              files->visualItemRect(files->item(0)).center());
            saveScreenshot(&window, "Cyo_FrmMain_restore_backup_" + name);
            window.findChild<QPushButton*>("CmdLoad")->click();
        });
        // This action opens the load window on the backup folder, named Cyo_FrmDloadBackup,
        // without its DELETE button.
        s.child<QAction>("MnuRestoreBackup")->trigger();
        QVERIFY(seen);
        QCOMPARE(store.value(0, 0x40), original);
        QVERIFY(std::filesystem::exists(s.window->screen().backupFolder()));

        // The ticks are remembered for the next screen.
        verify->setChecked(false);
        // A new window on the same workstation takes up the ticks: verify is now off and backup
        // stays on.
        Cyo_FrmMain again(s.t.ws, [] {});
        QVERIFY(!again.findChild<QAction*>("MnuVerify")->isChecked());
        QVERIFY(again.findChild<QAction*>("MnuBackup")->isChecked());
    }

    void compareView_data() { safeWrites_data(); }
    void compareView() {
        QFETCH(int, language);
        QFETCH(QString, name);
        Screen s(static_cast<Language>(language));
        QTRY_VERIFY(s.started());
        s.read();
        PageStore& store = s.t.ws.pageStore();
        // Saved right after the read, so the file is the baseline that both edits below are
        // compared with.
        const auto file = std::filesystem::path(s.t.folder()) / "compare.dat";
        QVERIFY(SaveDataFile(file, store, s.t.messages, Language::English));
        s.clickCell(0, 5, 1);
        s.box("T_Data")->selectAll();
        // Address 40 is changed by typing, and 41 directly in the store, so the model is refreshed
        // before comparing.
        QTest::keyClicks(s.box("T_Data"), store.value(0, 0x40) == Cell::byte(0x3C) ? "3D" : "3C");
        const Cell original41 = store.value(0, 0x41);
        store.setRead(0, 0x41, Cell::byte(original41.toByte().value_or(0) ^ 0x01));
        s.window->grid(0)->pageModel().refresh();

        s.window->compareWithFile(file);
        auto* list = s.child<QListWidget>("LstCompare");
        QVERIFY(list->isVisible());
        // Two entries, one each for 40 and 41; the label gives the count in the screen's language.
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().startsWith("Page 0  Address 40  "));
        QVERIFY(s.child<QLabel>("LblCompare")
                    ->text()
                    .contains(language == int(Language::English) ? "2 differences" : "相違 2 件"));
        const QColor compare = PageGridModel::compareColour();
        // The compare colour must differ from the yellow of edited cells; address 42, unchanged,
        // has no background.
        QVERIFY(compare != QColor(255, 255, 0));
        QCOMPARE(s.cell(0, 5, 1, Qt::BackgroundRole).value<QBrush>().color(), compare);
        QCOMPARE(s.cell(0, 5, 2, Qt::BackgroundRole).value<QBrush>().color(), compare);
        QVERIFY(s.cell(0, 5, 3, Qt::BackgroundRole).isNull());
        // Grows the window to at least 1000x600 so the list shows in the screenshot.
        s.window->resize(s.window->sizeHint().expandedTo(QSize(1000, 600)));
        saveScreenshot(s.window.get(), "Cyo_FrmMain_compare_" + name);

        // Typing the file's value back makes the cell alike again at once.
        s.clickCell(0, 5, 2);
        s.box("T_Data")->selectAll();
        // Typing the file's value at 41 removes that entry at once, leaving only 40.
        QTest::keyClicks(s.box("T_Data"), qt(original41.text()));
        QCOMPARE(list->count(), 1);

        // Ending the comparison hides the list; 40 and 41 fall back to yellow, since both were
        // typed over.
        s.child<QAction>("MnuCompareEnd")->trigger();
        QVERIFY(!list->isVisible());
        QCOMPARE(s.cell(0, 5, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
        QCOMPARE(s.cell(0, 5, 2, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
        QVERIFY(s.cell(0, 5, 3, Qt::BackgroundRole).isNull());
    }

    void setPictureShowsTheArrowAndLocksTheButtons() {
        Screen s;
        QTRY_VERIFY(s.started());
        auto* arrow = s.child<QLabel>("PictureArrow");
        // Modes 1 and 2 both set an arrow picture and disable Read and Comeback.
        for (int mode : {1, 2}) {
            s.window->Set_Picture(mode);
            QVERIFY(!arrow->pixmap().isNull());
            QVERIFY(!s.button("B_Read")->isEnabled());
            QVERIFY(!s.button("B_Comeback")->isEnabled());
        }
        // Write was disabled by the earlier modes and is still disabled after mode 7; mode 0
        // clears the arrow and enables Write again.
        s.window->Set_Picture(7);
        QVERIFY(!s.button("B_Write")->isEnabled());  // any other mode does nothing
        s.window->Set_Picture(0);
        QVERIFY(arrow->pixmap().isNull());
        QVERIFY(s.button("B_Write")->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data row, in order.
QTEST_MAIN(Cyo_FrmMainTest)
#include "Cyo_FrmMain_test.moc"
