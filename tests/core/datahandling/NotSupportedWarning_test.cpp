#include <gtest/gtest.h>

#include "core/datahandling/NotSupportedWarning.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"

#include <chrono>

using namespace tovme;
using namespace std::chrono_literals;

TEST(NotSupportedWarning, ShownOncePerBurstOfChanges) {
    test::FakeMessages messages;
    test::FakeClock clock;
    NotSupportedWarning warning;
    EXPECT_TRUE(warning.show(messages, clock));
    clock.advance(10ms);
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
