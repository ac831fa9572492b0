/*
 * Grades a finished training by comparing the scenario's checks with the saved camcorder and with
 * the run records written since the training started. GradeTraining first requires a training
 * root, readable training info, scenario and camcorder file; each failure returns problems and no
 * report. runsSince then gathers the run records, and Grader turns every check into a result with
 * a reason text, in the order ranges, diagnosis read, clears, buttons, switches, untouched bytes,
 * time. The score is the passed share in whole percent.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/diagnosis/EmgPaths.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/records/RecordPath.h"
#include "core/records/RunRecordFormat.h"
#include "core/training/ScenarioCamcorder.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"
#include "core/training/TrainingTexts.h"

namespace tovme {

namespace fs = std::filesystem;
namespace t = training_text;
using Json = nlohmann::json;

namespace {

// What the grading needs of one run record.
struct Run {
    // From the record's "kind"; grading matches it against "diagnosis-clear", "adjustment",
    // "autotest" and "switch-check".
    std::string kind;
    // The record's button.number, 0 when absent.
    int button = 0;
    // Empty when the record has no outcome object.
    std::optional<RunResult> result;
    std::string start;
    // Parsed from start; divided by 1000 below to give seconds, so it counts milliseconds.
    std::int64_t instant = 0;
    // The record's "steps", an empty array when absent.
    Json steps;
};

// The run records made since `since`, oldest first. Files that are no records are passed over:
// what they would have shown counts as not done.
std::vector<Run> runsSince(const fs::path& root, std::int64_t since) {
    std::vector<Run> runs;
    std::error_code ec;
    // A filesystem error ends the walk quietly, keeping the records found so far.
    for (fs::recursive_directory_iterator it(RecordsFolder(root), ec), end; !ec && it != end; it.increment(ec)) {
        // Only .json files exactly one folder below the records folder count.
        if (it.depth() != 1 || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        // Parsing without exceptions yields a discarded value on bad JSON, which is not an object
        // and so is skipped below.
        const Json doc = Json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), nullptr, false);
        if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) continue;
        Run run;
        run.kind = doc["kind"].get<std::string>();
        run.start = doc.value("start", "");
        const auto instant = IsoTimeInstant(run.start);
        // Records whose start does not parse, or that began before the training, are left out.
        if (!instant || *instant < since) continue;
        run.instant = *instant;
        if (doc.contains("button") && doc["button"].is_object()) run.button = doc["button"].value("number", 0);
        if (doc.contains("outcome") && doc["outcome"].is_object())
            run.result = RunResultFromName(doc["outcome"].value("result", ""));
        run.steps = doc.value("steps", Json::array());
        runs.push_back(std::move(run));
    }
    // std::sort is not stable: records with equal instants may come in any order.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.instant < b.instant; });
    return runs;
}

// "10:02:03" of an ISO time text.
std::string clockTime(const std::string& iso) {
    // Characters 11 to 18 of an ISO date-time; shorter texts come back whole.
    return iso.size() >= 19 ? iso.substr(11, 8) : iso;
}

std::string hex2(int value) {
    char text[3];
    // Only the low byte is shown: 0x1A5 gives "A5", -1 gives "FF".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

bool completed(const Run& run) {
    return run.result == RunResult::Completed;
}

// The fields of the steps with `action`.
template <typename F>
void eachStep(const Run& run, const char* action, F f) {
    // Records without a steps array call f never.
    if (!run.steps.is_array()) return;
    for (const auto& step : run.steps)
        if (step.is_object() && step.value("action", "") == action && step.contains("fields") &&
            step["fields"].is_object())
            f(step["fields"]);
}

class Grader {
public:
    Grader(const Scenario& s, const SimulatedUnitState& camcorder, const std::optional<EmgData>& emg,
           std::vector<Run> runs, Language language)
        : s_(s), camcorder_(camcorder), emg_(emg), runs_(std::move(runs)), language_(language) {}

    std::vector<TrainingCheckResult> grade(long long seconds) {
        const ScenarioChecks& k = s_.checks;
        for (const auto& range : k.ranges) gradeRange(range);
        if (k.diagnosisRead) gradeRead();
        for (auto clear : k.diagnosisCleared) gradeClear(clear);
        for (const auto& button : k.buttons) gradeButton(button);
        for (const auto& name : k.switchesChecked) gradeSwitch(name);
        // Results up to here come from the work checks; untouched bytes and time follow.
        const std::size_t work = results_.size();
        for (const auto& at : k.untouched) gradeUntouched(at);
        if (k.timeLimitMinutes > 0)
            add(t::CheckTime(language_, k.timeLimitMinutes), seconds <= k.timeLimitMinutes * 60LL,
                t::TimeTaken(language_, seconds));
        // Leaving bytes alone and finishing in time earn nothing on their own: a trainee who did
        // none of the work would otherwise score for them.
        const bool worked = std::any_of(results_.begin(), results_.begin() + static_cast<std::ptrdiff_t>(work),
                                        [](const TrainingCheckResult& r) { return r.passed; });
        // With no work checks at all, untouched and time checks keep their own results.
        if (!worked && work > 0)
            for (std::size_t i = work; i < results_.size(); ++i)
                if (results_[i].passed)
                    results_[i] = {results_[i].check, false, t::Text(language_, t::Fixed::NoWorkDone)};
        return std::move(results_);
    }

private:
    void add(std::string check, bool passed, std::string why) {
        results_.push_back({std::move(check), passed, std::move(why)});
    }

    void gradeRange(const ScenarioRange& range) {
        const std::string at = ScenarioPlace(range.at);
        const int value = camcorder_.byteAt(ScenarioPhysicalPage(range.at.page), range.at.address);
        // Bounds are inclusive: low 0x10, high 0x20 and value 0x20 pass; a missing byte fails.
        const bool inside = value != kiro::kNoByte && range.low <= value && value <= range.high;
        add(t::CheckRange(language_, at, hex2(range.low), hex2(range.high)), inside,
            t::RangeValue(language_, at, value, inside, hex2(range.low), hex2(range.high)));
    }

    // The clear's record shows the values on the screen before it cleared: empty unless read.
    void gradeRead() {
        // The first clear whose Before step has a non-empty field passes; cleared only changes the
        // failure text.
        bool cleared = false;
        for (const Run& run : runs_) {
            if (run.kind != "diagnosis-clear") continue;
            cleared = true;
            bool read = false;
            eachStep(run, "Before", [&](const Json& fields) {
                for (const auto& [name, value] : fields.items())
                    if (value.is_string() && !value.get<std::string>().empty()) read = true;
            });
            if (read)
                return add(t::Text(language_, t::Fixed::CheckDiagnosisRead), true,
                           t::DiagnosisReadSeen(language_, clockTime(run.start)));
        }
        add(t::Text(language_, t::Fixed::CheckDiagnosisRead), false, t::DiagnosisNotRead(language_, cleared));
    }

    void gradeClear(ScenarioClear clear) {
        // The clear's enumerator value plus one, so the first enumerator matches button 1.
        const int button = static_cast<int>(clear) + 1;
        const std::string check = t::CheckCleared(language_, button);
        const Run* done = nullptr;
        for (const Run& run : runs_)
            if (run.kind == "diagnosis-clear" && run.button == button && completed(run)) done = &run;
        if (!done) return add(check, false, t::Text(language_, t::Fixed::NeverCleared));
        // The camcorder has the last word: a clear that answered OK on lost writes cleared nothing.
        for (int part = 0; emg_; ++part) {
            const auto location = ScenarioClearLocation(*emg_, clear, part);
            if (!location) break;
            std::string bytes;
            bool zero = true;
            for (int a = location->address; a < location->address + location->count; ++a) {
                const int value = camcorder_.byteAt(location->page, a);
                // Negative values show as "--" and fail the all-zero test.
                bytes += value < 0 ? "--" : hex2(value);
                zero = zero && value == 0;
            }
            if (!zero)
                return add(check, false,
                           t::ClearedButStillHeld(language_, ScenarioPlace({hex2(location->page).substr(1), location->address}),
                                                  bytes));
        }
        add(check, true, t::ClearedAt(language_, clockTime(done->start)));
    }

    void gradeButton(const ScenarioButton& button) {
        const bool adjustment = button.kind == ScenarioButtonKind::Adjustment;
        const std::string kind = adjustment ? "adjustment" : "autotest";
        const std::string check = t::CheckButton(language_, adjustment, button.number, "");
        int runs = 0;
        const Run* last = nullptr;
        for (const Run& run : runs_) {
            if (run.kind != kind || run.button != button.number) continue;
            ++runs;
            last = &run;
            // The first completed run passes at once; otherwise the failure gives the run count
            // and the last run's result, "?" when it has none.
            if (completed(run)) return add(check, true, t::ButtonOkAt(language_, clockTime(run.start)));
        }
        if (!last) return add(check, false, t::Text(language_, t::Fixed::ButtonNeverRun));
        add(check, false, t::ButtonNeverOk(language_, runs, last->result ? RunResultName(*last->result) : "?"));
    }

    void gradeSwitch(const std::string& name) {
        bool checkRun = false, seen = false;
        for (const Run& run : runs_) {
            if (run.kind != "switch-check") continue;
            checkRun = true;
            // Any Seen step of any switch-check run naming the switch is enough.
            eachStep(run, "Seen", [&](const Json& fields) { seen = seen || fields.value("Name", "") == name; });
        }
        add(t::CheckSwitch(language_, name), seen,
            seen ? t::Text(language_, t::Fixed::SwitchSeen) : t::SwitchNeverSeen(language_, checkRun));
    }

    void gradeUntouched(const ScenarioAddress& at) {
        int writes = 0;
        for (const auto& watch : camcorder_.watches)
            if (watch.page == ScenarioPhysicalPage(at.page) && watch.address == at.address) writes += watch.writes;
        add(t::CheckUntouched(language_, ScenarioPlace(at)), writes == 0,
            writes == 0 ? t::Text(language_, t::Fixed::NeverWritten) : t::WrittenTimes(language_, writes));
    }

    const Scenario& s_;
    const SimulatedUnitState& camcorder_;
    const std::optional<EmgData>& emg_;
    std::vector<Run> runs_;
    Language language_;
    std::vector<TrainingCheckResult> results_;
};

}  // namespace

TrainingGrade GradeTraining(const fs::path& root, Clock& clock, Language language) {
    TrainingGrade grade;
    // Problems about the training itself are filed under this relative name.
    const std::string infoFile = "Training/training.json";
    if (!IsTrainingRoot(root)) {
        grade.problems.push_back({infoFile, "", t::Text(language, t::Fixed::NotATraining)});
        return grade;
    }
    const auto info = ReadTrainingInfo(root);
    if (!info) {
        grade.problems.push_back({infoFile, "", t::Text(language, t::Fixed::TrainingInfoDamaged)});
        return grade;
    }
    ScenarioRead read = ReadScenario(TrainingScenarioFile(root), language);
    if (!read.scenario) {
        grade.problems = std::move(read.problems);
        return grade;
    }
    const Scenario& scenario = *read.scenario;
    std::string error;
    const auto camcorder = LoadSimulatedUnit(TrainingCamcorderFile(root), &error);
    if (!camcorder) {
        grade.problems.push_back({TrainingCamcorderFile(root).filename().string(), "", t::CamcorderUnreadable(language, error)});
        return grade;
    }
    const EmgRead emgRead = ReadEmgFile(EmgDataFile(root / "Model", scenario.model));
    const std::optional<EmgData> emg =
        emgRead.status == EmgRead::Status::Read ? std::optional<EmgData>(emgRead.data) : std::nullopt;

    const LocalDateTime now = clock.localNow();
    TrainingReport report;
    report.title = scenario.title;
    report.model = scenario.model;
    report.destination = scenario.destination;
    report.system = scenario.system;
    report.trainee = info->trainee;
    report.start = info->start;
    report.end = IsoTimeText(now);
    // The start in the training info must be a parseable ISO time, as it is dereferenced
    // unchecked.
    const std::int64_t start = *IsoTimeInstant(report.start);
    // Milliseconds to seconds, floored at 0 if the clock reads earlier than the start.
    report.secondsTaken = std::max<long long>(0, (*IsoTimeInstant(report.end) - start) / 1000);
    report.timeLimitMinutes = scenario.checks.timeLimitMinutes;
    report.language = language;
    // Only records started at or after the training start are graded.
    report.checks = Grader(scenario, *camcorder, emg, runsSince(root, start), language).grade(report.secondsTaken);
    report.passed = static_cast<int>(std::count_if(report.checks.begin(), report.checks.end(),
                                                   [](const TrainingCheckResult& c) { return c.passed; }));
    const int total = static_cast<int>(report.checks.size());
    // No checks score 100; 2 passed of 3 score 66, as integer division rounds down.
    report.score = total == 0 ? 100 : report.passed * 100 / total;
    grade.report = std::move(report);
    return grade;
}

}  // namespace tovme
