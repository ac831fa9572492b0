/*
 * Checks the two error-code translators. ShowUnitError maps codes -1 to -10 to texts in the
 * current language. ShowLinkError maps its own smaller set of negative codes. Each shows one OK
 * box with no icon and an empty title, and any other code shows nothing at all. Every case uses a
 * fresh FakeMessages, so a box left by an earlier code cannot satisfy a later check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "support/FakeMessages.h"

using namespace tovme;

namespace {

// Link code -5 shows this fixed English text whatever the current language; it is the same text
// the data-handling gate shows for an unreadable file.
const char kLinkFailure[] =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";

// One OK-only box without icon, titled with the application title.
void expectOneBox(const test::FakeMessages& messages, const std::string& text, int code) {
    // The ASSERT ends the helper when the count is wrong, so front() is only read when exactly one
    // box was recorded.
    ASSERT_EQ(messages.boxes().size(), 1u) << code;
    const auto& box = messages.boxes().front();
    EXPECT_EQ(box.text, text) << code;
    EXPECT_EQ(box.buttons, MsgButtons::Ok) << code;
    EXPECT_EQ(box.captions, std::vector<std::string>{"OK"}) << code;
    EXPECT_EQ(box.icon, MsgIcon::None) << code;
    EXPECT_EQ(box.title, "") << code;
}

}  // namespace

TEST(ErrorMessages, UnitErrorShowsTheTextOfItsCode) {
    struct Case {
        int code;
        Language language;
        const char* text;
    };
    // Only -1 and -10 are checked in both languages; the other codes are checked through their
    // English texts.
    const std::vector<Case> cases = {
        {-1, Language::English, "Memory does not suffice."},
        {-1, Language::Japanese, "Memoryが足りません。"},
        {-2, Language::English,
         "When beginning to communicate, AC of PIC does not become LOW.Unit is not connected."},
        {-3, Language::English, "The error occurs by writing data while communicating with PIC."},
        {-4, Language::English, "The error occurs by reading data while communicating with PIC."},
        {-5, Language::English, "After data is forwarded to PIC, BUSY is not changed."},
        {-6, Language::English, "After one byte is forwarded to PIC, ACK is not changed."},
        {-7, Language::English, "The mistake is found in the data form."},
        {-8, Language::English, "Page does not change."},
        {-9, Language::English, "Address does not change."},
        {-10, Language::English, "Data writes and do not change."},
        {-10, Language::Japanese, "Dataが書き換わりません。"},
    };
    for (const auto& c : cases) {
        test::FakeMessages messages;
        ShowUnitError(messages, c.language, c.code);
        expectOneBox(messages, c.text, c.code);
    }
}

TEST(ErrorMessages, UnitErrorIgnoresOtherCodes) {
    // The list probes the neighbours of the range -1..-10, zero, positives and both int extremes.
    // Both languages are tried on one sink, so a box from either call fails the check.
    for (int code : {-11, 0, 1, 10, -21, INT_MIN, INT_MAX}) {
        test::FakeMessages messages;
        ShowUnitError(messages, Language::English, code);
        ShowUnitError(messages, Language::Japanese, code);
        EXPECT_TRUE(messages.boxes().empty()) << code;
    }
}

TEST(ErrorMessages, LinkErrorShowsTheTextOfItsCode) {
    struct Case {
        int code;
        Language language;
        const char* text;
    };
    // Codes -3 and -8 share one text, and -21 has a longer text than -9 although both report a
    // missing file.
    const std::vector<Case> cases = {
        {-3, Language::English, "Input cereal No.."},
        {-3, Language::Japanese, "ｼﾘｱﾙNo.を入力して下さい。"},
        {-4, Language::English, "Data cannot be written in this CamCorder."},
        {-6, Language::English, "The model name is not set. Input a correct model name."},
        {-8, Language::English, "Input cereal No.."},
        {-9, Language::English, "The file does not exist."},
        {-9, Language::Japanese, "そのﾌｧｲﾙは存在しません。"},
        {-21, Language::English,
         "The file does not exist. Input the set data when communicating with a CamCorder."},
        {-21, Language::Japanese,
         "該当するﾌｧｲﾙがありません。ｶﾑｺｰﾀﾞと通信を行う場合、設定Dataを入力して下さい。"},
        // -5 is the fixed English text, not the table's item 1125, in both languages.
        {-5, Language::English, kLinkFailure},
        {-5, Language::Japanese, kLinkFailure},
    };
    for (const auto& c : cases) {
        test::FakeMessages messages;
        ShowLinkError(messages, c.language, c.code);
        expectOneBox(messages, c.text, c.code);
    }
}

TEST(ErrorMessages, LinkErrorIgnoresOtherCodes) {
    // The list includes -1, -2, -7 and -10, which ShowUnitError does translate, and -20 and -22
    // beside the handled -21. This shows the link table is separate from the unit table and
    // matches codes exactly.
    for (int code : {-1, -2, -7, -10, -20, -22, -25, 0, 3, 5, INT_MIN, INT_MAX}) {
        test::FakeMessages messages;
        ShowLinkError(messages, Language::English, code);
        ShowLinkError(messages, Language::Japanese, code);
        EXPECT_TRUE(messages.boxes().empty()) << code;
    }
}
