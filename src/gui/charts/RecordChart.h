#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "core/records/RecordSeries.h"
#include "core/shell/Workstation.h"
#include "gui/charts/ChartDrawing.h"

namespace tovme {

// One chart of the run records window: a measured step's value at each attempt, the pass rate per
// day, or the histogram of the final measured values; each with its pass band where it has one.
// Qt Charts stays inside the module that draws them (ChartDrawing.h), loaded with the first chart;
// without it the chart's place says why no chart is there.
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
    using Series = ChartSeries;
    std::vector<Series> series() const;
    QString title() const;

    // The chart as a PNG file; false when it could not be written.
    bool saveImage(const QString& file) const;

private:
    Language language_;
    ChartDrawing* drawing_ = nullptr;  // a child widget; null without the module
    QWidget* shown_ = nullptr;         // the chart, or the line saying why there is none
};

}  // namespace tovme
