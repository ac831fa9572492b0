/*
 * Turns the application's Qt key events into calls on the hook registry's keyboard hook. The
 * constructor makes this object the registry's installer, so the registry adds and removes the
 * application-wide event filter through installHook and uninstallHook; the destructor withdraws
 * both. While installed, each key press or release reaching a widget becomes a virtual-key code
 * and a keystroke word, is dispatched once, and is swallowed when a subscriber answers 1.
 */
#include "gui/shell/WinHookFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tovme {

// Made the registry's installer at once, so the registry can ask for the keyboard filter as soon
// as it has subscribers; the destructor clears this again.
WinHookFilter::WinHookFilter(mdlWinHook& registry, QObject* parent) : QObject(parent), registry_(registry) {
    registry_.setInstaller(this);
}

WinHookFilter::~WinHookFilter() {
    registry_.setInstaller(nullptr);
    // Only a filter this object added is removed, and only while an application object still
    // exists.
    if (keyboardInstalled_ && qApp) qApp->removeEventFilter(this);
}

void WinHookFilter::installHook(int hookType) {
    // Hook types other than the keyboard are ignored, and a second install is a no-op, so the
    // filter is added to the application once.
    if (hookType != kHookKeyboard || keyboardInstalled_ || !qApp) return;
    qApp->installEventFilter(this);
    keyboardInstalled_ = true;
}

void WinHookFilter::uninstallHook(int hookType) {
    if (hookType != kHookKeyboard || !keyboardInstalled_) return;
    if (qApp) qApp->removeEventFilter(this);
    keyboardInstalled_ = false;
}

// Letters and digits map to their upper-case ASCII codes (Key_C gives 'A' + 2 = 67); function keys
// count up from 112, so F5 gives 116; an unlisted key gives 0.
std::int32_t WinHookFilter::VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        default:
            return 0;
    }
}

std::int32_t WinHookFilter::KeyStroke(const QKeyEvent& event) {
    // Bits 0 to 15 hold the repeat count (at least 1), bits 16 to 23 the low byte of the native
    // scan code. A first press with count 1 and scan code 0x1E gives 0x001E0001; its release also
    // sets bits 30 and 31, giving 0xC01E0001, negative as an int32.
    std::uint32_t word = std::uint32_t(qMax(1, event.count())) & 0xFFFFu;
    word |= (event.nativeScanCode() & 0xFFu) << 16;
    if (event.isAutoRepeat() || event.type() == QEvent::KeyRelease) word |= 1u << 30;
    if (event.type() == QEvent::KeyRelease) word |= 1u << 31;
    return static_cast<std::int32_t>(word);
}

bool WinHookFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType()) return false;  // the window's own copy reaches its widget next
    // An event a widget ignores goes on to its parent as the same object; reaching an ancestor of
    // the first receiver, it is not offered again. A widget that is no ancestor gets a fresh
    // offer.
    if (event == lastEvent_ && lastReceiver_) {
        // The same event on its way up to a parent: already offered.
        auto* first = qobject_cast<QWidget*>(lastReceiver_.data());
        auto* now = static_cast<QWidget*>(watched);
        if (first && now != first && now->isAncestorOf(first)) return false;
    }
    // The QPointer clears itself if the first receiver is destroyed, so a later event at the same
    // address counts as new.
    lastEvent_ = event;
    lastReceiver_ = watched;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Only a dispatch result of exactly 1 consumes the key; returning true keeps Qt from
    // delivering it to the widget.
    return registry_.Dispatch(kHookKeyboard, 0, VirtualKey(key), KeyStroke(key)) == 1;
}

void PostClick(QAbstractButton& button) {
    // Queued, so the click runs from the event loop after the current key event has returned, not
    // inside the dispatch.
    QMetaObject::invokeMethod(&button, &QAbstractButton::click, Qt::QueuedConnection);
}

}  // namespace tovme
