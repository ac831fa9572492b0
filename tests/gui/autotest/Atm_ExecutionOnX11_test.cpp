// The auto-test run window on a real X server (Xvfb, the xcb platform, its default GLib event
// dispatcher): a click or a key goes through the server and the platform's event queue as a
// technician's does, which the offscreen platform of the other tests skips.
#include "gui/autotest/Atm_Execution.h"
#include "gui/shell/WinHookFilter.h"
#include "support/X11TestMain.h"
#include "support/Screenshots.h"

#include "AtmBench.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace tovme;
using std::chrono::milliseconds;

namespace {

const std::string kStop = "        Stop";

// A second client of the X server that clicks and types as a technician does (the XTEST
// extension), then sends the window a marker message. The server delivers a client's events in
// order, so when the marker arrives, the input has arrived before it.
class FakeUser {
public:
    explicit FakeUser(const QString& display) : connection_(xcb_connect(qPrintable(display), nullptr)) {}
    ~FakeUser() { xcb_disconnect(connection_); }

    xcb_atom_t atom(const char* name) {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return atom;
    }
    void click(QPoint global) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                            static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()), 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    void pressEscape(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        const std::uint8_t key = keycodeOf(0xff1b);  // the Escape keysym
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    void mark(xcb_window_t window, xcb_atom_t marker) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = marker;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

private:
    std::uint8_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto cookie = xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count));
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(connection_, cookie, nullptr);
        std::uint8_t found = 0;
        if (reply) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
            for (int k = 0; k < count * reply->keysyms_per_keycode && !found; ++k)
                if (syms[k] == keysym) found = static_cast<std::uint8_t>(setup->min_keycode + k / reply->keysyms_per_keycode);
        }
        free(reply);
        return found;
    }

    xcb_connection_t* connection_;
};

// Calls `arrived` when the marker message reaches the program, and keeps it from going further.
class MarkerWatch final : public QAbstractNativeEventFilter {
public:
    MarkerWatch(xcb_atom_t marker, std::function<void()> arrived) : marker_(marker), arrived_(std::move(arrived)) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        if (static_cast<const xcb_client_message_event_t*>(message)->type != marker_) return false;
        arrived_();
        return true;
    }

private:
    xcb_atom_t marker_;
    std::function<void()> arrived_;
};

// When the run shows the "        Stop" box, on the run's clock.
class StopBoxTime final : public RunObserver {
public:
    StopBoxTime(const test::FakeClock& clock, milliseconds& shownAt) : clock_(clock), shownAt_(shownAt) {}
    void messageShown(const MessageRequest& request, int) override {
        if (request.text == kStop) shownAt_ = clock_.elapsed();
    }

private:
    const test::FakeClock& clock_;
    milliseconds& shownAt_;
};

}  // namespace

class Atm_ExecutionOnX11Test : public QObject {
    Q_OBJECT
private slots:
    void stopDuringAHoldAnswersWithinASecond_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop clicked") << false;
        QTest::newRow("Escape pressed") << true;
    }
    // The run's clock stands still from the click until the click has reached the program, so
    // however slowly the X server answers, the run sees the click at the moment it was made.
    void stopDuringAHoldAnswersWithinASecond() {
        QFETCH(bool, escape);
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(QByteArray(QAbstractEventDispatcher::instance()->metaObject()->className()).contains("Glib"));

        test::AtmBench bench;
        bench.openDemo();
        WinHookFilter hook{bench.t.ws.winHook};
        bench.file.setCurrentButton(1, "Playback 10 s");
        QVERIFY(bench.file.makeWorkTable());
        Atm_Execution window(bench.t.ws, bench.file);
        milliseconds stopShownAt{-1};
        window.attachObserver(std::make_unique<StopBoxTime>(bench.t.clock, stopShownAt));
        window.Form_Load();

        milliseconds clickAt{-1};
        QElapsedTimer giveUp;  // only so that a lost click cannot hang the test
        FakeUser user(test::TheXServer()->display());
        const xcb_atom_t marker = user.atom("TOVMEW_TEST_MARKER");
        bool arrived = false;
        MarkerWatch watch(marker, [&] {
            arrived = true;
            bench.t.clock.standStill(false);
        });
        qApp->installNativeEventFilter(&watch);

        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (clickAt.count() >= 0) {
                if (!arrived && giveUp.elapsed() > 20000) {
                    qWarning("the input never reached the program");
                    bench.t.clock.standStill(false);
                    arrived = true;
                }
                return;
            }
            if (window.findChild<QLabel*>("LblExe(2)")->text() != "PLAY") return;
            if (window.findChild<QLabel*>("LblExe(1)")->text() != "08") return;
            test::saveScreenshot(&window, "Atm_Execution_hold_x11");
            clickAt = bench.t.clock.elapsed();
            bench.t.clock.standStill(true);
            giveUp.start();
            auto* stop = window.findChild<QPushButton*>("Command1");
            if (escape)
                user.pressEscape(static_cast<xcb_window_t>(window.winId()));
            else
                user.click(stop->mapToGlobal(stop->rect().center()));
            user.mark(static_cast<xcb_window_t>(window.winId()), marker);
        });
        poll.start();
        window.exec();
        qApp->removeNativeEventFilter(&watch);
        bench.file.dropWorkTable();

        QVERIFY(clickAt.count() >= 0);
        QVERIFY(arrived);
        const auto texts = bench.t.messages.texts();
        QVERIFY(std::find(texts.begin(), texts.end(), kStop) != texts.end());
        QVERIFY(window.outcome().result == RunResult::Stopped);
        QVERIFY2(stopShownAt.count() >= 0, "no Stop box");
        QVERIFY2(stopShownAt - clickAt <= milliseconds(1000),
                 qPrintable(QString("Stop shown %1 ms after the click").arg((stopShownAt - clickAt).count())));
    }
};

TOVME_X11_TEST_MAIN(Atm_ExecutionOnX11Test)

#include "Atm_ExecutionOnX11_test.moc"
