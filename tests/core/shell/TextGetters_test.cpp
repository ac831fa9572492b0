/*
 * Pins down which numbers each text getter answers and where its text comes from. Each Group names
 * a getter, its base id in the string table and the ascending numbers that have a text. The first
 * test scans -400 to 400 in both languages and requires a text at exactly the listed numbers.
 * Apart from MenuText 10, each listed number n must give LocalText id base + n - 1. The other
 * tests feed extreme ints and spot-check known strings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/shell/StringTable.h"
#include "core/shell/TextGetters.h"

using namespace tovme;

namespace {

using Getter = std::string (*)(Language, int);

struct Group {
    const char* name;
    Getter getter;
    int base;
    std::vector<int> numbers;  // the numbers that have a text, ascending
};

// Built once on first use as a function-local static, so every test reads the same table.
const std::vector<Group>& groups() {
    static const std::vector<Group> all = {
        {"MenuText", MenuText, 4000, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                      12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
        {"ConfirmText", ConfirmText, 1300, {1, 2, 3, 4}},
        {"InputErrorText", InputErrorText, 3300, {1, 2, 3, 4}},
        {"ModelSettingText", ModelSettingText, 1530, {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"SwitchDataText", SwitchDataText, 3100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 17, 18}},
    };
    return all;
}

}  // namespace

// Scans well past each group, including numbers whose computed id would hit another block's text.
TEST(TextGetters, TextsExactlyForTheListedNumbers) {
    for (const auto& group : groups()) {
        for (Language language : {Language::Japanese, Language::English}) {
            std::vector<int> found;
            // The range reaches other blocks: for ConfirmText (base 1300), n = 231 computes id
            // 1530, the first id of ModelSettingText, so an empty text there shows that unlisted
            // numbers are rejected and not just looked up.
            for (int n = -400; n <= 400; ++n)
                if (!group.getter(language, n).empty()) found.push_back(n);
            EXPECT_EQ(found, group.numbers) << group.name << " in language " << static_cast<int>(language);
            for (int n : group.numbers) {
                if (group.getter == MenuText && n == 10) continue;  // fixed text, below
                // For example, English MenuText 1 must equal LocalText id 4000, and SwitchDataText
                // 18 must equal id 3100 + 18 - 1 = 3117.
                EXPECT_EQ(group.getter(language, n), LocalText(language, group.base + n - 1))
                    << group.name << " " << n;
            }
        }
    }
}

// INT_MAX would overflow base + n - 1 if the id were computed before the number is checked, and
// the INT_MIN values sit at the other end; all must give empty text.
TEST(TextGetters, ExtremeNumbersGiveEmptyText) {
    for (const auto& group : groups())
        for (int n : {INT_MIN, INT_MIN + 1, INT_MAX})
            EXPECT_EQ(group.getter(Language::English, n), "") << group.name << " " << n;
}

TEST(TextGetters, KnownTexts) {
    struct Case {
        Getter getter;
        Language language;
        int n;
        const char* text;
    };
    // Menu number 10 reads the same English sentence in both languages, which is why the id check
    // above skips it.
    const std::vector<Case> cases = {
        {MenuText, Language::English, 10, "Please input the name data base."},
        {MenuText, Language::Japanese, 10, "Please input the name data base."},
        {MenuText, Language::English, 17, "Set the model from *Model selection menu."},
        {MenuText, Language::English, 22, ".cfg does not exist."},
        {MenuText, Language::Japanese, 22, ".cfg のﾌｧｲﾙが存在しません。"},
        {MenuText, Language::English, 1, "Data is not set."},
        {ConfirmText, Language::English, 1, "Can I finish?"},
        {ConfirmText, Language::Japanese, 1, "\u3000\u3000終了します。よろしいですか？"},
        {ConfirmText, Language::English, 4, "The file cannot be used."},
        {InputErrorText, Language::English, 4, "Can I return to menu screen?"},
        {InputErrorText, Language::Japanese, 1,
         "Pageの入力に誤りがあります。もう一度正しくﾃﾞｰﾀﾍﾞｰｽを入力し直して下さい。"},
        {ModelSettingText, Language::English, 6, "File was made."},
        {ModelSettingText, Language::English, 13, "Data is not correctly input."},
        {SwitchDataText, Language::English, 4, "Input the model name and Destination. (e.g.)MZT-KQ40 "},
        {SwitchDataText, Language::English, 18, "Move the record to the position which wants to delete."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.getter(c.language, c.n), c.text) << c.n;
}
