#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/TerminalMessages.h"
#include "core/link/UnitOnLink.h"
#include "core/shell/Clock.h"
#include "core/shell/RunObserver.h"
#include "core/shell/Workstation.h"

namespace tovme {

// Exit statuses of every command.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Wrong usage found once the command runs (an unknown model, a malformed address): exit 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a run ended, as the commands print it.
inline const char* RunOutcomeWord(RunResult result) {
    switch (result) {
        case RunResult::Completed:
            return "completed";
        case RunResult::Ng:
            return "ng";
        case RunResult::Stopped:
            return "stopped";
        case RunResult::NotRun:
            return "not run";
    }
    return "";
}

// What every command is given on the command line.
struct CliOptions {
    std::optional<std::filesystem::path> root;
    bool json = false;
    std::string model, dest, tvSystem;  // empty: the current model of TovmeW.ini
    PromptAnswers answers;
    bool noPauses = false;
    std::optional<std::string> unit;  // --unit PLUGIN[:PARAMS]
};

// A clock whose pauses pass at once: its steady time moves on by the pause instead, so runs on the
// simulated camcorder keep their timing rules without the wait.
class SkippingClock final : public Clock {
public:
    LocalDateTime localNow() const override { return system_.localNow(); }
    std::chrono::steady_clock::time_point steadyNow() const override {
        return system_.steadyNow() + skipped_;
    }
    void sleepFor(std::chrono::milliseconds duration) override { skipped_ += duration; }
    bool skipsPauses() const override { return true; }

private:
    SystemClock system_;
    std::chrono::milliseconds skipped_{0};
};

// The run-wide state of one command: the installation, the model worked on, the terminal's message
// service and the interface unit on the link: the simulated camcorder of that model, or the plugin
// chosen (UnitChoice.h).
class CliSession {
public:
    CliSession(const CliOptions& options, std::ostream& err, std::istream& in, bool interactive);
    ~CliSession();

    Workstation& ws() { return *ws_; }
    TerminalMessages& messages() { return messages_; }
    Clock& clock() { return *clock_; }
    // The unit on the link.
    KiroLibrary& unit() { return unit_->plugin() ? static_cast<KiroLibrary&>(*unit_->plugin()) : unit_->simulator(); }
    bool json() const { return json_; }

    // Raises UsageError unless a model, destination and system are chosen and the model's
    // configuration file exists.
    void requireModel() const;

private:
    bool json_;
    std::unique_ptr<Clock> clock_;
    TerminalMessages messages_;
    std::unique_ptr<Workstation> ws_;
    std::unique_ptr<UnitOnLink> unit_;
};

}  // namespace tovme
