/*
 * Tests workstation start-up, where StartWorkstation either returns the main menu or returns null
 * after a message box ends the program. StartFixture builds a test workstation with a Model folder
 * and a language file, and that file's Version stamp decides whether start-up offers the
 * conversion screen. Message boxes go to the test workstation's recorder: tests set its answer
 * beforehand with MsgAnswer, then read what was shown by title or text. The last two tests drive
 * frmConvertFiles directly, converting and restoring a model cfg file and ending on a model with
 * no file.
 */
#include "gui/shell/WorkstationStart.h"
#include "core/shell/MainMenu.h"
#include "gui/shell/FrmKeyCheck.h"
#include "gui/shell/FrmMenu.h"
#include "gui/shell/SingleInstance.h"
#include "gui/shell/frmConvertFiles.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tovme;
using tovme::test::saveScreenshot;

namespace {

// SingleInstance takes its folder as a QString, so the filesystem path is passed through its
// narrow string form.
QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

struct StartFixture {
    test::TestWorkstation t;
    MenuScreens screens;

    // The default language file carries Version=3.0, which the tests treat as current. Passing
    // nullptr writes no language file at all. The Model folder is always made, so start-up finds
    // model data.
    explicit StartFixture(const char* languageFile = "Font=2\r\nVersion=3.0\r\n") {
        std::filesystem::create_directories(t.folder() / "Model");
        if (languageFile) t.writeLanguageFile(languageFile);
    }
    std::unique_ptr<FrmMenu> start() {
        // Each start gets its own SingleInstance on the fixture's folder. The test that checks the
        // lock after start-up keeps its own instance alive instead.
        SingleInstance instance(qt(t.folder()));
        return StartWorkstation(t.ws, screens, instance);
    }
};

}  // namespace

class WorkstationStartTest : public QObject {
    Q_OBJECT
private slots:
    // A current installation must end with a visible menu and no message box, with the FrmKeyCheck
    // splash closed or hidden.
    void aCurrentInstallationOpensTheMainMenu() {
        StartFixture f;
        const auto menu = f.start();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QVERIFY(f.t.messages.boxes().empty());
        // The test holds no pointer to the splash, so it searches every top-level widget for that
        // object name.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(window->objectName() != "FrmKeyCheck" || !window->isVisible(), "the splash is gone");
    }

    void theSplashIsABorderlessLoadingNotice() {
        FrmKeyCheck splash;
        splash.showAndPaint();
        QCOMPARE(splash.findChild<QLabel*>("Label1")->text(), QString("TovmeW Loading Now!!"));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.windowType(), Qt::SplashScreen);  // kept out of the task bar
        saveScreenshot(&splash, "FrmKeyCheck");
    }

    // No StartFixture is used here, so there is no Model folder and start returns null after
    // exactly one message.
    void withoutModelDataTheProgramEndsBeforeAnyWindow() {
        test::TestWorkstation t;
        // An installation folder with files but no model data (an empty one is offered the demo).
        t.writeLanguageFile("Font=2\r\nVersion=3.0\r\n");
        MenuScreens screens;
        SingleInstance instance(qt(t.folder()));
        QVERIFY(!StartWorkstation(t.ws, screens, instance));
        QCOMPARE(t.messages.texts(),
                 std::vector<std::string>{
                     "There is no Model data. You MUST install models first. The program will end. "});
        // The lock is only made once start-up has settled the folder: made earlier, it would be a
        // file in a folder that the first start must still find empty.
        QVERIFY(!std::filesystem::exists(t.folder() / SingleInstance::LockFileName().toStdString()));
    }

    // Version 2.1 is older than the current 3.0, so start-up offers conversion and the pre-set Yes
    // accepts it. whenModal runs its check inside the conversion screen's modal loop, then cancels
    // the screen. After the cancel the menu still opens.
    void anOldStampOffersTheConversionScreenAndThenTheMenu() {
        StartFixture f("Font=2\r\nVersion=2.1\r\n");
        f.t.messages.answer(MsgAnswer::Yes);
        bool shown = false;
        test::whenModal<frmConvertFiles>([&](frmConvertFiles& screen) {
            shown = true;
            QCOMPARE(screen.windowTitle(), QString("Convert Files"));
            QVERIFY(screen.findChild<QLabel*>("Label1")->text().startsWith(
                "This program converts TovmeW cfg files"));
            saveScreenshot(&screen, "frmConvertFiles");
            screen.findChild<QPushButton*>("cmdCancel")->click();
        });
        const auto menu = f.start();
        QVERIFY(shown);
        QVERIFY(menu);
        // front() is the first recorded box, which must report that the files were left as they
        // were.
        QCOMPARE(f.t.messages.boxes().front().title, std::string("Files Not Updated"));
    }

    // A No to the update question makes start return null, and the last box tells the user to
    // update by hand.
    void aRefusedUpdateEndsTheProgram() {
        StartFixture f("Font=2\r\nVersion=2.1\r\n");
        f.t.messages.answer(MsgAnswer::No);
        QVERIFY(!f.start());
        QCOMPARE(f.t.messages.boxes().back().title, std::string("Update Files Manually"));
    }

    void aMissingLanguageFileEndsTheProgram() {
        StartFixture f(nullptr);
        QVERIFY(!f.start());
        QCOMPARE(f.t.messages.lastText(),
                 std::string("Unable to check program version. A required file might be missing."));
    }

    // A separate SingleInstance holding the folder's lock turns start-up away with only the
    // Japanese message. Once that holder releases and the recorded messages are cleared, a second
    // start succeeds.
    void aSecondWorkstationOnTheSameInstallationIsTurnedAway() {
        StartFixture f("Font=1\r\nVersion=3.0\r\n");
        SingleInstance first(qt(f.t.folder()));
        QVERIFY(first.acquire());
        QVERIFY(!f.start());
        QCOMPARE(f.t.messages.texts(), std::vector<std::string>{"既に起動されています"});
        first.release();
        f.t.messages.clear();
        QVERIFY(f.start());  // the first one has ended
    }

    // The lock is still held after the menu is returned: another instance cannot acquire it, while
    // the holder's own acquire succeeds again.
    void theLockTakenWhileTheMenuIsMadeIsHeldOnceTheMenuIsUp() {
        StartFixture f;
        SingleInstance instance(qt(f.t.folder()));
        const auto menu = StartWorkstation(f.t.ws, f.screens, instance);
        QVERIFY(menu);
        SingleInstance second(qt(f.t.folder()));
        QVERIFY(!second.acquire());
        QVERIFY(instance.acquire());
    }

    // Converting prepends a version line to the cfg file; 13 characters of "Version=3.0\r\n" plus
    // 14 of "No1,MZT-KQ40\r\n" make the 27 compared. The language file is rewritten with
    // Version=3.0, and Font goes from 1 to 2. Restore then puts the old first line back.
    void convertFilesConvertsEveryModelAndStampsTheInstallation() {
        StartFixture f("Font=1\r\nVersion=2.1\r\n");
        const auto cfg = f.t.folder() / "Model" / "MZT-KQ40" / "NTSC" / "U2" / "MZT-KQ40-U2.cfg";
        std::filesystem::create_directories(cfg.parent_path());
        test::writeText(cfg, "No1,MZT-KQ40\r\nNo2,0.1.5\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\nNo4,0\r\n");
        frmConvertFiles screen(f.t.ws);
        screen.show();
        screen.findChild<QPushButton*>("cmdConvert")->click();
        // A successful conversion leaves endProgram false and hides the status label.
        QVERIFY(!screen.endProgram());
        QVERIFY(!screen.findChild<QLabel*>("lblStatus")->isVisible());
        QCOMPARE(test::readText(cfg).substr(0, 27), std::string("Version=3.0\r\nNo1,MZT-KQ40\r\n"));
        QCOMPARE(f.t.messages.boxes().back().title, std::string("File Conversion Completed"));
        QVERIFY(f.t.messages.lastText().find("1  Files converted.") != std::string::npos);
        QCOMPARE(test::readText(f.t.ws.installation().languageFile()),
                 std::string("Font=2\r\nVersion=3.0\r\n"));

        screen.findChild<QPushButton*>("cmdRestore")->click();
        QCOMPARE(f.t.messages.boxes().back().title, std::string("Files Restored"));
        QCOMPARE(test::readText(cfg).substr(0, 13), std::string("No1,MZT-KQ40\r"));
    }

    // Here the model folder DCR-X/PAL has no cfg file. With No pre-answered, the convert click
    // sets endProgram and hides the screen, and the first box reports the missing file.
    void aModelWithoutItsFileCanEndTheProgram() {
        StartFixture f;
        std::filesystem::create_directories(f.t.folder() / "Model" / "DCR-X" / "PAL");
        f.t.messages.answer(MsgAnswer::No);
        frmConvertFiles screen(f.t.ws);
        screen.show();
        screen.findChild<QPushButton*>("cmdConvert")->click();
        QVERIFY(screen.endProgram());
        QVERIFY(!screen.isVisible());
        QCOMPARE(f.t.messages.boxes().front().title, std::string("Err: File Not Found"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(WorkstationStartTest)
#include "WorkstationStart_test.moc"
