/*
 * Tests how AutoTestFile saves and loads a button's steps through the Work table, together with
 * the step helpers RenumberSteps, AddStep and FindAction. saveButton follows the editor's order:
 * set the current button, make Work, fill it, save it into MainNTB, then drop Work. The number and
 * title saved come from setCurrentButton, so that call must come first. Results are read back with
 * Column, in stored or index order.
 */
#include <gtest/gtest.h>

#include "core/autotest/ActionList.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/autotest/StepNumbering.h"
#include "core/shell/db/Database.h"

#include "AutoTestFixtures.h"

#include <algorithm>

using namespace tovme;
using test::Column;
namespace fs = std::filesystem;

namespace {

class ButtonStepsTest : public test::AutoTestFixture {
protected:
    void SetUp() override { file = std::make_unique<AutoTestFile>(makeFile("KQ40")); }

    // Saves `steps` as button n through the button editor's path: Work made, filled, saved, dropped.
    void saveButton(int n, const std::string& title, const std::vector<test::Step>& steps) {
        file->setCurrentButton(n, title);
        ASSERT_TRUE(file->makeWorkTable());
        {
            Database database = file->openDatabase();
            test::AddWorkSteps(database, steps);
        }
        ASSERT_TRUE(file->saveButton());
        file->dropWorkTable();
    }

    std::unique_ptr<AutoTestFile> file;
};

// Three steps numbered 1 to 3, in Step's field order (no, mode, action, page, time, data), for
// tests that only need some rows.
const std::vector<test::Step> kThreeSteps{{1, "VCR", "PLAY", "N", "10", "34"},
                                          {2, "Wait", "WAIT", "T", "3", "0"},
                                          {3, "VCR", "STOP", "N", "2", "30"}};

}  // namespace

// Buttons 20 (1 step), 14 (3 steps) and 3 (2 steps) are saved, then 14 again with 2 steps, which
// replace its earlier 3. That leaves 5 rows: in BNoSort order they are 3, 3, 14, 14, 20, and BNo
// is renumbered 1 to 5 across them. Only the two indexes remain, and no box is shown.
TEST_F(ButtonStepsTest, SavingAButtonTwiceKeepsOnlyItsLastStepsAndNumbersBNoInButtonOrder) {
    saveButton(20, "Tape end", {{1, "VCR", "FF", "N", "30", "38"}});
    saveButton(14, "Play", kThreeSteps);
    saveButton(3, "Eject", {{1, "VCR", "EJECT", "N", "1", "2D"}, {2, "Wait", "Take out", "K", "", "-"}});
    saveButton(14, "Play again", {{1, "VCR", "PLAY", "N", "5", "34"}, {2, "VCR", "STOP", "N", "1", "30"}});

    Database database = file->openDatabase();
    EXPECT_EQ(Column(database, "MainNTB", "ButtonNo", "BNoSort"),
              (std::vector<std::string>{"3", "3", "14", "14", "20"}));
    EXPECT_EQ(Column(database, "MainNTB", "BNo", "BNoSort"),
              (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // With no index set the rows come in stored order, and only the latest save of button 14 is
    // left.
    Recordset button14 = database.openTable("MainNTB").filter("ButtonNo = ?", {14});
    std::vector<std::string> numbers, titles;
    for (; !button14.eof(); button14.moveNext()) {
        numbers.push_back(button14["No"].text());
        titles.push_back(button14["ButtonTitle"].text());
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Play again", "Play again"}));

    std::vector<std::string> indexes;
    for (const auto& index : database.indexes("MainNTB")) indexes.push_back(index.name);
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<std::string>{"BNoSort", "NoSort"}));
    EXPECT_FALSE(database.hasTable("Work"));
    EXPECT_TRUE(messages.boxes().empty());
}

// Each case saves button 5 again, replacing the previous rows, so three rows always hold the
// title. Exactly 30 characters pass silently. 39 characters are cut to the first 30 after "It is
// too long.". Katakana, which take several bytes each in UTF-8, are counted as characters: 31 are
// cut to 30.
TEST_F(ButtonStepsTest, ATitleTooLongForTheTableIsSavedCutToThirtyCharactersAfterAMessage) {
    struct Case {
        std::string title;
        std::string stored;
        bool message;
    };
    const std::string thirty = "Tape transport check, 30 chars";
    // Guards the case table: the literal must be exactly 30 characters for the first two cases to
    // mean anything.
    ASSERT_EQ(thirty.size(), 30u);
    std::string katakana30;
    for (int i = 0; i < 30; ++i) katakana30 += "ア";
    const Case cases[] = {
        {thirty, thirty, false},
        {thirty + " and more", thirty, true},
        // Characters, not bytes: 31 katakana are cut after the thirtieth.
        {katakana30 + "ア", katakana30, true},
        {katakana30, katakana30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        messages.clear();
        saveButton(5, c.title, kThreeSteps);
        EXPECT_EQ(messages.texts(),
                  c.message ? std::vector<std::string>{"It is too long."} : std::vector<std::string>{});
        EXPECT_EQ(file->buttonTitle(), c.stored);
        Database database = file->openDatabase();
        EXPECT_EQ(Column(database, "MainNTB", "ButtonTitle"), std::vector<std::string>(3, c.stored));
    }
}

// A failed save must leave button 7's earlier three "Kept" rows in place and show exactly one box.
TEST_F(ButtonStepsTest, AFailedSaveLeavesTheButtonAsItWas) {
    saveButton(7, "Kept", kThreeSteps);
    file->setCurrentButton(7, "Lost");
    ASSERT_TRUE(file->makeWorkTable());
    {
        // A work table whose Run takes more than the button table's three characters.
        Database database = file->openDatabase();
        // The last of WorkFields is widened here, taken as Run, so that Work can hold a value
        // MainNTB cannot.
        std::vector<TableField> fields = WorkFields();
        fields.back().sizeText = "10";
        MakeTable(database, "Work", fields);
        test::AddWorkSteps(database,
                           {{1, "VCR", "PLAY", "N", "1", "34"}, {2, "VCR", "STOP", "N", "1", "30"}});
        Recordset work = database.openTable("Work");
        // Only the last step gets the over-long Run. Step 1 could be copied before the failure,
        // and the check below shows that no such row stays.
        work.moveLast();
        work.edit();
        work.set("Run", "Always");
        work.update();
    }
    EXPECT_FALSE(file->saveButton());
    EXPECT_EQ(messages.boxes().size(), 1u);
    Database database = file->openDatabase();
    EXPECT_EQ(Column(database, "MainNTB", "ButtonTitle"), std::vector<std::string>(3, "Kept"));
}

// Button 4's rows are split by a button 5 row, and Work starts with a stray step 9. Loading must
// replace Work with button 4's three steps only: VTR is written as VCR, BNo is empty and the title
// is copied.
TEST_F(ButtonStepsTest, LoadingAButtonCopiesOnlyItsStepsAndWritesVtrAsVcr) {
    {
        Database database = file->openDatabase();
        test::AddWorkSteps(database,
                           {{1, "VTR", "PLAY", "N", "10", "34"}, {2, "Cam", "ZOOM T", "N", "3", "0A"}},
                           "MainNTB", 4, "Mixed");
        test::AddWorkSteps(database, {{1, "VCR", "STOP", "N", "1", "30"}}, "MainNTB", 5, "Other");
        test::AddWorkSteps(database, {{3, "Wait", "WAIT", "T", "2", "0"}}, "MainNTB", 4, "Mixed");
    }
    file->setCurrentButton(4, "Mixed");
    ASSERT_TRUE(file->makeWorkTable());
    {
        Database database = file->openDatabase();
        test::AddWorkSteps(database, {{9, "VCR", "LEFT OVER", "N", "1", "00"}});
    }
    ASSERT_TRUE(file->loadButton());

    Database database = file->openDatabase();
    EXPECT_EQ(Column(database, "Work", "Action"), (std::vector<std::string>{"PLAY", "ZOOM T", "WAIT"}));
    EXPECT_EQ(Column(database, "Work", "Mode"), (std::vector<std::string>{"VCR", "Cam", "Wait"}));
    EXPECT_EQ(Column(database, "Work", "No"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(database, "Work", "BNo"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Column(database, "Work", "ButtonTitle"), std::vector<std::string>(3, "Mixed"));
}

// Numbers 5, 2, 9, 2, 0 for E, B, F, C, A sort to A, B, C, E, F and become 1 to 5. The two 2s come
// out as B then C, their stored order.
TEST_F(ButtonStepsTest, RenumberingClosesGapsAndDuplicatesInNoOrder) {
    ASSERT_TRUE(file->makeWorkTable());
    Database database = file->openDatabase();
    test::AddWorkSteps(database, {{5, "VCR", "E", "N", "1", "00"},
                                  {2, "VCR", "B", "N", "1", "00"},
                                  {9, "VCR", "F", "N", "1", "00"},
                                  {2, "VCR", "C", "N", "1", "00"},
                                  {0, "VCR", "A", "N", "1", "00"}});
    RenumberSteps(database, "Work");
    EXPECT_EQ(Column(database, "Work", "Action", "NoSort"),
              (std::vector<std::string>{"A", "B", "C", "E", "F"}));
    EXPECT_EQ(Column(database, "Work", "No", "NoSort"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// AddStep takes the seconds box for a VCR command and for a timed wait. A camera command with an
// empty box gets "0", and an operator wait gets no time. The record with an empty mode keeps its
// own "1F" instead of the box's 5. The padded title is stored trimmed, and No follows the order of
// adding.
TEST_F(ButtonStepsTest, AnAddedStepTakesItsTimeFromTheSecondsBoxOnlyForCommandsAndTimedWaits) {
    struct Case {
        ActionRecord action;
        std::string seconds;
        std::string time;
    };
    // An action with an empty mode, whose own second value ends up as the step's time.
    ActionRecord memoryWrite{"3", "1F", "80", "Tape top on", "", 0};
    const Case cases[] = {
        {VcrCommand("34", "PLAY"), "10", "10"},
        {CameraCommand("33", "REC START"), "", "0"},
        {TimedWait("WAIT"), "5", "5"},
        {OperatorWait("Insert a cassette"), "5", ""},
        {memoryWrite, "5", "1F"},
    };
    ASSERT_TRUE(file->makeWorkTable());
    Database database = file->openDatabase();
    for (const Case& c : cases) AddStep(database, c.action, 14, "  Play  ", c.seconds);

    std::vector<std::string> times;
    for (const Case& c : cases) times.push_back(c.time);
    EXPECT_EQ(Column(database, "Work", "Time"), times);
    EXPECT_EQ(Column(database, "Work", "No"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(database, "Work", "Run"), std::vector<std::string>(5, "Yes"));
    EXPECT_EQ(Column(database, "Work", "NextStep"), std::vector<std::string>(5, "0"));
    EXPECT_EQ(Column(database, "Work", "ButtonTitle"), std::vector<std::string>(5, "Play"));
    EXPECT_EQ(Column(database, "Work", "Mode"), (std::vector<std::string>{"VCR", "Cam", "Wait", "Wait", ""}));
}

// A name with an apostrophe is still found. A name shaped like an always-true SQL condition
// matches nothing, and MainNT keeps just the two rows, numbered 1 and 2.
TEST_F(ButtonStepsTest, ActionNamesWithQuotesAreFoundAndNeverTakenAsSql) {
    Database database = file->openDatabase();
    AddAction(database, "MainNT", OperatorWait("Don't touch the tape"));
    AddAction(database, "MainNT", VcrCommand("34", "PLAY"));
    EXPECT_EQ(FindAction(database, "MainNT", "Don't touch the tape"), OperatorWait("Don't touch the tape"));
    EXPECT_EQ(FindAction(database, "MainNT", "x' OR '1'='1"), std::nullopt);
    EXPECT_EQ(Column(database, "MainNT", "No"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ReadActions(database, "MainNT").size(), 2u);
}
