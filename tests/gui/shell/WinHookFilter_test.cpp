/*
 * Tests WinHookFilter, which hands Qt key events to mdlWinHook's keyboard subscribers as hook
 * calls with Windows-style codes. Recorder logs each call's wParam and lParam and can set nextProc
 * to false to consume the key. The cases check that one key press yields a down call and an up
 * call told apart by the sign of lParam, that a consumed key never reaches the widget, that keys
 * flow again after Unsubscribe, that a run-style handler can post a Stop click, and how VirtualKey
 * maps Qt keys.
 */
#include "gui/shell/WinHookFilter.h"
#include "core/shell/WinHook.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <vector>

using namespace tovme;

namespace {

// One hook call as received: wParam holds the virtual key code and the sign of lParam tells
// key-down (non-negative) from key-up (negative).
struct Seen {
    std::int32_t wParam;
    std::int32_t lParam;
};

class Recorder final : public clsWinHook {
public:
    explicit Recorder(bool consume) : consume_(consume) {}
    // Every call must arrive with the keyboard hook type; nextProc is left untouched unless
    // consuming, which lets the key go on to the widget.
    void HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                  bool& nextProc) override {
        QCOMPARE(hookType, kHookKeyboard);
        seen.push_back({wParam, lParam});
        if (consume_) nextProc = false;
    }
    std::vector<Seen> seen;

private:
    bool consume_;
};

}  // namespace

class WinHookFilterTest : public QObject {
    Q_OBJECT
private slots:
    void keysReachTheSubscriberOnceGoingDownAndUp() {
        mdlWinHook hooks;
        // Declared after hooks, the filter is destroyed before the hook list it feeds.
        WinHookFilter filter(hooks);
        Recorder recorder(false);
        hooks.Subscribe(kHookKeyboard, recorder);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton("Stop", &window);  // ignores Escape, so it travels up
        layout->addWidget(button);
        // keyClick sends a press and a release, hence exactly two recorded calls.
        QTest::keyClick(button, Qt::Key_Escape);

        QCOMPARE(recorder.seen.size(), std::size_t(2));
        QCOMPARE(recorder.seen[0].wParam, kKeyEscape);
        QVERIFY(recorder.seen[0].lParam >= 0);  // going down
        QCOMPARE(recorder.seen[1].wParam, kKeyEscape);
        QVERIFY(recorder.seen[1].lParam < 0);  // going up
        hooks.Unsubscribe(kHookKeyboard, recorder);
    }

    void aConsumedKeyNeverReachesTheWindow() {
        mdlWinHook hooks;
        WinHookFilter filter(hooks);
        Recorder consumer(true);
        QLineEdit edit;
        hooks.Subscribe(kHookKeyboard, consumer);
        // Both letters are consumed, so the edit stays empty; the code recorded is the upper-case
        // letter's, 'A', even for a lower-case key.
        QTest::keyClicks(&edit, "ab");
        QCOMPARE(edit.text(), QString());
        QCOMPARE(consumer.seen.front().wParam, std::int32_t('A'));

        hooks.Unsubscribe(kHookKeyboard, consumer);  // hook gone: keys flow again
        QTest::keyClicks(&edit, "ab");
        QCOMPARE(edit.text(), QString("ab"));
        // All four calls (down and up for 'a' and 'b') come from the first keyClicks; none are
        // recorded after unsubscribing.
        QCOMPARE(consumer.seen.size(), std::size_t(4));
    }

    // A subscriber that never sets nextProc to false sees the key while the edit still receives
    // it.
    void withoutSubscribersNothingIsFiltered() {
        mdlWinHook hooks;
        WinHookFilter filter(hooks);
        Recorder passive(false);
        QLineEdit edit;
        hooks.Subscribe(kHookKeyboard, passive);
        QTest::keyClicks(&edit, "1");
        QCOMPARE(edit.text(), QString("1"));
        QCOMPARE(passive.seen.front().wParam, std::int32_t('1'));
        hooks.Unsubscribe(kHookKeyboard, passive);
    }

    void escapeCanPressARunWindowsStopButton() {
        // As the run windows use the hook: a key-down of Escape posts a click to Stop and is consumed.
        class StopOnEscape final : public clsWinHook {
        public:
            explicit StopOnEscape(QPushButton& stop) : stop_(stop) {}
            void HookProc(int, int, std::int32_t wParam, std::int32_t lParam, bool& nextProc) override {
                // Only key-down calls react; the matching key-up passes on unchanged.
                if (lParam >= 0 && wParam == kKeyEscape) {
                    PostClick(stop_);
                    nextProc = false;
                }
            }

        private:
            QPushButton& stop_;
        };
        mdlWinHook hooks;
        WinHookFilter filter(hooks);
        QDialog window;
        auto* stop = new QPushButton("Stop", &window);
        auto* other = new QPushButton("Other", &window);
        int stops = 0;
        connect(stop, &QPushButton::clicked, [&] { ++stops; });
        StopOnEscape handler(*stop);
        hooks.Subscribe(kHookKeyboard, handler);
        window.show();
        // Escape is sent to the other button; because it is consumed, the dialog never rejects,
        // and the posted click only runs once events are processed, which QTRY_COMPARE does.
        QTest::keyClick(other, Qt::Key_Escape);
        QCOMPARE(stops, 0);           // posted, not yet clicked
        QVERIFY(window.isVisible());  // the dialog never saw Escape
        QTRY_COMPARE(stops, 1);
        hooks.Unsubscribe(kHookKeyboard, handler);
        QTest::keyClick(other, Qt::Key_Escape);  // unsubscribed: Escape closes the dialog again
        QVERIFY(!window.isVisible());
        QCOMPARE(stops, 1);
    }

    void virtualKeysFollowTheWindowsCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        // Return and Enter share 13, a letter maps to its upper-case code (Z gives 90), and a key
        // with no Windows equivalent gives 0.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
        QTest::newRow("z") << int(Qt::Key_Z) << 90;
        QTest::newRow("Left") << int(Qt::Key_Left) << 37;
        QTest::newRow("no code") << int(Qt::Key_MediaPlay) << 0;
    }
    void virtualKeysFollowTheWindowsCodes() {
        QFETCH(int, key);
        QFETCH(int, code);
        // A key-press event with no modifiers is built here, and VirtualKey reads its key to
        // produce the code.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCOMPARE(WinHookFilter::VirtualKey(event), code);
    }
};

QTEST_MAIN(WinHookFilterTest)
#include "WinHookFilter_test.moc"
