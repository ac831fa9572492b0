#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace tovme {

// Application-wide placement of the workstation's windows: every screen that does not place
// itself opens centred on the display the first time it is shown, like the menus; and the window
// shown last is remembered, so a message box has a window to centre on even when the window
// system has not (yet) made any window the active one.
class ScreenPlacement final : public QObject {
    Q_OBJECT
public:
    // Installs the placement on the application; it lives as long as the application.
    static ScreenPlacement& install();
    // The visible top-level window shown most recently (popups, tool tips and the side window
    // aside); none when the placement is not installed or no window is visible.
    static QWidget* lastShownWindow();
    // A window that stands at a side of the display beside the screens (the simulated camcorder's
    // panel): while it is visible, a screen opens centred in the room it leaves, as far as the
    // screen fits there. nullptr: none.
    static void setSideWindow(QWidget* window);
    // Moves a screen shown before the side window into the room the side window leaves (the main
    // menu when the panel opens at start), centred there as far as it fits.
    static void moveBesideSideWindow(QWidget* screen);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenPlacement(QObject* parent);
    // Centres `widget` on its display, in the room the side window leaves.
    void centre(QWidget& widget) const;

    std::vector<QPointer<QWidget>> shown_;
    QPointer<QWidget> side_;
};

}  // namespace tovme
