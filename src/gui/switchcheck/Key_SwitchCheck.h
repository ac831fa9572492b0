#pragma once

#include "core/switchcheck/SwitchCheck.h"
#include "gui/shell/MenuScreens.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class QTimer;

namespace tovme {

class FirstPaintWatch;
class Key_FrmKChk;

// The switch check: the three screens Key_FrmKChk1..3 over one SwitchCheck, and Timer1 (on
// screen 1) that polls every millisecond whichever screen is shown. The timer stops around every
// write to the camcorder, and starts only once the screen shown has painted: a poll holds the
// event loop for its reads, and on a slow link a screen not yet painted stayed black.
class Key_SwitchCheck final : public QObject {
    Q_OBJECT
public:
    // `toMenu` shows the test menu again once the check has been left.
    Key_SwitchCheck(Workstation& ws, SwitchCheckState& state, std::function<void()> toMenu);
    ~Key_SwitchCheck() override;

    // The entry; when it starts, screen 1 is shown and the polling runs.
    SwitchCheckEntry Start();

    SwitchCheck& check() { return check_; }
    Key_FrmKChk& form(int screen) { return *forms_[static_cast<std::size_t>(screen - 1)]; }
    int shownScreen() const { return shown_; }
    QTimer& timer() { return *timer_; }
    void ShowScreen(int screen);
    // How long the polling waits at most for the window system to show a screen (one second).
    void setLongestShowWait(int ms);

signals:
    // The check has been left (its screens are closed); the owner may delete it.
    void finished();

private:
    void tick();
    // Polls from the moment the screen shown has painted.
    void pollOnceShown();
    void refreshColours();
    void toMenu();
    void prohibition();
    void leave();
    // Where Image1/Image2 of `screen` lead; 0 when the picture is hidden.
    int arrowTarget(int screen, int image) const;
    void setUpScreens();

    Workstation& ws_;
    SwitchCheck check_;
    SwitchCheckCaptions captions_;
    std::function<void()> toMenu_;
    std::array<std::unique_ptr<Key_FrmKChk>, kSwitchScreens> forms_;
    std::array<FirstPaintWatch*, kSwitchScreens> paintWatches_{};
    QTimer* timer_ = nullptr;
    int shown_ = 0;
    bool left_ = false;
};

// Lets the test menu open the switch check. The prohibition state lasts the whole run.
void RegisterSwitchCheck(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
