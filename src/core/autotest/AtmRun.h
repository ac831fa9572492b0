#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/autotest/AtmStep.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/RunObserver.h"
#include "core/shell/Workstation.h"

namespace tovme {

class AutoTestFile;
class Clock;
class KiroLibrary;
class Workstation;

// What the run window Atm_Execution shows of a run.
class AtmRunView {
public:
    virtual ~AtmRunView() = default;
    // The step at `row` (in the order of steps()) is shown: LblExe(0) its No, LblExe(1) its Mode,
    // LblExe(2) its Action; the grid's current row follows it. Skipped steps are shown too.
    virtual void showStep(int row, const AtmStep& step) = 0;
    // LblExe(1) during a hold or a timed wait, each time the clock's second changes (CountdownText).
    virtual void showCountdown(const std::string& seconds) = 0;
    // After each step, before the next one is shown.
    virtual void repaint() = 0;
    // Stop was pressed during a timed wait: the run stops when the wait ends (StopRequestedText).
    virtual void showStopRequested(const std::string& text) {}
};

// What the run window says while a Stop pressed during a timed wait waits for the wait's end.
std::string StopRequestedText(Language language);

// The run of one auto-test button: its steps in step-number order, sent to the camcorder one after
// another — bus commands held for their seconds, memory writes, judgements with their jumps, timed
// waits and operator prompts. Everything it says goes through the workstation's Messages; every
// step, library call and box is reported to the observers, and every run leaves its run record
// (kind "autotest") in the installation's Records folder.
//
// `clock` serves the holds and waits (the window passes one that keeps repainting while it
// sleeps); `pump` lets the user interface run, once after every command start and in every pass of
// a hold or a timed wait, so that Stop and Escape take effect there and nowhere else. A Stop in a
// hold ends the run at once; one in a timed wait is noted and ends the run when the wait is over.
class AtmRun {
public:
    static constexpr char kEndText[] = "     Execution End";
    static constexpr char kStopText[] = "        Stop";
    static constexpr char kWriteErrorText[] = "Execution error";
    static constexpr char kNoPowerText[] = "電源をいれてください。";

    AtmRun(Workstation& ws, Clock& clock, AtmRunView& view, std::function<void()> pump = {});
    ~AtmRun();
    AtmRun(const AtmRun&) = delete;
    AtmRun& operator=(const AtmRun&) = delete;

    void addObserver(RunObserver& observer) { observers_.add(observer); }

    // Loading the run window: the file's current button is copied into Work, renumbered and read
    // back in step-number order, then the unit is opened on the model's port; when it does not open
    // "電源をいれてください。" is shown and the run still goes on. True when the unit opened (the
    // window then lets Escape click Stop).
    bool Open(AutoTestFile& file);
    // Its first part alone: the file's current button copied into Work and read back, in
    // step-number order (empty, after the database's message, when that fails). Nothing is run.
    std::vector<AtmStep> LoadSteps(AutoTestFile& file);
    // The same for steps given directly (already in the order to run).
    bool Open(std::vector<AtmStep> steps, int button, std::string title, std::string file = {});

    const std::vector<AtmStep>& steps() const { return steps_; }
    bool hasSteps() const { return !steps_.empty(); }
    const std::string& title() const { return title_; }
    // LblButton: the button's title when it has steps, "Model Type" otherwise.
    std::string buttonCaption() const;

    // The first timer tick: the step loop, then "     Execution End" titled with the button's
    // title. Returns how it ended: Ng when a judgement failed (the first such step), Stopped,
    // NotRun for a button without steps, Completed otherwise.
    RunOutcome Run();

    // The Stop button (Escape clicks it): honoured while a bus command is held, and at the end of
    // a timed wait during which it was pressed.
    void Stop() { stopRequest_ = true; }
    bool stopRequested() const { return stopRequest_; }

    // The record writer every run reports to (its last record, or why it could not be written).
    const RunRecordWriter& records() const { return records_; }

private:
    KiroLibrary& library();
    RunStep describe(int row, const AtmStep& step) const;
    void sequence(RunOutcome& outcome);
    // false: Stop ended the run during the hold. `ok` false when the command did not start.
    bool busCommand(const AtmStep& step, bool& ok);
    bool memoryWrite(const AtmStep& step);
    // false: the read value differs from Data.
    bool judgement(const AtmStep& step);
    // Counts `seconds` down on the clock, pumping in every pass; with `stoppable` gives up (false) as
    // soon as Stop was requested, otherwise notes the request on the view and counts on.
    bool countDown(int seconds, bool stoppable);
    void mark(const std::string& name);

    Workstation& ws_;
    Clock& clock_;
    AtmRunView& view_;
    std::function<void()> pump_;
    RunObservers observers_;
    ObservedMessages messages_;
    RunRecordWriter records_;
    std::unique_ptr<KiroLibrary> library_;  // the link's unit, observed

    std::vector<AtmStep> steps_;
    RunInfo info_;
    std::string title_;
    bool started_ = false;  // runStarted reported (by Open)
    bool commandActive_ = false;
    bool stopRequest_ = false;
    bool verifyWrites_ = true;  // the verify tick, read when the run starts
    std::int64_t runStartMs_ = 0;
};

}  // namespace tovme
