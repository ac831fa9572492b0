/*
 * Qt Test cases for the auto-test run window Atm_Execution, on the demo auto-test file and a
 * simulated camcorder. Run, built on AtmBench, sets the current button, makes the work table,
 * builds the window with a StepLog observer, loads it and notes its heading, columns and hook
 * subscription. It then runs the window modally while a zero-interval timer calls the test's
 * duringRun, and afterwards keeps the outcome, the last step number and the subscription, and
 * drops the work table. Tests act through duringRun when LblExe labels show a given mode and
 * count, then check recorded boxes, steps and key commands.
 */
#include "gui/autotest/Atm_Execution.h"
#include "gui/shell/WinHookFilter.h"
#include "support/Screenshots.h"

#include "AtmBench.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tovme;
using tovme::test::qt;
using tovme::test::saveScreenshot;

namespace {

// Exact texts of the stop and end boxes, leading spaces included, as the recorded messages hold
// them.
const std::string kStop = "        Stop";
const std::string kEnd = "     Execution End";

// Keeps the number of every step the run starts.
class StepLog final : public RunObserver {
public:
    explicit StepLog(QStringList& steps) : steps_(steps) {}
    // Step numbers are stored as strings so the order can be compared with a QStringList.
    void stepStarted(const RunStep& step) override { steps_ << QString::number(step.no); }

private:
    QStringList& steps_;
};

// The demo file's button `number` run in the window, as a left click on the AutoTest screen runs it
// (Work made, the run window modal, Work dropped).
struct Run : test::AtmBench {
    // The file is opened in the constructor, so every run has it ready.
    explicit Run(Language language = Language::English) : AtmBench(language) { openDemo(); }

    // `duringRun` is called over and over while the run lets the window process events.
    void run(int number, const std::string& title,
             const std::function<void(Atm_Execution&)>& duringRun = {}) {
        // The current button must be set before the work table is made; a failed QVERIFY returns
        // from run and leaves the other fields at their defaults.
        file.setCurrentButton(number, title);
        QVERIFY(file.makeWorkTable());
        Atm_Execution window(t.ws, file);
        window.attachObserver(std::make_unique<StepLog>(steps));
        window.Form_Load();
        // Read after Form_Load and before exec, when the window should be listening for keys.
        subscribedDuring = t.ws.winHook.isSubscribed(kHookKeyboard, &window);
        buttonLabel = window.findChild<QLabel*>("LblButton")->text();
        windowTitle = window.windowTitle();
        for (int k = 0; k < 3; ++k)
            heads << window.findChild<QLabel*>(qPrintable(QString("Label2(%1)").arg(k)))->text();
        rows = window.findChild<QTableView*>("DBGrid1")->model()->rowCount();
        // An interval of 0 fires whenever the event loop is idle, so duringRun runs each time the
        // run processes events; without duringRun the timer fires with no receiver.
        QTimer poll;
        poll.setInterval(0);
        if (duringRun) QObject::connect(&poll, &QTimer::timeout, [&] { duringRun(window); });
        poll.start();
        // Returns only when the run has ended; the fields below then describe the finished run.
        window.exec();
        outcome = window.outcome();
        noAtEnd = window.findChild<QLabel*>("LblExe(0)")->text();
        // Defaults to true, so false here proves the window unsubscribed at the end.
        subscribedAfter = t.ws.winHook.isSubscribed(kHookKeyboard, &window);
        file.dropWorkTable();
    }
    // The key commands the camcorder received: "+" start or "-" stop, category and code in hex.
    QStringList keys() const {
        QStringList lines;
        for (const auto& key : unit.keyCommands())
            lines
                << QString("%1%2/%3").arg(key.start ? "+" : "-").arg(key.command).arg(key.subCommand, 0, 16);
        return lines;
    }

    WinHookFilter hook{t.ws.winHook};
    bool subscribedDuring = false;
    bool subscribedAfter = true;
    QString buttonLabel;
    QString windowTitle;
    QStringList heads;
    int rows = 0;
    RunOutcome outcome;
    QStringList steps;  // the step numbers in the order they ran, as the observers heard them
    QString noAtEnd;
};

}  // namespace

class Atm_ExecutionTest : public QObject {
    Q_OBJECT
private slots:
    void aRunCountsItsWaitsDownInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        // The language numbers match the row names: 2 for English, 1 for Japanese, as the
        // screenshot suffix also assumes.
        QTest::newRow("en") << 2 << "Execution";
        QTest::newRow("ja") << 1 << "実行";
    }
    void aRunCountsItsWaitsDownInBothLanguages() {
        QFETCH(int, language);
        QFETCH(QString, title);
        Run r(static_cast<Language>(language));
        QStringList seen;  // what LblExe(1) showed during the 15 s wait
        bool shot = false;
        r.run(2, "Camera record 15 s", [&](Atm_Execution& window) {
            if (window.findChild<QLabel*>("LblExe(2)")->text() != "WAIT") return;
            const QString shown = window.findChild<QLabel*>("LblExe(1)")->text();
            // Keeps each value only when it differs from the last, so seen holds one entry per
            // second shown.
            if (seen.isEmpty() || seen.last() != shown) seen << shown;
            if (!shot && shown == "09") {
                shot = true;
                saveScreenshot(&window, QString("Atm_Execution_countdown_") + (language == 1 ? "ja" : "en"));
            }
        });
        QCOMPARE(r.windowTitle, title);
        QCOMPARE(r.buttonLabel, QString("Camera record 15 s"));
        QCOMPARE(r.heads, (QStringList{"No", "Mode", "Action"}));
        QCOMPARE(r.rows, 4);
        QVERIFY(r.subscribedDuring);
        QVERIFY(!r.subscribedAfter);
        QVERIFY(shot);
        // Every second of the wait, down from its start.
        QVERIFY(seen.size() >= 15);
        QVERIFY(seen.contains("14"));
        QVERIFY(seen.contains("01"));
        QCOMPARE(r.t.messages.texts(), std::vector<std::string>{kEnd});
        QCOMPARE(r.t.messages.boxes().back().title, std::string("Camera record 15 s"));
        // The start and stop commands sent to the camcorder during the four steps, in order.
        QCOMPARE(r.keys(), (QStringList{"+40/33", "-40/33", "-40/33", "+40/33", "-40/33", "-24/30", "+24/30",
                                        "-24/30"}));
        QVERIFY(r.outcome.result == RunResult::Completed);
    }

    void escapeDuringAHoldStopsTheRun_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape key") << true;
    }
    void escapeDuringAHoldStopsTheRun() {
        QFETCH(bool, escape);
        Run r;
        bool pressed = false;
        r.run(1, "Playback 10 s", [&](Atm_Execution& window) {
            // Acts once, during the hold, at the count of 07, so the Stop comes well before the
            // hold ends.
            if (pressed || window.findChild<QLabel*>("LblExe(2)")->text() != "PLAY") return;
            if (window.findChild<QLabel*>("LblExe(1)")->text() != "07") return;
            pressed = true;
            saveScreenshot(&window, "Atm_Execution_hold");
            if (escape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.findChild<QPushButton*>("Command1")->click();
        });
        QVERIFY(pressed);
        QCOMPARE(r.t.messages.texts(),
                 (std::vector<std::string>{"Insert a cassette, press OK", kStop, kEnd}));
        QVERIFY(r.outcome.result == RunResult::Stopped);
        QVERIFY(!r.subscribedAfter);
    }

    // Stop in a timed wait: "Stop requested" beside the button at once, the run stops at the wait's end.
    void stopDuringATimedWaitIsNotedThenHonoured_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("noted");
        QTest::newRow("en") << 2 << "Stop requested";
        QTest::newRow("ja") << 1 << QString::fromUtf8("停止します（待ち時間の終わりに）");
    }
    void stopDuringATimedWaitIsNotedThenHonoured() {
        QFETCH(int, language);
        QFETCH(QString, noted);
        Run r(static_cast<Language>(language));
        bool pressed = false;
        QString shown;
        r.run(2, "Camera record 15 s", [&](Atm_Execution& window) {
            // After Stop at 12, the next poll still inside the wait reads the status, which proves
            // the note appears before the wait ends.
            if (window.findChild<QLabel*>("LblExe(2)")->text() != "WAIT") return;
            if (!pressed) {
                if (window.findChild<QLabel*>("LblExe(1)")->text() != "12") return;
                pressed = true;
                window.findChild<QPushButton*>("Command1")->click();
            } else if (shown.isEmpty()) {
                shown = window.findChild<QLabel*>("LblStatus")->text();
                saveScreenshot(&window, QString("Atm_Execution_stop_requested_") + (language == 1 ? "ja" : "en"));
            }
        });
        QVERIFY(pressed);
        QCOMPARE(shown, noted);
        // Only the stop and end boxes: the run stopped without another prompt.
        QCOMPARE(r.t.messages.texts(), (std::vector<std::string>{kStop, kEnd}));
        QVERIFY(r.outcome.result == RunResult::Stopped);
    }

    void aFailedJudgementSaysNgAndGoesOnAtItsNextStep() {
        Run r;
        r.run(11, "Zoom drive (fails)");
        QCOMPARE(r.t.messages.texts(),
                 (std::vector<std::string>{"NG", "Watch the zoom travel, press OK", kEnd}));
        // The failed judgement shows NG and the run continues at step 4; the last step number
        // shown is also 4.
        QCOMPARE(r.steps, (QStringList{"1", "2", "4"}));  // step 3 jumped over
        QCOMPARE(r.noAtEnd, QString("4"));
    }

    void aButtonWithoutStepsEndsAtOnce() {
        Run r;
        r.run(30, " ----- ");
        // The label shows the file's caption, not the title passed in, so the window reads it from
        // the file.
        QCOMPARE(r.buttonLabel, QString("Model Type"));
        QCOMPARE(r.rows, 0);
        QCOMPARE(r.t.messages.texts(), std::vector<std::string>{kEnd});
        // With no steps there are no grid rows, only the end box, and nothing is sent to the
        // camcorder.
        QVERIFY(r.keys().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed for
// Q_OBJECT in this .cpp file.
QTEST_MAIN(Atm_ExecutionTest)
#include "Atm_Execution_test.moc"
