/*
 * Draws measured series out of a run record's JSON and sums up listed rows for the charts.
 * MeasuredSteps walks the steps in order and merges the visits with the same step number and
 * action into one series, taking each attempt's value from where its action keeps it.
 * LastMeasuredStep then picks the series measured latest. The remaining functions each work on
 * `shown`, indices into `rows`, whose newest-first order decides which band and which button title
 * win.
 */
#include "core/records/RecordSeries.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/adjust/CalcTovme.h"

namespace tovme {

namespace {

using Json = nlohmann::json;

// A value that is not a string comes back as its JSON text, so a numeric 3 gives "3"; a missing
// name gives an empty text.
std::string text(const Json& doc, const char* name) {
    const auto it = doc.find(name);
    if (it == doc.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The result of the attempt's last call to `routine`.
std::optional<double> lastCallResult(const Json& attempt, const char* routine) {
    // Every call is scanned and a later match overwrites an earlier one, so the last numeric
    // result wins; a later call without a numeric result keeps the earlier value.
    std::optional<double> found;
    if (const auto calls = attempt.find("calls"); calls != attempt.end() && calls->is_array())
        for (const Json& call : *calls)
            if (text(call, "routine") == routine) {
                const auto r = call.find("result");
                if (r != call.end() && r->is_number()) found = r->get<double>();
            }
    return found;
}

// The last numeric entry of that name among the attempt's values, found the same way as in
// lastCallResult; none when there is none.
std::optional<double> lastValue(const Json& attempt, const char* name) {
    std::optional<double> found;
    if (const auto values = attempt.find("values"); values != attempt.end() && values->is_array())
        for (const Json& v : *values)
            if (text(v, "name") == name) {
                const auto n = v.find("value");
                if (n != v.end() && n->is_number()) found = n->get<double>();
            }
    return found;
}

// Empty when the visit has no fields object or lacks the field.
std::string fieldOf(const Json& visit, const char* name) {
    const auto fields = visit.find("fields");
    return fields != visit.end() && fields->is_object() ? text(*fields, name) : std::string();
}

// What one attempt of `action` measured.
std::optional<double> measured(const std::string& action, const Json& attempt) {
    // Each action named here has one source, and any other action falls through to the value
    // "read"; an attempt without that source gives none.
    if (action == "Check") return lastCallResult(attempt, "SKiro_Read");
    if (action == "2ByteChk") return lastCallResult(attempt, "SKiro_Get_Byte");
    if (action == "Calcu") return lastValue(attempt, "result");
    return lastValue(attempt, "read");  // an auto-test judgement
}

}  // namespace

std::vector<MeasuredStep> MeasuredSteps(const Json& record) {
    std::vector<MeasuredStep> found;
    const auto steps = record.find("steps");
    if (steps == record.end() || !steps->is_array()) return found;
    std::map<std::pair<std::string, std::string>, std::size_t> byStep;  // (no, action) → its series
    int visitIndex = 0;
    for (const Json& visit : *steps) {
        if (!visit.is_object()) continue;
        // Only object visits are counted, so lastVisit orders the series by when they were last
        // measured within the record.
        const int thisVisit = visitIndex++;
        const std::string action = text(visit, "action");
        const std::string no = text(visit, "no");
        // Two visits of step 5 Check make one series: the second visit's points are numbered on
        // from where the first visit's points ended.
        const auto [it, isNew] = byStep.try_emplace({no, action}, found.size());
        if (isNew) {
            MeasuredStep step;
            step.title = "Step " + no + " " + action;
            step.no = no;
            step.action = action;
            step.comment = text(visit, "comment");
            found.push_back(std::move(step));
        }
        MeasuredStep& step = found[it->second];
        std::optional<double> expected;
        bool measuredHere = false;
        if (const auto attempts = visit.find("attempts"); attempts != visit.end() && attempts->is_array())
            for (const Json& attempt : *attempts) {
                if (!attempt.is_object()) continue;
                const auto value = measured(action, attempt);
                if (!value) continue;
                const auto ok = attempt.find("ok");
                // A point counts as ok only when "ok" is a boolean true; a missing or non-boolean
                // "ok" marks it not ok.
                step.points.push_back({static_cast<int>(step.points.size()), *value,
                                       ok != attempt.end() && ok->is_boolean() && ok->get<bool>()});
                measuredHere = true;
                // The expected value of the visit's last attempt that carries one.
                if (const auto e = lastValue(attempt, "expected")) expected = e;
            }
        // A visit that measured nothing changes neither the series' lastVisit nor its band.
        if (!measuredHere) continue;
        step.lastVisit = thisVisit;
        // Each measuring visit sets the band again, so a series keeps the band of its last
        // measuring visit: for Check, Data plus or minus Mask through Henkan16, with a missing
        // mask read as "00"; for Calcu, 0 to 254; otherwise the expected value, and with none the
        // earlier band stays.
        if (action == "Check") {
            const std::string mask = fieldOf(visit, "Mask");
            const double centre = Henkan16(fieldOf(visit, "Data"));
            const double width = Henkan16(mask.empty() ? "00" : mask);
            step.low = centre - width;
            step.high = centre + width;
        } else if (action == "Calcu") {
            step.low = 0;
            step.high = 254;
        } else if (expected) {
            step.low = step.high = *expected;
        }
    }
    // Drops the series created for a step whose visits never measured anything.
    std::erase_if(found, [](const MeasuredStep& step) { return step.points.empty(); });
    return found;
}

// Only a strictly later lastVisit replaces the choice, so on a tie the earlier series is kept;
// null for an empty list.
const MeasuredStep* LastMeasuredStep(const std::vector<MeasuredStep>& steps) {
    const MeasuredStep* last = nullptr;
    for (const MeasuredStep& step : steps)
        if (!last || step.lastVisit > last->lastVisit) last = &step;
    return last;
}

std::vector<MeasuredStep> MeasuredSteps(const std::string& json) {
    // Parsed without exceptions: text that is not JSON, or not an object, gives no steps.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    return MeasuredSteps(doc);
}

std::vector<DayRate> PassRatePerDay(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown) {
    std::map<std::string, DayRate> days;
    for (std::size_t i : shown) {
        // The map keys on the date text, so YYYY-MM-DD dates come out oldest first; only Completed
        // counts as passed, and an unknown result counts as a run that did not pass.
        DayRate& day = days[rows[i].date];
        day.date = rows[i].date;
        ++day.runs;
        if (rows[i].result == RunResult::Completed) ++day.passed;
    }
    std::vector<DayRate> out;
    for (auto& [date, day] : days) out.push_back(day);
    return out;
}

Histogram FinalValueHistogram(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown, int bins) {
    Histogram h;
    std::vector<double> values;
    for (std::size_t i : shown) {
        const RecordRow& row = rows[i];
        if (!row.finalValue) continue;
        values.push_back(*row.finalValue);
        // Rows are newest first: the first band seen is the latest one.
        if (!h.bandLow && row.bandLow) {
            h.bandLow = row.bandLow;
            h.bandHigh = row.bandHigh;
        }
    }
    if (values.empty() || bins < 1) return h;
    double low = *std::min_element(values.begin(), values.end());
    double high = *std::max_element(values.begin(), values.end());
    if (h.bandLow) low = std::min(low, *h.bandLow);
    if (h.bandHigh) high = std::max(high, *h.bandHigh);
    h.low = low;
    // The bins span the values and the band together: values 2 and 8 with a band of 4 to 10 in 4
    // bins give low 2 and width 2; when all values are equal the width is 1 and everything falls
    // into bin 0.
    h.width = high > low ? (high - low) / bins : 1;
    h.counts.assign(static_cast<std::size_t>(bins), 0);
    for (double v : values) {
        // A value equal to `high` gives index `bins`, so clamp puts it into the last bin, for
        // example (10 - 2) / 2 = 4 becomes 3.
        int bin = static_cast<int>(std::floor((v - low) / h.width));
        ++h.counts[static_cast<std::size_t>(std::clamp(bin, 0, bins - 1))];
    }
    return h;
}

std::vector<RecordButton> DistinctButtons(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown) {
    std::map<std::pair<std::string, int>, std::string> found;  // the newest title wins: rows are newest first
    for (std::size_t i : shown) {
        const RecordRow& row = rows[i];
        // Button 0 means the run had no button, so such runs get no entry.
        if (row.button == 0) continue;
        found.try_emplace({row.model, row.button}, row.buttonTitle);
    }
    std::vector<RecordButton> out;
    // The map keys come out sorted by model, then by number.
    for (const auto& [key, title] : found) out.push_back({key.first, key.second, title});
    return out;
}

std::vector<std::size_t> RunsOfButton(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown,
                                      const RecordButton& button) {
    std::vector<std::size_t> out;
    // Matches on model and number together, the same pair DistinctButtons keys on.
    for (std::size_t i : shown)
        if (rows[i].model == button.model && rows[i].button == button.number) out.push_back(i);
    return out;
}

}  // namespace tovme
