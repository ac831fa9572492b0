#include "core/autotest/AtmRun.h"

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/StepNumbering.h"
#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/MemoryAccess.h"
#include "core/link/ObservedKiro.h"
#include "core/shell/Clock.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <algorithm>
#include <chrono>

namespace tovme {

namespace {

using std::chrono::milliseconds;

// While a run works, the run-wide link leads through the observed unit, so that the memory access
// layer's reads and writes are reported like the run's own calls.
class ObservedLink {
public:
    ObservedLink(Link& link, RunObserver& observer)
        : link_(link), original_(link.library()), observed_(original_, observer) {
        link_.attach(observed_);
    }
    ~ObservedLink() { link_.attach(original_); }
    ObservedLink(const ObservedLink&) = delete;
    ObservedLink& operator=(const ObservedLink&) = delete;

private:
    Link& link_;
    KiroLibrary& original_;
    ObservedKiro observed_;
};

int number(const Value& value) {
    try {
        return value.isNull() ? 0 : static_cast<int>(value.integer());
    } catch (const DbError&) {
        return 0;
    }
}

AtmStep stepOf(const Recordset& row) {
    AtmStep step;
    step.no = number(row["No"]);
    step.buttonNo = number(row["ButtonNo"]);
    step.buttonTitle = row["ButtonTitle"].text();
    step.mode = row["Mode"].text();
    step.modeNo = number(row["ModeNo"]);
    step.action = row["Action"].text();
    step.page = row["Page"].text();
    step.time = row["Time"].text();
    step.data = row["Data"].text();
    step.nextStep = number(row["NextStep"]);
    step.run = row["Run"].text();
    return step;
}

// The seconds of a command or wait: the leading decimal digits of Time (four at most); none is 0.
int seconds(const std::string& time) {
    int value = 0;
    for (std::size_t i = time.find_first_not_of(' '); i < time.size() && value < 100000; ++i) {
        if (time[i] < '0' || time[i] > '9') break;
        value = value * 10 + (time[i] - '0');
    }
    return value;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// One or two hexadecimal digits: a page digit, an address or a byte as the camcorder gives it.
bool isHexByte(const std::string& text, std::size_t maxDigits = 2) {
    return !text.empty() && text.size() <= maxDigits && std::all_of(text.begin(), text.end(), isHexDigit);
}

std::int16_t commandCode(const std::string& data) {
    const std::int32_t value = HexToLong(data);
    return static_cast<std::int16_t>(value < 0 || value > 0x7FFF ? 0x7FFF : value);
}

}  // namespace

AtmRun::AtmRun(Workstation& ws, Clock& clock, AtmRunView& view, std::function<void()> pump)
    : ws_(ws),
      clock_(clock),
      view_(view),
      pump_(std::move(pump)),
      messages_(ws.messages(), observers_),
      records_(ws, clock) {
    info_.kind = "autotest";
    observers_.add(records_);
}

AtmRun::~AtmRun() = default;

std::string AtmRun::buttonCaption() const {
    return steps_.empty() ? LocalText(ws_.language, 4101) : title_;
}

bool AtmRun::Open(AutoTestFile& file) {
    return Open(LoadSteps(file), file.buttonNo(), file.buttonTitle(), file.path().string());
}

std::vector<AtmStep> AtmRun::LoadSteps(AutoTestFile& file) {
    std::vector<AtmStep> steps;
    bool loaded = false;
    if (file.loadButton()) {
        try {
            Database database = file.openDatabase();
            RenumberSteps(database, kWorkTable);
            for (Recordset rows = database.query("SELECT * FROM [Work] ORDER BY [No] ASC;"); !rows.eof();
                 rows.moveNext())
                steps.push_back(stepOf(rows));
            loaded = true;
        } catch (const DbError& error) {
            ShowDbError(ModelDataEnvOf(ws_), error);
        }
    }
    if (!loaded) steps.clear();
    return steps;
}

bool AtmRun::Open(std::vector<AtmStep> steps, int button, std::string title, std::string file) {
    steps_ = std::move(steps);
    title_ = std::move(title);
    commandActive_ = false;
    stopRequest_ = false;
    info_.model = ws_.current.model;
    info_.dest = ws_.current.dest;
    info_.tvSystem = ws_.current.tvSystem;
    info_.button = button;
    info_.buttonTitle = title_;
    info_.file = std::move(file);

    // The run (and its record) begins with the window: the unit's opening belongs to it.
    ObservedLink link(ws_.link, observers_);
    runStartMs_ = std::chrono::duration_cast<milliseconds>(clock_.steadyNow().time_since_epoch()).count();
    observers_.runStarted(info_);
    started_ = true;
    if (KiroFailed(OpenLink(ws_))) {
        msgBox(messages_, kNoPowerText);
        return false;
    }
    return true;
}

RunOutcome AtmRun::Run() {
    // A run that writes backs the camcorder up first, through the unit itself: the backup's reads
    // are no steps of the run. When it fails (it said why), nothing of the run is done.
    const bool writes = std::any_of(steps_.begin(), steps_.end(),
                                    [](const AtmStep& step) { return KindOf(step) == AtmStepKind::MemoryWrite; });
    const bool backedUp = !writes || BackUpBeforeRunWrite(ws_);
    ObservedLink link(ws_.link, observers_);
    verifyWrites_ = SafeWriteTick(ws_.installation(), kVerifyKey);
    if (!started_) {
        runStartMs_ = std::chrono::duration_cast<milliseconds>(clock_.steadyNow().time_since_epoch()).count();
        observers_.runStarted(info_);
    }
    started_ = false;
    RunOutcome outcome;
    if (steps_.empty() || !backedUp) {
        outcome.result = RunResult::NotRun;
    } else {
        sequence(outcome);
    }
    if (backedUp) msgBox(messages_, kEndText, MsgButtons::Ok, MsgIcon::None, title_);
    observers_.runEnded(outcome);
    return outcome;
}

KiroLibrary& AtmRun::library() {
    return ws_.link.library();
}

RunStep AtmRun::describe(int row, const AtmStep& step) const {
    return RunStep{row,
                   step.no,
                   step.action,
                   {},
                   {{"Mode", step.mode},
                    {"ModeNo", std::to_string(step.modeNo)},
                    {"Page", step.page},
                    {"Time", step.time},
                    {"Data", step.data},
                    {"NextStep", std::to_string(step.nextStep)},
                    {"Run", step.run}}};
}

void AtmRun::mark(const std::string& name) {
    const std::int64_t now =
        std::chrono::duration_cast<milliseconds>(clock_.steadyNow().time_since_epoch()).count();
    observers_.valueSet(name, now - runStartMs_);
}

void AtmRun::sequence(RunOutcome& outcome) {
    commandActive_ = false;
    stopRequest_ = false;
    const int rows = static_cast<int>(steps_.size());
    int row = 0;
    while (row < rows) {
        const AtmStep& step = steps_[static_cast<std::size_t>(row)];
        view_.showStep(row, step);
        observers_.stepStarted(describe(row, step));
        observers_.attemptStarted(0);
        bool ok = true;
        int next = row + 1;
        switch (KindOf(step)) {
            case AtmStepKind::BusCommand:
                if (!busCommand(step, ok)) {
                    observers_.attemptEnded(false);
                    observers_.stepEnded(false, 0);
                    outcome = RunOutcome{RunResult::Stopped, step.no, step.action};
                    return;
                }
                break;
            case AtmStepKind::MemoryWrite:
                ok = memoryWrite(step);
                break;
            case AtmStepKind::Judgement:
                ok = judgement(step);
                if (!ok) {
                    msgBox(messages_, MenuText(ws_.language, 4));
                    if (outcome.result != RunResult::Ng)
                        outcome = RunOutcome{RunResult::Ng, step.no, step.action};
                    // A target past the last step ends the run; none (0) goes on with the next step.
                    if (step.nextStep > rows)
                        next = rows;
                    else if (step.nextStep >= 1)
                        next = step.nextStep - 1;
                }
                break;
            case AtmStepKind::TimedWait:
                countDown(seconds(step.time), false);
                // A Stop pressed during the wait was noted; it ends the run now the wait is over.
                if (stopRequest_) {
                    observers_.attemptEnded(true);
                    observers_.stepEnded(true, 0);
                    msgBox(messages_, kStopText);
                    outcome = RunOutcome{RunResult::Stopped, step.no, step.action};
                    return;
                }
                break;
            case AtmStepKind::OperatorPrompt:
                msgBox(messages_, step.action);
                break;
            case AtmStepKind::Skipped:
            case AtmStepKind::Nothing:
                break;
        }
        observers_.attemptEnded(ok);
        // A jump back can repeat steps without end, and a loop without a held command would give
        // Stop no chance: the window may run here, and a Stop pressed meanwhile ends the run.
        if (next <= row) {
            if (pump_) pump_();
            if (stopRequest_) {
                observers_.stepEnded(ok, 0);
                msgBox(messages_, kStopText);
                outcome = RunOutcome{RunResult::Stopped, step.no, step.action};
                return;
            }
        }
        observers_.stepEnded(ok, next < rows ? steps_[static_cast<std::size_t>(next)].no : 0);
        row = next;
        view_.repaint();
    }
}

bool AtmRun::busCommand(const AtmStep& step, bool& ok) {
    const auto category = static_cast<std::int16_t>(CommandCategory(step));
    const std::int16_t code = commandCode(step.data);
    if (commandActive_) library().NKiro_Cmd_Stop(category, code, 0, 0);
    if (KiroFailed(library().NKiro_Cmd_Start(category, code, 0, 0))) {
        // Nothing was started: nothing to hold or stop.
        msgBox(messages_, kWriteErrorText);
        ok = false;
        return true;
    }
    commandActive_ = true;
    mark("startMs");
    if (pump_) pump_();
    const bool held = countDown(seconds(step.time), true);
    // Stopped or not, the camcorder is not left running the command.
    library().NKiro_Cmd_Stop(category, code, 0, 0);
    mark("stopMs");
    if (!held) {
        msgBox(messages_, kStopText);
        ok = false;
        return false;
    }
    for (int i = 0; i < 3; ++i) library().NKiro_Status(3);
    return true;
}

bool AtmRun::memoryWrite(const AtmStep& step) {
    // One page digit and an address 00-FF; anything else would reach another byte than meant.
    int error = 0;
    if (isHexByte(step.page, 1) && isHexByte(step.time))
        WriteByte(ws_, step.page, step.time, step.data, error);
    else
        error = 1;
    if (error == 0) {
        // Read back through the run's link, so the record shows the read beside its verify event.
        VerifyRunWrite(verifyWrites_, ws_.link.library(), observers_,
                       static_cast<std::int16_t>(HexToLong(step.page)),
                       static_cast<std::int16_t>(HexToLong(step.time)),
                       static_cast<std::int16_t>(HexToLong(step.data)));
        return true;
    }
    msgBox(messages_, kWriteErrorText);
    return false;
}

bool AtmRun::judgement(const AtmStep& step) {
    ws_.link.readRetry = true;
    const std::string text = ReadByte(ws_, step.page, step.time);
    const std::int32_t expected = HexToLong(step.data);
    // "xx", "FFFF" or an error code is no byte: it never passes, whatever Data says.
    const bool delivered = isHexByte(text);
    const std::int32_t read = delivered ? HexToLong(text) : -1;
    observers_.valueSet("read", read);
    observers_.valueSet("expected", expected);
    return delivered && read == expected;
}

std::string StopRequestedText(Language language) {
    return language == Language::Japanese ? "停止します（待ち時間の終わりに）" : "Stop requested";
}

bool AtmRun::countDown(int total, bool stoppable) {
    // Whole seconds of the wall clock: the end is the reading's second plus `total`, so the first
    // second is cut by the milliseconds already gone. Measured on the steady clock, so neither
    // midnight nor a change of the clock lengthens it.
    const int offsetMs = clock_.localNow().millisecond;
    const auto begin = clock_.steadyNow();
    const std::int64_t endMs = static_cast<std::int64_t>(total) * 1000 - offsetMs;
    if (stoppable) stopRequest_ = false;
    int shown = -1;
    bool noted = false;
    while (true) {
        if (pump_) pump_();
        const std::int64_t elapsed =
            std::chrono::duration_cast<milliseconds>(clock_.steadyNow() - begin).count();
        const int remaining = total - static_cast<int>((offsetMs + elapsed) / 1000);
        if (remaining != shown) {
            view_.showCountdown(CountdownText(remaining));
            shown = remaining;
        }
        if (stoppable && stopRequest_) return false;
        if (stopRequest_ && !noted) {
            view_.showStopRequested(StopRequestedText(ws_.language));
            noted = true;
        }
        if (elapsed >= endMs) return true;
        // To the next change of the second; often enough for Stop to answer (or be noted) at once.
        std::int64_t sleep = 1000 - (offsetMs + elapsed) % 1000;
        sleep = std::min<std::int64_t>(sleep, 50);
        clock_.sleepFor(milliseconds(std::min(sleep, endMs - elapsed)));
    }
}

}  // namespace tovme
