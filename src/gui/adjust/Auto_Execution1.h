#pragma once

#include "core/adjust/AdjustRun.h"
#include "gui/shell/RunWindow.h"

#include <array>

namespace tovme {

class MdlAutoAdjust;

// The run window "Adjustment Executing": the steps of the pressed button in a grid, the step that
// runs in two labels (its No and its Comment), and Stop. The run itself is AdjustRun's.
class Auto_Execution1 final : public RunWindow, public AdjustRunView {
    Q_OBJECT
public:
    Auto_Execution1(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent = nullptr);

    // Form_Load: the button's steps copied and shown, Timer1 started, the keyboard hook subscribed.
    void Form_Load();

    AdjustRun& run() { return run_; }

    // The run's view.
    void showStep(int row, const AdjustStep& step) override;
    void setGridVisible(bool visible) override;
    void repaint() override;

private:
    void observeRun(RunObserver& observer) override { run_.addObserver(observer); }
    RunOutcome runToEnd() override { return run_.Run(); }
    void stopRun() override { run_.Stop(); }
    void fillGrid();

    MdlAutoAdjust& adjust_;
    AdjustRun run_;
    std::array<QLabel*, 2> LblExe_{};
};

}  // namespace tovme
