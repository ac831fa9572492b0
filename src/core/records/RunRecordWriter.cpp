#include "core/records/RunRecordWriter.h"

#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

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
    std::string broken;  // why collecting failed; the record is then not written

    Json head = Json::array();  // the first visits
    std::deque<Json> tail;      // the latest visits after those
    std::size_t omitted = 0;
    std::size_t visits = 0;     // visits begun
    std::optional<Json> visit;  // the visit under way
    bool attemptOpen = false;

    Json calls = Json::array();    // calls outside any attempt
    Json values = Json::object();  // the last value of each name
    Json messages = Json::array();
    Json verifyFailures = Json::array();  // written bytes that read back otherwise

    Json visitIndex() const { return visit ? Json((*visit)["visit"]) : Json(nullptr); }
    Json& attempt() { return (*visit)["attempts"].back(); }

    void finishVisit(const RunRecordLimits& limits) {
        if (!visit) return;
        attemptOpen = false;
        if (head.size() < limits.headVisits) {
            head.push_back(std::move(*visit));
        } else {
            tail.push_back(std::move(*visit));
            if (tail.size() > limits.tailVisits) {
                tail.pop_front();
                ++omitted;
            }
        }
        visit.reset();
    }
};

RunRecordWriter::RunRecordWriter(std::filesystem::path root, Clock& clock, Messages& messages,
                                 RunRecordLimits limits, RecordSettings settings)
    : root_(std::move(root)), clock_(clock), messages_(messages), limits_(limits), settings_(std::move(settings)) {}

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
}

void RunRecordWriter::stepStarted(const RunStep& step) {
    collect([&](Run& run) {
        run.finishVisit(limits_);
        Json fields = Json::object();
        for (const auto& [name, value] : step.fields) fields[name] = value;
        run.visit =
            Json{{"visit", run.visits++},     {"row", step.row},         {"no", step.no},
                 {"action", step.action},     {"comment", step.comment}, {"fields", std::move(fields)},
                 {"attempts", Json::array()}, {"ok", nullptr},           {"next", nullptr}};
    });
}

void RunRecordWriter::attemptStarted(int attempt) {
    collect([&](Run& run) {
        if (!run.visit) return;
        (*run.visit)["attempts"].push_back(
            Json{{"attempt", attempt}, {"calls", Json::array()}, {"values", Json::array()}, {"ok", nullptr}});
        run.attemptOpen = true;
    });
}

void RunRecordWriter::libraryCalled(const RunCall& call) {
    collect([&](Run& run) {
        Json json{{"routine", call.routine}, {"args", call.args}, {"result", call.result}};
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
        if (run.attemptOpen) run.attempt()["values"].push_back(Json{{"name", name}, {"value", value}});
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
        run.messages.push_back(Json{{"text", request.text},
                                    {"title", request.title},
                                    {"icon", IconName(request.icon)},
                                    {"buttons", request.captions},
                                    {"answer", known ? Json(request.captions[answer]) : Json(nullptr)},
                                    {"answerIndex", answer},
                                    {"visit", run.visitIndex()}});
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
            {"outcome", outcomeJson(outcome)}};
        Json steps = std::move(run->head);
        for (Json& visit : run->tail) steps.push_back(std::move(visit));
        doc["steps"] = std::move(steps);
        doc["visitsOmitted"] = run->omitted;
        doc["calls"] = std::move(run->calls);
        doc["values"] = std::move(run->values);
        doc["messages"] = std::move(run->messages);
        // Only a run that had one carries the list, so records stay as they were otherwise.
        if (!run->verifyFailures.empty()) doc["verifyFailures"] = std::move(run->verifyFailures);

        // Text from model data need not be valid UTF-8; such bytes become U+FFFD rather than fail.
        const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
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
    std::string error;
    if (!RecordOutbox(root_).add(id, file, &error)) {
        lastError_ = error;
        msgBox(messages_, RecordNotQueuedText(error), MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
        return;
    }
    if (ws_ && ws_->recordShipper) ws_->recordShipper->wake();
}

}  // namespace tovme
