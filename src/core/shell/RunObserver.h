#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/shell/Messages.h"

namespace tovme {

// What a run is about: the model it ran on and the button (or operation) it ran.
struct RunInfo {
    std::string kind;  // "adjustment", "autotest", "diagnosis-clear", "memory-write", "switch-check"
    std::string model, dest, tvSystem;
    std::string serialNo;  // empty when not known
    int button = 0;        // 0 when the run has no button
    std::string buttonTitle;
    std::string file;  // the model data file the steps came from
};

// One visit of a step: where it stands and what it asks for, field by field as the file holds it.
struct RunStep {
    int row = 0;  // 0-based row in the order the run shows the steps
    int no = 0;
    std::string action;
    std::string comment;
    std::vector<std::pair<std::string, std::string>> fields;  // name, value as text
};

// One call of the interface-unit library with its arguments and result.
struct RunCall {
    std::string routine;
    std::vector<int> args;
    int result = 0;
};

enum class RunResult {
    Completed,  // ran to its end
    Ng,         // ended on a failing step without a target
    Stopped,    // the technician stopped it
    NotRun,     // nothing to run (no steps)
};

// A byte the run wrote that read back otherwise: the camcorder answered success without storing
// it. `read` is -1 when the read back itself failed.
struct RunVerify {
    int page = 0;
    int address = 0;
    int written = 0;
    int read = -1;
};

struct RunOutcome {
    RunResult result = RunResult::Completed;
    int stepNo = 0;  // the failing step's number (Ng)
    std::string action;
};

// Told everything a run does, as it happens. The run window is one observer, the run record writer
// another. Every call has an empty default, so an observer takes what it needs.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void runStarted(const RunInfo& info) {}
    virtual void stepStarted(const RunStep& step) {}
    // `attempt` counts from 0 within the visit.
    virtual void attemptStarted(int attempt) {}
    virtual void libraryCalled(const RunCall& call) {}
    // A named value the step produced: a run memory ("M3"), a calculation's result ("result").
    virtual void valueSet(const std::string& name, std::int64_t value) {}
    virtual void attemptEnded(bool ok) {}
    // `next` is the step number the run goes on with; 0 when the run ends here.
    virtual void stepEnded(bool ok, int next) {}
    virtual void messageShown(const MessageRequest& request, int answer) {}
    // For the record only: the run goes on as the camcorder's answer to the write decided.
    virtual void verifyFailed(const RunVerify& failure) {}
    virtual void runEnded(const RunOutcome& outcome) {}
};

// Hands every event to each observer in turn.
class RunObservers final : public RunObserver {
public:
    void add(RunObserver& observer) { observers_.push_back(&observer); }
    void remove(RunObserver& observer);

    void runStarted(const RunInfo& info) override;
    void stepStarted(const RunStep& step) override;
    void attemptStarted(int attempt) override;
    void libraryCalled(const RunCall& call) override;
    void valueSet(const std::string& name, std::int64_t value) override;
    void attemptEnded(bool ok) override;
    void stepEnded(bool ok, int next) override;
    void messageShown(const MessageRequest& request, int answer) override;
    void verifyFailed(const RunVerify& failure) override {
        for (auto* o : observers_) o->verifyFailed(failure);
    }
    void runEnded(const RunOutcome& outcome) override;

private:
    std::vector<RunObserver*> observers_;
};

// The message service as a run sees it: every box goes on to `messages` and is reported, with
// its answer, to `observer`.
class ObservedMessages final : public Messages {
public:
    ObservedMessages(Messages& messages, RunObserver& observer) : messages_(messages), observer_(observer) {}
    int show(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
    std::string answerSource() const override { return messages_.answerSource(); }

private:
    Messages& messages_;
    RunObserver& observer_;
};

}  // namespace tovme
