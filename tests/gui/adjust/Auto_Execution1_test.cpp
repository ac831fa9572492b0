/*
 * Drives the adjustment run window over a copy of the demo installation with the simulated
 * camcorder on the link. Bench writes a button's steps as rows for button 20 in the adjustment
 * file, and run() opens the window, lets it run modally to its end, then copies out the outcome,
 * labels, grid contents and keyboard-hook subscription for the assertions. A zero-interval timer
 * calls a test callback while the run processes events, which is how the tests press Stop or
 * Escape, or watch paints, in the middle of a step's pause.
 */
#include "gui/adjust/Auto_Execution1.h"
#include "core/adjust/AdjustFile.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/db/Database.h"
#include "gui/shell/WinHookFilter.h"
#include "support/DemoCopy.h"
#include "support/Screenshots.h"
#include "support/TestWorkstation.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tovme;
using tovme::test::saveScreenshot;
namespace fs = std::filesystem;

namespace {

using test::OpenDemoCopy;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// One row of a button; wait fills the Wait column, and 0 means the step does not pause.
struct Step {
    int no;
    std::string action;
    std::string comment;
    int wait = 0;
};

// Counts the attempts of a run, as the run record writer would see them.
class AttemptCounter final : public RunObserver {
public:
    // Holds a reference to the Bench's counter, which outlives the window that owns this observer.
    explicit AttemptCounter(int& attempts) : attempts_(attempts) {}
    // Each started attempt adds one, so three steps run once each count 3.
    void attemptStarted(int) override { ++attempts_; }

private:
    int& attempts_;
};

// The demo installation with the model's adjustment file open, the simulated camcorder on the link
// and the keyboard hook; button 20 gets the steps a test gives.
struct Bench {
    // The demo copy is opened into the workstation first, and only then is the adjustment file
    // opened at entry.
    Bench() {
        OpenDemoCopy(t.ws, unit);
        adjust.OpenAtEntry();
    }

    // Button 20, its rows stored in the order given.
    void button(const std::string& title, const std::vector<Step>& steps) {
        // The rows are written before MakeAtWork, so whatever it prepares for button 20 already
        // contains them.
        addRows(title, steps);
        adjust.state.adjustButNo = 20;
        adjust.state.adjustButTitle = title;
        adjust.MakeAtWork();
    }
    void addRows(const std::string& title, const std::vector<Step>& steps) {
        // Every row gets ButNo 20 and the same title; only No, Action, Wait and Comment vary
        // between steps.
        Database db = Database::open(adjust.state.adjustFilePath, {t.ws.database.password});
        Recordset rows = db.openTable(kAdjustMainTable);
        for (const Step& step : steps) {
            rows.addNew();
            rows.set("ButNo", 20);
            rows.set("ButtonTitle", title);
            // No is the step number the run orders by; rows are stored in the order given, so a
            // test can store them out of order.
            rows.set("No", step.no);
            rows.set("Page", "0");
            // Check steps take address M1, every other action 00.
            rows.set("Addr", step.action == "Check" ? "M1" : "00");
            rows.set("Data", "00");
            rows.set("Mask", "00");
            rows.set("Action", step.action);
            rows.set("Wait", step.wait);
            rows.set("Ok", 0);
            rows.set("Ng", 0);
            rows.set("Times", 0);
            rows.set("Interval", 0);
            rows.set("Comment", step.comment);
            // Commits the row begun by addNew.
            rows.update();
        }
    }

    // Opens the run window on button 20 and runs it to its end. `duringRun` is called over and over
    // while the run lets the window process events.
    void run(const std::function<void(Auto_Execution1&)>& duringRun = {}) {
        // The window is local, so it and the counter it owns go when run() returns; everything the
        // tests need is copied into fields first.
        Auto_Execution1 window(t.ws, adjust);
        window.attachObserver(std::make_unique<AttemptCounter>(attempts));
        window.Form_Load();
        // A failing QVERIFY here returns only from run(), leaving the fields at their defaults, so
        // the test's own checks fail too.
        QVERIFY(t.ws.winHook.isSubscribed(kHookKeyboard, &window));
        QTimer poll;
        // A zero interval fires on every pass of the event loop, so the callback runs whenever the
        // run lets events through.
        poll.setInterval(0);
        if (duringRun) QObject::connect(&poll, &QTimer::timeout, [&] { duringRun(window); });
        poll.start();
        // Blocks until the run ends; the timer keeps ticking meanwhile.
        window.exec();
        outcome = window.outcome();
        // LblExe(0) holds the step number shown last, and grid column 2 is No.
        noAtEnd = window.findChild<QLabel*>("LblExe(0)")->text();
        buttonLabel = window.findChild<QLabel*>("LblButton")->text();
        auto* grid = window.findChild<QTableView*>("DBGrid1");
        currentRow = grid->currentIndex().row();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            gridNos << grid->model()->index(row, 2).data().toString();
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            gridHeads << grid->model()->headerData(column, Qt::Horizontal).toString();
        // Read after the run, so false means the window left the keyboard hook when it finished.
        subscribedAfter = t.ws.winHook.isSubscribed(kHookKeyboard, &window);
    }

    // Declaration order is construction order: unit needs t.clock, and hook and adjust need t.ws.
    test::TestWorkstation t;
    SimulatedUnit unit{t.clock};
    WinHookFilter hook{t.ws.winHook};
    MdlAutoAdjust adjust{t.ws};

    int attempts = 0;
    RunOutcome outcome;
    QString noAtEnd;
    QString buttonLabel;
    int currentRow = -1;
    QStringList gridNos;
    QStringList gridHeads;
    // Defaults a finished run must overwrite: row -1 and a still-subscribed window.
    bool subscribedAfter = true;
};

// The leading spaces belong to the message texts, compared exactly.
const std::string kStop = "        Stop";
const std::string kEnd = "     Execution End";

}  // namespace

class Auto_Execution1Test : public QObject {
    Q_OBJECT
private slots:
    // Stored as 3, 1, 2 but run and shown as 1, 2, 3, ending on grid row 2 with label 3; the end
    // box carries the button title.
    void runsTheStepsInNumberOrderToTheEnd() {
        Bench b;
        b.button("Focus", {{3, "Jump", "third"}, {1, "Jump", "first"}, {2, "Check", "second"}});
        b.run();
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{kEnd});
        QCOMPARE(qt(b.t.messages.boxes()[0].title), QString("Focus"));
        QVERIFY(b.outcome.result == RunResult::Completed);
        QCOMPARE(b.attempts, 3);
        QCOMPARE(b.buttonLabel, QString("Focus"));
        QCOMPARE(b.gridNos, (QStringList{"1", "2", "3"}));
        QCOMPARE(b.gridHeads, (QStringList{"ButNo", "ButtonTitle", "No", "Page", "Addr", "Data", "Mask",
                                           "Action", "Wait", "Ok", "Ng", "Times", "Interval", "Comment"}));
        QCOMPARE(b.currentRow, 2);
        QCOMPARE(b.noAtEnd, QString("3"));
        QVERIFY(!b.subscribedAfter);
    }

    // Without rows the run stops with "Data is not set." before any attempt, and the button label
    // shows "Model Type" instead of the title.
    void aButtonWithoutStepsRunsNothing() {
        Bench b;
        b.button("Empty", {});
        b.run();
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{"Data is not set."});
        QCOMPARE(b.buttonLabel, QString("Model Type"));
        QCOMPARE(b.attempts, 0);
    }

    // Stop pressed while step 2 sleeps its Wait: the run ends at step 2's first attempt, before its
    // action, with the Stop box and no end box.
    void stopDuringAPauseEndsAtTheNextAttempt_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape key") << true;
    }
    void stopDuringAPauseEndsAtTheNextAttempt() {
        QFETCH(bool, escape);
        Bench b;
        b.button("Focus", {{1, "Jump", "first"}, {2, "Check", "second", 1000}, {3, "Jump", "third"}});
        // -1 means not pressed yet; the callback acts once, on the first call that finds step 2
        // shown.
        std::chrono::milliseconds pressedAt{-1};
        b.run([&](Auto_Execution1& window) {
            if (pressedAt.count() >= 0 || window.findChild<QLabel*>("LblExe(0)")->text() != "2") return;
            // The fake clock's total sleep at the press; between 0 and 1000 ms means step 2's Wait
            // of 1000 had begun but not ended.
            pressedAt = b.t.clock.slept();
            saveScreenshot(&window, "Auto_Execution1");
            if (escape)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.findChild<QPushButton*>("Command1")->click();
        });
        QVERIFY(pressedAt > std::chrono::milliseconds(0));
        QVERIFY(pressedAt < std::chrono::milliseconds(1000));
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{kStop});
        QVERIFY(b.outcome.result == RunResult::Stopped);
        QCOMPARE(b.attempts, 1);  // step 1 only
        QCOMPARE(b.noAtEnd, QString("2"));
        QVERIFY(!b.subscribedAfter);
    }

    // The comment label must repaint with step 2's text while the run sleeps, not only after the
    // pause.
    void theWindowRepaintsWhileAPauseSleeps() {
        Bench b;
        b.button("Focus", {{1, "Jump", "first"}, {2, "Check", "the long one", 1000}});
        std::chrono::milliseconds paintedAt{-1};
        // Paints of the comment label showing step 2, and how far the pause had slept then.
        struct PaintWatch : QObject {
            std::function<void()> painted;
            // Returns false so the label still paints after being observed.
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) painted();
                return false;
            }
        } watch;
        bool watching = false;
        b.run([&](Auto_Execution1& window) {
            // The callback runs on every tick; the filter is installed only on the first.
            if (watching) return;
            watching = true;
            auto* comment = window.findChild<QLabel*>("LblExe(1)");
            // Records the sleep only for the first paint that shows step 2's comment.
            watch.painted = [&, comment] {
                if (paintedAt.count() < 0 && comment->text() == "the long one") paintedAt = b.t.clock.slept();
            };
            comment->installEventFilter(&watch);
        });
        QCOMPARE(b.t.messages.texts(), std::vector<std::string>{kEnd});
        QVERIFY(paintedAt > std::chrono::milliseconds(0));
        QVERIFY(paintedAt < std::chrono::milliseconds(1000));
    }
};

QTEST_MAIN(Auto_Execution1Test)
#include "Auto_Execution1_test.moc"
