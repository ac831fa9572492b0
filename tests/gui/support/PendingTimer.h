#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace tovme::test {

// Fires the timer `name` of `window` now when it is pending (stopped first, then its timeout
// delivered), so a test reaches the timer's moment without waiting for it on the wall clock.
// True when it was pending.
inline bool FirePendingTimer(const QObject* window, const char* name) {
    auto* timer = window->findChild<QTimer*>(name);
    if (!timer || !timer->isActive()) return false;
    timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout");
}

}  // namespace tovme::test
