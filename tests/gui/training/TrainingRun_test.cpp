/*
 * Tests starting a training from a scenario file and running it: refusal before anything is
 * written, cancelling the briefing, and finishing with grading, a saved report and the run's end
 * signal. TrainingFixture copies the demo installation as the real one and names a separate work
 * folder. StartTrainingFromFile then refuses, is cancelled, or yields a private installation
 * directly in the work folder that shares the real registry file. PrivateWorkstation builds a
 * Workstation on that private installation with its own FakeMessages but the fixture's FakeClock.
 * Snapshots taken with Contents let each test prove the real installation's files stayed as they
 * were.
 */
#include "gui/training/TrainingRun.h"
#include "core/shell/LanguageFile.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"
#include "core/training/TrainingWindowTexts.h"
#include "gui/training/FrmTrainingBriefing.h"
#include "gui/training/FrmTrainingReport.h"
#include "gui/training/TrainingBar.h"
#include "gui/training/TrainingStartUp.h"
#include "support/DemoCopy.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/TrainingScenarioFile.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QLabel>
#include <QtTest>

#include <filesystem>
#include <map>
#include <string>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Every file below `folder` with its contents: what a training must leave as it was.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // Keyed by full path, so two snapshots are equal only when the same files hold the same bytes;
    // a missing folder gives an empty map, and directories are not compared.
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = test::readText(entry.path());
    return files;
}

// A copy of the demo installation (the real one) and an empty folder for the trainings.
struct TrainingFixture {
    // Declared first because real, work and scenarioFile are built from its path, and members are
    // initialised in declaration order.
    test::TempFolder folder;
    test::FakeMessages messages;
    test::FakeClock clock;
    // The registry file lies outside the installation root, under config; the private installation
    // of a training points at this same file.
    Installation real{folder.path() / "TovmeW", folder.path() / "config" / "registry.ini"};
    // Not created here; after a refusal it must still not exist.
    fs::path work = folder.path() / "work";

    // Outside the installation, so writing it does not change the before-snapshots.
    fs::path scenarioFile = folder.path() / "dark-picture.json";

    TrainingFixture() {
        test::CopyDemoInstallation(real.root());
        test::WriteTrainingScenario(scenarioFile);
    }

    const fs::path& scenario() const { return scenarioFile; }
    // Starts the scenario: the briefing answered with the trainee's name and Start.
    TrainingStartUp start(const fs::path& file, const QString& trainee = "Aiko Tanaka") {
        // Queued before the call because the briefing is modal and StartTrainingFromFile waits on
        // it; the trainee text is captured by value.
        test::whenModal<FrmTrainingBriefing>([trainee](FrmTrainingBriefing& briefing) {
            briefing.findChild<QLineEdit*>("txtTrainee")->setText(trainee);
            briefing.findChild<QPushButton*>("btnStart")->click();
        });
        return StartTrainingFromFile(real, file, work, messages, clock);
    }
};

// The workstation on the private installation, as main() makes it, on the same clock.
struct PrivateWorkstation {
    // Declared before ws, so it already exists when ws is constructed from it.
    test::FakeMessages messages;
    Workstation ws;
    PrivateWorkstation(const Installation& installation, Clock& clock) : ws(installation, messages, clock) {
        ReadLanguageFile(ws);
    }
};

// The three cells of one row, so whole rows can be compared at once.
QStringList Row(QTableWidget& table, int row) {
    return {table.item(row, 0)->text(), table.item(row, 1)->text(), table.item(row, 2)->text()};
}

}  // namespace

class TrainingRunTest : public QObject {
    Q_OBJECT
private slots:
    // The file names an unknown system and a range whose high end is above FF, and both problems
    // must come back together in a single box.
    void aScenarioWithProblemsIsRefusedBeforeAnythingStarts() {
        TrainingFixture f;
        const fs::path bad = f.folder.path() / "bad.json";
        test::writeText(bad, R"({"title": {"en": "Broken"}, "briefing": {"en": "-"}, "model": "NO-SUCH",
 "destination": "J", "system": "SECAM", "camcorder": {},
 "checks": {"ranges": [{"page": "A", "address": "62", "low": "7C", "high": "184"}]}})");
        const auto before = Contents(f.real.root());
        const TrainingStartUp start = StartTrainingFromFile(f.real, bad, f.work, f.messages, f.clock);
        // Refused rather than cancelled: no installation and refused set is what tells the two
        // apart.
        QVERIFY(!start.installation);
        QVERIFY(start.refused);
        QCOMPARE(f.messages.boxes().size(), std::size_t(1));
        // Every problem on a line of its own, after its place in the file.
        QCOMPARE(f.messages.lastText(), "This training scenario cannot be used: " + bad.string() +
                                            "\nsystem: \"SECAM\" is not one of: NTSC, PAL."
                                            "\nchecks.ranges[0].high: The range 7C–184 lies outside 00–FF: this "
                                            "check can never pass.");
        QCOMPARE(f.messages.boxes()[0].icon, MsgIcon::Exclamation);
        // The check runs before the work folder is made, so nothing is left behind.
        QVERIFY(!fs::exists(f.work));
        QVERIFY(Contents(f.real.root()) == before);
    }

    void cancellingTheBriefingStartsNothing() {
        TrainingFixture f;
        test::whenModal<FrmTrainingBriefing>(
            [](FrmTrainingBriefing& briefing) { briefing.findChild<QPushButton*>("btnCancel")->click(); });
        // No installation, but refused stays false and no box appears, which sets cancelling apart
        // from a refusal.
        const TrainingStartUp start = StartTrainingFromFile(f.real, f.scenario(), f.work, f.messages, f.clock);
        QVERIFY(!start.installation);
        QVERIFY(!start.refused);
        QVERIFY(f.messages.boxes().empty());
        // The work folder may have been created, but it must hold nothing.
        QVERIFY(!fs::exists(f.work) || fs::is_empty(f.work));
    }

    void finishGradesSavesAndShowsTheReport() {
        TrainingFixture f;
        const auto before = Contents(f.real.root());
        const TrainingStartUp start = f.start(f.scenario());
        QVERIFY(start.installation);
        const fs::path root = start.installation->root();
        // The private root sits directly in the work folder and shares the real registry file.
        QCOMPARE(root.parent_path(), f.work);
        QCOMPARE(start.installation->registryFile(), f.real.registryFile());
        QVERIFY(IsTrainingRoot(root));

        // The private installation with the fixture's clock, so advancing that clock changes the
        // time the report gives.
        PrivateWorkstation p(*start.installation, f.clock);
        TrainingRun run(p.ws);
        run.Show();
        QVERIFY(run.bar()->isVisible());
        QCOMPARE(run.bar()->findChild<QLabel*>("lblTrainee")->text(), QString("Trainee: Aiko Tanaka"));
        test::saveScreenshot(run.bar(), "TrainingBar_en");

        // The trainee goes on first, then finishes without having done anything.
        p.messages.answer(MsgAnswer::No);
        // With No queued the confirmation is declined: no report is made, and the question is the
        // only box shown.
        run.bar()->findChild<QPushButton*>("btnFinishTraining")->click();
        QVERIFY(!run.report());
        QCOMPARE(p.messages.texts(), std::vector<std::string>{"Finish the training and grade the work?"});
        p.messages.answer(MsgAnswer::Yes);
        // 65 s on the fixture clock is what the report shows as 1 min 5 s.
        f.clock.advance(std::chrono::seconds(65));
        run.bar()->findChild<QPushButton*>("btnFinishTraining")->click();
        QVERIFY(run.report());
        QVERIFY(run.report()->isVisible());
        QVERIFY(!run.bar()->isVisible());

        const TrainingReport& report = run.report()->report();
        QCOMPARE(report.trainee, std::string("Aiko Tanaka"));
        QVERIFY(!report.checks.empty());
        auto* checks = run.report()->findChild<QTableWidget*>("tblChecks");
        // Nothing was changed during the run, so all three checks fail, and "0 of 3" with score 0
        // follows.
        QCOMPARE(checks->rowCount(), 3);
        QCOMPARE(Row(*checks, 0), (QStringList{"A:62 within 7C–84", "Failed", "A:62 = 40, not within 7C–84"}));
        QCOMPARE(Row(*checks, 1), (QStringList{"Adjustment button 1 run to OK", "Failed", "never run"}));
        QCOMPARE(Row(*checks, 2), (QStringList{"Finished within 20 minutes", "Failed", "none of the work was done"}));
        QCOMPARE(run.report()->findChild<QLabel*>("lblScore")->text(), QString("0 of 3 checks passed, score 0"));
        QCOMPARE(run.report()->findChild<QLabel*>("lblTime")->text(), QString("Time taken: 1 min 5 s (limit 20 min)"));
        test::saveScreenshot(run.report(), "TrainingRun_report_en");
        // The report is saved inside the private root, so the real installation stays unchanged
        // below.
        const fs::path saved = TrainingReportFile(root);
        QVERIFY(fs::exists(saved));
        QCOMPARE(run.report()->findChild<QLabel*>("lblSaved")->text(),
                 QString::fromStdString("Report saved: " + saved.string()));

        // The real installation never saw any of it.
        QVERIFY(Contents(f.real.root()) == before);

        // Made before Close, so the single ended signal that Close causes is caught.
        QSignalSpy ended(&run, &TrainingRun::ended);
        run.report()->findChild<QPushButton*>("btnClose")->click();
        QCOMPARE(ended.count(), 1);
    }
};

// A QApplication is made before the test object, since the tests build widgets.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TrainingRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TrainingRun_test.moc"
