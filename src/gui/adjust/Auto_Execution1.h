#pragma once

#include "core/adjust/AdjustRun.h"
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

class MdlAutoAdjust;
class Workstation;

// The run window "Adjustment Executing": the steps of the pressed button in a grid, the step that
// runs in two labels, and Stop. The run itself is AdjustRun's; it starts from the first tick of
// Timer1 and the window closes when it ends. Escape anywhere in the workstation presses Stop
// while the window is open.
class Auto_Execution1 final : public QDialog, public AdjustRunView, public clsWinHook {
    Q_OBJECT
public:
    Auto_Execution1(Workstation& ws, MdlAutoAdjust& adjust, QWidget* parent = nullptr);
    ~Auto_Execution1() override;

    // Told everything the run does, like the window; kept until the window goes.
    void attachObserver(std::unique_ptr<RunObserver> observer);
    // Form_Load: the button's steps copied and shown, Timer1 started, the keyboard hook subscribed.
    void Form_Load();

    AdjustRun& run() { return run_; }
    bool running() const { return running_; }
    RunOutcome outcome() const { return outcome_; }

    // The run's view.
    void showStep(int row, const AdjustStep& step) override;
    void setGridVisible(bool visible) override;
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
    MdlAutoAdjust& adjust_;
    RepaintingClock clock_;
    AdjustRun run_;
    std::vector<std::unique_ptr<RunObserver>> observers_;
    RunOutcome outcome_;
    bool running_ = false;
    bool subscribed_ = false;

    QLabel* LblButton_ = nullptr;
    std::array<QLabel*, 2> LblExe_{};
    QTableView* DBGrid1_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

}  // namespace tovme
