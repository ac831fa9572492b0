#pragma once

#include "core/link/SimulatedUnit.h"

#include <QWidget>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace tovme {

// The control panel of the simulated camcorder: its switches as buttons, plugged in or not, faults
// on demand, the bus delay, the key commands it received and a live view of its memory with the
// bytes that changed lately marked. It works through the unit's control API only.
class FrmSimulator final : public QWidget {
    Q_OBJECT
public:
    // `modelSwitches` gives the switches of the selected model's switch-check table; the camcorder
    // is given those it does not have yet whenever the panel refreshes its switch buttons.
    FrmSimulator(SimulatedUnit& unit, std::function<std::vector<UnitSwitch>()> modelSwitches,
                 QWidget* parent = nullptr);

    // Reads the unit again: switch buttons, faults, log, memory.
    void refresh();
    // Takes the Faults tab away: in a training the planted faults are what the trainee must find.
    void hideFaults();
    // Rebuilds the switch buttons (after another model was selected).
    void rebuildSwitches();
    // How long a changed byte stays marked.
    static constexpr std::chrono::milliseconds kChangeMark{3000};

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildSwitches();
    QWidget* buildFaults();
    QWidget* buildLog();
    QWidget* buildMemory();
    void pressed(int index);
    void released(int index);
    void injectFault();
    void refreshMemory();
    void refreshLog();
    void refreshFaults();

    SimulatedUnit& unit_;
    std::function<std::vector<UnitSwitch>()> modelSwitches_;
    QTimer* timer_ = nullptr;
    std::filesystem::path shownFile_;
    QLabel* file_ = nullptr;
    QCheckBox* connected_ = nullptr;
    QCheckBox* latch_ = nullptr;
    QGridLayout* switchGrid_ = nullptr;
    QWidget* switchArea_ = nullptr;
    std::vector<QPushButton*> switchButtons_;
    std::vector<std::string> switchNames_;
    QComboBox* faultKind_ = nullptr;
    QLineEdit* faultPage_ = nullptr;
    QLineEdit* faultAddress_ = nullptr;
    QComboBox* faultCode_ = nullptr;
    QListWidget* faults_ = nullptr;
    QTabWidget* sections_ = nullptr;
    QSpinBox* delay_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    std::size_t logged_ = 0;
    QComboBox* memoryPage_ = nullptr;
    QTableWidget* memory_ = nullptr;
    int shownPage_ = -1;
    std::array<int, 256> lastBytes_{};
    std::array<std::chrono::steady_clock::time_point, 256> changedAt_{};
};

}  // namespace tovme
