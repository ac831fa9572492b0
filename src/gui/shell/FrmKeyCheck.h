#pragma once

#include <QWidget>

#include <functional>

namespace tovme {

class FirstPaintWatch;

// The splash shown while the workstation starts: borderless, centred, not in the task bar.
class FrmKeyCheck final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKeyCheck(QWidget* parent = nullptr);

    // Shows the splash and lets it paint before start-up carries on; `meanwhile` runs while the
    // window system puts it on the screen.
    void showAndPaint(const std::function<void()>& meanwhile = {});
    bool painted() const;
    // How long the start waits at most for the window system to show the splash (one second).
    void setLongestShowWait(int ms);

private:
    FirstPaintWatch* firstPaint_;
};

}  // namespace tovme
