/*
 * Tests the training launcher and its scenario list against a copy of the demo installation that
 * holds the demo's scenario plus two added files, one readable and one damaged. LauncherFixture
 * registers the launcher with a MenuScreens, so screens.training() goes through it. It runs
 * /bin/sh in place of the workstation program, and the shell writes each argument it receives on
 * its own line into a file, so a test can read back exactly what a started training was told. The
 * list tests build FrmTrainingList directly from ListScenarios. The start test queues its answer
 * to the modal list with whenModal before the menu item runs.
 */
#include "gui/training/TrainingLauncher.h"
#include "core/training/TrainingSession.h"
#include "gui/shell/MenuScreens.h"
#include "gui/training/FrmTrainingList.h"
#include "support/DemoCopy.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
#include "support/TrainingScenarioFile.h"
#include "support/TrainingWindowTest.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// The demo installation, and a launcher whose "workstation" is a shell that writes the arguments
// it was given into a file, one a line, and ends.
struct LauncherFixture {
    test::TestWorkstation t;
    test::TempFolder out;
    // Built from out's path, so out must be declared above it; the shell writes here, and a
    // refused start must leave the file absent.
    fs::path arguments = out.path() / "arguments";
    std::unique_ptr<TrainingLauncher> launcher;
    MenuScreens screens;
    // The widget the training item hides while a training runs and shows again when it ends.
    QWidget menu;

    LauncherFixture() {
        // The extra files go into the copied installation's scenarios folder, so the copy comes
        // first.
        test::CopyDemoInstallation(t.folder());
        // A second scenario beside the demo's, and one whose file cannot be read.
        test::WriteTrainingScenario(ScenariosFolder(t.folder()) / "aa-dark-picture.json");
        // A lone brace is JSON cut short, so reading this file fails; the zz- prefix puts it after
        // the other files when names are sorted.
        test::writeText(ScenariosFolder(t.folder()) / "zz-damaged.json", "{");
        // sh -c runs the script with "sh" as $0 and the launcher's own arguments as $@, and printf
        // prints each one on a line: for --root R --scenario S the file reads
        // "--root\nR\n--scenario\nS\n".
        launcher = std::make_unique<TrainingLauncher>(
            t.ws, "/bin/sh",
            QStringList{"-c", QString::fromStdString("printf '%s\\n' \"$@\" > '" + arguments.string() + "'"), "sh"});
        launcher->registerWith(screens);
    }
    // Lists the copied installation's scenarios afresh on each call, with their texts in
    // `language`.
    std::vector<ScenarioEntry> entries(Language language) const { return ListScenarios(t.folder(), language); }
};

// The line of the list that shows this file.
int RowOf(QTableWidget& table, const QString& fileName) {
    // findItems searches every column for an exact match; qFatal ends the whole test program when
    // the name is missing or shown more than once, so a row is never guessed.
    const auto found = table.findItems(fileName, Qt::MatchExactly);
    if (found.size() != 1) qFatal("the list does not show %s once", qPrintable(fileName));
    return found.front()->row();
}

}  // namespace

class TrainingLauncherTest : public QObject {
    Q_OBJECT
private slots:
    // The language travels as an int and is cast back with Language() in the test body.
    void theListShowsTheScenariosInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("scenario");
        QTest::newRow("en") << int(Language::English) << "Training" << "Choose a training scenario." << "Scenario"
                            << "Dark picture";
        QTest::newRow("ja") << int(Language::Japanese) << "訓練" << "訓練のシナリオを選んでください。"
                            << "シナリオ" << "暗い映像";
    }
    void theListShowsTheScenariosInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(QString, firstColumn);
        QFETCH(QString, scenario);
        LauncherFixture f;
        const auto lang = Language(language);
        const auto entries = f.entries(lang);
        // Guards what follows: with no entries, last would be -1.
        QVERIFY(!entries.empty());
        FrmTrainingList list(lang, entries, ScenariosFolder(f.t.folder()));
        list.show();
        QCOMPARE(list.windowTitle(), title);
        QCOMPARE(list.findChild<QLabel*>("lblPrompt")->text(), prompt);
        auto* table = list.findChild<QTableWidget*>("tblScenarios");
        QCOMPARE(table->horizontalHeaderItem(0)->text(), firstColumn);
        // Every entry gets a row, the damaged file included, since the last row below is that
        // file.
        QCOMPARE(table->rowCount(), int(entries.size()));
        // By file name, the damaged file last under its own name.
        const int row = RowOf(*table, "aa-dark-picture.json");
        QCOMPARE(table->item(row, 0)->text(), scenario);
        QCOMPARE(table->item(row, 1)->text(), QString("MZT-KQ40 J NTSC"));
        const int last = table->rowCount() - 1;
        QCOMPARE(table->item(last, 0)->text(), QString("zz-damaged.json"));
        // Taken before any row is selected, so the image shows the list as first opened.
        test::saveScreenshot(&list, test::LanguageScreenshot("FrmTrainingList", lang));
        // The list lets the damaged file be chosen and returns its path; refusing it is left to
        // the launcher's Start.
        table->selectRow(last);
        list.findChild<QPushButton*>("btnStart")->click();
        QCOMPARE(list.chosen(), entries.back().file);
    }

    // With no entries the prompt names the folder instead of asking for a choice, and Start is
    // disabled; the folder need not exist, as only its name is shown.
    void anEmptyFolderSaysSo() {
        test::TestWorkstation t;
        FrmTrainingList list(Language::English, {}, "/r/Scenarios");
        QCOMPARE(list.findChild<QLabel*>("lblPrompt")->text(), QString("There are no training scenarios in /r/Scenarios"));
        QVERIFY(!list.findChild<QPushButton*>("btnStart")->isEnabled());
    }

    // The list opens modally inside screens.training(), so its answer is queued first; the launch
    // then returns with the menu hidden, and the menu comes back only once trainingEnded arrives.
    void theChosenScenarioStartsItsOwnWorkstationAndTheMenuWaits() {
        LauncherFixture f;
        const fs::path scenario = ScenariosFolder(f.t.folder()) / "aa-dark-picture.json";
        test::whenModal<FrmTrainingList>([](FrmTrainingList& list) {
            auto* table = list.findChild<QTableWidget*>("tblScenarios");
            table->selectRow(RowOf(*table, "aa-dark-picture.json"));
            list.findChild<QPushButton*>("btnStart")->click();
        });
        // Made before the training starts, so an end that comes early is still counted.
        QSignalSpy ended(f.launcher.get(), &TrainingLauncher::trainingEnded);
        f.screens.training(f.menu);  // the menu is hidden by the item, as the test menu does
        QVERIFY(f.t.messages.boxes().empty());
        QVERIFY(!f.menu.isVisible());
        // wait() runs the event loop for up to 10 s; the shell writes its file and ends at once,
        // well within that.
        QVERIFY(ended.wait(10000));
        QVERIFY(f.menu.isVisible());
        // Each argument on its own line, in order: --root with the installation root, then
        // --scenario with the chosen file's full path.
        QCOMPARE(test::readText(f.arguments),
                 "--root\n" + f.t.folder().string() + "\n--scenario\n" + scenario.string() + "\n");
    }

    void aScenarioWithProblemsIsRefusedWithItsPlaces() {
        LauncherFixture f;
        const fs::path bad = ScenariosFolder(f.t.folder()) / "zz-broken.json";
        test::writeText(bad, "{\"title\": {\"en\": \"Broken\"},\n \"model\": ");
        QVERIFY(!f.launcher->Start(bad, f.menu));
        QVERIFY(!f.launcher->running());
        QCOMPARE(f.t.messages.boxes().size(), std::size_t(1));
        const std::string text = f.t.messages.lastText();
        // The JSON library's own words end the line; the place and our words lead it.
        const std::string head = "This training scenario cannot be used: " + bad.string() +
                                 "\nline 2, column 11: The scenario file is damaged: ";
        // rfind at position 0 can only match at the start, which makes it a starts-with test; the
        // whole text is printed if it fails.
        QVERIFY2(text.rfind(head, 0) == 0, text.c_str());
        // No arguments file means the shell was never run.
        QVERIFY(!fs::exists(f.arguments));
    }
};

QTEST_MAIN(TrainingLauncherTest)
#include "TrainingLauncher_test.moc"
