#pragma once

#include "core/shell/RunObserver.h"
#include "core/shell/WinHook.h"
#include "gui/shell/RepaintingClock.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLayout;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace tovme {

class FirstPaintWatch;
class Workstation;

// What the two run windows (adjustment and auto test) have in common: a fixed-size modal window
// with the button's title, a row of labels for the running step, the steps in a read-only grid
// whose current row follows the run, and Stop. The run starts from the first tick of Timer1, which
// is started once the window has painted, and the window closes when it ends; Escape anywhere
// presses Stop while the window is subscribed to the keyboard hook; closing the window while the
// run goes on presses Stop instead.
class RunWindow : public QDialog, public clsWinHook {
    Q_OBJECT
public:
    ~RunWindow() override;

    // Told everything the run does, like the window; kept until the window goes.
    void attachObserver(std::unique_ptr<RunObserver> observer);

    bool running() const { return running_; }
    // How long the run waits at most for the window system to show the window (one second).
    void setLongestShowWait(int ms);
    const RunOutcome& outcome() const { return outcome_; }

    // The keyboard hook: a key-down of Escape presses Stop and goes no further.
    void HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam, bool& nextProc) override;

public slots:
    void done(int result) override;
    void reject() override;

protected:
    RunWindow(Workstation& ws, const char* objectName, QWidget* parent);

    // Builds the window: the title label, `stepRow` (the labels of the running step), the grid with
    // `columns`, and Stop; the window is at least `minimum` large.
    void buildFrame(QLayout* stepRow, const QStringList& columns, QSize minimum);
    // A caption, and a sunken box for a value of the running step.
    QLabel* makeLabel(const QString& name, const QString& text = {});
    QLabel* makeValueLabel(const QString& name);

    void setGridRows(const std::vector<QStringList>& rows);
    // The label beside Stop.
    void setStatusText(const QString& text);
    void selectGridRow(int row);
    void subscribeEscape();
    // Starts Timer1 once the window is on the screen: the run holds the event loop between its
    // points of pause, and a window not yet painted would stay blank for as long.
    void startTimer1();

    // Where pauses sleep, and what lets the user interface run at the run's chosen points.
    Clock& pauseClock() { return clock_; }
    static std::function<void()> pump();

    Workstation& ws_;
    QLabel* LblButton_ = nullptr;
    QTableView* DBGrid1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QLabel* LblStatus_ = nullptr;
    QTimer* Timer1_ = nullptr;

private:
    // The run of this window: observers, the whole run, Stop.
    virtual void observeRun(RunObserver& observer) = 0;
    virtual RunOutcome runToEnd() = 0;
    virtual void stopRun() = 0;

    void timer1Tick();
    void unsubscribe();

    FirstPaintWatch* firstPaint_;
    RepaintingClock clock_;
    QStandardItemModel* rows_ = nullptr;
    std::vector<std::unique_ptr<RunObserver>> observers_;
    RunOutcome outcome_;
    bool running_ = false;
    bool subscribed_ = false;
};

}  // namespace tovme
