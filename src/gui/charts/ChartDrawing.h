#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <vector>

#include "core/records/RecordSeries.h"

class QWidget;

namespace tovme {

// Between the run records window and the module that draws its charts with Qt Charts
// (libtovme-charts.so): only plain data and texts cross, so the module needs nothing of the core
// but its record structures.

// What is drawn, series by series: its name and points (a bar chart's bars as (index, value)).
struct ChartSeries {
    QString name;
    QList<QPointF> points;
};

// The texts of one chart, in the workstation's language.
struct ChartLabels {
    QString title;
    QString xAxis, yAxis;
    QString values;  // the measured values, the pass rate, the runs
    QString band;    // the pass band
};

// One chart, a widget of the module.
class ChartDrawing {
public:
    virtual ~ChartDrawing() = default;
    virtual QWidget* widget() = 0;
    virtual void showAttempts(const MeasuredStep& step, const ChartLabels& labels) = 0;
    virtual void showPassRate(const std::vector<DayRate>& days, const ChartLabels& labels) = 0;
    virtual void showHistogram(const Histogram& histogram, const ChartLabels& labels) = 0;
    virtual void clear() = 0;
    virtual std::vector<ChartSeries> series() const = 0;
    virtual QString title() const = 0;
};

// The module's one entry: a new chart, a child of `parent`, which deletes it.
using NewChartDrawing = ChartDrawing*(QWidget* parent);
inline constexpr char kChartModule[] = "libtovme-charts.so";
inline constexpr char kNewChartDrawing[] = "tovme_new_chart_drawing";

}  // namespace tovme
