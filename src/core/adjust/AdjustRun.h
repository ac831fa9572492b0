#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/adjust/AdjustStep.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/RunObserver.h"

namespace tovme {

class Clock;
class KiroLibrary;
class MdlAutoAdjust;
class Messages;
class Workstation;

// What the run window shows of a run.
class AdjustRunView {
public:
    virtual ~AdjustRunView() = default;
    // The step at `row` (in the order of steps()) runs now: its No and Comment in the two labels,
    // the grid's current row on it.
    virtual void showStep(int row, const AdjustStep& step) = 0;
    // The grid is hidden while a jump looks for its target and shown again afterwards.
    virtual void setGridVisible(bool visible) = 0;
    virtual void repaint() = 0;
};

// The run of one adjustment button: its steps in step-number order, executed one after another
// against the camcorder, with pauses, repeats, jumps, operator prompts, calculations and the nine
// run memories. Everything it says goes through the workstation's Messages; every box, library
// call and step is reported to the observers, and every run leaves its record (core/records).
//
// `clock` serves the pauses (the window passes one that keeps repainting while it sleeps);
// `pump` lets the user interface run, at the start of every attempt, so that Stop and Escape
// take effect there.
class AdjustRun {
public:
    AdjustRun(Workstation& ws, Clock& clock, AdjustRunView& view, std::function<void()> pump = {});
    ~AdjustRun();

    void addObserver(RunObserver& observer) { observers_.add(observer); }

    // Opening the window: the button `adjust.state.adjustButNo` is copied into the working table
    // and read back in step-number order; the memories are zeroed.
    void Open(MdlAutoAdjust& adjust);
    // The same for steps given directly (already in the order to run).
    void Open(std::vector<AdjustStep> steps, int button, std::string title, std::string file = {});

    const std::vector<AdjustStep>& steps() const { return steps_; }
    bool hasSteps() const { return !steps_.empty(); }
    const std::string& title() const { return title_; }

    // The timer tick: "Data is not set." when there are no steps, otherwise the whole sequence and
    // its end message. Returns how it ended.
    RunOutcome Run();

    // The Stop button (Escape posts a click to it): the run ends at its next attempt.
    void Stop();
    bool stopped() const { return stopFlag_; }

    std::int32_t memory(int n) const { return memories_[static_cast<std::size_t>(n - 1)]; }
    // The writer of this run's record (where it went, or why it could not be written).
    const RunRecordWriter& records() const { return records_; }

private:
    KiroLibrary& library();
    // false: the sequence ended without an NG (after the last step, or stopped).
    bool sequence(RunOutcome& outcome);
    // One attempt of `step`'s action.
    bool execute(const AdjustStep& step);
    // Moves to the row numbered `target`; false when no row has that number.
    bool jump(int target);
    bool ngEnd(const AdjustStep& step, RunOutcome& outcome);
    void pause(int ms);
    RunStep describe(const AdjustStep& step) const;

    std::int16_t writeVerified(std::int16_t page, std::int16_t address, std::int16_t data);
    bool doWriteBit(const AdjustStep& step);
    bool doCheck(const AdjustStep& step);
    bool doCheckBit(const AdjustStep& step);
    bool do2ByteChk(const AdjustStep& step);
    bool doStore(const AdjustStep& step);
    bool doCalcu(const AdjustStep& step);
    // Before the run's first write: the camcorder's backup (once per camcorder in the program
    // run). False, for every later write too, when it failed.
    bool mayWrite();

    Workstation& ws_;
    Clock& clock_;
    AdjustRunView& view_;
    std::function<void()> pump_;
    RunObservers observers_;
    ObservedMessages messages_;
    RunRecordWriter records_;
    std::unique_ptr<KiroLibrary> library_;  // the link's unit, observed; made when the run starts

    std::vector<AdjustStep> steps_;
    RunInfo info_;
    std::string title_;
    bool openFailed_ = false;
    std::array<std::int32_t, 9> memories_{};
    std::size_t row_ = 0;
    std::size_t endMarker_ = 0;
    bool stopFlag_ = false;
    std::optional<bool> backedUp_;  // asked at the first write of the run
    bool verifyWrites_ = true;  // the verify tick, read when the run starts
};

}  // namespace tovme
