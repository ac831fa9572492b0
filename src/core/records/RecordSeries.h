#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/RecordIndex.h"

namespace tovme {

// The figures the records window charts, computed from records alone.

struct MeasuredPoint {
    int attempt = 0;
    double value = 0;
    bool ok = false;
};

// A step that measured a value (Check, 2ByteChk, Calcu, an auto-test judgement): the value at each
// attempt and the band it had to reach. A step the run came back to (an adjustment that corrects
// and checks again) is one series over all its visits, its attempts counted on from visit to visit:
// a converging adjustment closes in on the band, a stuck one stays where it was.
struct MeasuredStep {
    std::string title;  // "Step 12 Check"
    std::string no, action, comment;  // as the step has them: "12", "Check", "Video level"
    std::vector<MeasuredPoint> points;
    std::optional<double> low, high;  // the pass band; none when the step has no band
    int lastVisit = 0;                // the visit of its latest value, in the record's order
};

std::vector<MeasuredStep> MeasuredSteps(const nlohmann::json& record);
std::vector<MeasuredStep> MeasuredSteps(const std::string& json);
// The step whose value the run measured last (the one that decided it); null when none.
const MeasuredStep* LastMeasuredStep(const std::vector<MeasuredStep>& steps);

struct DayRate {
    std::string date;  // "2026-12-13"
    int runs = 0;
    int passed = 0;  // completed runs
    double rate() const { return runs == 0 ? 0 : double(passed) / runs; }
};
// The shown rows' pass rate per day, oldest day first.
std::vector<DayRate> PassRatePerDay(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown);

struct Histogram {
    double low = 0, width = 1;  // the first bin starts at `low`; every bin is `width` wide
    std::vector<int> counts;
    std::optional<double> bandLow, bandHigh;  // the last band the runs had
};
// The final measured values of the shown rows that have one, in `bins` bins.
Histogram FinalValueHistogram(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown,
                              int bins = 10);

// A model's button, as the trend charts choose it.
struct RecordButton {
    std::string model;
    int number = 0;
    std::string title;
    bool operator==(const RecordButton&) const = default;
};
// The model and button pairs the shown rows ran, by model then number (runs without a button are
// left out).
std::vector<RecordButton> DistinctButtons(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown);
// The shown rows that ran `button` of its model, in their order.
std::vector<std::size_t> RunsOfButton(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown,
                                      const RecordButton& button);

}  // namespace tovme
