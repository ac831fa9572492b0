#pragma once

// What a start-up benchmark's child reports: once its window has first painted it prints
// "shown <resident KiB> <processor ms>" and ends. Shared by the benchmark's own children and the
// program that is nothing but an empty window, so all are measured the same way.

#include "core/shell/ResidentMemory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include <sys/resource.h>

namespace tovme::bench {

// Processor time (user and system) this process has used so far, in milliseconds.
inline double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Reports once, after the window's first paint has been delivered, and ends the process.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                std::printf("shown %ld %.1f\n", tovme::ResidentKiB(), processorMs());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    bool reported() const { return reported_; }

private:
    bool reported_ = false;
};

// A 400 × 300 window, reported at its first paint: empty, or holding a column of eight buttons with
// a word on each (what any window with words pays and an empty one does not: the font database,
// the font files, shaping and drawing text).
inline int ShowEmptyWindow(int argc, char** argv, bool withWords = false) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    if (withWords) {
        auto* column = new QVBoxLayout(&window);
        for (int i = 0; i < 8; ++i) column->addWidget(new QPushButton(QStringLiteral("Adjustment %1").arg(i + 1)));
    }
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    return app.exec();
}

}  // namespace tovme::bench
