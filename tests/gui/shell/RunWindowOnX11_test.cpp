// A run window on a real X server with a window manager (Xvfb, openbox, the xcb platform): the
// window shows when the manager has taken it, some time after it was asked to, and only then can
// it be painted; the offscreen platform of the other tests shows it at once. The auto-test run
// window stands for both run windows here: when the run starts is theirs in common.
#include "gui/autotest/Atm_Execution.h"
#include "support/X11Screen.h"
#include "support/X11TestMain.h"

#include "../autotest/AtmBench.h"

#include <QtTest>

#include <memory>

using namespace tovme;

namespace {

// What the screen shows inside the run window when the run takes its first step.
class ScreenAtFirstStep final : public RunObserver {
public:
    ScreenAtFirstStep(QWidget& window, QRgb& pixel) : window_(window), pixel_(pixel) {}
    void stepStarted(const RunStep&) override {
        if (seen_) return;
        seen_ = true;
        test::SyncWithServer();
        pixel_ = test::ScreenPixel(window_.geometry().topLeft() + QPoint(4, 4));
    }

private:
    QWidget& window_;
    QRgb& pixel_;
    bool seen_ = false;
};

}  // namespace

class RunWindowOnX11Test : public QObject {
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

        // Inside its frame the window is the window colour; the bare screen of the server is not.
        QCOMPARE(pixel, window.palette().color(QPalette::Window).rgb() & 0xFFFFFF);
    }
};

TOVME_X11_MANAGED_TEST_MAIN(RunWindowOnX11Test)

#include "RunWindowOnX11_test.moc"
