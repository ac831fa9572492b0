#pragma once

#include "core/shell/WinHook.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class QAbstractButton;
class QKeyEvent;

namespace tovme {

// Feeds the hook registry from the application's own event stream. Only the keyboard hook
// exists here: while it is installed, every key going down or up in any window of the workstation
// is offered to its subscribers before the window sees it, and a consumed key goes no further.
class WinHookFilter final : public QObject, public HookInstaller {
    Q_OBJECT
public:
    explicit WinHookFilter(mdlWinHook& registry, QObject* parent = nullptr);
    ~WinHookFilter() override;

    void installHook(int hookType) override;
    void uninstallHook(int hookType) override;

    // The Windows virtual-key code of a key (Escape = 27, 'A' = 65, F1 = 112), 0 when it has none.
    static std::int32_t VirtualKey(const QKeyEvent& event);
    // The keystroke word of a key event: repeat count, scan code, previous state, and the sign
    // bit for a key going up.
    static std::int32_t KeyStroke(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mdlWinHook& registry_;
    bool keyboardInstalled_ = false;
    // A key event travels up through the parents of the widget it was sent to; it is offered
    // to the hook once, on its way to the first widget.
    QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

// Clicks `button` once the event now being handled is done, as a posted click does: a hook
// subscriber uses it to press its window's Stop button from inside the keyboard hook.
void PostClick(QAbstractButton& button);

}  // namespace tovme
