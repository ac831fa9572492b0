#pragma once

#include <QObject>

#include <memory>

namespace tovme {

class FrmRecords;
struct MenuScreens;
class Workstation;

// Opens the run records window from the main menu and with F11 from any window of the workstation;
// one window, brought to the front when it is already open.
class RecordsOpener final : public QObject {
    Q_OBJECT
public:
    explicit RecordsOpener(Workstation& ws);
    ~RecordsOpener() override;

    // Sets the main menu's item to this window.
    void registerWith(MenuScreens& screens);
    // Shows the window over the local records folder, read afresh.
    void Show();
    FrmRecords* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workstation& ws_;
    std::unique_ptr<FrmRecords> window_;
};

}  // namespace tovme
