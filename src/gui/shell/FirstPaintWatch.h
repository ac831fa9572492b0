#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace tovme {

// Tells when a window has painted since it was last shown. A window system with a window manager
// shows a window some time after it was asked to, and nothing can be painted until then: work that
// holds the event loop and starts before that leaves the window blank (or not there at all) until it
// lets events in.
class FirstPaintWatch final : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window);

    bool painted() const { return painted_; }
    // Calls `then` once: at the window's first paint since it was shown (at once when that has
    // been), or when the window system has not shown it within the longest wait (a second, unless
    // set). Replaces a call still waiting.
    void whenPainted(std::function<void()> then);
    void setLongestWait(int ms) { longestWaitMs_ = ms; }
    // Forgets a call still waiting.
    void cancel();
    bool waiting() const { return static_cast<bool>(then_); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();

    QWidget& window_;
    QTimer* longestWait_;
    std::function<void()> then_;
    int longestWaitMs_ = 1000;
    bool painted_ = false;
};

}  // namespace tovme
