#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSize>
#include <QTest>
#include <QWidget>

namespace tovme::test {

// A window's size through use: taken when the watch begins, then at each look() once the events of
// the step before have been handled. The test compares every size seen with the first.
class SizeWatch {
public:
    explicit SizeWatch(const QWidget& window) : window_(window), opened_(window.size()) {}

    void look() {
        QCoreApplication::processEvents();
        seen_ << window_.size();
    }
    QSize opened() const { return opened_; }
    const QList<QSize>& seen() const { return seen_; }

private:
    const QWidget& window_;
    QSize opened_;
    QList<QSize> seen_;
};

// The rows of a test run in both languages: its int column "language" holds the Language value.
inline void AddLanguageRows() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 2;
    QTest::newRow("Japanese") << 1;
}

}  // namespace tovme::test
