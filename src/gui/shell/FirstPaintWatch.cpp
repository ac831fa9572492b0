#include "gui/shell/FirstPaintWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tovme {

FirstPaintWatch::FirstPaintWatch(QWidget& window)
    : QObject(&window), window_(window), longestWait_(new QTimer(this)) {
    longestWait_->setObjectName("LongestShowWait");
    longestWait_->setSingleShot(true);
    connect(longestWait_, &QTimer::timeout, this, &FirstPaintWatch::fire);
    window_.installEventFilter(this);
}

void FirstPaintWatch::whenPainted(std::function<void()> then) {
    then_ = std::move(then);
    if (painted_) {
        fire();
        return;
    }
    longestWait_->start(longestWaitMs_);
}

void FirstPaintWatch::cancel() {
    longestWait_->stop();
    then_ = nullptr;
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Hide) {
        painted_ = false;
    } else if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // The window's own paint comes first in a repaint; the picture reaches the screen at the end
        // of that repaint, so `then` is called from the event loop, after it.
        if (then_) QTimer::singleShot(0, this, &FirstPaintWatch::fire);
    }
    return false;
}

void FirstPaintWatch::fire() {
    longestWait_->stop();
    if (!then_) return;
    auto then = std::move(then_);
    then_ = nullptr;
    then();
}

}  // namespace tovme
