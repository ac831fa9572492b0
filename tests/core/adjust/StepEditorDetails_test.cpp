/*
 * Checks the helpers behind the step editor's detail windows: which window an action opens, how
 * the Check, bit and two-byte windows turn a step's Addr, Data and Mask into box values and back,
 * and how a Calcu expression is checked and stored. Each Open* function maps StepOperands to a box
 * struct, and each *Ok function maps a box back onto the operands, reporting refusals to a
 * FakeMessages. The tests pin both directions with hexadecimal worked cases.
 */
#include <gtest/gtest.h>

#include "core/adjust/StepEditorDetails.h"

#include "support/FakeMessages.h"

using namespace tovme;

namespace {

// Builds StepOperands in addr, data, mask, comment order; the default comment keeps equality
// checks off the comment unless a case sets one.
StepOperands ops(std::string addr, std::string data, std::string mask, std::string comment = "c") {
    return StepOperands{std::move(addr), std::move(data), std::move(mask), std::move(comment)};
}

}  // namespace

// The five named actions map to their windows, and every other listed name, the empty one
// included, maps to DetailWindow::None.
TEST(StepEditorDetails, EachActionOpensItsWindow) {
    EXPECT_EQ(DetailWindowOf("Check"), DetailWindow::CheckWidth);
    EXPECT_EQ(DetailWindowOf("WriteBit"), DetailWindow::Bit);
    EXPECT_EQ(DetailWindowOf("CheckBit"), DetailWindow::Bit);
    EXPECT_EQ(DetailWindowOf("2ByteChk"), DetailWindow::TwoByte);
    EXPECT_EQ(DetailWindowOf("Calcu"), DetailWindow::Calculation);
    for (const char* other : {"Write", "Store", "InputKey", "Jump", ""})
        EXPECT_EQ(DetailWindowOf(other), DetailWindow::None) << other;
}

TEST(StepEditorDetails, CheckWindowShowsTheRange) {
    struct Case {
        const char *addr, *data, *mask, *high, *low;
        bool memory;
        int memoryNo;
    };
    // High is Data + Mask and Low is Data − Mask, both clamped to 00..FF: 80±05 gives 85 and 7B,
    // FE+02 = 100 clamps to FF, and 02−05 clamps to 00. An address Mn in either case sets memory
    // and memoryNo; any other address leaves memory off with number 0.
    const Case cases[] = {
        {"20", "80", "05", "85", "7B", false, 0},
        {"20", "FE", "02", "FF", "FC", false, 0},  // 100 shows as FF
        {"20", "00", "05", "05", "00", false, 0},  // Data 00: Low 00
        {"m3", "10", "", "10", "10", true, 3},     // an empty width is 0; memory names in any case
        {"M9", "F0", "30", "FF", "C0", true, 9},   // beyond FF shows FF
        {"20", "02", "05", "07", "00", false, 0},  // below 00 shows 00
        {"20", "", "", "00", "00", false, 0},
    };
    for (const Case& c : cases) {
        const CheckWidthBox box = OpenCheckWidth(ops(c.addr, c.data, c.mask));
        EXPECT_EQ(box.high, c.high) << c.data << "/" << c.mask;
        EXPECT_EQ(box.low, c.low) << c.data << "/" << c.mask;
        EXPECT_EQ(box.memory, c.memory) << c.addr;
        EXPECT_EQ(box.memoryNo, c.memoryNo) << c.addr;
    }
    // MemoryOnTick gives the address's memory number, or 1 when the address names no memory.
    EXPECT_EQ(MemoryOnTick(ops("M4", "", "")), 4);
    EXPECT_EQ(MemoryOnTick(ops("20", "", "")), 1);
}

TEST(StepEditorDetails, CheckWindowOkStoresCentreAndHalfWidth) {
    struct Case {
        const char *high, *low;
        bool memory;
        int memoryNo;
        const char* addrBefore;
        StepOperands expected;
    };
    // Data is the centre (High+Low)/2 with halves rounded to even, and Mask is the half width
    // rounded up. For 13 and 10, i.e. 19 and 16, the centre 17.5 becomes 18 = 12 and the width 1.5
    // becomes 2. FF and 00 give 127.5 → 128 = 80 for both. Ticked memory makes the address M plus
    // the number, or empty for number 0; unticked, an Mn address becomes 00 and any other address
    // is kept.
    const Case cases[] = {
        {"90", "80", false, 0, "20", ops("20", "88", "08")},
        {"85", "7B", false, 0, "20", ops("20", "80", "05")},
        {"13", "10", false, 0, "20", ops("20", "12", "02")},  // 11.5 to the even 12, width rounded up
        {"15", "10", false, 0, "20", ops("20", "12", "03")},  // 12.5 to the even 12
        {"FF", "00", false, 0, "20", ops("20", "80", "80")},  // 127.5 to 128
        {"44", "40", true, 5, "20", ops("M5", "42", "02")},
        {"44", "40", true, 0, "20", ops("", "42", "02")},     // ticked, none chosen
        {"44", "40", false, 0, "m2", ops("00", "42", "02")},  // unticked: no memory any more
        {"40", "40", false, 0, "20", ops("20", "40", "00")},
    };
    for (const Case& c : cases) {
        test::FakeMessages messages;
        CheckWidthBox box{c.high, c.low, c.memory, c.memoryNo};
        // The incoming data and mask 77 are always replaced, so the expectations show only
        // computed values.
        const auto result = CheckWidthOk(box, ops(c.addrBefore, "77", "77"), messages);
        ASSERT_TRUE(result) << c.high << "-" << c.low;
        EXPECT_EQ(*result, c.expected)
            << c.high << "-" << c.low << " " << result->addr << " " << result->data << " " << result->mask;
        EXPECT_TRUE(messages.boxes().empty());
    }
}

TEST(StepEditorDetails, CheckWindowRefusesHighBelowLow) {
    test::FakeMessages messages;
    // Low above High is refused: nothing is returned and one critical box is shown.
    EXPECT_FALSE(CheckWidthOk(CheckWidthBox{"7F", "80"}, ops("20", "80", "05"), messages));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "It is an input mistake.");
    EXPECT_EQ(messages.boxes()[0].title, "With Window");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
}

TEST(StepEditorDetails, BitWindowMirrorsMaskAndDirection) {
    // Each set Mask bit ticks the matching entry of bits, bit 0 first, so mask 81 ticks 0 and 7;
    // high is on for Data 01 and off for 00.
    const BitBox open = OpenBits(ops("20", "01", "81"));
    EXPECT_TRUE(open.high);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(open.bits[static_cast<std::size_t>(i)], i == 0 || i == 7) << i;
    EXPECT_FALSE(OpenBits(ops("20", "00", "0F")).high);
    EXPECT_TRUE(OpenBits(ops("20", "05", "0F")).bits[3]);

    // BitsOk rebuilds the operands from the box alone: Mask from the ticked bits, and Data 01 with
    // high on or 00 with it off, whatever the incoming Data and Mask were. Bit 1 alone gives Mask
    // 02.
    BitBox box;
    box.bits[7] = box.bits[0] = true;
    box.high = true;
    EXPECT_EQ(BitsOk(box, ops("20", "00", "00")), ops("20", "01", "81"));
    box = BitBox{};
    box.bits[1] = true;
    EXPECT_EQ(BitsOk(box, ops("20", "01", "FF")), ops("20", "00", "02"));
    // Round trip: what opens is what is stored again.
    EXPECT_EQ(BitsOk(OpenBits(ops("20", "01", "A5")), ops("20", "01", "A5")), ops("20", "01", "A5"));
}

TEST(StepEditorDetails, TwoByteWindowOpensOnTheBytesInUse) {
    struct Case {
        const char *addr, *data, *mask, *high, *low;
        bool upper, lower;
    };
    // Addr is the lower byte and Data the upper, and "--" marks a byte not in use and clears its
    // option. With both bytes the value is Data·256+Addr and the four-digit Mask is the width, so
    // 121A±001A gives 1234 and 1200, and 8041±0404 gives 8445 and 7C3D. One byte alone works in
    // two digits and clamps, so FE+05 gives FF.
    const Case cases[] = {
        {"--", "40", "02", "42", "3E", true, false},      {"1A", "--", "05", "1F", "15", false, true},
        {"1A", "12", "001A", "1234", "1200", true, true}, {"41", "80", "0404", "8445", "7C3D", true, true},
        {"--", "FE", "05", "FF", "F9", true, false},      {"00", "00", "0010", "0010", "0000", true, true},
    };
    for (const Case& c : cases) {
        const TwoByteBox box = OpenTwoByte(ops(c.addr, c.data, c.mask));
        EXPECT_EQ(box.high, c.high) << c.addr << c.data;
        EXPECT_EQ(box.low, c.low) << c.addr << c.data;
        EXPECT_EQ(box.upper, c.upper) << c.addr << c.data;
        EXPECT_EQ(box.lower, c.lower) << c.addr << c.data;
        EXPECT_EQ(box.digits(), c.upper && c.lower ? 4 : 2);
    }
}

TEST(StepEditorDetails, TwoByteWindowKeepsOneOptionTicked) {
    // An untick that would leave neither option ticked is ignored, keeping the last ticked one.
    TwoByteBox box = OpenTwoByte(ops("1A", "12", "0001"));
    box = TickTwoByteOption(box, true, false);
    EXPECT_FALSE(box.upper);
    EXPECT_TRUE(box.lower);
    box = TickTwoByteOption(box, false, false);  // the last one stays
    EXPECT_TRUE(box.lower);
    box = TickTwoByteOption(box, true, true);
    EXPECT_TRUE(box.upper && box.lower);
}

TEST(StepEditorDetails, TwoByteWindowOk) {
    struct Case {
        const char *high, *low;
        bool upper, lower;
        StepOperands expected;
    };
    // Texts are padded to the window's digits first, so 34 becomes 0034. The centre is then
    // (0x1234+0x0034)/2 = 0x0934 and the width 0x0900, split into Addr 34, Data 09 and Mask 0900.
    // Unlike the Check window, the width rounds halves to even: 1235−1200 = 0x35, halved 26.5 → 26
    // = 1A, while 1237 gives 27.5 → 28 = 1C. An unused byte is stored as --.
    const Case cases[] = {
        {"1234", "1200", true, true, ops("1A", "12", "001A")},
        {"1234", "34", true, true, ops("34", "09", "0900")},    // both texts padded to four digits
        {"1235", "1200", true, true, ops("1A", "12", "001A")},  // 26.5 to the even 26
        {"1237", "1200", true, true, ops("1C", "12", "001C")},  // 27.5 to the even 28
        {"42", "3E", true, false, ops("--", "40", "02")},
        {"1F", "15", false, true, ops("1A", "--", "05")},
        {"13", "10", false, true, ops("12", "--", "02")},
    };
    for (const Case& c : cases) {
        test::FakeMessages messages;
        const auto result =
            TwoByteOk(TwoByteBox{c.high, c.low, c.upper, c.lower}, ops("77", "77", "77"), messages);
        ASSERT_TRUE(result) << c.high << "-" << c.low;
        EXPECT_EQ(*result, c.expected)
            << c.high << "-" << c.low << " " << result->addr << " " << result->data << " " << result->mask;
        EXPECT_TRUE(messages.boxes().empty());
    }
}

TEST(StepEditorDetails, TwoByteWindowRefusesMistakes) {
    struct Case {
        const char *high, *low;
        bool upper, lower;
        const char* message;
    };
    // The first two cases carry more digits than a one-byte window takes; the last two put High
    // below Low. Each gives its one text and returns nothing.
    const Case cases[] = {
        {"123", "10", true, false, "The mistake is found in the input. "},
        {"12", "100", false, true, "The mistake is found in the input. "},
        {"10", "12", true, false, "It is an input mistake."},
        {"1000", "1001", true, true, "It is an input mistake."},
    };
    for (const Case& c : cases) {
        test::FakeMessages messages;
        EXPECT_FALSE(TwoByteOk(TwoByteBox{c.high, c.low, c.upper, c.lower}, ops("1", "2", "3"), messages));
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.high << "-" << c.low;
    }
}

TEST(StepEditorDetails, FormatCheckSaysWhatIsWrong) {
    struct Case {
        const char* expression;
        bool ok;
        const char* message;
    };
    const std::string unknown =
        "The character which cannot be understood is input.The character which can be used is '+', '-', "
        "'*',',','/','^', and '(',')' besides the numerical value and the decimal point";
    // CalcFormatCheck shows exactly one box with an OK button each time, "OK" on success. Bad
    // characters are reported before the '=' count. The left side must be D or M1..M9 in either
    // case, with blanks allowed around it, so M0, MD and an empty left side are refused.
    const Case cases[] = {
        {"M1=D+1", true, "OK"},
        {"d=(m1+&H80)/2", true, "OK"},
        {" M9 =1", true, "OK"},
        {"M1=X", false, nullptr},  // the character check first
        {"M1+1", false, "=がありません"},
        {"M1=D=2", false, "=がありません"},
        {"M0=1", false, "The mistake is found in the left side."},
        {"MD=1", false, "The mistake is found in the left side."},
        {"=1", false, "The mistake is found in the left side."},
    };
    for (const Case& c : cases) {
        test::FakeMessages messages;
        EXPECT_EQ(CalcFormatCheck(c.expression, messages), c.ok) << c.expression;
        ASSERT_EQ(messages.boxes().size(), 1u) << c.expression;
        EXPECT_EQ(messages.boxes()[0].text, c.message ? std::string(c.message) : unknown) << c.expression;
        EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::Ok);
    }
}

TEST(StepEditorDetails, CalculationOkStoresExpressionAndTarget) {
    test::FakeMessages messages;
    // On success the target becomes Mask and the whole expression becomes the comment, while Addr
    // and Data stay. On failure nothing is returned and only the format check's text is shown.
    const auto result = CalcOk("M1=D+1", ops("20", "00", "00", "old"), messages);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, ops("20", "00", "M1", "M1=D+1"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"OK"});

    messages.clear();
    EXPECT_FALSE(CalcOk("M1+1", ops("20", "00", "M2", "old"), messages));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"=がありません"});
}
