/*
 * Tests the main menu window and the sub menus it opens on a test workstation. Each test builds a
 * MenuFixture, sets the operating mode, language file, saved model or screen callbacks, then
 * clicks items and checks captions, visibility, colours and the message boxes the workstation
 * records. The screens the menu opens are lambdas in MenuScreens that record whether the menu was
 * already hidden when they ran. The desktop opener for help pages is swapped for a recorder for
 * the whole run, so no browser starts and each URL handed over can be checked. Screenshots of each
 * window are saved along the way.
 */
#include "gui/shell/FrmMenu.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/ConverterStart.h"
#include "core/shell/HelpPages.h"
#include "core/shell/MainMenu.h"
#include "core/shell/OperatingModeRule.h"
#include "gui/shell/ClsHelpURL.h"
#include "gui/shell/FrmEditorMenu.h"
#include "gui/shell/FrmSubMenu.h"
#include "gui/shell/MenuItem.h"
#include "support/FileText.h"
#include "support/NoOtherInstance.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

using test::NoOtherInstance;

// Converts the std::filesystem path strings used by the workstation so they can be compared with
// QUrl::toLocalFile() and message texts.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Stands in for the converter program: start() counts calls and sets running, so any later
// isRunning() returns true, as a launched converter would. theConverterIsStartedOnce relies on
// this to see that a second choice does not start it again.
class FakeLauncher final : public ProgramLauncher {
public:
    bool running = false;
    int starts = 0;
    bool isRunning() override { return running; }
    StartResult start(const std::filesystem::path&) override {
        ++starts;
        running = true;
        return StartResult::Started;
    }
};

// A workstation with the main menu loaded on it.
struct MenuFixture {
    // Owns the workstation, its folder and the messages recorded on it; the menu is built on t.ws.
    test::TestWorkstation t;
    // Callbacks for the screens the menu opens; a test fills these before or after load, and an
    // item whose screen is left unset may stay disabled.
    MenuScreens screens;
    std::unique_ptr<FrmMenu> menu;

    // The mode and editor flag go on the workstation before the menu is built, because the menu
    // reads them when it is constructed and loaded.
    void load(OperatingMode mode = OperatingMode::Normal, bool editorFlag = false) {
        t.ws.operatingMode = mode;
        t.ws.editorFlag = editorFlag;
        menu = std::make_unique<FrmMenu>(t.ws, screens);
        // Reports that no other instance runs, so Load gets past its instance check; it only needs
        // to live for the call.
        NoOtherInstance instance;
        QVERIFY(menu->Load(instance));
        menu->show();
    }
    // Looks a label up by object name; a wrong name gives a null pointer and the test crashes
    // rather than fails.
    QLabel* label(const char* name) const { return menu->findChild<QLabel*>(name); }
};

}  // namespace

class FrmMenuTest : public QObject {
    Q_OBJECT
private:
    // URLs handed to the desktop opener, in order; cleared before each test by init().
    QList<QUrl> opened;

private slots:
    void initTestCase() {
        // The opener is set once for every test and reports success; cleanupTestCase clears it
        // with an empty function.
        ClsHelpURL::setDesktopOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void cleanupTestCase() { ClsHelpURL::setDesktopOpener({}); }
    void init() { opened.clear(); }

    // Each row gives the language file text, the model prompt expected in Label3 before a model is
    // chosen, and a name for the screenshot files; Font=2 rows are English and Font=1 rows
    // Japanese.
    void captionsFollowTheLanguageOfLanguageDat_data() {
        QTest::addColumn<QString>("languageFile");
        QTest::addColumn<QString>("modelLine");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << "Font=2\r\nVersion=3.0\r\n"
                                 << "*** Select the model. *** "
                                 << "en";
        QTest::newRow("Japanese") << "Font=1\r\nVersion=3.0\r\n"
                                  << "※初めに機種を選択して下さい。"
                                  << "ja";
    }
    // Title, system label, version and item captions are the same in both languages; only Label3
    // follows the language file.
    void captionsFollowTheLanguageOfLanguageDat() {
        QFETCH(QString, languageFile);
        QFETCH(QString, modelLine);
        QFETCH(QString, name);
        MenuFixture f;
        f.t.writeLanguageFile(languageFile.toStdString());
        f.load(OperatingMode::Create);
        QCOMPARE(f.menu->windowTitle(), QString("TovmeW 3.0  03/02"));
        QCOMPARE(f.label("label1")->text(), QString("TOVME-W SYSTEM"));
        QCOMPARE(f.label("Label4")->text(), QString("Version 3.0"));
        QCOMPARE(f.label("Label3")->text(), modelLine);
        QCOMPARE(f.menu->item(0)->text(), QString("* &Model Selection"));
        QCOMPARE(f.menu->item(1)->text(), QString("* &Data Handling"));
        QCOMPARE(f.menu->item(2)->text(), QString("* &Test Menu"));
        QCOMPARE(f.menu->item(3)->text(), QString("* Data &Creating"));
        QCOMPARE(f.menu->item(4)->text(), QString("* &Adjustment"));
        QCOMPARE(f.menu->item(5)->text(), QString("* &End"));
        QCOMPARE(f.menu->item(6)->text(), QString("* Printer setting"));
        saveScreenshot(f.menu.get(), "FrmMenu_" + name);

        // SetCaptions reads the saved model again, so Label3 changes without reloading the menu:
        // model MZT-KQ40, region J and system NTSC give "*** MZT-KQ40/J/NTSC ***", while the
        // fourth saved value does not appear in it.
        f.t.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.menu->SetCaptions();
        QCOMPARE(f.label("Label3")->text(), QString("*** MZT-KQ40/J/NTSC ***"));
        saveScreenshot(f.menu.get(), "FrmMenu_model_" + name);
    }

    // Data Creating (item 3) is visible only in Create and EditorFull; the editor label is visible
    // exactly when the editor flag is set.
    void theOperatingModeDecidesDataCreatingAndTheEditorLabel_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editorFlag");
        QTest::addColumn<bool>("dataCreating");
        QTest::newRow("Normal") << int(OperatingMode::Normal) << false << false;
        QTest::newRow("Create") << int(OperatingMode::Create) << false << true;
        QTest::newRow("EditorFull") << int(OperatingMode::EditorFull) << true << true;
    }
    void theOperatingModeDecidesDataCreatingAndTheEditorLabel() {
        QFETCH(int, mode);
        QFETCH(bool, editorFlag);
        QFETCH(bool, dataCreating);
        MenuFixture f;
        f.load(OperatingMode(mode), editorFlag);
        QCOMPARE(f.menu->item(3)->isVisible(), dataCreating);
        QCOMPARE(f.label("lblEditor")->isVisible(), editorFlag);
        if (editorFlag) {
            QCOMPARE(f.label("lblEditor")->text(), QString("Editor Mode"));
            saveScreenshot(f.menu.get(), "FrmMenu_editor_mode");
        }
    }

    // The mode is decided once from the registry values; setting the last value to "1" afterwards
    // does not bring the editor label, and reading the mode again now gives Lowered.
    void editorFullAskedForAfterStartUpShowsNoEditorLabel() {
        MenuFixture f;
        f.t.setRegistry("2.1", "1", "0");
        DecideOperatingMode(f.t.ws);
        f.t.setRegistry("2.1", "1", "1");  // changed while the workstation runs
        f.load(f.t.ws.operatingMode, f.t.ws.editorFlag);
        QVERIFY(f.menu->item(3)->isVisible());
        QVERIFY(!f.label("lblEditor")->isVisible());
        QCOMPARE(ReadOperatingMode(f.t.ws), OperatingMode::Lowered);
    }

    // With no model saved, Data Handling and Test Menu each warn with an exclamation box and open
    // nothing; the menu stays shown.
    void dataHandlingAndTestMenuWarnWithoutAModel() {
        MenuFixture f;
        f.screens.dataHandling = [](QWidget&) { QFAIL("no model: the screen must not open"); };
        f.load();
        f.menu->item(1)->click();
        f.menu->item(2)->setFocus();
        QTest::keyClick(f.menu->item(2), Qt::Key_Return);  // the keyboard chooses as the mouse does
        QCOMPARE(f.t.messages.texts(),
                 (std::vector<std::string>{"Set the model from *Model selection menu.",
                                           "Set the model from *Model selection menu."}));
        QCOMPARE(f.t.messages.boxes().front().icon, MsgIcon::Exclamation);
        QVERIFY(f.menu->isVisible());
        QVERIFY(!f.menu->subMenu());
    }

    // A model is saved, so Data Handling is enabled, but the screen opens only if the model's cfg
    // file carries a Version line; the callback checks that the menu was already hidden when it
    // ran.
    void dataHandlingOpensOnlyBehindTheGate() {
        MenuFixture f;
        int opened = 0;
        f.screens.dataHandling = [&](QWidget& from) {
            QVERIFY(!from.isVisible());
            ++opened;
        };
        f.t.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.load();
        QVERIFY(f.menu->item(1)->isEnabled());
        const auto cfg = f.t.folder() / "MZT-KQ40-J.cfg";
        f.t.ws.current.cfgPath = cfg;

        // Without a Version line the gate shows a File Compatibility Error box and the menu stays
        // on screen.
        test::writeText(cfg, "No1,MZT-KQ40\r\n");  // the old format
        f.menu->item(1)->click();
        QCOMPARE(opened, 0);
        QCOMPARE(f.t.messages.boxes().back().title, std::string("File Compatibility Error"));
        QVERIFY(f.menu->isVisible());

        test::writeText(cfg, "Version=3.0\r\nNo1,MZT-KQ40\r\n");
        f.menu->item(1)->click();
        QCOMPARE(opened, 1);
        QVERIFY(!f.menu->isVisible());
    }

    // In Create mode with no screen callbacks set, items 0, 1, 4 and 6 are disabled and 2, 3 and 5
    // enabled; the index is printed if one fails.
    void screensNotBuiltYetAreDisabled() {
        MenuFixture f;
        f.load(OperatingMode::Create);
        for (int index : {0, 1, 4, 6})
            QVERIFY2(!f.menu->item(index)->isEnabled(), qPrintable(QString::number(index)));
        for (int index : {2, 3, 5}) QVERIFY(f.menu->item(index)->isEnabled());
    }

    // Setting the printer callback lets item 6 react to the mouse. Resting colours: End is purple
    // 0x800080, Printer setting navy 0x000080, the others black.
    void theMouseLightsAnItemUntilItMovesOverTheBackground() {
        MenuFixture f;
        f.screens.printerSetting = [](QWidget&) {};
        f.load(OperatingMode::Create);
        MenuItem* test = f.menu->item(2);
        MenuItem* end = f.menu->item(5);
        MenuItem* printer = f.menu->item(6);
        QCOMPARE(end->colour(), QColor(0x80, 0x00, 0x80));
        QCOMPARE(printer->colour(), QColor(0x00, 0x00, 0x80));
        QTest::mouseMove(test);
        QCOMPARE(test->colour(), MenuItem::HoverColour());
        QTest::mouseMove(printer);
        QCOMPARE(printer->colour(), MenuItem::HoverColour());
        QCOMPARE(test->colour(), MenuItem::HoverColour());  // still lit: the background was not crossed
        // Four pixels in from the menu's bottom left corner is taken to be background, and moving
        // there puts every lit item back to its resting colour.
        QTest::mouseMove(f.menu.get(), QPoint(4, f.menu->height() - 4));
        QCOMPARE(test->colour(), QColor(Qt::black));
        QCOMPARE(end->colour(), QColor(0x80, 0x00, 0x80));
        QCOMPARE(printer->colour(), QColor(0x00, 0x00, 0x80));
        QTest::mouseMove(f.menu->item(0));  // disabled: stays as it is
        QCOMPARE(f.menu->item(0)->colour(), QColor(Qt::black));
    }

    // The items paint themselves: their caption in their colour (the hover colour once lit), grey
    // while disabled, with room for the whole caption.
    void itemsPaintTheirCaptionInTheirColour() {
        MenuFixture f;
        f.load();
        // Collects every colour in a grab of the widget with alpha masked off, so a colour test
        // does not depend on how the caption was laid out.
        const auto inks = [](QWidget* widget) {
            QSet<QRgb> found;
            const QImage image = widget->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) found.insert(image.pixel(x, y) & 0xFFFFFF);
            return found;
        };
        MenuItem* end = f.menu->item(5);
        MenuItem* model = f.menu->item(0);
        QVERIFY(inks(end).contains(QColor(0x80, 0x00, 0x80).rgb() & 0xFFFFFF));
        QVERIFY(!inks(end).contains(MenuItem::HoverColour().rgb() & 0xFFFFFF));
        QVERIFY(!model->isEnabled());
        // A disabled item paints its caption grey 0x9a9a9a and never in black.
        QVERIFY(inks(model).contains(QColor(0x9a, 0x9a, 0x9a).rgb() & 0xFFFFFF));
        QVERIFY(!inks(model).contains(0x000000));
        QTest::mouseMove(end);
        QVERIFY(inks(end).contains(MenuItem::HoverColour().rgb() & 0xFFFFFF));
        // Each caption must fit its item; the '&' mnemonic marker is removed because it is not
        // drawn.
        for (int index : {0, 2, 4, 5}) {
            MenuItem* item = f.menu->item(index);
            QVERIFY2(item->width() >= item->fontMetrics().horizontalAdvance(item->text().remove('&')),
                     qPrintable(item->text()));
        }
    }

    // The language number selects the Font line written to the language file: 1 Japanese, 2
    // English.
    void testMenuShowsItsCaptionsAndReturnsToTheMainMenu_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toMenu");
        QTest::addColumn<QString>("training");
        QTest::addColumn<QString>("finishTraining");
        QTest::newRow("English") << 2 << "Test menu"
                                 << "To menu"
                                 << "* Training"
                                 << "* Finish training";
        QTest::newRow("Japanese") << 1 << "調整ﾒﾆｭｰ"
                                  << "ﾒｲﾝ画面へ"
                                  << "* 訓練"
                                  << "* 訓練終了";
    }
    void testMenuShowsItsCaptionsAndReturnsToTheMainMenu() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, toMenu);
        QFETCH(QString, training);
        QFETCH(QString, finishTraining);
        MenuFixture f;
        f.t.writeLanguageFile(language == 1 ? "Font=1\r\nVersion=3.0\r\n" : "Font=2\r\nVersion=3.0\r\n");
        f.t.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.load();
        f.menu->item(2)->click();
        // A QPointer goes null when the sub menu is deleted, which lets the test see that "To
        // menu" unloads it.
        QPointer<FrmSubMenu> sub = f.menu->subMenu();
        QVERIFY(sub);
        QVERIFY(sub->isVisible());
        QVERIFY(!f.menu->isVisible());
        QCOMPARE(sub->windowTitle(), caption);
        QCOMPARE(sub->findChild<QPushButton*>("Command1")->text(), toMenu);
        QCOMPARE(sub->findChild<QLabel*>("Label3")->text(), QString("*** MZT-KQ40/J/NTSC ***"));
        QCOMPARE(sub->item(0)->text(), QString("* Switch Check"));
        QCOMPARE(sub->item(1)->text(), QString("* Diagnosis"));
        QCOMPARE(sub->item(2)->text(), QString("* AutoTest"));
        QCOMPARE(sub->item(3)->text(), training);
        QVERIFY(!sub->item(3)->isEnabled());  // no training screen registered
        saveScreenshot(sub, QString("FrmSubMenu_") + (language == 1 ? "ja" : "en"));
        sub->findChild<QPushButton*>("Command1")->click();
        // QTRY_VERIFY runs the event loop until the pointer is null, so the unload may finish
        // after the click has returned.
        QTRY_VERIFY(!sub);  // unloaded
        QVERIFY(f.menu->isVisible());

        // During a training the item finishes it; the menu comes back when the trainee goes on.
        bool finishAsked = false;
        // Setting this callback turns item 3 into the finish-training item; the callback shows the
        // widget it is handed, and the sub menu is visible afterwards.
        f.screens.finishTraining = [&](QWidget& from) {
            finishAsked = !from.isVisible();
            from.show();
        };
        f.menu->item(2)->click();
        sub = f.menu->subMenu();
        QCOMPARE(sub->item(3)->text(), finishTraining);
        sub->item(3)->click();
        QVERIFY(finishAsked);
        QVERIFY(sub->isVisible());
    }

    // A disconnected simulated unit makes opening the test menu report the missing unit, in
    // Japanese since Font=1; the sub menu still opens.
    void aTestMenuWithoutTheUnitSaysSoAndStaysUsable() {
        MenuFixture f;
        SimulatedUnit unit(f.t.clock);
        unit.setConnected(false);
        f.t.ws.link.attach(unit);
        f.t.writeLanguageFile("Font=1\r\nVersion=3.0\r\n");
        f.t.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.load();
        // Messages from loading are dropped so that only the one from opening the test menu is
        // compared.
        f.t.messages.clear();
        f.menu->item(2)->click();
        QCOMPARE(
            f.t.messages.texts(),
            std::vector<std::string>{"通信開始時にPICのACがLOWになりません。（ﾕﾆｯﾄが接続されてません。）"});
        QVERIFY(f.menu->subMenu()->isVisible());
        f.menu->subMenu()->close();
        // The unit is declared after f and destroyed before it, so the link is detached rather
        // than left attached to it.
        f.t.ws.link.detach();
    }

    void aSwitchCheckThatDoesNotStartBringsTheTestMenuBack() {
        MenuFixture f;
        bool start = false;
        bool menuWasHidden = true;
        // The return value says whether the switch check started; menuWasHidden stays true only if
        // the menu was hidden on every call.
        f.screens.switchCheck = [&](QWidget& from) -> bool {
            menuWasHidden = menuWasHidden && !from.isVisible();
            return start;
        };
        f.screens.diagnosis = [](QWidget&) {};
        f.t.saveModel("MZT-KQ40", "J", "NTSC", "378");
        f.load();
        f.menu->item(2)->click();
        FrmSubMenu* sub = f.menu->subMenu();
        QVERIFY(!sub->item(2)->isEnabled());  // auto test not registered
        // A switch check that does not start brings the sub menu back; one that starts leaves it
        // hidden.
        sub->item(0)->click();
        QVERIFY(sub->isVisible());
        start = true;
        sub->item(0)->click();
        QVERIFY(!sub->isVisible());
        QVERIFY(menuWasHidden);
    }

    // The Data Creating menu hides the main menu, opens Model setting (item 2) with itself hidden
    // and shows itself again afterwards.
    void theDataCreatingMenuOpensEditorsAndComesBack() {
        MenuFixture f;
        QVERIFY(InstallHelpPages(f.t.folder()));
        bool modalSeenHidden = false;
        f.screens.modelSetting = [&](QWidget& from) { modalSeenHidden = !from.isVisible(); };
        f.load(OperatingMode::Create);
        f.menu->item(3)->click();
        QPointer<FrmEditorMenu> editor = f.menu->editorMenu();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!f.menu->isVisible());
        QCOMPARE(editor->windowTitle(), QString("Data Creating"));
        QCOMPARE(editor->findChild<QLabel*>("Label1")->text(), QString("  Data Creating "));
        const QStringList captions = {"* Switch check", "* EVR data", "* Model setting", "* EMG/Service data",
                                      "* Conversion"};
        for (int i = 0; i < captions.size(); ++i) QCOMPARE(editor->item(i)->text(), captions[i]);
        QVERIFY(!editor->item(0)->isEnabled());
        saveScreenshot(editor, "FrmEditorMenu");

        editor->item(2)->click();
        QVERIFY(modalSeenHidden);
        QVERIFY(editor->isVisible());

        // From the editor menu the help button opens ReadmeE.html in the installation folder, not
        // Readme.html.
        editor->findChild<QToolButton*>("PicHelp")->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.front().toLocalFile(), qt((f.t.folder() / "ReadmeE.html").string()));

        editor->findChild<QPushButton*>("Command1")->click();
        QTRY_VERIFY(!editor);
        QVERIFY(f.menu->isVisible());
    }

    // Conversion is item 4 of the editor menu; the second choice finds the converter running and
    // says so without starting it.
    void theConverterIsStartedOnce() {
        MenuFixture f;
        f.load(OperatingMode::Create);
        auto launcher = std::make_unique<FakeLauncher>();
        FakeLauncher* fake = launcher.get();
        f.menu->setConverterLauncher(std::move(launcher));
        f.menu->item(3)->click();
        FrmEditorMenu* editor = f.menu->editorMenu();
        editor->item(4)->click();
        QCOMPARE(fake->starts, 1);
        QVERIFY(f.t.messages.boxes().empty());
        editor->item(4)->click();
        QCOMPARE(fake->starts, 1);
        QCOMPARE(f.t.messages.lastText(), std::string("'TovmeW Data Converter' has already been started. "));
    }

    // In EditorFull with the flag set, the help button opens Readme.html and the editor label
    // EDReadme.html, both from the folder the pages were installed in.
    void helpLinksOpenTheirPagesInTheInstallationFolder() {
        MenuFixture f;
        QVERIFY(InstallHelpPages(f.t.folder()));
        f.load(OperatingMode::EditorFull, true);
        f.menu->findChild<QToolButton*>("PicHelp")->click();
        QTest::mouseClick(f.label("lblEditor"), Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].toLocalFile(), qt((f.t.folder() / "Readme.html").string()));
        QCOMPARE(opened[1].toLocalFile(), qt((f.t.folder() / "EDReadme.html").string()));
        QVERIFY(f.t.messages.boxes().empty());
    }

    // Without InstallHelpPages the page is missing: the opener is never called and one exclamation
    // box names the full path.
    void aMissingHelpPageSaysSo() {
        MenuFixture f;
        f.load();
        f.menu->findChild<QToolButton*>("PicHelp")->click();
        QVERIFY(opened.isEmpty());
        QCOMPARE(f.t.messages.boxes().size(), std::size_t(1));
        QCOMPARE(qt(f.t.messages.lastText()),
                 "The help page " + qt((f.t.folder() / "Readme.html").string()) + " is missing.");
        QCOMPARE(f.t.messages.boxes().front().icon, MsgIcon::Exclamation);
    }

    // A menu hidden with the item just clicked still lit comes back with every item at rest.
    void aMenuShownAgainHasNoItemLit() {
        // The other window sits 40 pixels right of the menu, so the mouse leaves the menu without
        // crossing its background, which is what would otherwise unlight the item.
        MenuFixture f;
        f.load(OperatingMode::Create);
        MenuItem* testMenu = f.menu->item(2);
        QTest::mouseMove(testMenu);
        QCOMPARE(testMenu->colour(), MenuItem::HoverColour());
        f.menu->hide();  // as a click on the item does; the mouse goes on to the next screen
        QWidget screen;
        screen.setGeometry(f.menu->geometry().translated(f.menu->width() + 40, 0));
        screen.show();
        QTest::mouseMove(&screen, QPoint(10, 10));
        screen.hide();
        // ShowMenu itself must put the item back to black; nothing else moved over the menu's
        // background.
        f.menu->ShowMenu();
        QCOMPARE(testMenu->colour(), QColor(Qt::black));
    }

    // End emits ended once, hides the menu and clears modelConfirmed, without asking first.
    void endClosesTheMenuAndEndsTheProgram() {
        MenuFixture f;
        f.load();
        f.t.ws.modelConfirmed = true;
        QSignalSpy ended(f.menu.get(), &FrmMenu::ended);
        f.menu->item(5)->click();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!f.menu->isVisible());
        QVERIFY(!f.t.ws.modelConfirmed);
        QVERIFY(f.t.messages.boxes().empty());  // no confirmation
    }

    // An instance check that reports another running instance makes Load return false after a
    // message; the Japanese text follows from Font=1 in the language file.
    void aSecondInstanceIsToldAndTheMenuNeverLoads() {
        class Another final : public InstanceCheck {
        public:
            bool anotherInstanceRunning() override { return true; }
        } another;
        test::TestWorkstation t;
        t.writeLanguageFile("Font=1\r\nVersion=3.0\r\n");
        MenuScreens screens;
        FrmMenu menu(t.ws, screens);
        QVERIFY(!menu.Load(another));
        QCOMPARE(t.messages.texts(), std::vector<std::string>{"既に起動されています"});
    }
};

// QTEST_MAIN makes the application the widgets need; the moc include follows because FrmMenuTest
// declares Q_OBJECT in this file.
QTEST_MAIN(FrmMenuTest)
#include "FrmMenu_test.moc"
