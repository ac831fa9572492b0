/*
 * Exercises the EVR data editor, which shows sixteen pages of the workstation's page store on
 * PageGrid tabs, takes hex typed into cells, hides and shows pages, and saves and loads .pri
 * files. Grid cell (row, column) maps to store address (row - 1) * 16 + (column - 1), and row 0
 * holds headings. For example, (1, 2) is address 0x01 and (2, 2) is 0x11. A value already in the
 * store is not shown when the form opens, while one loaded from a file is. File choosers are
 * hooks, and SizeWatch checks that the window keeps its opened size.
 */
#include "gui/editors/ECyo_FrmDchkStart.h"
#include "core/datahandling/PageStore.h"
#include "gui/datahandling/PageGrid.h"
#include "gui/shell/MenuScreens.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/SizeWatch.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;
namespace fs = std::filesystem;

namespace {

struct Fixture {
    test::TestWorkstation t;
    std::unique_ptr<ECyo_FrmDchkStart> form;

    Fixture() {
        t.ws.current.model = "MZT-KQ40";
        // Stored before the form opens, so the test below can check that the grid starts empty
        // while the store keeps 5A.
        t.ws.pageStore().setRead(0, 0x11, Cell::byte(0x5A));  // read earlier on the data screen
        form = std::make_unique<ECyo_FrmDchkStart>(t.ws);
        form->Form_Load();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Each page has its own grid, named by its page index from MSFlexGrid1(0) to MSFlexGrid1(15).
    PageGrid* grid(int page) const {
        return form->findChild<PageGrid*>(QString("MSFlexGrid1(%1)").arg(page));
    }
    QTabWidget* tabs() const { return form->findChild<QTabWidget*>("SSTab1"); }
    QPushButton* button(const QString& name) const { return form->findChild<QPushButton*>(name); }
    QString shown(int page, int row, int col) const {
        return grid(page)->model()->index(row, col).data().toString();
    }
    // A yellow background is what the typing test expects on a cell edited in the grid.
    bool yellow(int page, int row, int col) const {
        return grid(page)->model()->index(row, col).data(Qt::BackgroundRole).value<QBrush>().color() ==
               QColor(255, 255, 0);
    }
};

}  // namespace

class ECyo_FrmDchkStartTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheStore() {
        Fixture f;
        QCOMPARE(f.form->windowTitle(), QString("EVR_Editor"));
        QCOMPARE(f.form->findChild<QLineEdit*>("TxtTitle")->text(), QString("MZT-KQ40"));
        QCOMPARE(f.tabs()->count(), 16);
        QCOMPARE(f.tabs()->tabText(15), QString("Page F"));
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QCOMPARE(f.button("CmdEPMode(0)")->text(), QString("Priset"));
        QCOMPARE(f.button("CmdExit")->toolTip(), QString("Return to the menu. "));
        QVERIFY(!f.form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
        // Row 0 is the heading row, so column 3 shows "02", matching the address mapping for that
        // column.
        QCOMPARE(f.shown(0, 0, 3), QString("02"));
        QCOMPARE(f.shown(0, 2, 2), QString());  // the store keeps its value, the grid starts empty
        QCOMPARE(f.t.ws.pageStore().value(0, 0x11).text(), std::string("5A"));
        // The cursor starts on the first data cell, (1, 1), which is address 0x00.
        QCOMPARE(f.grid(0)->cursor(), (GridCell{1, 1}));
    }

    void typingInAGrid() {
        Fixture f;
        f.grid(0)->setFocus();
        QTest::keyClicks(f.grid(0), "1f");
        QCOMPARE(f.shown(0, 1, 1), QString("1F"));
        QVERIFY(f.yellow(0, 1, 1));
        // Two hex digits complete the cell, and the cursor steps right to (1, 2).
        QCOMPARE(f.grid(0)->cursor(), (GridCell{1, 2}));
        QTest::keyClick(f.grid(0), Qt::Key_5, Qt::KeypadModifier);  // the numeric keypad is ignored
        QTest::keyClick(f.grid(0), Qt::Key_G);
        // A keypad digit and a non-hex letter both leave the cell empty and the cursor where it
        // was.
        QCOMPARE(f.shown(0, 1, 2), QString());
        QCOMPARE(f.grid(0)->cursor(), (GridCell{1, 2}));
        QTest::keyClick(f.grid(0), Qt::Key_5);
        QCOMPARE(f.shown(0, 1, 2), QString("5"));
        // Another cell clicked: the entry is completed to two digits.
        const QModelIndex target = f.grid(0)->model()->index(4, 4);
        QTest::mouseClick(f.grid(0)->viewport(), Qt::LeftButton, {}, f.grid(0)->visualRect(target).center());
        // Leaving the cell pads "5" to "05" and writes it to the store at page 0, address 0x01.
        QCOMPARE(f.shown(0, 1, 2), QString("05"));
        QCOMPARE(f.t.ws.pageStore().value(0, 0x01).text(), std::string("05"));
        QCOMPARE(f.grid(0)->cursor(), (GridCell{4, 4}));
        saveScreenshot(f.form.get(), "ECyo_FrmDchkStart-en");
        // The editor's captions are the same in both languages.
        f.t.ws.language = Language::Japanese;
        ECyo_FrmDchkStart japanese(f.t.ws);
        japanese.Form_Load();
        japanese.show();
        QVERIFY(QTest::qWaitForWindowExposed(&japanese));
        QCOMPARE(japanese.findChild<QPushButton*>("CmdLoad")->text(), QString("Load File"));
        saveScreenshot(&japanese, "ECyo_FrmDchkStart-ja");
    }

    void openedFromTheMenu() {
        test::TestWorkstation t;
        t.ws.current.model = "DX-1";
        MenuScreens screens;
        RegisterEvrEditor(screens, t.ws);
        QString title;
        tovme::test::whenModal<ECyo_FrmDchkStart>([&](ECyo_FrmDchkStart& editor) {
            title = editor.findChild<QLineEdit*>("TxtTitle")->text();
            editor.findChild<QPushButton*>("CmdExit")->click();
        });
        QWidget menu;
        // Runs modally; the hook reads the title and closes the editor with CmdExit.
        screens.evrData(menu);
        QCOMPARE(title, QString("DX-1"));
    }

    void pageButtonsAndSave() {
        Fixture f;
        const QSize opened = f.form->size();
        // Each click on the button of a shown page hides its tab, so clicking buttons 2 to 15
        // leaves only tabs 0 and 1.
        for (int page = 2; page < 16; ++page) f.button(QString("CmdPageSet(%1)").arg(page))->click();
        QVERIFY(f.tabs()->isTabVisible(1));
        QVERIFY(!f.tabs()->isTabVisible(2));
        f.button("CmdPageSet(1)")->click();
        f.button("CmdPageSet(0)")->click();  // the last tab shown stays
        QVERIFY(f.tabs()->isTabVisible(0));
        f.button("CmdPageSet(1)")->click();  // shown again and selected
        QCOMPARE(f.tabs()->currentIndex(), 1);

        f.t.ws.pageStore().setRead(1, 0xFF, Cell::byte(0x12));
        f.t.ws.pageStore().setRead(7, 0x00, Cell::byte(0x77));  // hidden: not saved
        f.form->setFileChoosers(
            {}, [&](const fs::path& folder) { return std::optional<fs::path>(f.t.folder() / "ABC"); });
        f.button("CmdSAve")->click();
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"Saved: " + (f.t.folder() / "ABC.pri").string()});
        const std::string text = test::readText(f.t.folder() / "ABC.pri");
        QVERIFY(text.rfind("ABC\r\n", 0) == 0);
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        // Worked count: one name line, then 257 lines for each of pages 0 and 1; the remaining 14
        // lines match the 14 hidden pages 2 to 15.
        QCOMPARE(lines, std::size_t(1 + 257 + 257 + 14));  // pages 0 and 1 hold values
        QVERIFY(text.find("\r\n15A\r\n") != std::string::npos);
        QVERIFY(text.find("ABC\r\n@\r\n") == std::string::npos);
        QVERIFY(text.find("177") == std::string::npos);

        // Loaded back: every page on its own grid, the bar hidden again.
        f.t.ws.pageStore().clearAll();
        f.form->setFileChoosers(
            [&](const fs::path&) { return std::optional<fs::path>(f.t.folder() / "ABC.pri"); }, {});
        f.button("CmdLoad")->click();
        // Worked example: page 1 cell (16, 16) is address 0xFF, and its 12 came back from the file
        // after clearAll emptied the store.
        QCOMPARE(f.shown(1, 16, 16), QString("12"));
        QCOMPARE(f.shown(0, 2, 2), QString("5A"));
        QVERIFY(!f.form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
        // Pending events are processed before the size is compared, so any queued layout change
        // would show up.
        QCoreApplication::processEvents();
        QCOMPARE(f.form->size(), opened);
    }

    // Pages shown and hidden, the progress bar shown while a file loads, a file's pages on the
    // grids: the window keeps the size it opened with, in both languages.
    void keepsItsSizeThroughUse_data() {
        test::AddLanguageRows();
    }
    void keepsItsSizeThroughUse() {
        QFETCH(int, language);
        test::TestWorkstation t;
        t.ws.language = static_cast<Language>(language);
        t.ws.current.model = "MZT-KQ40";
        ECyo_FrmDchkStart form(t.ws);
        form.Form_Load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString suffix = language == 1 ? "ja" : "en";
        saveScreenshot(&form, "ECyo_FrmDchkStart-opened-" + suffix);
        test::SizeWatch watch(form);
        const auto look = [&] { watch.look(); };

        for (int page = 0; page < 16; ++page) {
            form.findChild<QPushButton*>(QString("CmdPageSet(%1)").arg(page))->click();
            look();
        }
        // Each page gets its own value at address 0x20 before the save.
        for (int page = 0; page < 16; ++page) t.ws.pageStore().setRead(page, 0x20, Cell::byte(0x40 + page));
        form.setFileChoosers({},
                             [&](const fs::path&) { return std::optional<fs::path>(t.folder() / "ALL"); });
        form.findChild<QPushButton*>("CmdSAve")->click();
        look();
        t.ws.pageStore().clearAll();
        form.setFileChoosers(
            [&](const fs::path&) {
                // The bar as a technician sees it while a file loads.
                form.findChild<QProgressBar*>("ProgressBar1")->show();
                // Calling look() inside the chooser measures the window while the progress bar is
                // shown.
                look();
                return std::optional<fs::path>(t.folder() / "ALL.pri");
            },
            {});
        form.findChild<QPushButton*>("CmdLoad")->click();
        look();
        saveScreenshot(&form, "ECyo_FrmDchkStart-used-" + suffix);
        // Every size recorded through the clicks, the save and the load must equal the opened
        // size.
        for (const QSize& size : watch.seen()) QCOMPARE(size, watch.opened());
    }
};

QTEST_MAIN(ECyo_FrmDchkStartTest)
#include "ECyo_FrmDchkStart_test.moc"
