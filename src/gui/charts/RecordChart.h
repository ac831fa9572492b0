#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

#include "core/records/RecordSeries.h"
#include "core/shell/Workstation.h"

namespace tovme {

// One chart of the run records window: a measured step's value at each attempt, the pass rate per
// day, or the histogram of the final measured values; each with its pass band where it has one.
// Qt Charts stays inside this library: the header shows a plain widget.
class RecordChart final : public QWidget {
    Q_OBJECT
public:
    RecordChart(Language language, QWidget* parent = nullptr);
    ~RecordChart() override;

    void showAttempts(const MeasuredStep& step, const QString& stepText);
    void showPassRate(const std::vector<DayRate>& days);
    void showHistogram(const Histogram& histogram);
    // Nothing drawn: no record, or nothing measured.
    void clear();

    // What is drawn, series by series: its name and points (a bar chart's bars as (index, value)).
    struct Series {
        QString name;
        QList<QPointF> points;
    };
    std::vector<Series> series() const;
    QString title() const;

    // The chart as a PNG file; false when it could not be written.
    bool saveImage(const QString& file) const;

private:
    class View;
    Language language_;
    View* view_ = nullptr;
};

}  // namespace tovme
