/*
 * Checks the message-box helpers against a fake that records each box and returns a preset answer.
 * msgBox turns a button set into captions and maps the chosen button back to an answer, and a box
 * left unanswered gives its default button.
 */
#include <gtest/gtest.h>

#include "core/shell/Messages.h"
#include "support/FakeMessages.h"

using namespace tovme;

TEST(Messages, StandardBoxRecordsTextAndMapsTheAnswer) {
    test::FakeMessages messages;
    messages.answer(MsgAnswer::No);
    EXPECT_EQ(msgBox(messages, "Can I finish?", MsgButtons::YesNo, MsgIcon::Question, "TovmeW"),
              MsgAnswer::No);
    ASSERT_EQ(messages.boxes().size(), 1u);
    const auto& box = messages.boxes().front();
    EXPECT_EQ(box.text, "Can I finish?");
    EXPECT_EQ(box.title, "TovmeW");
    EXPECT_EQ(box.captions, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(box.cancelButton, -1);
}

TEST(Messages, UnansweredBoxGivesItsDefaultButton) {
    test::FakeMessages messages;
    // Default button 1 of Yes/No/Cancel is No. For the custom box, 0 is the default and 1 the
    // cancel button, as the recorded box then shows.
    EXPECT_EQ(msgBox(messages, "x", MsgButtons::YesNoCancel, MsgIcon::None, {}, 1), MsgAnswer::No);
    EXPECT_EQ(customBox(messages, "y", {"OK", "NG"}, 0, 1), 0);
    EXPECT_EQ(messages.boxes().back().cancelButton, 1);
}
