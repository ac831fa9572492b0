/*
 * Tests FormatEmgValue, which renders an item's raw hex bytes according to the item's kind, and
 * EmgCodeHasDescription, which decides whether a code gets a description button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagnosis/EmgFormat.h"

using namespace tovme;

TEST(EmgFormat, ValuesByItem) {
    struct Case {
        int index;
        std::string bytes;
        bool msbFirst;
        std::string expected;
    };
    // For head hours, the hours are two bytes with the low byte first, so "1234" gives 3412, and
    // leading zeros are dropped. A third byte holds the minutes, first or last as msbFirst says.
    // One or four bytes give "0", and a non-decimal digit gives "No data", even the hex "1A".
    // Ejects swap their two bytes, and dates put a slash after every two digits.
    const std::vector<Case> cases = {
        {kEmg1st, "31000000", false, "31"},
        {kEmgLast, "0012", false, "00"},
        {kEmg2nd, "XX00", false, "XX"},
        {kEmgEjects, "3412", false, "1234"},
        {kEmgEjects, "XX05", false, "05XX"},
        {kEmgEjects, "34", false, "34"},
        {kEmgHeadHours, "1234", false, "3412:00"},
        {kEmgHeadHours, "1200", false, "12:00"},
        {kEmgHeadHours, "001230", true, "12:30"},
        {kEmgHeadHours, "301200", false, "12:30"},
        {kEmgHeadHours, "000000", false, "0:00"},
        {kEmgHeadHours, "591299", false, "9912:59"},
        {kEmgHeadHours, "12", false, "0"},
        {kEmgHeadHours, "12345678", false, "0"},
        {kEmgHeadHours, "12XX", false, "No data"},
        {kEmgHeadHours, "1A0000", true, "No data"},
        {kEmgDewDate, "020416", false, "02/04/16"},
        {kEmgPowerOnDate, "991231", false, "99/12/31"},
        {kEmgPowerOnDate, "0204", false, "02/04/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + c.bytes);
        EXPECT_EQ(FormatEmgValue(c.index, c.bytes, c.msbFirst), c.expected);
    }
}

TEST(EmgFormat, CodeButtonRule) {
    // "31" and "0A" have a description; "00", "XX", empty text and "No Data" have none.
    for (const auto& [code, shown] : std::vector<std::pair<std::string, bool>>{
             {"31", true}, {"0A", true}, {"00", false}, {"XX", false}, {"", false}, {"No Data", false}})
        EXPECT_EQ(EmgCodeHasDescription(code), shown) << code;
}
