/*
 * QtChartDrawing is the module's ChartDrawing, built on QChartView. Each show call first gets a
 * fresh chart, then adds its axes, adds an optional pass band as a filled area, and adds the data
 * series. series() reads back whatever series the current chart holds, so callers can inspect what
 * was drawn. tovme_new_chart_drawing is the single C entry point the loader looks up.
 */
#include "gui/charts/ChartDrawing.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tovme {

namespace {

// The band's alpha of 70 lets the points and bars behind it show through.
const QColor kBandColour(60, 170, 80, 70);
const QColor kBandEdge(40, 130, 60);
const QColor kValueColour(30, 90, 180);
const QColor kNgColour(200, 40, 40);

// The rectangle x0..x1 by y0..y1 filled in the band's colour, with a dashed edge.
QAreaSeries* filledBand(const QString& name, double x0, double x1, double y0, double y1, int edgeWidth) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->append(x0, y1);
    upper->append(x1, y1);
    lower->append(x0, y0);
    lower->append(x1, y0);
    auto* area = new QAreaSeries(upper, lower);
    area->setName(name);
    area->setBrush(kBandColour);
    QPen edge(kBandEdge);
    edge.setWidth(edgeWidth);
    edge.setStyle(Qt::DashLine);
    area->setPen(edge);
    return area;
}

// A band from `low` to `high` across x0..x1; a band of one value is drawn as a line.
QAreaSeries* bandSeries(const QString& name, double x0, double x1, double low, double high) {
    // When low equals high the filled area has no height, so a thicker edge of 2 keeps it visible
    // as a line.
    return filledBand(name, x0, x1, low, high, low == high ? 2 : 1);
}

// The same band standing upright: x from low to high, y over the whole height.
QAreaSeries* uprightBand(const QString& name, double low, double high, double top) {
    // An upright band spans x from low to high and y from 0 to top, with an edge of width 3 when
    // it has no width.
    return filledBand(name, low, high, 0, top, low == high ? 3 : 1);
}

// The attempts' points of one outcome.
QScatterSeries* markers(const QString& name, const QColor& colour) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(colour);
    series->setMarkerSize(9);
    return series;
}

QValueAxis* valueAxis(const QString& title, double low, double high) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    // applyNiceNumbers can widen the range out to round tick values.
    axis->applyNiceNumbers();
    return axis;
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

// Qt Charts' view, drawing one chart at a time.
class QtChartDrawing final : public QChartView, public ChartDrawing {
public:
    explicit QtChartDrawing(QWidget* parent) : QChartView(parent) {
        setRenderHint(QPainter::Antialiasing);
        // Calling clear here installs a first chart, so title and series always have one to read.
        clear();
    }

    QWidget* widget() override { return this; }

    void clear() override { fresh(QString()); }

    void showAttempts(const MeasuredStep& step, const ChartLabels& texts) override {
        QChart* chart = fresh(texts.title);
        if (step.points.empty()) return;
        // Example: attempts 3 to 7, values 1.2 to 1.8, band 1.0 to 2.0. That gives y0 1.0 and y1
        // 2.0; the pad is max(1, 0.1) = 1, so the y range is 0 to 3, and x runs from 2.5 to 7.5.
        double x0 = step.points.front().attempt, x1 = x0, y0 = step.points.front().value, y1 = y0;
        for (const MeasuredPoint& p : step.points) {
            x0 = std::min<double>(x0, p.attempt);
            x1 = std::max<double>(x1, p.attempt);
            y0 = std::min(y0, p.value);
            y1 = std::max(y1, p.value);
        }
        if (step.low) y0 = std::min(y0, *step.low);
        if (step.high) y1 = std::max(y1, *step.high);
        // A pad of at least 1 gives a flat series a y range with some height.
        const double pad = std::max(1.0, (y1 - y0) * 0.1);
        auto* x = new QValueAxis;
        x->setTitleText(texts.xAxis);
        x->setRange(x0 - 0.5, x1 + 0.5);
        x->setLabelFormat("%d");
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(0);
        // This keeps the labels to about twelve. With 40 attempts, for example, the interval is
        // ceil(40/12) = 4.
        x->setTickInterval(std::max(1.0, std::ceil((x1 - x0 + 1) / 12)));
        auto* y = valueAxis(texts.yAxis, y0 - pad, y1 + pad);
        y->setLabelFormat("%g");
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // The band is drawn only when both limits exist, and it is added before the line so it
        // sits behind the points.
        if (step.low && step.high)
            attach(chart, bandSeries(texts.band, x0 - 0.5, x1 + 0.5, *step.low, *step.high), x, y);
        auto* line = new QLineSeries;
        line->setName(texts.values);
        QPen pen(kValueColour);
        pen.setWidth(2);
        line->setPen(pen);
        auto* ok = markers("OK", kValueColour);
        auto* ng = markers("NG", kNgColour);
        // Every point goes on the line and on exactly one of the OK or NG markers.
        for (const MeasuredPoint& p : step.points) {
            line->append(p.attempt, p.value);
            (p.ok ? ok : ng)->append(p.attempt, p.value);
        }
        attach(chart, line, x, y);
        attach(chart, ok, x, y);
        attach(chart, ng, x, y);
    }

    void showPassRate(const std::vector<DayRate>& days, const ChartLabels& texts) override {
        QChart* chart = fresh(texts.title);
        if (days.empty()) return;
        auto* set = new QBarSet(texts.values);
        set->setColor(QColor(70, 150, 90));
        QStringList dates;
        for (const DayRate& day : days) {
            *set << day.rate() * 100;
            // "12-13": short enough for a month of days under a half-width chart.
            dates << QString::fromStdString(day.date.size() == 10 ? day.date.substr(5) : day.date);
        }
        auto* bars = new QBarSeries;
        bars->setName(texts.values);
        bars->append(set);
        auto* x = new QBarCategoryAxis;
        x->setTitleText(texts.xAxis);
        x->append(dates);
        // With more than eight days, the labels are tilted so they do not overlap.
        if (days.size() > 8) x->setLabelsAngle(-60);
        auto* y = new QValueAxis;
        y->setTitleText(texts.yAxis);
        y->setRange(0, 100);
        y->setLabelFormat("%d");
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        attach(chart, bars, x, y);
        chart->legend()->hide();
    }

    void showHistogram(const Histogram& histogram, const ChartLabels& texts) override {
        QChart* chart = fresh(texts.title);
        if (histogram.counts.empty()) return;
        // Example: counts {2,5,3}, low 10, width 0.5. Then top is 5 and x1 is 11.5; the pad is
        // max(0.5, 0.075) = 0.5, so x runs from 9.5 to 12. The y range is 0 to 5.75, with a tick
        // every 1.
        const int top = *std::max_element(histogram.counts.begin(), histogram.counts.end());
        const double x0 = histogram.low;
        const double x1 = histogram.low + histogram.width * static_cast<double>(histogram.counts.size());
        const double pad = std::max(0.5, (x1 - x0) * 0.05);
        auto* x = valueAxis(texts.xAxis, x0 - pad, x1 + pad);
        x->setLabelFormat("%g");
        auto* y = new QValueAxis;
        y->setTitleText(texts.yAxis);
        y->setRange(0, std::max(1.0, top * 1.15));
        y->setLabelFormat("%d");
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(std::max(1.0, std::ceil(top / 6.0)));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        if (histogram.bandLow && histogram.bandHigh)
            attach(chart, uprightBand(texts.band, *histogram.bandLow, *histogram.bandHigh, y->max()), x, y);
        // The bins as one outline filled down to zero: bars on a value axis, so the band lines up.
        auto* outline = new QLineSeries;
        auto* base = new QLineSeries;
        // Each bin adds four points (up, across, down), which traces the bars as one stepped
        // outline. The outline is filled down to the base line at zero.
        for (std::size_t i = 0; i < histogram.counts.size(); ++i) {
            const double left = x0 + histogram.width * static_cast<double>(i);
            outline->append(left, 0);
            outline->append(left, histogram.counts[i]);
            outline->append(left + histogram.width, histogram.counts[i]);
            outline->append(left + histogram.width, 0);
        }
        base->append(x0, 0);
        base->append(x1, 0);
        auto* bars = new QAreaSeries(outline, base);
        bars->setName(texts.values);
        bars->setBrush(QColor(30, 90, 180, 150));
        bars->setPen(QPen(kValueColour));
        attach(chart, bars, x, y);
    }

    std::vector<ChartSeries> series() const override {
        std::vector<ChartSeries> out;
        // XY series return their points, an area returns its upper line (the histogram's outline),
        // and bars return (index, value) pairs. QAreaSeries is not a QXYSeries, so the order of
        // these tests is safe.
        for (QAbstractSeries* s : chart()->series()) {
            ChartSeries one{s->name(), {}};
            if (auto* xy = qobject_cast<QXYSeries*>(s)) {
                one.points = xy->points();
            } else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
                one.points = area->upperSeries()->points();
            } else if (auto* bars = qobject_cast<QBarSeries*>(s)) {
                for (QBarSet* set : bars->barSets())
                    for (int i = 0; i < set->count(); ++i) one.points << QPointF(i, set->at(i));
            }
            out.push_back(one);
        }
        return out;
    }

    QString title() const override { return chart()->title(); }

private:
    // A fresh chart, so no axis or series of the last one is left behind.
    QChart* fresh(const QString& title) {
        auto* chart = new QChart;
        chart->setTitle(title);
        QFont font = chart->titleFont();
        font.setPointSizeF(font.pointSizeF() * 1.15);
        font.setBold(true);
        chart->setTitleFont(font);
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setMargins(QMargins(4, 4, 4, 4));
        // setChart gives up ownership of the previous chart without deleting it, so it is deleted
        // here after the swap.
        QChart* old = this->chart();
        setChart(chart);
        delete old;
        return chart;
    }
};

// C linkage and default visibility keep the symbol under the name that kNewChartDrawing gives. The
// static_assert checks that its signature matches NewChartDrawing.
extern "C" __attribute__((visibility("default"))) ChartDrawing* tovme_new_chart_drawing(QWidget* parent) {
    return new QtChartDrawing(parent);
}
static_assert(std::is_same_v<decltype(tovme_new_chart_drawing), NewChartDrawing>);

}  // namespace tovme
