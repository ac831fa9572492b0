#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace tovme {

// Hook types are the window-hook numbers -1 to 12; the run windows use the keyboard hook.
constexpr int kHookTypeFirst = -1;
constexpr int kHookTypeLast = 12;
constexpr int kHookKeyboard = 2;
constexpr std::int32_t kKeyEscape = 27;

// A subscriber to a hook: receives every event of the types it subscribed to and may consume it
// by setting nextProc to false. lParam is negative for a key going up.
class clsWinHook {
public:
    virtual ~clsWinHook() = default;
    virtual void HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                          bool& nextProc) = 0;
};

// What actually catches the events of one hook type on this platform. The registry installs a
// type when its first subscriber arrives and uninstalls it when the last one leaves.
class HookInstaller {
public:
    virtual ~HookInstaller() = default;
    virtual void installHook(int hookType) = 0;
    virtual void uninstallHook(int hookType) = 0;
};

// The registry of hook subscribers. Subscribers are called in the order they subscribed; the first
// one that consumes an event stops it.
class mdlWinHook {
public:
    void setInstaller(HookInstaller* installer);

    void Subscribe(int hookType, clsWinHook& subscriber);
    void Unsubscribe(int hookType, clsWinHook& subscriber);

    // Offers an event to the subscribers of its type. Returns 1 when one of them consumed it;
    // otherwise passes it on through callNext and returns that result (0 without a next hook).
    std::int32_t Dispatch(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                          const std::function<std::int32_t()>& callNext = {});

    bool isInstalled(int hookType) const;
    std::size_t subscriberCount(int hookType) const;
    bool isSubscribed(int hookType, const clsWinHook* subscriber) const;

private:
    static bool validType(int hookType) { return hookType >= kHookTypeFirst && hookType <= kHookTypeLast; }

    HookInstaller* installer_ = nullptr;
    std::map<int, std::vector<clsWinHook*>> subscribers_;
};

}  // namespace tovme
