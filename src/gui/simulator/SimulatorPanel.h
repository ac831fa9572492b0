#pragma once

#include <QObject>
#include <QSize>

#include <memory>

namespace tovme {

class FrmSimulator;
class SimulatedUnit;
class Workstation;

// Opens the simulated camcorder's control panel with F12 from any window of the workstation, as
// long as the simulated unit is the one on the link; with a driver for a real unit the panel never
// appears.
class SimulatorPanel final : public QObject {
    Q_OBJECT
public:
    SimulatorPanel(SimulatedUnit& unit, Workstation& ws);
    ~SimulatorPanel() override;

    // Shows the panel; false when another unit is on the link (with a plugin in use, after saying so).
    bool Show();
    // Shows the panel at start, when `menu` already stands centred on the display: the menu moves
    // into the room beside the panel, as the screens opened later do.
    bool ShowAtStart(QWidget* menu);
    FrmSimulator* window() const { return window_.get(); }
    // For a training: the panel never shows the faults planted in the camcorder, nor lets them be
    // cleared.
    void hideFaults() { faultsHidden_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeWindow();
    void rememberPlace();

    // Kept in the per-user registry store as "x,y,width,height".
    static constexpr char kGeometryValue[] = "SimulatorPanel";
    // Small enough to stand beside the screens on a 1280×1024 display.
    static constexpr QSize kDefaultSize{430, 720};

    SimulatedUnit& unit_;
    Workstation& ws_;
    std::unique_ptr<FrmSimulator> window_;
    bool faultsHidden_ = false;
};

}  // namespace tovme
