#pragma once

#include <QWidget>

#include <functional>

class QEventLoop;

namespace tovme {

// The splash shown while the workstation starts: borderless, centred, not in the task bar.
class FrmKeyCheck final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKeyCheck(QWidget* parent = nullptr);

    // Shows the splash and lets it paint before start-up carries on; `meanwhile` runs while the
    // window system puts it on the screen.
    void showAndPaint(const std::function<void()>& meanwhile = {});
    bool painted() const { return painted_; }
    // How long the start waits at most for the window system to show the splash (one second).
    void setLongestShowWait(int ms) { longestShowWaitMs_ = ms; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
    int longestShowWaitMs_ = 1000;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace tovme
