/*
 * Tests the table of display texts kept by numeric id in two languages. Japanese texts have ids
 * below 5000, and each has an English twin at the id plus kEnglishIdOffset. 5506 is the only
 * English text without a Japanese twin. LoadText returns the exact text for an id and empty text
 * for any id not in use. LocalText picks a language's text from a Japanese base id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/shell/StringTable.h"

using namespace tovme;

namespace {

struct IdText {
    int id;
    const char* text;
};

// binary_search needs the ids sorted, which the first test asserts before relying on this.
bool contains(const std::vector<int>& ids, int id) {
    return std::binary_search(ids.begin(), ids.end(), id);
}

}  // namespace

TEST(StringTable, HoldsEveryItemInBothLanguages) {
    const auto ids = TextIds();
    ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    const auto japanese = std::count_if(ids.begin(), ids.end(), [](int id) { return id < 5000; });
    // 310 Japanese texts each have a twin, so 311 English texts leave exactly one without a twin,
    // which is 5506.
    EXPECT_EQ(japanese, 310);
    EXPECT_EQ(static_cast<long>(ids.size()) - japanese, 311);
    for (int id : ids) {
        EXPECT_FALSE(LoadText(id).empty()) << id;
        if (id < 5000) {
            EXPECT_TRUE(contains(ids, id + kEnglishIdOffset)) << "no English text for " << id;
        } else if (id != 5506) {
            EXPECT_TRUE(contains(ids, id - kEnglishIdOffset)) << "no Japanese text for " << id;
        }
    }
    // 1506 is absent, so 5506 has no Japanese counterpart.
    EXPECT_FALSE(contains(ids, 1506));
}

TEST(StringTable, EveryJapaneseIdLiesInItsBlock) {
    // Closed ranges of Japanese ids in use; English ids are mapped back by the offset before the
    // check.
    const std::vector<std::pair<int, int>> blocks = {
        {1000, 1059}, {1060, 1096}, {1100, 1109}, {1110, 1117}, {1122, 1140}, {1202, 1206},
        {1300, 1303}, {1400, 1437}, {1500, 1505}, {1530, 1542}, {1550, 1555}, {3000, 3047},
        {3100, 3117}, {3200, 3225}, {3300, 3303}, {4000, 4021}, {4100, 4180}};
    for (int id : TextIds()) {
        const int japanese = id < 5000 ? id : id - kEnglishIdOffset;
        const bool inBlock = std::any_of(blocks.begin(), blocks.end(), [&](const auto& block) {
            return japanese >= block.first && japanese <= block.second;
        });
        // 5506 maps back to 1506, which lies in no block, so it is exempted by name.
        EXPECT_TRUE(inBlock || id == 5506) << id;
    }
}

TEST(StringTable, KeepsTextsExactly) {
    // Texts are compared byte for byte, so leading and trailing spaces, the exact spelling, and
    // half-width versus full-width katakana all count.
    const std::vector<IdText> cases = {
        {1000, "調整"},
        {5000, "Data handing"},
        {1001, "\uFF8C\uFF67\uFF72\uFF99"},  // half-width katakana ﾌｧｲﾙ
        {1060, "\uFF92\uFF72\uFF9D画面"},    // half-width ﾒｲﾝ
        {3208, "\u30E1\u30A4\u30F3画面"},    // the same word in full-width katakana
        {1300, "\u3000\u3000終了します。よろしいですか？"},
        {5062, "*** Select the model. *** "},
        {5020, " On"},
        {5021, " Off"},
        {7004, "Is an existing file opened? "},
        {7006, "Confirmation "},
        {7103, "Input the model name and Destination. (e.g.)MZT-KQ40 "},
        {8009, "Input the model name and Destination.(e.g.)MZT-KQ40"},
        {1105, "PICに\uFF11byte転送後、ACKが変化しません。"},
        {1101, "通信開始時にPICのACがLOWになりません。（ﾕﾆｯﾄが接続されてません。）"},
        {1555, "■ EMG/Service 作成"},
        {5555, "* EVR & Service data maiking"},
        {5123, "Input cereal No.."},
        {8018, "Sonfirm be errorless to the input of the range of data."},
        {5032, "page:1"},
        {1032, "Page:1"},
        {5506, "(The plural is possible.)"},
        {8180, "Read"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(LoadText(id), text) << id;
}

TEST(StringTable, IdsNotInUseGiveEmptyText) {
    // Unused ids inside a block, ids between blocks, ids past either end and the int limits all
    // give empty text rather than an error.
    for (int id : {0, -1, 999, 1006, 5006, 1506, 4181, 4999, 5999, 8181, 9000, INT_MIN, INT_MAX})
        EXPECT_EQ(LoadText(id), "") << id;
}

TEST(StringTable, LocalTextPicksTheLanguage) {
    struct Case {
        Language language;
        int japaneseId;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Language::Japanese, 1000, "調整"},
        {Language::English, 1000, "Data handing"},
        {Language::English, 4016, "Set the model from *Model selection menu."},
        {Language::Japanese, 4016, "■選択ﾒﾆｭｰより機種の設定を行って下さい。"},
        {Language::English, 1506, "(The plural is possible.)"},
        {Language::Japanese, 1506, ""},
        // Only Japanese ids are items: an English id is no base.
        {Language::Japanese, 5000, ""},
        {Language::English, 5000, ""},
        {Language::English, 999, ""},
        {Language::English, INT_MAX, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalText(c.language, c.japaneseId), c.text)
            << c.japaneseId << " in language " << static_cast<int>(c.language);
    // LocalId gives the id a language's text is stored under: the same id for Japanese, and 1062
    // becomes 5062 for English.
    EXPECT_EQ(LocalId(Language::Japanese, 1062), 1062);
    EXPECT_EQ(LocalId(Language::English, 1062), 5062);
}
