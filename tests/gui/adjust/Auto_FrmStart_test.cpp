/*
 * Qt Test cases for the adjustment start screen Auto_FrmStart, run against a copy of the demo
 * installation with a simulated camcorder. Bench prepares the workstation, writes the language
 * file and keeps a WinHookFilter on the workstation's hook. Screen builds the window directly,
 * loads and shows it, and looks up its children by object name. Some tests reach the screen
 * through FrmMenu after RegisterAdjustment and find it with VisibleScreen; others drive a Screen.
 * They check captions, pages, the message boxes the test workstation records, the unit's call
 * trace and run records, and Watcher catches what a run reports.
 */
#include "gui/adjust/Auto_FrmStart.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/link/SimulatedUnit.h"
#include "core/records/RunRecordList.h"
#include "core/shell/MainMenu.h"
#include "core/shell/db/Database.h"
#include "gui/adjust/Auto_Execution1.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/MenuItem.h"
#include "gui/shell/WinHookFilter.h"
#include "support/DemoWorkstation.h"
#include "support/NoOtherInstance.h"
#include "support/PendingTimer.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;
namespace fs = std::filesystem;

namespace {

using test::NoOtherInstance;

// Converts std::string texts from messages and records so QCOMPARE compares QStrings;
// fromStdString reads UTF-8, which the Japanese expectations rely on.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A copy of the demo installation (saved model MZT-KQ40, NTSC, J; its adjustment file has buttons
// 1-6 and 13) with the simulated camcorder on the link and the keyboard hook.
struct Bench : test::DemoWorkstation {
    explicit Bench(Language language = Language::English) : DemoWorkstation(language) {
        // With tracing on the unit records its calls, such as "SKiro_Store()=0", which
        // aLeftClickRunsTheButtonOnTheCamcorder searches for.
        unit.setTracing(true);
        // The main menu reads the language from Language.dat.
        t.writeLanguageFile(language == Language::Japanese ? "Font=1\r\nVersion=3.0\r\n"
                                                           : "Font=2\r\nVersion=3.0\r\n");
    }
    // The folder holding the model's .adb adjustment file; tests delete or copy files here to
    // change what the screen opens.
    fs::path adjustFolder() const { return t.ws.installation().modelRoot() / "AutoAdj"; }

    // Lives as long as the bench, so hook subscriptions made by the screens have a filter on the
    // workstation's winHook while a test runs.
    WinHookFilter hook{t.ws.winHook};
};

// The screen loaded on the bench, outside the menus.
struct Screen : Bench {
    explicit Screen(Language language = Language::English) : Bench(language) {
        // The third argument is a callback that here only counts its calls in menuShown, so no
        // real menu has to exist.
        window = std::make_unique<Auto_FrmStart>(t.ws, adjust, [this] { ++menuShown; });
        // The load reads the workstation when called: thePopupCopiesAndPastesInEditorFull sets
        // editorFlag and calls Form_Load again to get the editor layout.
        window->Form_Load();
        window->show();
    }
    // findChild searches the whole window tree by object name and returns null when nothing
    // matches.
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    // Dereferences the lookup at once, so name must be an existing QLabel of the window.
    QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    // Actions are children of the popup menu MnuPop, not of the window, so the search starts
    // there.
    QAction* action(const char* name) const { return window->MnuPop()->findChild<QAction*>(name); }
    // Collects the captions of positions 1 to 12, one page; for example, after a cut on position 3
    // that slot reads kNone.
    QStringList captions() const {
        QStringList list;
        for (int k = 1; k <= 12; ++k) list << window->CmdButton(k)->text();
        return list;
    }

    // Declared before window, so it is destroyed after it and the window never outlives the
    // MdlAutoAdjust it was given.
    MdlAutoAdjust adjust{t.ws};
    std::unique_ptr<Auto_FrmStart> window;
    int menuShown = 0;
};

// Returns the first visible Auto_FrmStart among the top-level widgets, or nullptr when none is
// shown, which tests use to see that the screen has closed.
Auto_FrmStart* VisibleScreen() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Auto_FrmStart*>(window); screen && screen->isVisible()) return screen;
    return nullptr;
}

// The caption, padded with spaces, that a position shows when the file has no button for it.
const QString kNone = " ---- ";

// What the run record writer would see of a run.
class Watcher final : public RunObserver {
public:
    // Keeps references to the caller's variables, which must outlive the run; each callback
    // overwrites them with a copy of what the run reports.
    Watcher(RunInfo& started, RunOutcome& ended) : started_(started), ended_(ended) {}
    void runStarted(const RunInfo& info) override { started_ = info; }
    void runEnded(const RunOutcome& outcome) override { ended_ = outcome; }

private:
    RunInfo& started_;
    RunOutcome& ended_;
};

}  // namespace

class Auto_FrmStartTest : public QObject {
    Q_OBJECT
private slots:
    // The language goes in as an int column and is cast back to Language in the test; the model
    // heading differs in format between languages.
    void opensFromTheMainMenuAndKeepsItsPage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::newRow("English") << int(Language::English) << "Model'MZT-KQ40'";
        QTest::newRow("Japanese") << int(Language::Japanese) << "機種名： ' MZT-KQ40'";
    }
    void opensFromTheMainMenuAndKeepsItsPage() {
        QFETCH(int, language);
        QFETCH(QString, heading);
        Bench b(static_cast<Language>(language));
        MenuScreens screens;
        RegisterAdjustment(screens, b.t.ws);
        FrmMenu menu(b.t.ws, screens);
        NoOtherInstance instance;
        // Load must succeed before item 4 can open the adjustment screen.
        QVERIFY(menu.Load(instance));
        menu.show();
        QVERIFY(menu.item(4)->isEnabled());
        // The click hides the menu and leaves the adjustment screen as the one visible
        // Auto_FrmStart.
        menu.item(4)->click();
        Auto_FrmStart* screen = VisibleScreen();
        QVERIFY(screen);
        QVERIFY(!menu.isVisible());
        QCOMPARE(screen->windowTitle(), QString("Adjust"));
        QCOMPARE(screen->findChild<QLabel*>("LblMdlName")->text(), heading);
        QCOMPARE(screen->CmdButton(1)->text(), QString("VCO adjust"));
        QCOMPARE(screen->CmdButton(5)->text(), QString("Key input prohibit on/off"));
        QCOMPARE(screen->CmdButton(7)->text(), kNone);
        // The tooltip names the file's button number shown at that position.
        QCOMPARE(screen->CmdButton(2)->toolTip(), QString("ButtonNo.2"));
        // Odd buttons on the left, even on the right, top to bottom.
        QVERIFY(screen->CmdButton(1)->x() < screen->CmdButton(2)->x());
        QCOMPARE(screen->CmdButton(1)->y(), screen->CmdButton(2)->y());
        QVERIFY(screen->CmdButton(3)->y() > screen->CmdButton(1)->y());
        QCOMPARE(screen->findChild<QLabel*>("LblPage")->text(), QString("Page No.1"));
        QCOMPARE(screen->findChild<QPushButton*>("CmdExit")->toolTip(), QString("Return to the menu. "));
        QVERIFY(!screen->findChild<QPushButton*>("CmdMakeNewFile")->isVisible());  // Normal mode
        QVERIFY(b.t.messages.boxes().empty());
        saveScreenshot(screen, language == int(Language::English) ? "Auto_FrmStart" : "Auto_FrmStart_ja");

        // CmdPage(1) moves a page forward; position 1 of page 2 holds file button 13, that is 12 ×
        // (2 − 1) + 1, so each page covers twelve buttons.
        screen->findChild<QPushButton*>("CmdPage(1)")->click();
        QCOMPARE(screen->findChild<QLabel*>("LblPage")->text(), QString("Page No.2"));
        QCOMPARE(screen->CmdButton(1)->text(), QString("EEPROM check"));
        QCOMPARE(screen->CmdButton(1)->toolTip(), QString("ButtonNo.13"));
        // Leaves page 2 before exiting, so the page-1 check on the next entry shows that the file
        // was read again.
        screen->findChild<QPushButton*>("CmdPage(1)")->click();
        screen->findChild<QPushButton*>("CmdExit")->click();
        // QTRY waits while events are processed, since the menu returns and the screen closes only
        // after the exit click is handled.
        QTRY_VERIFY(menu.isVisible());
        QTRY_VERIFY(!VisibleScreen());

        // Entering again opens the model's file on page 1; without it the page of the last visit stays.
        menu.item(4)->click();
        QCOMPARE(VisibleScreen()->findChild<QLabel*>("LblPage")->text(), QString("Page No.1"));
        // Moves to page 2, closes the screen and removes the model's file, so the next entry has
        // no file to reset the page from.
        VisibleScreen()->findChild<QPushButton*>("CmdPage(1)")->click();
        VisibleScreen()->close();
        fs::remove(b.adjustFolder() / "MZT-KQ40.adb");
        menu.item(4)->click();
        Auto_FrmStart* again = VisibleScreen();
        QCOMPARE(again->findChild<QLabel*>("LblPage")->text(), QString("Page No.2"));
        // Without the file the heading has no model name and every position shows kNone.
        QCOMPARE(again->findChild<QLabel*>("LblMdlName")->text(), QString("Model:"));
        QCOMPARE(again->CmdButton(1)->text(), kNone);
        // Only the Japanese run checks the box asking for a model name on entry.
        if (language == int(Language::Japanese))
            QCOMPARE(qt(b.t.messages.lastText()), QString("機種名を設定してください"));
        // Clicking a position with no model file loaded gives the "set the model file" message
        // instead of running anything.
        again->CmdButton(2)->click();
        QCOMPARE(qt(b.t.messages.lastText()), language == int(Language::Japanese)
                                                  ? QString("機種ﾌｧｲﾙが設定されていません。設定して下さい。")
                                                  : QString("Set the model file."));
        again->close();
        QTRY_VERIFY(menu.isVisible());
    }

    void everyRunFromTheMenuLeavesItsRecord() {
        Bench b;
        MenuScreens screens;
        RegisterAdjustment(screens, b.t.ws);
        QWidget from;
        // Opens the screen the way the menu does, with an arbitrary widget as the caller.
        screens.adjustment(from);
        Auto_FrmStart* screen = VisibleScreen();
        QVERIFY(screen);
        screen->CmdButton(1)->click();
        // Read right after the click returns, so the run's record has to be written before click
        // returns: exactly one, of kind adjustment, Completed.
        const RunRecordListing records = ListRunRecords(b.t.folder());
        QCOMPARE(records.records.size(), std::size_t(1));
        QCOMPARE(qt(records.records[0].kind), QString("adjustment"));
        QCOMPARE(qt(records.records[0].model), QString("MZT-KQ40"));
        QVERIFY(records.records[0].outcome.result == RunResult::Completed);
        screen->close();
    }

    void aLeftClickRunsTheButtonOnTheCamcorder() {
        Screen s;
        RunInfo started;
        RunOutcome ended;
        // Preset to NotRun, so a Completed result proves runEnded was called.
        ended.result = RunResult::NotRun;
        // The maker replaces the observer the run would create; its lambda captures locals that
        // outlive the click.
        s.window->setRunObserverMaker([&] { return std::make_unique<Watcher>(started, ended); });
        s.window->CmdButton(1)->click();
        QCOMPARE(started.button, 1);
        QCOMPARE(qt(started.model), QString("MZT-KQ40"));
        QVERIFY(ended.result == RunResult::Completed);
        // The prompt answered OK, the VCO value written, checked and stored, then the end box.
        const auto texts = s.t.messages.texts();
        QCOMPARE(texts.size(), std::size_t(2));
        QCOMPARE(qt(texts[0]), QString("Connect the frequency counter to TP401 (VCO out), then press OK."));
        QCOMPARE(qt(texts[1]), QString("     Execution End"));
        // Box 1, the end box, carries the button's caption as its title.
        QCOMPARE(qt(s.t.messages.boxes()[1].title), QString("VCO adjust"));
        const auto& trace = s.unit.trace();
        QVERIFY(std::any_of(trace.begin(), trace.end(),
                            [](const std::string& call) { return call == "SKiro_Store()=0"; }));
        // The working table went after the run, and the cursor is back.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(
            !Database::open(s.adjust.state.adjustFilePath, {s.t.ws.database.password}).hasTable("AtWork"));
        // The model state remembers the last button run and its caption.
        QCOMPARE(s.adjust.state.adjustButNo, 1);
        QCOMPARE(qt(s.adjust.state.adjustButTitle), QString("VCO adjust"));
    }

    void thePopupCopiesAndPastesInEditorFull() {
        Screen s;
        // Editor mode only shows after a reload, hence Form_Load again.
        s.t.ws.editorFlag = true;
        s.window->Form_Load();
        QVERIFY(s.button("CmdMakeNewFile")->isVisible());
        // The right click both opens the popup and moves focus to the clicked position, with Paste
        // off while nothing has been cut.
        QTest::mouseClick(s.window->CmdButton(3), Qt::RightButton);
        QMenu* popup = s.window->MnuPop();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(s.action("MnuHen")->text(), QString("EDIT"));
        QVERIFY(s.action("MnuHen")->isEnabled());
        QVERIFY(!s.action("mnuPaste")->isEnabled());
        QCOMPARE(s.window->focusWidget(), s.window->CmdButton(3));
        saveScreenshot(s.window.get(), "Auto_FrmStart_editor");
        saveScreenshot(popup, "Auto_FrmStart_MnuPop");
        // Cut empties position 3 and enables Paste for the next popup.
        s.action("MnuCut")->trigger();
        popup->close();
        QCOMPARE(s.window->CmdButton(3)->text(), kNone);

        QTest::mouseClick(s.window->CmdButton(9), Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(s.action("mnuPaste")->isEnabled());
        s.action("mnuPaste")->trigger();
        popup->close();
        QCOMPARE(s.window->CmdButton(9)->text(), QString("White balance"));
        // Paste works once; after pasting, the menu item goes back to disabled.
        QVERIFY(!s.action("mnuPaste")->isEnabled());
        // From the file again: the steps moved with the caption.
        s.button("CmdPage(1)")->click();
        s.button("CmdPage(0)")->click();
        QCOMPARE(s.captions().mid(0, 9),
                 (QStringList{"VCO adjust", "Y level", kNone, "Servo PG shift", "Key input prohibit on/off",
                              "EVR sub page check", kNone, kNone, "White balance"}));
        QVERIFY(s.t.messages.boxes().empty());
    }

    void theRightClickOffersNoPopupOutsideEditorFull() {
        Screen s;
        QTest::mouseClick(s.window->CmdButton(2), Qt::RightButton);
        // Lets a popup appear if one were going to, before the check that none did.
        QCoreApplication::processEvents();
        QVERIFY(!s.window->MnuPop()->isVisible());
        // Outside editor mode the right click still selects the button, yet no box appears, so it
        // does not run it.
        QCOMPARE(s.adjust.state.adjustButNo, 2);
        QVERIFY(s.t.messages.boxes().empty());
    }

    void openTakesTheChosenFileAndIgnoresClicksMeanwhile() {
        Screen s;
        // A second file, so the heading shows the opened file's name rather than the model's.
        fs::copy_file(s.adjustFolder() / "MZT-KQ40.adb", s.adjustFolder() / "Camera.adb");
        AdjustOpenDialog asked;
        // Replaces the open dialog: the lambda records what the screen asked with and answers
        // Camera.adb.
        s.window->setFileChooser([&](QWidget*, const AdjustOpenDialog& dialog) {
            asked = dialog;
            return QString::fromStdString((s.adjustFolder() / "Camera.adb").string());
        });
        // Starts on page 2 so the check that Open returns to page 1 means something.
        s.button("CmdPage(1)")->click();
        s.button("CmdOpenFile")->click();
        QCOMPARE(qt(asked.title), QString("The data base open."));
        QCOMPARE(qt(asked.filter), QString("TovmeW AutoTest(*.adb)"));
        QCOMPARE(qt(asked.fileName), QString("MZT-KQ40"));
        QVERIFY(fs::equivalent(asked.folder, s.adjustFolder()));
        QCOMPARE(s.label("LblMdlName"), QString("Model'Camera'"));
        QCOMPARE(s.label("LblPage"), QString("Page No.1"));
        QCOMPARE(s.window->CmdButton(2)->text(), QString("Y level"));

        // Right after Open a click does nothing; once the guard's second is up it runs again.
        s.window->CmdButton(7)->click();
        QVERIFY(s.t.messages.boxes().empty());
        QVERIFY(test::FirePendingTimer(s.window.get(), "OpenGuard"));
        QVERIFY(!s.window->menu().openGuard());
        s.window->CmdButton(7)->click();  // a button without steps
        QCOMPARE(qt(s.t.messages.lastText()), QString("Data is not set."));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because Q_OBJECT sits in this .cpp file.
QTEST_MAIN(Auto_FrmStartTest)
#include "Auto_FrmStart_test.moc"
