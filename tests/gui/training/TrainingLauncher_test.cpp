#include "gui/training/TrainingLauncher.h"
#include "core/training/TrainingSession.h"
#include "gui/shell/MenuScreens.h"
#include "gui/training/FrmTrainingList.h"
#include "support/DemoCopy.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TestWorkstation.h"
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
    fs::path arguments = out.path() / "arguments";
    std::unique_ptr<TrainingLauncher> launcher;
    MenuScreens screens;
    QWidget menu;

    LauncherFixture() {
        test::CopyDemoInstallation(t.folder());
        launcher = std::make_unique<TrainingLauncher>(
            t.ws, "/bin/sh",
            QStringList{"-c", QString::fromStdString("printf '%s\\n' \"$@\" > '" + arguments.string() + "'"), "sh"});
        launcher->registerWith(screens);
    }
    std::vector<ScenarioEntry> entries(Language language) const { return ListScenarios(t.folder(), language); }
};

}  // namespace

class TrainingLauncherTest : public QObject {
    Q_OBJECT
private slots:
    void theListShowsTheScenariosInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("firstColumn");
        QTest::newRow("en") << int(Language::English) << "Training" << "Choose a training scenario." << "Scenario";
        QTest::newRow("ja") << int(Language::Japanese) << "トレーニング" << "トレーニングのシナリオを選んでください。"
                            << "シナリオ";
    }
    void theListShowsTheScenariosInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(QString, firstColumn);
        LauncherFixture f;
        const auto lang = Language(language);
        const auto entries = f.entries(lang);
        QVERIFY(!entries.empty());
        FrmTrainingList list(lang, entries, ScenariosFolder(f.t.folder()));
        list.show();
        QCOMPARE(list.windowTitle(), title);
        QCOMPARE(list.findChild<QLabel*>("lblPrompt")->text(), prompt);
        auto* table = list.findChild<QTableWidget*>("tblScenarios");
        QCOMPARE(table->horizontalHeaderItem(0)->text(), firstColumn);
        QCOMPARE(table->rowCount(), int(entries.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const ScenarioEntry& entry = entries[std::size_t(row)];
            QCOMPARE(table->item(row, 0)->text(), QString::fromStdString(entry.title.in(lang)));
            QCOMPARE(table->item(row, 2)->text(), QString::fromStdString(entry.file.filename().string()));
        }
        test::saveScreenshot(&list, QString("FrmTrainingList_") + (lang == Language::Japanese ? "ja" : "en"));
        table->selectRow(1);
        list.findChild<QPushButton*>("btnStart")->click();
        QCOMPARE(list.chosen(), entries[1].file);
    }

    void anEmptyFolderSaysSo() {
        test::TestWorkstation t;
        FrmTrainingList list(Language::English, {}, "/r/Scenarios");
        QCOMPARE(list.findChild<QLabel*>("lblPrompt")->text(), QString("There are no training scenarios in /r/Scenarios"));
        QVERIFY(!list.findChild<QPushButton*>("btnStart")->isEnabled());
    }

    void theChosenScenarioStartsItsOwnWorkstationAndTheMenuWaits() {
        LauncherFixture f;
        const fs::path scenario = f.entries(Language::English).front().file;
        test::whenModal<FrmTrainingList>([](FrmTrainingList& list) {
            list.findChild<QTableWidget*>("tblScenarios")->selectRow(0);
            list.findChild<QPushButton*>("btnStart")->click();
        });
        QSignalSpy ended(f.launcher.get(), &TrainingLauncher::trainingEnded);
        f.screens.training(f.menu);  // the menu is hidden by the item, as the test menu does
        QVERIFY(f.t.messages.boxes().empty());
        QVERIFY(!f.menu.isVisible());
        QVERIFY(ended.wait(10000));
        QVERIFY(f.menu.isVisible());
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
        QVERIFY2(text.rfind("This training scenario cannot be used: " + bad.string() + "\n", 0) == 0, text.c_str());
        QVERIFY(!fs::exists(f.arguments));
    }
};

QTEST_MAIN(TrainingLauncherTest)
#include "TrainingLauncher_test.moc"
