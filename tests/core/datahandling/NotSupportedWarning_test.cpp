/*
 * Checks how NotSupportedWarning limits its box: show returns true only when it actually shows
 * one. A request less than 300ms after the previous box closed is dropped, and reset clears that
 * wait. A request made while the box is still open is dropped as well. SlowReader stands in for a
 * person who keeps each box open for a set time. It advances the fake clock around the box and
 * runs one queued request halfway through.
 */
#include <gtest/gtest.h>

#include "core/datahandling/NotSupportedWarning.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"

#include <chrono>
#include <functional>
#include <utility>

using namespace tovme;
using namespace std::chrono_literals;

namespace {

// A technician who reads each box for a while before closing it; a request made while the box is
// still open (a timer's event) comes in through `whileOpen`.
class SlowReader final : public Messages {
public:
    SlowReader(test::FakeClock& clock, std::chrono::milliseconds reading)
        : clock_(clock), reading_(reading) {}
    // Half the reading time passes before whileOpen runs, so the callback sees a box that is still
    // open. std::exchange clears the callback before calling it, so it runs only once, and a
    // nested show does not call it again.
    int show(const MessageRequest& request) override {
        clock_.advance(reading_ / 2);
        if (whileOpen) std::exchange(whileOpen, nullptr)();
        clock_.advance(reading_ - reading_ / 2);
        return recorded.show(request);
    }
    // Input boxes play no part here and go straight to the recorder.
    std::optional<std::string> input(const InputRequest& request) override { return recorded.input(request); }

    std::function<void()> whileOpen;
    test::FakeMessages recorded;

private:
    test::FakeClock& clock_;
    std::chrono::milliseconds reading_;
};

}  // namespace

TEST(NotSupportedWarning, ShownOncePerBurstOfChanges) {
    test::FakeMessages messages;
    test::FakeClock clock;
    NotSupportedWarning warning;
    EXPECT_TRUE(warning.show(messages, clock));
    clock.advance(10ms);
    // FakeMessages closes the box at once, so the wait counts from time 0. 10ms and 299ms fall
    // inside it, and 300ms is the first time that warns.
    EXPECT_FALSE(warning.show(messages, clock));  // system and destination of the same change
    clock.advance(289ms);
    EXPECT_FALSE(warning.show(messages, clock));
    clock.advance(1ms);
    EXPECT_TRUE(warning.show(messages, clock));  // a later change warns again
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, "This Model is Not Supported, or does not Exist.");
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST(NotSupportedWarning, ResetLetsTheNextRequestWarn) {
    test::FakeMessages messages;
    test::FakeClock clock;
    NotSupportedWarning warning;
    warning.show(messages, clock);
    warning.reset();
    EXPECT_TRUE(warning.show(messages, clock));
}

// The first box stays open until 1000ms. Requests at 1005ms and 1299ms are refused and 1300ms is
// accepted, so the 300ms count starts at the close, not the open.
TEST(NotSupportedWarning, TheRearmTimeStartsWhenTheBoxIsClosed) {
    test::FakeClock clock;
    SlowReader messages(clock, 1000ms);
    NotSupportedWarning warning;
    EXPECT_TRUE(warning.show(messages, clock));
    clock.advance(5ms);
    EXPECT_FALSE(warning.show(messages, clock));  // the second page list of the same model change
    clock.advance(294ms);
    EXPECT_FALSE(warning.show(messages, clock));
    clock.advance(1ms);
    EXPECT_TRUE(warning.show(messages, clock));
    EXPECT_EQ(messages.recorded.boxes().size(), 2u);
}

TEST(NotSupportedWarning, ARequestWhileTheBoxIsOpenShowsNoSecondBox) {
    test::FakeClock clock;
    SlowReader messages(clock, 1000ms);
    NotSupportedWarning warning;
    bool shownWhileOpen = true;
    // The callback fires at 500ms, during the first box, and records what the nested show
    // returned.
    messages.whileOpen = [&] { shownWhileOpen = warning.show(messages, clock); };
    EXPECT_TRUE(warning.show(messages, clock));
    EXPECT_FALSE(shownWhileOpen);
    EXPECT_EQ(messages.recorded.boxes().size(), 1u);
}
