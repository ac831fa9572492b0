#pragma once

#include "core/autotest/AtmRun.h"
#include "gui/shell/RunWindow.h"

#include <array>

namespace tovme {

class AutoTestFile;

// The run window "Execution": the steps of the pressed button in a grid, the step that runs in
// three labels (its No, its Mode or the countdown of a hold or timed wait, its Action), and Stop.
// The run itself is AtmRun's. Escape presses Stop only once the unit answered.
class Atm_Execution final : public RunWindow, public AtmRunView {
    Q_OBJECT
public:
    Atm_Execution(Workstation& ws, AutoTestFile& file, QWidget* parent = nullptr);

    // Form_Load: captions, the button's steps loaded and shown, the unit opened (Escape then
    // presses Stop), Timer1 started.
    void Form_Load();

    AtmRun& run() { return run_; }

    // The run's view.
    void showStep(int row, const AtmStep& step) override;
    void showCountdown(const std::string& seconds) override;
    void repaint() override;
    void showStopRequested(const std::string& text) override;

private:
    void observeRun(RunObserver& observer) override { run_.addObserver(observer); }
    RunOutcome runToEnd() override { return run_.Run(); }
    void stopRun() override { run_.Stop(); }
    void fillGrid();

    AutoTestFile& file_;
    AtmRun run_;
    std::array<QLabel*, 3> Label2_{};
    std::array<QLabel*, 3> LblExe_{};
};

}  // namespace tovme
