/*
 * Checks how the address and data boxes complete what was typed, and how the name box limit counts
 * width.
 */
#include <gtest/gtest.h>

#include "core/switchcheck/SwitchBoxes.h"

#include <string>

using namespace tovme;

TEST(SwitchBoxes, AddressAndDataBoxesCompleteWhatWasTyped) {
    struct Case {
        std::string typed;
        std::string address;
        std::string afterTyping;
        std::string data;
    };
    // A single digit is padded ("5" to "05"); two data digits get a dash while typing; the data
    // box keeps only a full "20-3F" and otherwise completes to "00-00".
    const Case cases[] = {
        {"5", "05", "5", "00-00"},
        {"20", "20", "20-", "00-00"},
        {"20-3", "20-3", "20-3", "00-00"},
        {"20-3F", "20-3F", "20-3F", "20-3F"},
        {"", "", "", "00-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteAddressBox(c.typed), c.address);
        EXPECT_EQ(DataBoxAfterTyping(c.typed), c.afterTyping);
        EXPECT_EQ(CompleteDataBox(c.typed), c.data);
    }
}

TEST(SwitchBoxes, TheNameBoxCountsDoubleByteCharactersTwice) {
    EXPECT_TRUE(SwitchNameFits(std::string(30, 'A')));
    EXPECT_FALSE(SwitchNameFits(std::string(31, 'A')));
    std::string fifteenKanji;
    // Each kanji counts as two, so fifteen fill the 30-wide limit and one more "A" goes over it.
    for (int i = 0; i < 15; ++i) fifteenKanji += "録";
    EXPECT_TRUE(SwitchNameFits(fifteenKanji));
    EXPECT_FALSE(SwitchNameFits(fifteenKanji + "A"));
    EXPECT_EQ(SwitchNameTooWideText(Language::English), "Do not exceed 30 characters！！");
    EXPECT_EQ(SwitchNameTooWideText(Language::Japanese), "30文字を超えてはいけません！！");
}
