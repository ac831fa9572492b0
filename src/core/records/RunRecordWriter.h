#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "core/records/RecordSettings.h"

#include <nlohmann/json.hpp>

#include "core/shell/RunObserver.h"

namespace tovme {

class Clock;
class Messages;
class RecordShipper;
class Workstation;

struct RunRecordLimits {
    // A run can loop without end (a step that jumps to itself until it passes). The record keeps
    // the first `headVisits` and the last `tailVisits` step visits and counts those in between.
    std::size_t headVisits = 1000;
    std::size_t tailVisits = 1000;
};

// Collects one run from its events and, when it ends, writes its record: one JSON document in
// <root>/Records/<day>/ (RecordPath.h), never replacing another. A record that cannot be written
// never disturbs the run: the technician is told once, through `messages`, and the run goes on.
//
// Each record carries a new id, the workstation's and the technician's names. When a central
// database is set, the record written goes into the outbox (RecordOutbox): through the shipper,
// when one runs (the workstation's, or `shipper`), which writes the entry on its own thread; the
// run never waits for the network, nor for the outbox.
//
// Give it the plain `messages` service: its box comes after the run has ended and is no part of the
// record (should it come back through the run's observers, it is ignored like every event outside
// runStarted…runEnded). A run that never reports its end leaves no record.
class RunRecordWriter final : public RunObserver {
public:
    RunRecordWriter(std::filesystem::path root, Clock& clock, Messages& messages, RunRecordLimits limits = {},
                    RecordSettings settings = DefaultRecordSettings(), RecordShipper* shipper = nullptr);
    // The workstation's installation, messages, record settings and shipper.
    RunRecordWriter(Workstation& ws, Clock& clock, RunRecordLimits limits = {});
    ~RunRecordWriter() override;

    void runStarted(const RunInfo& info) override;
    void stepStarted(const RunStep& step) override;
    void attemptStarted(int attempt) override;
    void libraryCalled(const RunCall& call) override;
    void valueSet(const std::string& name, std::int64_t value) override;
    void attemptEnded(bool ok) override;
    void stepEnded(bool ok, int next) override;
    void messageShown(const MessageRequest& request, int answer) override;
    void verifyFailed(const RunVerify& failure) override;
    void runEnded(const RunOutcome& outcome) override;

    // Adds `value` under `name` to the "details" of the run being collected (what an operation
    // knows beyond its events: the backup it made, the bytes it replaced). Ignored between runs.
    void addDetail(const std::string& name, const nlohmann::ordered_json& value);

    // The record of the last run that ended; empty when it could not be written (lastError() says why).
    const std::filesystem::path& lastRecord() const { return lastRecord_; }
    const std::string& lastError() const { return lastError_; }

private:
    struct Run;
    template <typename F>
    void collect(F&& f);
    void write(const RunOutcome& outcome);
    void queue(const std::string& id, const std::filesystem::path& file);

    std::filesystem::path root_;
    Clock& clock_;
    Messages& messages_;
    RunRecordLimits limits_;
    RecordSettings settings_;
    Workstation* ws_ = nullptr;
    RecordShipper* shipper_ = nullptr;
    std::unique_ptr<Run> run_;  // the run being collected; null between runs
    std::filesystem::path lastRecord_;
    std::string lastError_;
};

}  // namespace tovme
