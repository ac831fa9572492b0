#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace tovme::test {

// Waits (inside whatever event loop runs) until a modal window of type T is up, then calls `act`
// with it once. Gives up with a warning after `timeoutMs`, so a missing window fails the test's
// own checks instead of hanging it.
template <class T>
void whenModal(std::function<void(T&)> act, int timeoutMs = 5000) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act, timeoutMs] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            window && window->isVisible()) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            act(*window);
        } else if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            qWarning("the expected modal window never came up");
        }
    });
    poll->start(5);
}

}  // namespace tovme::test
