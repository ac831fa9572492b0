/*
 * Tests loading, saving, deleting, copying, cutting and pasting one button's steps between the
 * Main table and the AtWork working table, and making and dropping AtWork. Setup gives each test a
 * current file where button 3 (Focus) has rows 1 to 3, split by button 4's single Iris row, and
 * selects button 3 in the module state. Paste targets whatever button number the state holds when
 * it is called. A MakeAtWork between Copy and Paste cancels the pending paste.
 */
#include <gtest/gtest.h>

#include "core/adjust/MdlAutoAdjust.h"

#include "AdjustTestBench.h"

using namespace tovme;
using test::BlankStep;
using test::Step;
using Rows = std::vector<std::string>;

namespace {

class ButtonStepsTest : public ::testing::Test, public test::AdjustTestBench {
protected:
    void SetUp() override {
        file = makeCurrentFile("MZT-KQ40");
        addSteps(file, "Main", 3, "Focus", {{1, "first"}, {2, "second"}});
        addSteps(file, "Main", 4, "Iris", {{1, "other"}});
        addSteps(file, "Main", 3, "Focus", {{3, "third"}});  // rows of one button need not be together
        // Copy and Cut take no button number and act on the button selected here.
        adjust.state.adjustButNo = 3;
        adjust.state.adjustButTitle = "Focus";
    }

    std::filesystem::path file;
};

}  // namespace

// The left-over AtWork row is gone after the load, leaving exactly three rows; the fields other
// than title and comment still carry the Step defaults, such as Addr 10 and Action Write.
TEST_F(ButtonStepsTest, LoadCopiesOneButtonIntoAFreshAtWork) {
    fillAtWork({{7, "left over"}});
    adjust.LoadButtonSteps(3);
    EXPECT_EQ(button(file, "AtWork", 3), (Rows{"1|Focus|first", "2|Focus|second", "3|Focus|third"}));
    Database db = open(file);
    EXPECT_EQ(db.openTable("AtWork").recordCount(), 3);
    Recordset first = db.openTable("AtWork");
    EXPECT_EQ(first["Addr"].text(), "10");
    EXPECT_EQ(first["Action"].text(), "Write");
}

TEST_F(ButtonStepsTest, SaveReplacesTheButtonsSteps) {
    // A row with an empty comment is still saved, because its other fields are not those of a
    // blank step.
    Step empty{2, ""};
    empty.addr = "11";  // not blank: it has an address
    fillAtWork({{1, "a"}, empty});
    // The new title Focus 2 replaces Focus on every saved row, button 4 is untouched, and no
    // message box appears.
    EXPECT_TRUE(adjust.SaveButtonSteps(file, "Main", 3, "Focus 2"));
    // An empty comment is stored as one blank.
    EXPECT_EQ(button(file, "Main", 3), (Rows{"1|Focus 2|a", "2|Focus 2| "}));
    EXPECT_EQ(button(file, "Main", 4), (Rows{"1|Iris|other"}));
    EXPECT_TRUE(messages.boxes().empty());
}

// A lone BlankStep counts as an empty button: the save succeeds and removes all of button 3's
// rows.
TEST_F(ButtonStepsTest, SaveOfTheSingleBlankStepEmptiesTheButton) {
    fillAtWork({BlankStep(1)});
    EXPECT_TRUE(adjust.SaveButtonSteps(file, "Main", 3, "Focus"));
    EXPECT_TRUE(button(file, "Main", 3).empty());
    EXPECT_EQ(button(file, "Main", 4).size(), 1u);
}

TEST_F(ButtonStepsTest, SaveRefusesABlankStepAmongOthers) {
    // One blank row among real ones fails the whole save with a single critical box naming its
    // number, No.2, and the three stored rows stay.
    fillAtWork({{1, "a"}, BlankStep(2), {3, "c"}});
    EXPECT_FALSE(adjust.SaveButtonSteps(file, "Main", 3, "Focus"));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Input Error. No.2");
    EXPECT_EQ(messages.boxes()[0].title, "With Window");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(button(file, "Main", 3).size(), 3u);
}

TEST_F(ButtonStepsTest, SaveThatTheTableRefusesKeepsTheEarlierSteps) {
    // The working table takes any length; the step table only 75 characters of comment.
    fillAtWork({{1, "fits"}, {2, std::string(76, 'x')}});
    try {
        adjust.SaveButtonSteps(file, "Main", 3, "Focus");
        ADD_FAILURE() << "saved";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbErrorKind::TooLong);
    }
    EXPECT_EQ(button(file, "Main", 3), (Rows{"1|Focus|first", "2|Focus|second", "3|Focus|third"}));
}

TEST_F(ButtonStepsTest, QuotesInTitlesAndCommentsAreKept) {
    // Quotes, a double dash and a semicolon survive both a save to button 9 and a load back into
    // AtWork unchanged.
    const std::string title = "Tom's \"AF\" -- ;";
    const std::string comment = "Press 'OK' then \"Next\"";
    fillAtWork({{1, comment}});
    EXPECT_TRUE(adjust.SaveButtonSteps(file, "Main", 9, title));
    EXPECT_EQ(button(file, "Main", 9), (Rows{"1|" + title + "|" + comment}));
    adjust.LoadButtonSteps(9);
    EXPECT_EQ(button(file, "AtWork", 9), (Rows{"1|" + title + "|" + comment}));
}

TEST_F(ButtonStepsTest, DeleteRemovesOnlyThatButton) {
    adjust.DeleteButtonSteps(3);
    EXPECT_TRUE(button(file, "Main", 3).empty());
    EXPECT_EQ(button(file, "Main", 4).size(), 1u);
}

TEST_F(ButtonStepsTest, CopyAndPasteOntoAnotherButton) {
    // Paste writes the copied rows under their own title, Focus, not the " ---- " set for button
    // 17, and clears the pending state so a second Paste returns false.
    adjust.Copy();
    EXPECT_TRUE(adjust.pastePending());
    EXPECT_EQ(button(file, "Main", 3).size(), 3u);  // Copy keeps the source
    adjust.state.adjustButNo = 17;
    adjust.state.adjustButTitle = " ---- ";
    EXPECT_TRUE(adjust.Paste());
    EXPECT_FALSE(adjust.pastePending());
    EXPECT_EQ(button(file, "Main", 17), (Rows{"1|Focus|first", "2|Focus|second", "3|Focus|third"}));
    EXPECT_EQ(button(file, "Main", 3).size(), 3u);
    EXPECT_FALSE(adjust.Paste());  // nothing pending any more
}

TEST_F(ButtonStepsTest, CutMovesTheStepsAndTheCaption) {
    // Cut empties button 3 at once; pasting onto button 20 with an empty state title restores all
    // three rows under Focus.
    adjust.Cut();
    EXPECT_TRUE(button(file, "Main", 3).empty());
    adjust.state.adjustButNo = 20;
    adjust.state.adjustButTitle = "";
    EXPECT_TRUE(adjust.Paste());
    EXPECT_EQ(button(file, "Main", 20), (Rows{"1|Focus|first", "2|Focus|second", "3|Focus|third"}));
}

TEST_F(ButtonStepsTest, ARebuiltWorkingTableEndsAPendingPaste) {
    adjust.Copy();
    adjust.MakeAtWork();  // a run between Copy and Paste
    // Once the pending paste is cleared, Paste returns false and button 17 stays empty.
    EXPECT_FALSE(adjust.pastePending());
    adjust.state.adjustButNo = 17;
    EXPECT_FALSE(adjust.Paste());
    EXPECT_TRUE(button(file, "Main", 17).empty());
}

TEST_F(ButtonStepsTest, WorkingTableIsMadeAndDropped) {
    adjust.MakeAtWork();
    EXPECT_TRUE(open(file).hasTable("AtWork"));
    // AtWork gets the same 14 fields as AdjustStepFields, with matching names and types in the
    // same order.
    const auto fields = open(file).fields("AtWork");
    ASSERT_EQ(fields.size(), 14u);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, AdjustStepFields()[i].name);
        EXPECT_EQ(fields[i].type, AdjustStepFields()[i].type);
    }
    // The lowercase w in "Atwork" still removes AtWork; dropping it again throws nothing, and Main
    // stays.
    adjust.DropTable("Atwork");
    EXPECT_FALSE(open(file).hasTable("AtWork"));
    EXPECT_NO_THROW(adjust.DropTable("AtWork"));  // a missing table is no error
    EXPECT_TRUE(open(file).hasTable("Main"));
}
