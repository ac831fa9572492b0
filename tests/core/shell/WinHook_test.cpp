/*
 * Exercises mdlWinHook, which keeps subscribers per hook type and hands each dispatched event to
 * them in subscription order. Recorder logs each call as "name:type,wParam,lParam" into a shared
 * vector and may clear nextProc to consume the event, and FakeInstaller logs install and uninstall
 * requests. When nobody consumes the event, Dispatch returns what the next-hook function returns,
 * or 0 when none is passed; when a subscriber consumes it, Dispatch returns 1. The tests cover
 * order, consumption, routing by type, installing at the first subscriber and uninstalling at the
 * last, the accepted type range, leaving during an event, and changing installers.
 */
#include "core/shell/WinHook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// Records the calls it sees into a shared log and consumes the events it is told to.
class Recorder final : public clsWinHook {
public:
    Recorder(std::string name, std::vector<std::string>& log, bool consume = false)
        : name_(std::move(name)), log_(log), consume_(consume) {}
    void HookProc(int hookType, int nCode, std::int32_t wParam, std::int32_t lParam,
                  bool& nextProc) override {
        EXPECT_TRUE(nextProc);  // every subscriber starts with the event passing on
        log_.push_back(name_ + ":" + std::to_string(hookType) + "," + std::to_string(wParam) + "," +
                       std::to_string(lParam));
        // Clearing nextProc is how a subscriber consumes the event: no later subscriber and no
        // next-hook function is then called.
        if (consume_) nextProc = false;
        // Runs after logging, so a test can change subscriptions in the middle of a dispatch.
        if (onCall) onCall();
    }
    // Optional action run on each call; when it is empty, the Recorder only logs and perhaps
    // consumes.
    std::function<void()> onCall;

private:
    std::string name_;
    // Held by reference, so the log vector must outlive the Recorder, which each test ensures by
    // declaring the log first.
    std::vector<std::string>& log_;
    bool consume_;
};

class FakeInstaller final : public HookInstaller {
public:
    void installHook(int hookType) override { log.push_back("install " + std::to_string(hookType)); }
    void uninstallHook(int hookType) override { log.push_back("uninstall " + std::to_string(hookType)); }
    std::vector<std::string> log;
};

}  // namespace

TEST(WinHook, SubscribersAreCalledInOrderAndTheEventPassesOn) {
    std::vector<std::string> log;
    Recorder first("first", log), second("second", log);
    mdlWinHook hooks;
    hooks.Subscribe(kHookKeyboard, first);
    hooks.Subscribe(kHookKeyboard, second);
    int nextCalls = 0;
    // With nobody consuming, Dispatch calls the next-hook function once and returns its 7
    // unchanged.
    EXPECT_EQ(hooks.Dispatch(kHookKeyboard, 0, 65, 1,
                             [&] {
                                 ++nextCalls;
                                 return 7;
                             }),
              7);
    EXPECT_EQ(nextCalls, 1);
    // Keyboard events log as type 2, so each entry reads type 2, wParam 65, lParam 1.
    EXPECT_THAT(log, testing::ElementsAre("first:2,65,1", "second:2,65,1"));
}

TEST(WinHook, AConsumedEventGoesNoFurther) {
    std::vector<std::string> log;
    Recorder first("first", log, true), second("second", log);
    mdlWinHook hooks;
    hooks.Subscribe(kHookKeyboard, first);
    hooks.Subscribe(kHookKeyboard, second);
    bool nextCalled = false;
    EXPECT_EQ(hooks.Dispatch(kHookKeyboard, 0, kKeyEscape, 1,
                             [&] {
                                 nextCalled = true;
                                 return 0;
                             }),
              1);
    EXPECT_FALSE(nextCalled);
    EXPECT_THAT(log, testing::ElementsAre("first:2,27,1"));
}

TEST(WinHook, OnlySubscribersOfTheEventsTypeAreCalled) {
    std::vector<std::string> log;
    Recorder keyboard("keyboard", log, true), mouse("mouse", log, true);
    mdlWinHook hooks;
    hooks.Subscribe(kHookKeyboard, keyboard);
    hooks.Subscribe(7, mouse);
    // Type 7 reaches only its own subscriber, while type 4 has none, so it gives 0 even though
    // both Recorders would consume.
    EXPECT_EQ(hooks.Dispatch(7, 0, 512, 0), 1);
    EXPECT_EQ(hooks.Dispatch(4, 0, 1, 0), 0);
    EXPECT_THAT(log, testing::ElementsAre("mouse:7,512,0"));
}

TEST(WinHook, InstallsPerTypeOnceAndUninstallsWithTheLastSubscriber) {
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    FakeInstaller installer;
    mdlWinHook hooks;
    hooks.setInstaller(&installer);
    hooks.Subscribe(kHookKeyboard, a);
    hooks.Subscribe(kHookKeyboard, a);  // already there: not twice
    hooks.Subscribe(kHookKeyboard, b);
    // Subscribing a second time to the same type adds nothing, so there are two subscribers, not
    // three.
    EXPECT_EQ(hooks.subscriberCount(kHookKeyboard), 2u);
    hooks.Unsubscribe(kHookKeyboard, a);
    // b still listens, so the hook stays installed after a leaves.
    EXPECT_TRUE(hooks.isInstalled(kHookKeyboard));
    hooks.Dispatch(kHookKeyboard, 0, 13, 1);
    EXPECT_THAT(log, testing::ElementsAre("b:2,13,1"));  // b moved up; a is gone
    hooks.Unsubscribe(kHookKeyboard, b);
    hooks.Unsubscribe(kHookKeyboard, b);  // no longer there: nothing happens
    EXPECT_FALSE(hooks.isInstalled(kHookKeyboard));
    // One install at the first subscriber and one uninstall after the last, however many calls
    // came between.
    EXPECT_THAT(installer.log, testing::ElementsAre("install 2", "uninstall 2"));
}

TEST(WinHook, HookTypesOutsideMinusOneToTwelveAreIgnored) {
    std::vector<std::string> log;
    Recorder r("r", log, true);
    FakeInstaller installer;
    mdlWinHook hooks;
    hooks.setInstaller(&installer);
    // Types out of range are neither installed nor dispatched, so even a consuming Recorder yields
    // 0.
    for (int type : {-2, 13, 100}) {
        hooks.Subscribe(type, r);
        EXPECT_EQ(hooks.Dispatch(type, 0, 1, 0), 0) << type;
    }
    // The bounds -1 and 12 themselves are accepted, installed, and dispatched to the consumer,
    // which gives 1.
    for (int type : {-1, 12}) {
        hooks.Subscribe(type, r);
        EXPECT_EQ(hooks.Dispatch(type, 0, 1, 0), 1) << type;
    }
    EXPECT_THAT(installer.log, testing::ElementsAre("install -1", "install 12"));
}

TEST(WinHook, ASubscriberThatLeavesDuringAnEventIsNotCalledAfterwards) {
    std::vector<std::string> log;
    Recorder first("first", log), second("second", log);
    mdlWinHook hooks;
    hooks.Subscribe(kHookKeyboard, first);
    hooks.Subscribe(kHookKeyboard, second);
    // first removes second during the same dispatch, and the log shows that second is then
    // skipped.
    first.onCall = [&] { hooks.Unsubscribe(kHookKeyboard, second); };
    // The result is 0 because nobody consumed the event and no next-hook function was passed.
    EXPECT_EQ(hooks.Dispatch(kHookKeyboard, 0, 27, 1), 0);
    EXPECT_THAT(log, testing::ElementsAre("first:2,27,1"));
}

TEST(WinHook, ALaterInstallerTakesOverTheHooksInPlace) {
    std::vector<std::string> log;
    Recorder r("r", log);
    FakeInstaller installer;
    mdlWinHook hooks;
    hooks.Subscribe(kHookKeyboard, r);
    // An installer set after a subscriber exists installs the hook already in use, and clearing it
    // uninstalls through the old installer.
    hooks.setInstaller(&installer);
    hooks.setInstaller(nullptr);
    EXPECT_THAT(installer.log, testing::ElementsAre("install 2", "uninstall 2"));
}
