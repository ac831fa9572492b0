/*
 * Qt Test cases for the AutoTest start screen, Atm_FrmStart. They cover reaching it through
 * FrmMenu's test submenu and going back, the pages of test buttons, running a button, and opening
 * the two editors. The Screen fixture swaps the file chooser for a lambda that records the dialog
 * it was given and returns the demo file, so CmdOpenFile loads the demo without a real dialog.
 * With editorFull it also sets registry values and decides the operating mode, which makes
 * CmdMakeNewFile and CmdEdit show. Each editor test registers a whenModal callback before the
 * click that opens the modal editor; the callback closes the editor with CmdExit, so the click can
 * return.
 */
#include "gui/autotest/Atm_FrmStart.h"
#include "core/shell/OperatingModeRule.h"
#include "core/shell/db/Database.h"
#include "gui/autotest/Atm_FrmBtSet.h"
#include "gui/autotest/Atm_FrmNmlBaseSet.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/FrmSubMenu.h"
#include "gui/shell/MenuItem.h"
#include "gui/shell/SingleInstance.h"
#include "support/NoOtherInstance.h"
#include "support/Screenshots.h"
#include "support/WhenModal.h"

#include "AtmBench.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::qt;
using tovme::test::saveScreenshot;
using tovme::test::whenModal;

namespace {

using test::NoOtherInstance;

// The AutoTest screen on the demo installation, its open dialog answering with the demo file.
struct Screen : test::AtmBench {
    explicit Screen(Language language = Language::English, bool editorFull = false) : AtmBench(language) {
        if (editorFull) {
            t.setRegistry("2.1", "1", "1");
            DecideOperatingMode(t.ws);
        }
        // The callback counts returns to the menu. window is declared last, so it is destroyed
        // before page and menuShown, which it refers to.
        window = std::make_unique<Atm_FrmStart>(t.ws, page, [this] { ++menuShown; });
        window->setFileChooser([this](QWidget*, const AtmOpenDialog& dialog) {
            lastDialog = dialog;
            return QString::fromStdString(demoFile().string());
        });
        window->Form_Load();
        window->show();
    }
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    // k is a position on the current page, so 12 buttons fit a page: position 1 on page 2 is
    // ButtonNo.13.
    QPushButton* testButton(int k) const { return window->CmdButton(k); }
    QString label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }

    int page = 1;
    int menuShown = 0;
    AtmOpenDialog lastDialog;
    std::unique_ptr<Atm_FrmStart> window;
};

// The menu creates the screen itself, so the test finds it as the visible Atm_FrmStart among the
// top-level widgets.
Atm_FrmStart* shownScreen() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Atm_FrmStart*>(widget); screen && screen->isVisible()) return screen;
    return nullptr;
}

}  // namespace

class Atm_FrmStartTest : public QObject {
    Q_OBJECT
private slots:
    void theTestMenuOpensTheScreenWhichReturnsToTheMainMenu() {
        test::AtmBench b;
        MenuScreens screens;
        RegisterAutoTest(screens, b.t.ws);
        FrmMenu menu(b.t.ws, screens);
        NoOtherInstance instance;
        QVERIFY(menu.Load(instance));
        menu.show();
        // Cleared here so that the check after opening the screen shows that opening it confirmed
        // the model.
        b.t.ws.modelConfirmed = false;
        menu.item(2)->click();
        QPointer<FrmSubMenu> sub = menu.subMenu();
        QVERIFY(sub->item(2)->isEnabled());
        sub->item(2)->click();
        // QPointer becomes null once the widget is destroyed, which the QTRY_VERIFYs below wait
        // for.
        QPointer<Atm_FrmStart> screen = shownScreen();
        QVERIFY(screen);
        QVERIFY(!sub->isVisible());
        QVERIFY(!menu.isVisible());
        QVERIFY(b.t.ws.modelConfirmed);
        QCOMPARE(screen->windowTitle(), QString("AutoTest"));
        QCOMPARE(screen->findChild<QLabel*>("Label1")->text(), QString(" ----- "));
        screen->findChild<QPushButton*>("CmdExit")->click();
        QTRY_VERIFY(!screen);
        QTRY_VERIFY(!sub);  // the test menu is unloaded on the way back
        QVERIFY(menu.isVisible());
    }

    void showsTheOpenFilesButtonsPageByPageInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("editorFull");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("en") << 2 << true << QStringList{"Prev", "Next", "Exit", "Edit"};
        QTest::newRow("ja") << 1 << false << QStringList{"Prev", "Next", "ﾒﾆｭｰ画面へ", "編集"};
    }
    void showsTheOpenFilesButtonsPageByPageInBothLanguages() {
        QFETCH(int, language);
        QFETCH(bool, editorFull);
        QFETCH(QStringList, captions);
        Screen s(static_cast<Language>(language), editorFull);
        QCOMPARE((QStringList{s.button("CmdPage(0)")->text(), s.button("CmdPage(1)")->text(),
                              s.button("CmdExit")->text(), s.window->MnuPop()->actions().first()->text()}),
                 captions);
        QCOMPARE(s.button("CmdMakeNewFile")->isVisible(), editorFull);
        QCOMPARE(s.button("CmdEdit")->isVisible(), editorFull);
        // With no file open, each test button shows " ----- ".
        QCOMPARE(s.testButton(1)->text(), QString(" ----- "));
        saveScreenshot(s.window.get(), QString("Atm_FrmStart_nofile_") + (language == 1 ? "ja" : "en"));

        s.button("CmdOpenFile")->click();
        QCOMPARE(qt(s.lastDialog.title),
                 language == 1 ? QString("ﾃﾞｰﾀﾍﾞｰｽを開く") : QString("The data base open."));
        QCOMPARE(s.label("Label1"), QString("MZT-KQ40"));
        QCOMPARE(s.testButton(1)->text(), QString("Playback 10 s"));
        QCOMPARE(s.testButton(8)->text(), QString("Eject"));
        // Button 12 has no title in the demo file.
        QCOMPARE(s.testButton(12)->text(), QString(" ----- "));
        QCOMPARE(s.testButton(2)->toolTip(), QString("ButtonNo.2"));
        QCOMPARE(s.label("LblPage"), QString("PAGE1"));
        // Odd buttons on the left, even on the right, top to bottom.
        QVERIFY(s.testButton(1)->x() < s.testButton(2)->x());
        QVERIFY(s.testButton(1)->y() < s.testButton(3)->y());
        saveScreenshot(s.window.get(), QString("Atm_FrmStart_") + (language == 1 ? "ja" : "en"));

        s.button("CmdPage(1)")->click();
        QCOMPARE(s.label("LblPage"), QString("PAGE2"));
        QCOMPARE(s.testButton(1)->text(), QString("Full transport run"));
        QCOMPARE(s.testButton(1)->toolTip(), QString("ButtonNo.13"));
        QCOMPARE(s.testButton(2)->text(), QString(" ----- "));
        // Two Prevs from page 2 still end on PAGE1, so the page does not go below 1.
        s.button("CmdPage(0)")->click();
        s.button("CmdPage(0)")->click();
        QCOMPARE(s.label("LblPage"), QString("PAGE1"));
    }

    void aClickWithoutAFileAsksForOne() {
        Screen s;
        s.testButton(3)->click();
        // The popup opens on a right-button release, so only the release is sent; without a file
        // it gives the same message and no popup.
        QTest::mouseRelease(s.testButton(4), Qt::RightButton);
        QCOMPARE(s.t.messages.texts(), (std::vector<std::string>(2, "Set the model file.")));
        QVERIFY(!s.window->MnuPop()->isVisible());
    }

    void aLeftClickRunsTheButtonAndDropsWork() {
        Screen s;
        s.button("CmdOpenFile")->click();
        // Drops the commands recorded while the file was opened, so only the run's own commands
        // are counted.
        s.unit.clearKeyCommands();
        s.testButton(7)->click();  // "Photo": PHOTO for 1 s, a wait of 2 s
        QCOMPARE(s.t.messages.texts(), std::vector<std::string>{"     Execution End"});
        QCOMPARE(s.unit.keyCommands().size(), 2u);
        QCOMPARE(int(s.unit.keyCommands()[0].subCommand), 0x39);
        // The screen's file is opened directly to show that the run left no Work table behind.
        QVERIFY(!Database::open(s.window->screen().file().path(), s.env().openOptions()).hasTable("Work"));
    }

    void editFromThePopupOpensTheButtonEditorAndTheButtonTakesItsTitle() {
        Screen s;
        s.button("CmdOpenFile")->click();
        QTest::mouseRelease(s.testButton(2), Qt::RightButton);
        QVERIFY(s.window->MnuPop()->isVisible());
        bool hidden = false;
        // Runs while the editor is modal; hidden records whether the screen was hidden during
        // editing.
        whenModal<Atm_FrmBtSet>([&](Atm_FrmBtSet& editor) {
            hidden = !s.window->isVisible();
            QCOMPARE(editor.windowTitle(), QString("Button No.2"));
            auto* title = editor.findChild<QLineEdit*>("TxtButtonTitle");
            QCOMPARE(title->text(), QString("Camera record 15 s"));
            title->selectAll();
            QTest::keyClicks(title, "Camera 20 s");
            editor.findChild<QPushButton*>("CmdExit")->click();
        });
        s.window->MnuPop()->actions().first()->trigger();
        QVERIFY(hidden);
        QVERIFY(s.window->isVisible());
        QCOMPARE(s.testButton(2)->text(), QString("Camera 20 s"));
        // Leaving the page and coming back reloads the titles, so the new title must have been
        // saved.
        s.button("CmdPage(1)")->click();
        s.button("CmdPage(0)")->click();
        QCOMPARE(s.testButton(2)->text(), QString("Camera 20 s"));  // saved
    }

    void kiroCodeOpensTheActionListEditorInItsPlace() {
        Screen s(Language::English, true);
        // Before a file is open, Edit only shows a message.
        s.button("CmdEdit")->click();
        QCOMPARE(s.t.messages.texts(),
                 std::vector<std::string>{"The file is not set. Set the file from the menu bar."});
        s.button("CmdOpenFile")->click();
        bool hidden = false;
        whenModal<Atm_FrmNmlBaseSet>([&](Atm_FrmNmlBaseSet& editor) {
            hidden = !s.window->isVisible();
            QCOMPARE(editor.findChild<QLabel*>("LblModelName")->text(), QString("FileName : MZT-KQ40"));
            editor.findChild<QPushButton*>("CmdExit")->click();
        });
        s.button("CmdEdit")->click();
        QVERIFY(hidden);
        QVERIFY(s.window->isVisible());
    }
};

QTEST_MAIN(Atm_FrmStartTest)
#include "Atm_FrmStart_test.moc"
