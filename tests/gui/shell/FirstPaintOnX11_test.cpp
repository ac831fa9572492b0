// Windows whose work holds the event loop, on a real X server with a window manager (Xvfb, openbox,
// the xcb platform): a window shows when the manager has taken it, some time after it was asked to,
// and only then can it be painted; the offscreen platform of the other tests shows it at once. The
// auto-test run window stands for both run windows: when the run starts is theirs in common.
#include "gui/autotest/Atm_Execution.h"
#include "gui/switchcheck/Key_FrmKChk.h"
#include "gui/switchcheck/Key_SwitchCheck.h"
#include "support/X11Screen.h"
#include "support/X11TestMain.h"

#include "../autotest/AtmBench.h"
#include "../switchcheck/SwitchCheckGuiBench.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tovme;

namespace {

// What the screen shows at a window's top left corner, inside its frame.
QRgb ScreenInside(const QWidget& window) {
    test::SyncWithServer();
    return test::ScreenPixel(window.geometry().topLeft() + QPoint(4, 4));
}

// Inside its frame a window is the window colour; the bare screen of the server is not.
QRgb WindowColour(const QWidget& window) {
    return window.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
}

// What the screen shows inside the run window when the run takes its first step.
class ScreenAtFirstStep final : public RunObserver {
public:
    ScreenAtFirstStep(QWidget& window, QRgb& pixel) : window_(window), pixel_(pixel) {}
    void stepStarted(const RunStep&) override {
        if (seen_) return;
        seen_ = true;
        pixel_ = ScreenInside(window_);
    }

private:
    QWidget& window_;
    QRgb& pixel_;
    bool seen_ = false;
};

}  // namespace

class FirstPaintOnX11Test : public QObject {
    Q_OBJECT
private slots:
    // The run holds the event loop between its points of pause: started before the window manager
    // had shown the window, it left the window black for as long (seconds, on a slow link).
    void theRunStartsOnceTheWindowIsOnTheScreen() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        test::AtmBench bench;
        bench.openDemo();
        bench.file.setCurrentButton(1, "Playback 10 s");
        QVERIFY(bench.file.makeWorkTable());
        Atm_Execution window(bench.t.ws, bench.file);
        // The window manager's speed is the machine's load: only a window that never paints fails.
        window.setLongestShowWait(60'000);
        QRgb pixel = 0;
        window.attachObserver(std::make_unique<ScreenAtFirstStep>(window, pixel));
        window.Form_Load();
        window.exec();
        bench.file.dropWorkTable();

        QCOMPARE(pixel, WindowColour(window));
    }

    // A poll reads the camcorder with the event loop held: polling from the moment a screen was
    // asked for left it black for as long as the link was slow, on every screen change again.
    void theSwitchCheckPollsOnceTheScreenShownIsOnTheScreen() {
        test::SwitchCheckGuiBench bench(45);  // two screens
        SwitchCheckState state;
        Key_SwitchCheck check(bench.t.ws, state, {});
        check.setLongestShowWait(60'000);
        QList<QRgb> atFirstPoll;  // one for each screen shown
        bool waiting = true;
        QObject::connect(&check.timer(), &QTimer::timeout, [&] {
            if (!waiting) return;
            waiting = false;
            atFirstPoll << ScreenInside(check.form(check.shownScreen()));
        });
        QCOMPARE(check.Start(), SwitchCheckEntry::Started);
        QTRY_COMPARE_WITH_TIMEOUT(atFirstPoll.size(), 1, 60'000);
        waiting = true;
        QTest::mouseClick(check.form(1).findChild<QLabel*>("Image1"), Qt::LeftButton);
        QCOMPARE(check.shownScreen(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(atFirstPoll.size(), 2, 60'000);
        check.timer().stop();

        QCOMPARE(atFirstPoll[0], WindowColour(check.form(1)));
        QCOMPARE(atFirstPoll[1], WindowColour(check.form(2)));
    }
};

TOVME_X11_MANAGED_TEST_MAIN(FirstPaintOnX11Test)

#include "FirstPaintOnX11_test.moc"
