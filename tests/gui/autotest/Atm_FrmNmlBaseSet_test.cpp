/*
 * Qt Test cases for the Action List editor, Atm_FrmNmlBaseSet, on either the demo file or a newly
 * created empty file. The Editor fixture opens or creates the file, runs Form_Load, shows the
 * window and fires Timer1 by hand, so the form's first tick has run before any check. For the
 * whole test case, the help link opener is replaced so that clicking PicHelp records the URL in
 * opened instead of starting a browser. cleanupTestCase puts an empty opener back.
 */
#include "gui/autotest/Atm_FrmNmlBaseSet.h"
#include "core/autotest/ActionList.h"
#include "core/shell/db/Database.h"
#include "gui/shell/ClsHelpURL.h"
#include "support/PendingTimer.h"
#include "support/Screenshots.h"

#include "AtmBench.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::qt;
using tovme::test::saveScreenshot;

namespace {

// The Action List editor on the demo file (or on a new, empty file), loaded and past its first tick.
struct Editor : test::AtmBench {
    explicit Editor(Language language = Language::English, bool empty = false) : AtmBench(language) {
        if (empty) {
            // A failed create only warns; the test's later QVERIFY(e.loaded) and row counts are
            // what catch it.
            if (!file.create("Empty")) qWarning("the empty file was not made");
        } else {
            openDemo();
        }
        window = std::make_unique<Atm_FrmNmlBaseSet>(env(), file, t.ws.installation());
        loaded = window->Form_Load();
        window->show();
        test::FirePendingTimer(window.get(), "Timer1");
    }
    template <class T>
    T* child(const char* name) const {
        return window->findChild<T*>(name);
    }
    // Input box n is named "TxtDbInp(n)"; qPrintable's buffer lasts to the end of the call, which
    // is as long as findChild needs it.
    QLineEdit* box(int index) const {
        return child<QLineEdit>(qPrintable(QString("TxtDbInp(%1)").arg(index)));
    }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(name); }
    QAbstractItemModel* grid() const { return child<QTableView>("DBGrid1")->model(); }
    // Joins every column of a row with single spaces, such as "1 N 24 34 PLAY VCR 0" for the
    // demo's first action.
    QString row(int row) const {
        QStringList fields;
        for (int column = 0; column < grid()->columnCount(); ++column)
            fields << grid()->index(row, column).data().toString();
        return fields.join(' ');
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // Opens the database anew and counts the MainNT actions, which the grid should show one per
    // row.
    int actionCount() {
        Database database = file.openDatabase();
        return static_cast<int>(ReadActions(database, "MainNT").size());
    }

    std::unique_ptr<Atm_FrmNmlBaseSet> window;
    bool loaded = false;
};

}  // namespace

class Atm_FrmNmlBaseSetTest : public QObject {
    Q_OBJECT
public slots:
    void openUrl(const QUrl& url) { opened << url; }

private slots:
    // The opener reports success by returning true, after recording the URL.
    void initTestCase() {
        ClsHelpURL::setDesktopOpener([this](const QUrl& url) {
            openUrl(url);
            return true;
        });
    }
    void cleanupTestCase() { ClsHelpURL::setDesktopOpener({}); }

    void showsTheActionListInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("buttons");
        // The captions are given in the order CmdDB(1) to CmdDB(3), CmdDbCtl(0), CmdDbCtl(1),
        // CmdExit; UP and DOWN are the same in both languages.
        QTest::newRow("en") << 2 << QStringList{"Add", "Change", "Delete", "UP", "DOWN", "EXIT"};
        QTest::newRow("ja") << 1 << QStringList{"追加", "変更", "削除", "UP", "DOWN", "ﾒﾆｭｰ画面へ"};
    }
    void showsTheActionListInBothLanguages() {
        QFETCH(int, language);
        QFETCH(QStringList, buttons);
        Editor e(static_cast<Language>(language));
        QVERIFY(e.loaded);
        QCOMPARE(e.window->windowTitle(), QString("Set Data"));
        QCOMPARE(e.child<QLabel>("LblModelName")->text(), QString("FileName : MZT-KQ40"));
        QStringList texts;
        for (const char* name : {"CmdDB(1)", "CmdDB(2)", "CmdDB(3)", "CmdDbCtl(0)", "CmdDbCtl(1)", "CmdExit"})
            texts << e.child<QPushButton>(name)->text();
        QCOMPARE(texts, buttons);
        QCOMPARE(e.child<QGroupBox>("FraMode")->title(), QString("Mode"));
        QCOMPARE(e.option("Opt(2)")->text(), QString("Wait"));
        QCOMPARE(e.option("OptMode(1)")->text(), QString("CAMERA"));
        QCOMPARE(e.grid()->rowCount(), e.actionCount());
        QCOMPARE(e.grid()->headerData(2, Qt::Horizontal).toString(), QString("Code"));
        QCOMPARE(e.row(0), QString("1 N 24 34 PLAY VCR 0"));
        QVERIFY(e.option("Opt(0)")->isChecked());
        QVERIFY(e.option("OptMode(0)")->isChecked());
        QCOMPARE(e.box(4)->text(), QString("PLAY"));
        saveScreenshot(e.window.get(), QString("Atm_FrmNmlBaseSet_") + (language == 1 ? "ja" : "en"));

        // A wait: its frame instead of the Command frame and the Data box.
        emit e.child<QTableView>("DBGrid1")->clicked(e.grid()->index(16, 0));
        // Row 16 of the demo list is an operator wait, so the Wait option and its second wait kind
        // are selected.
        QVERIFY(e.option("Opt(2)")->isChecked());
        QVERIFY(e.option("OptWaitAction(1)")->isChecked());
        QVERIFY(e.child<QGroupBox>("FrmTimeSelect")->isVisible());
        QVERIFY(!e.child<QGroupBox>("FraCommand")->isVisible());
        QVERIFY(!e.box(3)->isVisible());
        QCOMPARE(e.box(4)->text(), QString("Insert a cassette, press OK"));
        saveScreenshot(e.window.get(), QString("Atm_FrmNmlBaseSet_wait_") + (language == 1 ? "ja" : "en"));
    }

    void aNewFileIsFilledThroughTheControls() {
        Editor e(Language::English, true);
        QVERIFY(e.loaded);
        QCOMPARE(e.grid()->rowCount(), 0);
        // A new file still shows N and 24 in the first two boxes.
        QCOMPARE(e.box(1)->text(), QString("N"));
        QCOMPARE(e.box(2)->text(), QString("24"));
        // Add with empty boxes only asks for input and adds no row.
        e.click("CmdDB(1)");
        QCOMPARE(e.t.messages.texts(), std::vector<std::string>{"Input data to each item."});

        e.option("OptMode(1)")->click();
        // The lower-case b is raised to B and the z is refused, leaving "3B".
        QTest::keyClicks(e.box(3), "3bz");  // hexadecimal only, upper case
        QCOMPARE(e.box(3)->text(), QString("3B"));
        QTest::keyClicks(e.box(4), "ZOOM");
        e.click("CmdDB(1)");
        // With CAMERA chosen, the stored row shows 40 in its third field where the box showed 24,
        // and "Cam" as its kind.
        QCOMPARE(e.row(0), QString("1 N 40 3B ZOOM Cam 0"));

        e.option("Opt(2)")->click();
        e.option("OptWaitAction(1)")->click();
        e.box(4)->clear();
        QTest::keyClicks(e.box(4), "Press OK");
        e.click("CmdDB(2)");  // a list of one row: Change adds
        QCOMPARE(e.grid()->rowCount(), 2);
        // A wait row has code 0, "-" for data, and its kind shown as Wait with value 2.
        QCOMPARE(e.row(1), QString("2 K 0 - Press OK Wait 2"));

        // UP moves the wait row to the top, where it takes No 1. Delete then removes that current
        // row.
        e.click("CmdDbCtl(0)");
        QCOMPARE(e.row(0), QString("1 K 0 - Press OK Wait 2"));
        QCOMPARE(e.child<QTableView>("DBGrid1")->currentIndex().row(), 0);
        e.click("CmdDB(3)");
        QCOMPARE(e.grid()->rowCount(), 1);
        QCOMPARE(e.row(0), QString("2 N 40 3B ZOOM Cam 0"));  // a lone row is not renumbered
    }

    void helpOpensTheEditorGuideAndExitCloses() {
        Editor e;
        opened.clear();
        e.child<QToolButton>("PicHelp")->click();
        QCOMPARE(opened.size(), 1);
        // The local file path passed to the opener ends in the editor guide's name.
        QVERIFY(opened.first().toLocalFile().endsWith("EDReadme.html"));
        e.click("CmdExit");
        QVERIFY(!e.window->isVisible());
    }

private:
    // Lives as long as the test object, across every test function, so the help test clears it
    // first.
    QList<QUrl> opened;
};

QTEST_MAIN(Atm_FrmNmlBaseSetTest)
#include "Atm_FrmNmlBaseSet_test.moc"
