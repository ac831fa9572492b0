/*
 * Keeps, per hook type, the ordered list of subscribers, and installs a type through the
 * HookInstaller only while that list is non-empty. A type's key exists in subscribers_ exactly
 * when it has subscribers; isInstalled and the install calls rely on this. Dispatch offers each
 * event to the list in order until one subscriber consumes it.
 */
#include "core/shell/WinHook.h"

#include <algorithm>

namespace tovme {

void mdlWinHook::setInstaller(HookInstaller* installer) {
    if (installer_ == installer) return;
    // Hooks already in place move over to the new installer.
    for (const auto& [type, list] : subscribers_) {
        if (installer_) installer_->uninstallHook(type);
        if (installer) installer->installHook(type);
    }
    installer_ = installer;
}

void mdlWinHook::Subscribe(int hookType, clsWinHook& subscriber) {
    if (!validType(hookType)) return;
    // Checked before operator[] inserts the key. A repeated subscription of the same object is
    // ignored and installs nothing.
    const bool firstOfType = subscribers_.find(hookType) == subscribers_.end();
    auto& list = subscribers_[hookType];
    if (std::find(list.begin(), list.end(), &subscriber) == list.end()) list.push_back(&subscriber);
    if (firstOfType && installer_) installer_->installHook(hookType);
}

void mdlWinHook::Unsubscribe(int hookType, clsWinHook& subscriber) {
    const auto found = subscribers_.find(hookType);
    if (found == subscribers_.end()) return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), &subscriber), list.end());
    if (list.empty()) {
        subscribers_.erase(found);
        if (installer_) installer_->uninstallHook(hookType);
    }
}

std::int32_t mdlWinHook::Dispatch(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                                  const std::function<std::int32_t()>& callNext) {
    const auto found = subscribers_.find(hookType);
    if (found != subscribers_.end()) {
        // A handler may unsubscribe itself or others (a window that closes): walk a copy and skip
        // whoever has left in the meantime.
        const std::vector<clsWinHook*> list = found->second;
        for (clsWinHook* subscriber : list) {
            // Subscribers added during the call are not in the copy and see only later events.
            if (!isSubscribed(hookType, subscriber)) continue;
            bool nextProc = true;
            subscriber->HookProc(hookType, nCode, wParam, lParam, nextProc);
            if (!nextProc) return 1;
        }
    }
    return callNext ? callNext() : 0;
}

bool mdlWinHook::isSubscribed(int hookType, const clsWinHook* subscriber) const {
    const auto found = subscribers_.find(hookType);
    return found != subscribers_.end() &&
           std::find(found->second.begin(), found->second.end(), subscriber) != found->second.end();
}

bool mdlWinHook::isInstalled(int hookType) const {
    return subscribers_.count(hookType) != 0;
}

std::size_t mdlWinHook::subscriberCount(int hookType) const {
    const auto found = subscribers_.find(hookType);
    return found == subscribers_.end() ? 0 : found->second.size();
}

}  // namespace tovme
