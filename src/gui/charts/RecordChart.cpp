/*
 * RecordChart looks for the chart module once, when it is constructed. If the module loads, its
 * drawing becomes the shown widget; if not, a label giving the loader's reason takes that place.
 * Each show method adds the localized labels and forwards the call. Without the module those calls
 * do nothing, and series and title come back empty. saveImage captures whichever widget is shown.
 */
#include "gui/charts/RecordChart.h"

#include "core/records/RecordTexts.h"
#include "gui/modules/ModuleLoader.h"
#include "gui/shell/QtText.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovme {

namespace {

// before is put in front of the title. Attempts passes the step text followed by "  —  ", so that
// step's name leads the title.
ChartLabels Labels(Language language, RecordChartKind kind, const QString& before = QString()) {
    const RecordChartTexts texts = ChartTexts(language, kind);
    return {before + qt(texts.title), qt(texts.xAxis), qt(texts.yAxis), qt(texts.values), qt(texts.band)};
}

}  // namespace

RecordChart::RecordChart(Language language, QWidget* parent) : QWidget(parent), language_(language) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    std::string reason;
    // When the lookup fails, reason is filled in and ends up in the label text.
    if (auto* make = ModuleFunctionOf<NewChartDrawing>(kChartModule, kNewChartDrawing, reason)) {
        drawing_ = make(this);
        shown_ = drawing_->widget();
        shown_->setObjectName("chartView");
    } else {
        auto* missing = new QLabel(qt(ChartsMissingText(language, reason)), this);
        missing->setObjectName("lblChartMissing");
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        shown_ = missing;
    }
    // The minimum size applies to the chart and to the label alike.
    shown_->setMinimumSize(320, 220);
    layout->addWidget(shown_);
}

RecordChart::~RecordChart() = default;

void RecordChart::clear() {
    if (drawing_) drawing_->clear();
}

void RecordChart::showAttempts(const MeasuredStep& step, const QString& stepText) {
    if (drawing_)
        drawing_->showAttempts(step, Labels(language_, RecordChartKind::Attempts, stepText + "  —  "));
}

void RecordChart::showPassRate(const std::vector<DayRate>& days) {
    if (drawing_) drawing_->showPassRate(days, Labels(language_, RecordChartKind::PassRate));
}

void RecordChart::showHistogram(const Histogram& histogram) {
    if (drawing_) drawing_->showHistogram(histogram, Labels(language_, RecordChartKind::FinalValues));
}

std::vector<RecordChart::Series> RecordChart::series() const {
    return drawing_ ? drawing_->series() : std::vector<Series>();
}

QString RecordChart::title() const {
    return drawing_ ? drawing_->title() : QString();
}

bool RecordChart::saveImage(const QString& file) const {
    // Without the module, this saves the label that explains why there is no chart.
    return shown_->grab().save(file, "PNG");
}

}  // namespace tovme
