#pragma once

#include "core/autotest/AtmRun.h"
#include "core/shell/WinHook.h"
#include "gui/shell/RepaintingClock.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace tovme {

class AutoTestFile;
class Workstation;

// The run window "Execution": the steps of the pressed button in a grid, the step that runs in
// three labels (its No, its Mode or the countdown of a hold or timed wait, its Action), and Stop.
// The run itself is AtmRun's; it starts from the first tick of Timer1 and the window closes when it
// ends. While the window is open and the unit answered, Escape anywhere presses Stop.
class Atm_Execution final : public QDialog, public AtmRunView, public clsWinHook {
    Q_OBJECT
public:
    Atm_Execution(Workstation& ws, AutoTestFile& file, QWidget* parent = nullptr);
    ~Atm_Execution() override;

    // Told everything the run does, like the window; kept until the window goes.
    void attachObserver(std::unique_ptr<RunObserver> observer);
    // Form_Load: captions, the button's steps loaded and shown, the unit opened (Escape then
    // presses Stop), Timer1 started.
    void Form_Load();

    AtmRun& run() { return run_; }
    bool running() const { return running_; }
    const RunOutcome& outcome() const { return outcome_; }

    // The run's view.
    void showStep(int row, const AtmStep& step) override;
    void showCountdown(const std::string& seconds) override;
    void repaint() override;

    // The keyboard hook: a key-down of Escape presses Stop and goes no further.
    void HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam, bool& nextProc) override;

public slots:
    void done(int result) override;
    void reject() override;

private:
    void buildLayout();
    void fillGrid();
    void timer1Tick();
    void unsubscribe();

    Workstation& ws_;
    AutoTestFile& file_;
    RepaintingClock clock_;
    AtmRun run_;
    std::vector<std::unique_ptr<RunObserver>> observers_;
    RunOutcome outcome_;
    bool running_ = false;
    bool subscribed_ = false;

    QLabel* LblButton_ = nullptr;
    std::array<QLabel*, 3> Label2_{};
    std::array<QLabel*, 3> LblExe_{};
    QTableView* DBGrid1_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

}  // namespace tovme
