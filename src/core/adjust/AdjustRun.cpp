/*
 * Runs one adjustment button's steps against the camcorder. Open loads the steps, either through
 * MdlAutoAdjust's working table or as given, and resets the memories and the run information. Run
 * then wraps the link's library in an observed one, reads the verify tick, reports the start and
 * hands over to sequence. sequence walks row_ through the steps: it shows each step, waits,
 * repeats the action up to Times more attempts, then follows the Ok or Ng jump by step number or
 * moves to the next row. execute dispatches on the Action text. Every write first passes mayWrite,
 * which takes one backup, and is then read back by writeVerified.
 */
#include "core/adjust/AdjustRun.h"

#include "core/adjust/CalcTovme.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/ObservedKiro.h"
#include "core/shell/Clock.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"
#include "core/shell/TextGetters.h"
#include "core/shell/Workstation.h"
#include "core/shell/db/Database.h"

#include <chrono>

namespace tovme {

namespace {

std::string upperCase(std::string text) {
    // Only ASCII letters are raised; every other byte is left as it is.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "M1".."M9" (any case) → 1..9; 0 for anything else.
int memoryNumber(const std::string& name) {
    const std::string n = upperCase(name);
    // "m3" gives 3, while "M0", "M10" and "X3" give 0.
    return n.size() == 2 && n[0] == 'M' && n[1] >= '1' && n[1] <= '9' ? n[1] - '0' : 0;
}

std::int16_t arg(const std::string& hex) {
    // The Henkan16 value is cut to 16 bits for the library's arguments.
    return static_cast<std::int16_t>(Henkan16(hex));
}

bool within(int value, int centre, int width) {
    // Both ends are inclusive: centre 128 with width 4 accepts 124..132.
    return centre - width <= value && value <= centre + width;
}

}  // namespace

// A write-only write, read back when the verify tick is on. The read back goes to the unit itself,
// not through the run's observed library: it is no step of the run, only its verify event is.
std::int16_t AdjustRun::writeVerified(std::int16_t page, std::int16_t address, std::int16_t data) {
    const std::int16_t result = library().SKiro_Write_Only(page, address, data);
    // The write is read back only when the library accepted it, and only when the verify tick read
    // at Run is on.
    if (result >= 0) VerifyRunWrite(verifyWrites_, ws_.link.library(), observers_, page, address, data);
    return result;
}

AdjustRun::AdjustRun(Workstation& ws, Clock& clock, AdjustRunView& view, std::function<void()> pump)
    : ws_(ws),
      clock_(clock),
      view_(view),
      pump_(std::move(pump)),
      messages_(ws.messages(), observers_),
      records_(ws, clock) {
    info_.kind = "adjustment";
    // records_ is registered in the constructor, ahead of any observer added later, so the run's
    // record sees every event.
    observers_.add(records_);
}

AdjustRun::~AdjustRun() = default;

void AdjustRun::Open(MdlAutoAdjust& adjust) {
    std::vector<AdjustStep> steps;
    openFailed_ = false;
    try {
        // The button's steps are copied into the working table, which the query below reads back
        // sorted by No.
        adjust.LoadButtonSteps(adjust.state.adjustButNo);
        Database db = Database::open(adjust.state.adjustFilePath, {ws_.database.password});
        for (Recordset rows = db.query("SELECT * FROM [AtWork] ORDER By [AtWork].[No] ASC;"); !rows.eof();
             rows.moveNext())
            steps.push_back(ReadAdjustStep(rows));
    } catch (const DbError& error) {
        // The file went away or is locked: say so, and run nothing.
        msgBox(messages_, error.what(), MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        // This flag lets Run skip "Data is not set." after the error box has already been shown.
        openFailed_ = true;
        steps.clear();
    }
    // Open is still called after a failure, so the title and the run information are set even with
    // no steps.
    Open(std::move(steps), adjust.state.adjustButNo, adjust.state.adjustButTitle,
         adjust.state.adjustFilePath.string());
}

void AdjustRun::Open(std::vector<AdjustStep> steps, int button, std::string title, std::string file) {
    steps_ = std::move(steps);
    title_ = std::move(title);
    // The nine memories start at zero on every open.
    memories_.fill(0);
    info_.model = ws_.current.model;
    info_.dest = ws_.current.dest;
    info_.tvSystem = ws_.current.tvSystem;
    info_.serialNo = ws_.pageStore().SerialNo();
    info_.button = button;
    info_.buttonTitle = title_;
    info_.file = std::move(file);
}

KiroLibrary& AdjustRun::library() {
    // library_ exists only once Run has made it, so the step helpers can be reached only from
    // inside Run.
    return *library_;
}

RunOutcome AdjustRun::Run() {
    // A fresh observed wrapper is made on each run, over the link's current library.
    library_ = std::make_unique<ObservedKiro>(ws_.link.library(), observers_);
    verifyWrites_ = SafeWriteTick(ws_.installation(), kVerifyKey);
    observers_.runStarted(info_);
    RunOutcome outcome;
    outcome.result = RunResult::NotRun;
    if (steps_.empty()) {
        if (!openFailed_) msgBox(messages_, MenuText(ws_.language, 1), MsgButtons::Ok);
    } else if (!sequence(outcome) && !stopFlag_) {
        msgBox(messages_, "     Execution End", MsgButtons::Ok, MsgIcon::None, title_);
    }
    observers_.runEnded(outcome);
    return outcome;
}

void AdjustRun::Stop() {
    // Setting endMarker_ to the step count makes the check at the top of the next step end the
    // sequence as well.
    endMarker_ = steps_.size();
    stopFlag_ = true;
    msgBox(messages_, "        Stop", MsgButtons::Ok);
}

void AdjustRun::pause(int ms) {
    // A wait of zero or less takes no time.
    if (ms > 0) clock_.sleepFor(std::chrono::milliseconds(ms));
}

RunStep AdjustRun::describe(const AdjustStep& step) const {
    // The row is the position in steps_, which is not the step's No.
    return RunStep{static_cast<int>(row_),
                   step.no,
                   step.action,
                   step.comment,
                   {{"Page", step.page},
                    {"Addr", step.addr},
                    {"Data", step.data},
                    {"Mask", step.mask},
                    {"Wait", std::to_string(step.wait)},
                    {"Ok", std::to_string(step.ok)},
                    {"Ng", std::to_string(step.ng)},
                    {"Times", std::to_string(step.times)},
                    {"Interval", std::to_string(step.interval)}}};
}

bool AdjustRun::sequence(RunOutcome& outcome) {
    // These are reset on every sequence, so an earlier Stop cannot end this run.
    stopFlag_ = false;
    endMarker_ = 0;
    row_ = 0;
    // A stop closes the current step as failed, with no next step.
    auto stoppedHere = [&] {
        observers_.stepEnded(false, 0);
        outcome.result = RunResult::Stopped;
        return false;
    };
    while (true) {
        if (endMarker_ >= steps_.size()) {
            outcome.result = RunResult::Stopped;
            return false;
        }
        const AdjustStep& step = steps_[row_];
        view_.showStep(static_cast<int>(row_), step);
        observers_.stepStarted(describe(step));
        // Wait is spent once, before the first attempt.
        pause(step.wait);

        bool ok = false;
        // attempt counts finished attempts from -1, and the loop ends on success or when attempt
        // equals Times. Times 0 gives one attempt and Times 2 gives three. Interval follows every
        // attempt, the successful one included.
        int attempt = -1;
        do {
            if (pump_) pump_();
            if (stopFlag_) return stoppedHere();
            observers_.attemptStarted(attempt + 1);
            if (step.action == "InputKey") {
                const int answer =
                    customBox(messages_, step.comment, {"OK", "NG", "STOP"}, 0, 1, MsgIcon::Information);
                ok = answer == 0;
                observers_.attemptEnded(ok);
                // The third button, STOP, stops the whole run, not just this step.
                if (answer == 2) {
                    Stop();
                    return stoppedHere();
                }
                break;  // a prompt is asked once, and no pause follows it
            }
            ok = execute(step);
            observers_.attemptEnded(ok);
            ++attempt;
            pause(step.interval);
        } while (!ok && attempt != step.times);

        if (ok) {
            if (step.ok != 0) {
                // A non-zero Ok jumps even after success; a target that no step carries ends the
                // run with NG.
                if (!jump(step.ok)) return ngEnd(step, outcome);
            } else if (static_cast<int>(steps_.size()) <= step.no || row_ + 1 >= steps_.size()) {
                // After the last step (or a step numbered as high as the count): the normal end.
                observers_.stepEnded(true, 0);
                outcome.result = RunResult::Completed;
                return false;
            } else {
                ++row_;
            }
        } else {
            // Ng 0 means a failure ends the run with NG.
            if (step.ng == 0 || !jump(step.ng)) return ngEnd(step, outcome);
        }
        // The No of the row about to run is reported as the next step.
        observers_.stepEnded(ok, steps_[row_].no);
        view_.repaint();
    }
}

// Returns true so that Run shows no further box after the NG message.
bool AdjustRun::ngEnd(const AdjustStep& step, RunOutcome& outcome) {
    observers_.stepEnded(false, 0);
    msgBox(messages_, "NG - ''" + step.comment + "''", MsgButtons::Ok, MsgIcon::Critical,
           "TovmeW - Action:''" + step.action + "''");
    outcome.result = RunResult::Ng;
    outcome.stepNo = step.no;
    outcome.action = step.action;
    return true;
}

bool AdjustRun::jump(int target) {
    view_.setGridVisible(false);
    std::size_t row = 0;
    while (row < steps_.size() && steps_[row].no != target) ++row;
    view_.setGridVisible(true);
    // A target that no step carries ends the run with the jumping step's NG message.
    if (row == steps_.size()) return false;
    row_ = row;
    return true;
}

bool AdjustRun::execute(const AdjustStep& step) {
    const std::string& action = step.action;
    if (action == "Write")
        return mayWrite() && writeVerified(arg(step.page), arg(step.addr), arg(step.data)) >= 0;
    if (action == "WriteBit") return doWriteBit(step);
    if (action == "Check") return doCheck(step);
    if (action == "CheckBit") return doCheckBit(step);
    if (action == "2ByteChk") return do2ByteChk(step);
    if (action == "Store") return doStore(step);
    if (action == "Calcu") return doCalcu(step);
    // Jump does nothing of its own and succeeds, so its Ok or Ng target decides what follows. Any
    // unknown action fails.
    return action == "Jump";
}

bool AdjustRun::mayWrite() {
    // The backup is asked for once per run, and its result, failure included, is kept for every
    // later write.
    if (!backedUp_) backedUp_ = BackUpBeforeRunWrite(ws_);
    return *backedUp_;
}

bool AdjustRun::doWriteBit(const AdjustStep& step) {
    if (!mayWrite()) return false;
    const std::int16_t read = library().SKiro_Read(arg(step.page), arg(step.addr));
    // Without the byte as it is, the bits around the mask are unknown: nothing is written.
    if (KiroReadFailed(read)) return false;
    int value = read;
    // Data counts only as non-zero (1) or zero (0) when SetMaskBits combines it with the mask and
    // the byte read.
    SetMaskBits(value, Henkan16(step.mask), Henkan16(step.data) != 0 ? 1 : 0);
    return writeVerified(arg(step.page), arg(step.addr), static_cast<std::int16_t>(value)) >= 0;
}

bool AdjustRun::doCheck(const AdjustStep& step) {
    int value;
    // An Addr of M1..M9 compares that run memory instead of reading the camcorder.
    if (const int n = memoryNumber(step.addr)) {
        value = memories_[static_cast<std::size_t>(n - 1)];
    } else {
        const std::int16_t read = library().SKiro_Read(arg(step.page), arg(step.addr));
        if (KiroReadFailed(read)) return false;
        value = read;
    }
    // An empty mask means width 0, so only an exact match passes.
    const int width = Henkan16(step.mask.empty() ? "00" : step.mask);
    return within(value, Henkan16(step.data), width);
}

bool AdjustRun::doCheckBit(const AdjustStep& step) {
    const std::int16_t read = library().SKiro_Read(arg(step.page), arg(step.addr));
    // A read below 0 or from 1000 up counts as failed.
    if (read < 0 || read >= 1000) return false;
    const std::string mask = ToBinaryText(Henkan16(step.mask));
    const std::string value = ToBinaryText(read);
    const std::string data = std::to_string(Henkan16(step.data));
    // Only the last decimal digit of Data's value is compared: a value of 1 wants '1' and 10 wants
    // '0'.
    const char wanted = data.back();
    bool compared = false;
    // Every position where the mask text has '1' must match. A mask with no '1' fails the step.
    for (std::size_t i = mask.size(); i-- > 0;) {
        if (mask[i] != '1') continue;
        compared = true;
        if (value[i] != wanted) return false;
    }
    return compared;
}

bool AdjustRun::do2ByteChk(const AdjustStep& step) {
    // A page that did not take, or an address or byte the camcorder did not deliver, is no value to
    // compare: the attempt fails, as a failed read does.
    if (KiroFailed(library().SKiro_Direct_Page_Set(arg(step.page)))) return false;
    const std::int16_t a = library().SKiro_Get_Address();
    if (KiroReadFailed(a)) return false;
    const std::int16_t b = library().SKiro_Get_Byte();
    if (KiroReadFailed(b)) return false;
    const std::string& mask = step.mask;
    // The left width comes from the mask's first two characters and the right width from its last
    // two: "0402" gives widths worth 4 and 2.
    const int wL = Henkan16(mask.empty() ? "00" : mask.substr(0, 2));
    const int wR = Henkan16(mask.empty() ? "00" : mask.substr(mask.size() >= 2 ? mask.size() - 2 : 0));
    const int addr = Henkan16(step.addr);  // "--" reads as 0
    const int data = Henkan16(step.data);
    // With Addr "--", the address read is checked against Data within the left width. With Data
    // "--", the byte is checked against Addr within the right width. Otherwise both checks must
    // pass.
    if (step.addr == "--" && within(a, data, wL)) return true;
    if (step.data == "--" && within(b, addr, wR)) return true;
    return within(a, addr, wR) && within(b, data, wL);
}

bool AdjustRun::doStore(const AdjustStep& step) {
    if (!mayWrite()) return false;
    // Set then Store; either one failing fails the step before any read back.
    if (library().SKiro_Set(arg(step.page), arg(step.addr), arg(step.data)) < 0) return false;
    if (library().SKiro_Store() < 0) return false;
    // Read back like every other write of the run.
    VerifyRunWrite(ws_.installation(), ws_.link.library(), observers_, arg(step.page), arg(step.addr),
                   arg(step.data));
    return true;
}

bool AdjustRun::doCalcu(const AdjustStep& step) {
    // The calculator receives the memories by 1-based number and a reader for the step's Page and
    // Addr byte.
    const CalcuContext context{
        messages_, [this](int n) { return memories_[static_cast<std::size_t>(n - 1)]; },
        [this, &step]() -> std::optional<int> {
            const std::int16_t read = library().SKiro_Read(arg(step.page), arg(step.addr));
            // A byte the camcorder did not deliver is no number to compute with.
            if (KiroReadFailed(read)) return std::nullopt;
            return read;
        }};
    std::string target;
    // Comment holds the expression; target receives the name of where the result goes.
    const auto value = EvaluateCalcu(step.comment, context, target);
    // A failed calculation writes nothing and changes no memory.
    if (!value) return false;
    observers_.valueSet("result", *value);
    // The result is reported first, and only then is a value outside 0..254 rejected.
    if (*value < 0 || *value > 254) return false;
    // "D" in any case writes to Page and Addr, M1..M9 stores in a memory, and any other target
    // fails the step.
    if (upperCase(target) == "D") {
        // A write the camcorder refused leaves the byte as it was: the step has not done its work.
        return mayWrite() &&
               writeVerified(arg(step.page), arg(step.addr), static_cast<std::int16_t>(*value)) >= 0;
    }
    const int n = memoryNumber(target);
    if (n == 0) return false;
    memories_[static_cast<std::size_t>(n - 1)] = *value;
    observers_.valueSet("M" + std::to_string(n), *value);
    return true;
}

}  // namespace tovme
