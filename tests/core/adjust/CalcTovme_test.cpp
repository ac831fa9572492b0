/*
 * Runs EvaluateCalcu over a table of expressions, each paired with the std::int32_t value or the
 * message texts and last box title it should produce. It then checks the target text, a failed
 * camcorder read, and the helpers Henkan16, LookForMoji and InpStrCheck. Every evaluation gets a
 * fresh Evaluation, so one case's FakeMessages, read count and target never reach the next.
 */
#include <gtest/gtest.h>

#include "core/adjust/CalcTovme.h"
#include "support/FakeMessages.h"

#include <optional>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// Expected message texts are compared byte for byte with what FakeMessages records, so their
// spacing and punctuation must stay exactly as written.
const std::string kCharacters =
    "The character which cannot be understood is input.The character which can be used is '+', '-', "
    "'*',',','/','^', and '(',')' besides the numerical value and the decimal point";
const std::string kBrackets = "The number of () is not corresponding. ";
const std::string kDecimal = "The mistake is found in the decimal point. ";
const std::string kNotUnderstood = "Not understand. ";
const std::string kTooLong =
    "The input expression is too long. Please adjust the total of the numerical value and the operator "
    "to50or less.";

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// value is std::nullopt whenever evaluation fails, and title is checked only when messages is
// non-empty.
struct Case {
    std::string expression;
    std::optional<std::int32_t> value;
    std::vector<std::string> messages;  // texts, in order
    std::string title = {};             // of the last box
};

// Memory n holds 10·n; the camcorder byte D reads 0x40, or fails when `readFails`.
struct Evaluation {
    test::FakeMessages messages;
    bool readFails = false;
    int reads = 0;
    std::string target;

    // Builds a new CalcuContext on each call from the shared messages and both readers; every
    // camcorder read bumps reads, and EvaluateCalcu writes the text left of '=' into target.
    std::optional<std::int32_t> operator()(const std::string& expression) {
        const CalcuContext context{messages, [](int n) { return 10 * n; },
                                   [this]() -> std::optional<int> {
                                       ++reads;
                                       if (readFails) return std::nullopt;
                                       return 0x40;
                                   }};
        return EvaluateCalcu(expression, context, target);
    }
};

// Limit on items: repeat("1+", 24) + "1" has 25 numbers and 24 operators, 49 items in all, and
// passes. 25 pairs alone make 50 items that end in an operator, which fails as not understood.
// Adding a final 1 makes 51 items and gives the too-long text instead.
TEST(CalcTovme, ExpressionsTheirValuesAndTheirMessages) {
    // Worked values: &H10*2+1 is 16·2+1 = 33; 7/2 and 5/2 give 4 and 2, halves rounding to the
    // even integer, and -5/2 gives -2; 2^3^2 gives 64, so ^ groups from the left as (2^3)^2;
    // &h1f+&HD is 31+13 = 44; the blank in "1 2" is dropped, giving 12; 10^10 exceeds std::int32_t
    // and fails like 4/0.
    const std::vector<Case> cases{
        {"M1=&H10*2+1", 33, {}},
        {"M1=(2+3)(4)", 20, {}},
        {"M1=-(2)", -2, {}},
        {"M1=2(3)", 6, {}},
        {"M1=(2)3", 6, {}},
        {"M1=(-3+5)", 2, {}},
        {"M1=7/2", 4, {}},
        {"M1=5/2", 2, {}},
        {"M1=-5/2", -2, {}},
        {"M1=2^3^2", 64, {}},
        {"M1=10-4-3", 3, {}},
        {"M1=2+3*4^2", 50, {}},
        {"M1=M2+m3", 50, {}},
        {"M1=D/2", 32, {}},
        {"M1=&h1f+&HD", 44, {}},
        {"M1=1 2", 12, {}},
        {"M1=.5+.5", 1, {}},
        {"M1=" + repeat("1+", 24) + "1", 25, {}},
        {"M1=1.2.3", std::nullopt, {kDecimal}, "Input Error"},
        {"M1=(1+2", std::nullopt, {kBrackets}, "Input Error"},
        {"M1=2+", std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=4/0", std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=", std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=)1(", std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=10^10", std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=X", std::nullopt, {kCharacters}, "Input Error"},
        {"M1=2，3", std::nullopt, {kCharacters}, "Input Error"},
        {"M1=A", std::nullopt, {kCharacters}, "Input Error"},
        {"M1 2", std::nullopt, {"=がありません"}, ""},
        {"M1=2=3", std::nullopt, {"=がありません"}, ""},
        {"M1=&1", std::nullopt, {"InputError", kCharacters}, "Input Error"},
        {"M1=M0+1", std::nullopt, {"InputError"}, "Input Error"},
        {"M1=" + repeat("1+", 25), std::nullopt, {kNotUnderstood}, "InputError"},
        {"M1=" + repeat("1+", 25) + "1", std::nullopt, {kTooLong}, "InputError"},
    };
    // Comparing texts() checks the count and the order of the boxes, so a case expecting none
    // fails if any box appears.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        Evaluation evaluate;
        EXPECT_EQ(evaluate(c.expression), c.value);
        EXPECT_EQ(evaluate.messages.texts(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(evaluate.messages.boxes().back().title, c.title);
        }
    }
}

TEST(CalcTovme, TheTargetIsTheTextLeftOfTheEqualsSign) {
    Evaluation evaluate;
    // Blanks around the target and the '=' are dropped, and the target keeps the case it was typed
    // in.
    EXPECT_EQ(evaluate(" d = 1"), 1);
    EXPECT_EQ(evaluate.target, "d");
}

TEST(CalcTovme, AFailedReadEmptiesTheFormulaWithoutAMessage) {
    Evaluation evaluate;
    evaluate.readFails = true;
    EXPECT_EQ(evaluate("M1=D+D"), std::nullopt);
    // D appears twice but is read once, because evaluation stops at the first failed read and
    // returns std::nullopt without showing a box.
    EXPECT_EQ(evaluate.reads, 1);
    EXPECT_TRUE(evaluate.messages.texts().empty());
}

TEST(CalcTovme, HelpersCountCheckAndConvert) {
    // Henkan16 reads hex digits in either case ("fF" is 255), and the "--" and "M1" cases pin its
    // result for other text. LookForMoji counts every occurrence, here three. InpStrCheck returns
    // the first disallowed character upper-cased, or an empty string when all characters are
    // allowed; a multibyte character comes back whole.
    EXPECT_EQ(Henkan16("--"), 0);
    EXPECT_EQ(Henkan16("M1"), 1);
    EXPECT_EQ(Henkan16("fF"), 255);
    EXPECT_EQ(LookForMoji("a=b==c", '='), 3);
    EXPECT_EQ(InpStrCheck("m1=(d+&h1F)*2.5"), "");
    EXPECT_EQ(InpStrCheck("m1=d+x"), "X");
    EXPECT_EQ(InpStrCheck("M1=調整"), "調");
}

}  // namespace
