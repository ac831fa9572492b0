/*
 * Checks building a switch list from table rows. Groups are runs of one address in stored order. A
 * build is faulted by more than eight ranges at one address, more than sixteen groups, or any page
 * other than the first row's readable one. A range includes both of its ends. Each fault has its
 * text in both languages.
 */
#include <gtest/gtest.h>

#include "core/switchcheck/SwitchList.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// Every row has number 0; data and name default to a range and a name that need not vary.
SwitchRow row(std::string page, std::string address, std::string data = "20-3F", std::string name = "KEY") {
    return {0, std::move(page), std::move(address), std::move(data), std::move(name)};
}

// Two uppercase hex digits, for values 0 to 255.
std::string hex(int value) {
    const char* digits = "0123456789ABCDEF";
    return {digits[value / 16], digits[value % 16]};
}

// `count` rows on page 0 with `addresses` distinct addresses taken in turn, consecutive per address.
std::vector<SwitchRow> rowsAt(int addresses, int perAddress) {
    std::vector<SwitchRow> rows;
    for (int a = 0; a < addresses; ++a)
        for (int r = 0; r < perAddress; ++r)
            rows.push_back(row("0", hex(0x40 + a), hex(r * 16) + "-" + hex(r * 16 + 15)));
    return rows;
}

}  // namespace

TEST(SwitchList, GroupsAreRunsOfOneAddressInStoredOrder) {
    const auto build = BuildSwitchList({row("2", "A0", "00-0F", "PLAY  "), row("2", "A0", "10-1F", "STOP"),
                                        row("2", "1B", "80-FF", "EJECT"), row("2", "A0", "20-2F", "REC")});
    ASSERT_EQ(build.fault, SwitchListFault::None);
    const SwitchList& list = build.list;
    EXPECT_EQ(list.page, 2);
    ASSERT_EQ(list.groups.size(), 3u);
    EXPECT_EQ(list.groups[0].address, 0xA0);
    EXPECT_EQ(list.groups[1].address, 0x1B);
    EXPECT_EQ(list.groups[2].address, 0xA0);
    std::vector<int> groups;
    std::vector<std::string> names;
    for (const auto& entry : list.switches) {
        groups.push_back(entry.group);
        names.push_back(entry.name);
    }
    EXPECT_EQ(groups, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(names, (std::vector<std::string>{"PLAY", "STOP", "EJECT", "REC"}));
    EXPECT_EQ(list.switches[2].lower, 0x80);
    EXPECT_EQ(list.switches[2].upper, 0xFF);
}

TEST(SwitchList, TheThreeLimitsOfTheCheck) {
    struct Case {
        const char* what;
        std::vector<SwitchRow> rows;
        SwitchListFault fault;
    };
    auto seventeenGroupsOfSixteenAddresses = rowsAt(16, 1);
    // Address 40 again after fifteen others makes a seventeenth group, though only sixteen
    // distinct addresses appear.
    seventeenGroupsOfSixteenAddresses.push_back(row("0", "40"));
    auto pageOneAfterPageZero = rowsAt(2, 2);
    pageOneAfterPageZero.push_back(row("1", "41"));
    const Case cases[] = {
        {"eight ranges at one address", rowsAt(1, 8), SwitchListFault::None},
        {"a ninth row at that address", rowsAt(1, 9), SwitchListFault::Data},
        {"sixteen addresses", rowsAt(16, 8), SwitchListFault::None},
        {"seventeen addresses", rowsAt(17, 1), SwitchListFault::Address},
        {"an address again after others", seventeenGroupsOfSixteenAddresses, SwitchListFault::Address},
        {"a row on page 1 after page 0", pageOneAfterPageZero, SwitchListFault::Page},
        {"a page the check cannot read", {row("A", "40")}, SwitchListFault::Page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto build = BuildSwitchList(c.rows);
        EXPECT_EQ(build.fault, c.fault);
        if (c.fault == SwitchListFault::None) {
            // Without a fault, every row becomes one switch.
            EXPECT_EQ(build.list.switches.size(), c.rows.size());
        }
    }
}

TEST(SwitchList, ARangeIncludesBothEnds) {
    const auto build = BuildSwitchList({row("0", "40", "20-3F")});
    ASSERT_EQ(build.fault, SwitchListFault::None);
    const SwitchEntry& entry = build.list.switches.front();
    for (int value = 0; value <= 0xFF; ++value)
        EXPECT_EQ(entry.pressedAt(value), value >= 0x20 && value <= 0x3F) << value;
}

TEST(SwitchList, FaultMessagesInBothLanguages) {
    struct Case {
        SwitchListFault fault;
        Language language;
        std::string text;
    };
    const Case cases[] = {
        {SwitchListFault::Page, Language::English,
         "The mistake is found in the input of the page.Try to input the data base again correctly."},
        {SwitchListFault::Address, Language::English,
         "The mistake is found in the input of the address.Try to input the data base again correctly."},
        {SwitchListFault::Data, Language::English,
         "The mistake is found in the input of the data.Try to input the data base again correctly."},
        {SwitchListFault::Data, Language::Japanese,
         "Dataの入力に誤りがあります。もう一度正しくﾃﾞｰﾀﾍﾞｰｽを入力し直して下さい。"},
        {SwitchListFault::None, Language::English, ""},
    };
    // With no fault the text is empty.
    for (const Case& c : cases) EXPECT_EQ(SwitchListFaultText(c.language, c.fault), c.text);
}
