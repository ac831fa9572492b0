#include "core/records/RunRecordWriter.h"

#include <chrono>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/CentralTexts.h"
#include "core/records/RecordId.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordPath.h"
#include "core/records/RecordShipper.h"
#include "core/records/RunRecordFormat.h"
#include "core/shell/Clock.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"

namespace tovme {

using Json = nlohmann::ordered_json;

namespace {

Json textOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

// Library arguments as the step fields write them: two hex digits at least ("0A", "3F", "FFFF").
Json hexArgs(const std::vector<int>& args) {
    static const char* kDigits = "0123456789ABCDEF";
    Json list = Json::array();
    for (int arg : args) {
        auto value = static_cast<unsigned>(arg) & 0xFFFFu;
        std::string text;
        do {
            text.insert(text.begin(), kDigits[value & 0xF]);
            value >>= 4;
        } while (value != 0);
        if (text.size() < 2) text.insert(text.begin(), '0');
        list.push_back(text);
    }
    return list;
}

// Text from model data need not be valid UTF-8; such bytes become U+FFFD rather than fail.
std::string DumpRecordJson(const Json& json, int indent = -1) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Where the steps go in the document's text until they are put in.
constexpr char kStepsMark[] = "\x01steps";

// The record's text with the steps array, one visit per line, put in at `at` in place of
// `placeholder` characters of `text`: built once at its final size, for a run of many steps makes
// a text of megabytes that every extra copy pages in anew.
std::string withSteps(const std::string& text, std::size_t at, std::size_t placeholder,
                      const std::vector<std::string>& head, const std::deque<std::string>& tail) {
    std::size_t size = text.size() - placeholder + 4;
    for (const auto& visit : head) size += visit.size() + 6;
    for (const auto& visit : tail) size += visit.size() + 6;
    std::string out;
    out.reserve(size);
    out.append(text, 0, at);
    out += '[';
    bool first = true;
    const auto add = [&](const std::string& visit) {
        out += first ? "\n    " : ",\n    ";
        out += visit;
        first = false;
    };
    for (const auto& visit : head) add(visit);
    for (const auto& visit : tail) add(visit);
    out += first ? "]" : "\n  ]";
    out.append(text, at + placeholder, std::string::npos);
    return out;
}

Json outcomeJson(const RunOutcome& outcome) {
    Json json{{"result", RunResultName(outcome.result)}};
    if (outcome.result == RunResult::Ng) {
        json["step"] = outcome.stepNo;
        json["action"] = outcome.action;
    }
    return json;
}

}  // namespace

struct RunRecordWriter::Run {
    std::string id = NewRecordId();
    RunInfo info;
    LocalDateTime start;
    std::chrono::steady_clock::time_point steadyStart;
    bool pausesSkipped = false;
    std::string broken;  // why collecting failed; the record is then not written

    // Each finished visit is kept as its text, one line of the record: a run of many visits
    // holds no tree of them, and the record's text is put together once, at the end.
    std::vector<std::string> head;  // the first visits
    std::deque<std::string> tail;   // the latest visits after those
    std::size_t omitted = 0;
    std::size_t visits = 0;     // visits begun
    std::optional<Json> visit;  // the visit under way
    bool attemptOpen = false;

    Json calls = Json::array();    // calls outside any attempt
    Json values = Json::object();  // the last value of each name
    Json messages = Json::array();
    Json verifyFailures = Json::array();  // written bytes that read back otherwise
    Json details = Json::object();
    Json endingVisit = nullptr;  // the visit that ended the run on a failure: its NG box follows it

    Json visitIndex() const { return visit ? Json((*visit)["visit"]) : Json(nullptr); }
    // When an event happened: local time, and milliseconds since the run began by the run's clock
    // (which counts pauses a simulated run skipped).
    void stamp(Json& json, const Clock& clock) const {
        json["time"] = IsoTimeText(clock.localNow());
        json["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(clock.steadyNow() - steadyStart).count();
    }
    Json& attempt() { return (*visit)["attempts"].back(); }

    void finishVisit(const RunRecordLimits& limits) {
        if (!visit) return;
        attemptOpen = false;
        std::string text = DumpRecordJson(*visit);
        if (head.size() < limits.headVisits) {
            head.push_back(std::move(text));
        } else {
            tail.push_back(std::move(text));
            if (tail.size() > limits.tailVisits) {
                tail.pop_front();
                ++omitted;
            }
        }
        visit.reset();
    }
};

RunRecordWriter::RunRecordWriter(std::filesystem::path root, Clock& clock, Messages& messages,
                                 RunRecordLimits limits, RecordSettings settings, RecordShipper* shipper)
    : root_(std::move(root)),
      clock_(clock),
      messages_(messages),
      limits_(limits),
      settings_(std::move(settings)),
      shipper_(shipper) {}

RunRecordWriter::RunRecordWriter(Workstation& ws, Clock& clock, RunRecordLimits limits)
    : RunRecordWriter(ws.installation().root(), clock, ws.messages(), limits, ws.records) {
    ws_ = &ws;
}

RunRecordWriter::~RunRecordWriter() = default;

// Observers must never throw into the run: a failure while collecting spoils only the record.
template <typename F>
void RunRecordWriter::collect(F&& f) {
    if (!run_ || !run_->broken.empty()) return;
    try {
        f(*run_);
    } catch (const std::exception& e) {
        run_->broken = e.what();
    }
}

void RunRecordWriter::runStarted(const RunInfo& info) {
    // A run that never reported its end is dropped with it.
    run_ = std::make_unique<Run>();
    run_->info = info;
    run_->start = clock_.localNow();
    run_->steadyStart = clock_.steadyNow();
    run_->pausesSkipped = clock_.skipsPauses();
}

void RunRecordWriter::addDetail(const std::string& name, const nlohmann::ordered_json& value) {
    collect([&](Run& run) { run.details[name] = value; });
}

void RunRecordWriter::stepStarted(const RunStep& step) {
    collect([&](Run& run) {
        run.finishVisit(limits_);
        Json fields = Json::object();
        for (const auto& [name, value] : step.fields) fields[name] = value;
        Json& visit = run.visit.emplace(Json::object());
        visit["visit"] = run.visits++;
        visit["row"] = step.row;
        visit["no"] = step.no;
        visit["action"] = step.action;
        visit["comment"] = step.comment;
        visit["fields"] = std::move(fields);
        visit["attempts"] = Json::array();
        visit["ok"] = nullptr;
        visit["next"] = nullptr;
        run.stamp(visit, clock_);
    });
}

void RunRecordWriter::attemptStarted(int attempt) {
    collect([&](Run& run) {
        if (!run.visit) return;
        Json& added = (*run.visit)["attempts"].emplace_back(Json::object());
        added["attempt"] = attempt;
        added["calls"] = Json::array();
        added["values"] = Json::array();
        added["ok"] = nullptr;
        run.stamp(added, clock_);
        run.attemptOpen = true;
    });
}

void RunRecordWriter::libraryCalled(const RunCall& call) {
    collect([&](Run& run) {
        // Built key by key: a call comes several times a step, and a list of pairs costs a tree
        // of temporaries for each.
        Json json = Json::object();
        json["routine"] = call.routine;
        json["args"] = call.args;
        json["result"] = call.result;
        json["argsHex"] = hexArgs(call.args);
        if (run.attemptOpen) {
            run.attempt()["calls"].push_back(std::move(json));
        } else {
            json["visit"] = run.visitIndex();
            run.calls.push_back(std::move(json));
        }
    });
}

void RunRecordWriter::valueSet(const std::string& name, std::int64_t value) {
    collect([&](Run& run) {
        run.values[name] = value;
        if (!run.attemptOpen) return;
        Json& added = run.attempt()["values"].emplace_back(Json::object());
        added["name"] = name;
        added["value"] = value;
    });
}

void RunRecordWriter::attemptEnded(bool ok) {
    collect([&](Run& run) {
        if (!run.attemptOpen) return;
        run.attempt()["ok"] = ok;
        run.attemptOpen = false;
    });
}

void RunRecordWriter::stepEnded(bool ok, int next) {
    collect([&](Run& run) {
        if (!run.visit) return;
        (*run.visit)["ok"] = ok;
        (*run.visit)["next"] = next;
        run.endingVisit = !ok && next == 0 ? (*run.visit)["visit"] : Json(nullptr);
        run.finishVisit(limits_);
    });
}

void RunRecordWriter::verifyFailed(const RunVerify& failure) {
    collect([&](Run& run) {
        run.verifyFailures.push_back(Json{{"visit", run.visitIndex()},
                                          {"page", failure.page},
                                          {"address", failure.address},
                                          {"written", failure.written},
                                          {"read", failure.read < 0 ? Json(nullptr) : Json(failure.read)}});
    });
}

void RunRecordWriter::messageShown(const MessageRequest& request, int answer) {
    collect([&](Run& run) {
        const bool known = answer >= 0 && static_cast<std::size_t>(answer) < request.captions.size();
        Json json{{"text", request.text},
                  {"title", request.title},
                  {"icon", IconName(request.icon)},
                  {"buttons", request.captions},
                  {"answer", known ? Json(request.captions[answer]) : Json(nullptr)},
                  {"answerIndex", answer},
                  {"visit", run.visit ? run.visitIndex() : run.endingVisit}};
        // How the answer came (typed, given, the default, refused), where the service tells.
        if (const std::string source = messages_.answerSource(); !source.empty()) json["answered"] = source;
        run.messages.push_back(std::move(json));
    });
}

void RunRecordWriter::runEnded(const RunOutcome& outcome) {
    if (!run_) return;
    write(outcome);
}

void RunRecordWriter::write(const RunOutcome& outcome) {
    // The run is over before anything is shown, so nothing that follows can reach this run again.
    const std::unique_ptr<Run> run = std::move(run_);
    const LocalDateTime end = clock_.localNow();
    const std::filesystem::path folder = RecordDayFolder(root_, run->start);
    const std::string stem = RecordFileStem(run->start, run->info.kind, run->info.model, run->info.dest);
    lastRecord_.clear();
    lastError_.clear();

    try {
        if (!run->broken.empty()) throw std::runtime_error("the run could not be collected: " + run->broken);
        run->finishVisit(limits_);
        const RunInfo& info = run->info;
        Json doc{
            {"recordVersion", kRunRecordVersion},
            {"id", run->id},
            {"workstation", settings_.workstation},
            {"technician", settings_.technician},
            {"program",
             {{"name", "TovmeW"},
              {"version", std::to_string(TOVME_VERSION_MAJOR) + "." + std::to_string(TOVME_VERSION_MINOR)}}},
            {"kind", info.kind},
            {"model", info.model},
            {"dest", info.dest},
            {"system", info.tvSystem},
            {"serialNo", textOrNull(info.serialNo)},
            {"button",
             info.button == 0 ? Json(nullptr) : Json{{"number", info.button}, {"title", info.buttonTitle}}},
            {"file", textOrNull(info.file)},
            {"start", IsoTimeText(run->start)},
            {"end", IsoTimeText(end)},
            {"pausesSkipped", run->pausesSkipped},
            {"outcome", outcomeJson(outcome)}};
        doc["steps"] = kStepsMark;
        doc["visitsOmitted"] = run->omitted;
        doc["calls"] = std::move(run->calls);
        doc["values"] = std::move(run->values);
        doc["messages"] = std::move(run->messages);
        // Only a run that had one carries the list, so records stay as they were otherwise.
        if (!run->verifyFailures.empty()) doc["verifyFailures"] = std::move(run->verifyFailures);
        if (!run->details.empty()) doc["details"] = std::move(run->details);

        const std::string layout = DumpRecordJson(doc, 2) + "\n";
        // A raw line break is only ever the layout's, so this is the first level's "steps".
        const std::string placeholder = DumpRecordJson(Json(kStepsMark));
        const std::string key = "\n  \"steps\": ";
        const std::size_t at = layout.find(key + placeholder);
        if (at == std::string::npos) throw std::logic_error("the record has no place for its steps");
        const std::string text = withSteps(layout, at + key.size(), placeholder.size(), run->head, run->tail);
        if (auto file = WriteNewRecordFile(folder, stem, text, &lastError_)) {
            lastRecord_ = *file;
            queue(run->id, *file);
            return;
        }
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
    ShowRecordNotWritten(messages_, folder / (stem + ".json"));
}

void RunRecordWriter::queue(const std::string& id, const std::filesystem::path& file) {
    if (settings_.central.empty()) return;
    if (RecordShipper* shipper = shipper_ ? shipper_ : ws_ ? ws_->recordShipper.get() : nullptr) {
        shipper->queue(id, file);
        return;
    }
    std::string error;
    if (!RecordOutbox(root_).add(id, file, &error)) {
        lastError_ = error;
        msgBox(messages_, RecordNotQueuedText(error), MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
        return;
    }
}

}  // namespace tovme
