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

// One visit of a step that measured a value (Check, 2ByteChk, Calcu, an auto-test judgement):
// the value at each attempt and the band it had to reach.
struct MeasuredStep {
    std::string title;  // "Step 12 Check"
    std::vector<MeasuredPoint> points;
    std::optional<double> low, high;  // the pass band; none when the step has no band
};

std::vector<MeasuredStep> MeasuredSteps(const nlohmann::json& record);
std::vector<MeasuredStep> MeasuredSteps(const std::string& json);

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

}  // namespace tovme
