/*
 * Tests the EMG data-file editor. EmgFieldKey decides for each field kind whether a key is taken,
 * whether to beep, what the field then holds and whether focus moves on. Save writes under the
 * upper-cased model name and refuses an empty name, a name with path parts or an overlong field.
 * It asks before overwriting an existing file. One test reads a saved file back through
 * ReadEmgFile and DiagnosisScreen, and Load reads the current model's or a chosen file and hands
 * its deck type to the shared DiagnosisState.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagnosisBench.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/diagnosis/EmgEditor.h"

using namespace tovme;

// Page takes one hex digit or "-", and a key into a full field starts it again. Enter fills an
// empty Page with "0" and pads Address to two digits, so "7" becomes "07". Backspace empties the
// whole field. Count refuses a letter without a beep. HeadHoursCount moves focus only once "-" is
// followed by a digit.
TEST(EmgEditorKeys, FieldRules) {
    using K = EmgFieldKind;
    struct Case {
        K kind;
        std::string text;
        char key;
        bool accepted, beep;
        std::string after;
        bool move;
    };
    const std::vector<Case> cases = {
        {K::Page, "", 'a', true, false, "A", true},
        {K::Page, "", 'G', false, true, "", false},
        {K::Page, "3", '5', true, false, "5", true},   // a full field starts again
        {K::Page, "", '-', true, false, "-", true},
        {K::Page, "", '\r', true, false, "0", true},
        {K::Page, "4", '\r', true, false, "4", true},
        {K::Address, "", 'f', true, false, "F", false},
        {K::Address, "F", 'e', true, false, "FE", true},
        {K::Address, "FE", '1', true, false, "1", false},
        {K::Address, "", '\r', true, false, "00", true},
        {K::Address, "7", '\r', true, false, "07", true},
        {K::Address, "1", '\b', true, false, "", false},
        {K::Address, "12", '\b', true, false, "", false},
        {K::Address, "1", ' ', false, true, "1", false},
        {K::Count, "", '4', true, false, "4", true},
        {K::Count, "", 'A', false, false, "", false},  // refused silently
        {K::Count, "", '\b', true, false, "", false},
        {K::HeadHoursCount, "", '-', true, false, "-", false},
        {K::HeadHoursCount, "-", '3', true, false, "-3", true},
        {K::HeadHoursCount, "-3", '2', true, false, "2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " into '" + c.text + "'");
        const EmgKeyResult r = EmgFieldKey(c.kind, c.text, c.key);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.beep, c.beep);
        EXPECT_EQ(r.text, c.after);
        EXPECT_EQ(r.moveFocus, c.move);
    }
}

// The editor starts from the current model, DX-1. The name typed as "dx-2" ends up saved as
// DX-2.emg, and the same places are then read by the diagnosis screen of DX-2.
TEST(EmgEditor, SavesUnderTheUpperCasedNameAndTheScreenReadsTheSameItems) {
    test::DiagnosisBench b;
    EmgEditor editor(b.t.ws, b.state);
    EXPECT_EQ(editor.modelName, "DX-1");
    editor.modelName = "dx-2";
    editor.ModelNameLeft();
    editor.data.items = {EmgLine{"1", "10", "4"}, {"1", "14", "4"}, {"1", "18", ""}, {"1", "20", "2"},
                         {"1", "24", "-3"},       {"1", "28", "3"}, {"1", "2C", "3"}};
    editor.data.history[0] = {"2", "00", "6"};
    editor.data.deckType = "B";
    // The item with an empty count is written as "-,-,-", so its place 1:18 is never read, and the
    // screen shows "No Data" even though 0x44 sits there.
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(b.t.messages.texts(), std::vector<std::string>{"DX-2 was made."});
    const EmgRead read = ReadEmgFile(b.selfTest() / "DX-2.emg");
    EXPECT_EQ(read.data.items[2], (EmgLine{"-", "-", "-"}));  // count empty: no item
    EXPECT_EQ(read.data.items[4], (EmgLine{"1", "24", "-3"}));
    EXPECT_EQ(read.data.history[0], (EmgLine{"2", "00", "6"}));

    // The diagnosis screen of that model reads the places the editor wrote.
    b.t.ws.current.model = "DX-2";
    b.setBytes(1, 0x10, {0x31});
    b.setBytes(1, 0x18, {0x44});
    // Three bytes for the "-3" head-hours item, most significant first, show as "12:30".
    b.setBytes(1, 0x24, {0x00, 0x12, 0x30});
    DiagnosisScreen screen(b.t.ws, b.state);
    ASSERT_TRUE(screen.Read());
    EXPECT_EQ(screen.values()[0], "31");
    EXPECT_EQ(screen.values()[2], "No Data");
    EXPECT_EQ(screen.values()[4], "12:30");
    EXPECT_EQ(b.state.deckType, "B");
}

TEST(EmgEditor, SaveRefusalsAndOverwrite) {
    struct Case {
        Language language;
        std::string name;
        bool exists;
        MsgAnswer answer;
        std::vector<std::string> texts;
        bool written;
    };
    // An empty name and a name with "/" or ".." are refused with a message in the screen's
    // language. An existing file brings a Yes/No question: No leaves the file as it was, and Yes
    // writes it and reports in Japanese.
    const std::vector<Case> cases = {
        {Language::English, "", false, MsgAnswer::Ok, {"Please input ModelName."}, false},
        {Language::Japanese, "", false, MsgAnswer::Ok, {"ModelNameを入力してください。"}, false},
        {Language::English, "../X", false, MsgAnswer::Ok,
         {"The ModelName must be a plain file name, without \"\\\", \"/\" or \"..\"."}, false},
        {Language::Japanese, "A/B", false, MsgAnswer::Ok,
         {"ModelNameはﾌｧｲﾙ名として使える名前にして下さい。(\"\\\"、\"/\"、\"..\"は使えません)"}, false},
        {Language::English, "DX-1", true, MsgAnswer::No, {"Do you overwrite? "}, false},
        {Language::Japanese, "DX-1", true, MsgAnswer::Yes, {"上書きしますか？", "DX-1 を作成しました。"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DiagnosisBench b;
        b.t.ws.language = c.language;
        if (c.exists) b.writeEmg(test::StandardItems());
        // The file's contents are compared with this text only in the cases where the file exists.
        const std::string before = test::readText(b.selfTest() / "DX-1.emg");
        EmgEditor editor(b.t.ws, b.state);
        editor.modelName = c.name;
        editor.data.deckType = "Z";
        b.t.messages.answer(c.answer);
        EXPECT_EQ(editor.Save(), c.written);
        EXPECT_EQ(b.t.messages.texts(), c.texts);
        if (c.exists && !c.written) {
            EXPECT_EQ(test::readText(b.selfTest() / "DX-1.emg"), before);
        }
        if (c.exists) {
            EXPECT_EQ(b.t.messages.boxes()[0].buttons, MsgButtons::YesNo);
        }
    }
}

// A damaged file's field longer than its box (the read-out shows "No Data" for it) is kept as it is
// and refused by SAVE, naming the item, until corrected: cut, it would name other bytes.
TEST(EmgEditor, SaveRefusesAnOverlongFieldNamingItsItem) {
    // Each case makes one field one character too long for its box: an address "100", a page "10"
    // or a head-hours count "-33". The refusal names that row in the screen's language.
    const struct {
        Language language;
        int row;
        EmgLine line;
        std::string text;
    } cases[] = {
        {Language::English, 3, {"1", "100", "1"},
         "No. of Eject (Times): a field holds more characters than it may. Correct it before saving."},
        {Language::English, 0, {"10", "10", "4"},
         "1st EMG: a field holds more characters than it may. Correct it before saving."},
        {Language::Japanese, 4, {"1", "24", "-33"}, "ﾄﾞﾗﾑ積算時間：桁数の多すぎる欄があります。直してから保存して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::DiagnosisBench b;
        b.t.ws.language = c.language;
        std::string file = "No1\r\n";
        // The file is built by hand so that a field longer than the editor allows can be written
        // at all.
        for (int i = 0; i < kEmgHistoryLines; ++i) file += "-,-,-\r\n";
        file += "No2\r\n";
        for (int row = 0; row < kEmgItems; ++row)
            file += row == c.row ? c.line.page + "," + c.line.address + "," + c.line.count + "\r\n" : "1,10,1\r\n";
        file += "No3\r\nA\r\n";
        test::writeText(b.selfTest() / "DX-1.emg", file);
        EmgEditor editor(b.t.ws, b.state);
        // Load keeps the overlong field exactly as read, and the refused Save leaves the file byte
        // for byte unchanged.
        ASSERT_TRUE(editor.Load({}));
        EXPECT_EQ(editor.data.items[static_cast<std::size_t>(c.row)], c.line);
        EXPECT_FALSE(editor.Save());
        EXPECT_EQ(b.t.messages.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(test::readText(b.selfTest() / "DX-1.emg"), file);

        // Once the row is corrected, Save goes on to the overwrite question, answered Yes, and
        // writes.
        editor.data.items[static_cast<std::size_t>(c.row)] = {"1", "10", "1"};
        b.t.messages.answer(MsgAnswer::Yes);
        EXPECT_TRUE(editor.Save());
    }
}

// Load with an empty path reads the current model's file and hands its deck type "c" to the shared
// state unchanged in case.
TEST(EmgEditor, LoadFillsTheFieldsAndHandsTheDeckTypeOn) {
    test::DiagnosisBench b;
    b.writeEmg(test::StandardItems("-3"), "c");
    test::writeText(b.selfTest() / "short.emg", "No1\r\n1,00,1\r\nNo2\r\n2,10,4\r\n");
    EmgEditor editor(b.t.ws, b.state);
    EXPECT_TRUE(editor.Load({}));  // the current file: <model>.emg
    EXPECT_EQ(editor.data.items[4], (EmgLine{"1", "24", "-3"}));
    EXPECT_EQ(editor.data.deckType, "c");
    EXPECT_EQ(b.state.deckType, "c");

    // Loading a chosen file takes the model name from the file name, upper-cased. A file without a
    // No3 part gives an empty deck type, which is handed on as well.
    EXPECT_TRUE(editor.Load(b.selfTest() / "short.emg"));
    EXPECT_EQ(editor.modelName, "SHORT");
    EXPECT_EQ(editor.data.deckType, "");  // no No3
    EXPECT_EQ(editor.data.history[0], (EmgLine{"1", "00", "1"}));
    EXPECT_EQ(b.state.deckType, "");

    std::filesystem::remove(b.selfTest() / "short.emg");
    editor.data.deckType = "kept";
    // A failed load leaves the editor's deck type and model name as they were.
    EXPECT_FALSE(editor.Load({}));
    EXPECT_EQ(editor.data.deckType, "kept");
    EXPECT_EQ(editor.modelName, "SHORT");
}

TEST(EmgEditor, RowNames) {
    EXPECT_EQ(EmgEditorRowNames(Language::English)[3], "No. of Eject (Times)");
    EXPECT_EQ(EmgEditorRowNames(Language::Japanese)[6], "ﾕｰｻﾞPawerOn日付");
}
