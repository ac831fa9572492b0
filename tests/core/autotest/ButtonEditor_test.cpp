/*
 * Tests the button editor on a new auto-test file whose MainNT table holds five actions and one
 * judgement row. Each test calls open() first, because editor stays null until then. It then
 * drives the editor through its handler calls (seconds box, title, add, select, up, down, delete)
 * and checks what the editor shows. After Close it also checks the rows saved in MainNTB, read
 * back through a fresh database handle.
 */
#include <gtest/gtest.h>

#include "core/autotest/ActionList.h"
#include "core/autotest/ButtonEditor.h"
#include "core/shell/db/Database.h"

#include "AutoTestFixtures.h"

#include <memory>

using namespace tovme;
using test::Column;

namespace {

class ButtonEditorTest : public test::AutoTestFixture {
protected:
    // The file is built through makeFile, so it already has its tables and the cleared messages.
    // The actions are added in a scrambled order so the first test can show the editor sorting
    // them.
    void SetUp() override {
        file = std::make_unique<AutoTestFile>(makeFile("KQ40"));
        Database database = file->openDatabase();
        // The local Database goes out of scope at the end of SetUp, before any test opens the
        // editor on the same file.
        for (const auto& action : {VcrCommand("34", "PLAY"), VcrCommand("30", "STOP"), TimedWait("WAIT"),
                                   OperatorWait("Insert, press OK"), CameraCommand("33", "Rec 'quick'")})
            AddAction(database, "MainNT", action);
        // A judgement, as files made elsewhere hold them.
        AddAction(database, "MainNT", ActionRecord{"0", "10", "03", "Mode is PLAY", "Cam", 1});
    }

    // Button 14's steps as saved: "No Action Time Run NextStep Title" in step-number order.
    std::vector<std::string> savedSteps() {
        Database database = file->openDatabase();
        std::vector<std::string> lines;
        Recordset rows = database.openTable("MainNTB");
        rows.setIndex("NoSort");
        // The filter keeps only button 14; combined with the NoSort index it yields the rows in
        // step-number order.
        rows = rows.filter("ButtonNo = ?", {14});
        for (; !rows.eof(); rows.moveNext())
            lines.push_back(rows["No"].text() + " " + rows["Action"].text() + " " + rows["Time"].text() +
                            " " + rows["Run"].text() + " " + rows["NextStep"].text() + " " +
                            rows["ButtonTitle"].text());
        return lines;
    }
    // row indexes the editor's step list and column indexes that step's fields; callers pass kTime
    // or kAction.
    std::string field(int row, int column) const { return editor->steps()[row].fields[column]; }

    // The current button must be set before the editor is built, because the editor's caption,
    // number and title come from it.
    void open(const std::string& title = "Play test") {
        file->setCurrentButton(14, title);
        editor = std::make_unique<ButtonEditor>(env, *file);
        ASSERT_TRUE(editor->Open());
        editor->FirstTick();
    }

    std::unique_ptr<AutoTestFile> file;
    std::unique_ptr<ButtonEditor> editor;
};

// Positions of the Time and Action values within a step's fields, as used by field().
constexpr int kTime = 8;
constexpr int kAction = 6;

}  // namespace

// The action list comes back sorted by name, whatever the insert order. With no steps yet,
// current() is -1.
TEST_F(ButtonEditorTest, OpensWithTheSortedActionListAndTheButtonNumber) {
    open();
    EXPECT_EQ(editor->caption(), "Button No.14");
    EXPECT_EQ(editor->buttonNoText(), "14");
    EXPECT_EQ(editor->actions(), (std::vector<std::string>{"Insert, press OK", "Mode is PLAY", "PLAY",
                                                           "Rec 'quick'", "STOP", "WAIT"}));
    EXPECT_EQ(editor->selectedAction(), 0);
    EXPECT_TRUE(editor->steps().empty());
    EXPECT_EQ(editor->current(), -1);
}

// "12a34x5" loses its letters to become 12345 and is cut to four digits, giving 1234. A timed wait
// takes the box, an operator wait takes nothing, a camera command with an empty box gets "0", and
// the judgement uses its own "10". An unknown name adds no step and shows no box.
TEST_F(ButtonEditorTest, AddedStepsTakeTheSecondsWhereTheKindHasThem) {
    open();
    editor->SecChanged("12a34x5");  // digits only, four at most
    EXPECT_EQ(editor->sec(), "1234");
    ASSERT_TRUE(editor->AddAction("WAIT"));
    EXPECT_EQ(field(0, kTime), "1234");
    EXPECT_TRUE(editor->secVisible());
    ASSERT_TRUE(editor->AddAction("Insert, press OK"));
    EXPECT_EQ(field(1, kTime), "");
    EXPECT_FALSE(editor->secVisible());
    editor->SecChanged("");
    ASSERT_TRUE(editor->AddAction("Rec 'quick'"));
    EXPECT_EQ(field(2, kTime), "0");
    ASSERT_TRUE(editor->AddAction("Mode is PLAY"));
    EXPECT_EQ(field(3, kTime), "10");  // a judgement keeps its address
    EXPECT_TRUE(editor->nextVisible());
    EXPECT_EQ(editor->current(), 3);
    EXPECT_FALSE(editor->AddAction("No such action"));
    EXPECT_EQ(editor->steps().size(), 4u);
    EXPECT_TRUE(messages.boxes().empty());
}

// Width must stay at 29 or less. 30 x's become 29. 27 x's plus two double-byte characters is width
// 31, so one character is dropped, leaving 29. 28 x's plus one double-byte character would be 30,
// so that character goes too.
TEST_F(ButtonEditorTest, TheTitleStaysBelowAWidthOfThirty) {
    open();
    const std::string thirty(30, 'x');
    EXPECT_EQ(editor->TitleChanged(thirty), std::string(29, 'x'));
    EXPECT_EQ(file->buttonTitle(), std::string(29, 'x'));
    // A double-byte character counts two.
    EXPECT_EQ(editor->TitleChanged(std::string(27, 'x') + "再生"), std::string(27, 'x') + "再");
    EXPECT_EQ(editor->TitleChanged(std::string(28, 'x') + "再生"), std::string(28, 'x'));
    EXPECT_EQ(editor->TitleChanged("Play"), "Play");
}

// The boxes write to whichever step is current. "7" replaces step 0's time of 5. NextLeft("1") and
// ChooseRun(false) went to step 1, the last one added.
TEST_F(ButtonEditorTest, SelectingAStepShowsItsBoxesAndTheyWriteToIt) {
    open();
    editor->SecChanged("5");
    ASSERT_TRUE(editor->AddAction("PLAY"));
    ASSERT_TRUE(editor->AddAction("Mode is PLAY"));
    editor->NextLeft("1");
    editor->ChooseRun(false);
    editor->SelectStep(0);
    EXPECT_TRUE(editor->secVisible());
    EXPECT_FALSE(editor->nextVisible());
    EXPECT_EQ(editor->sec(), "5");
    EXPECT_TRUE(editor->runYes());
    editor->SecChanged("7");
    editor->SelectStep(1);
    EXPECT_FALSE(editor->secVisible());
    EXPECT_TRUE(editor->nextVisible());
    EXPECT_EQ(editor->next(), "1");
    EXPECT_FALSE(editor->runYes());
    editor->NextLeft("");  // an empty box leaves the step as it is
    ASSERT_TRUE(editor->Close());
    EXPECT_EQ(savedSteps(),
              (std::vector<std::string>{"1 PLAY 7 Yes 0 Play test", "2 Mode is PLAY 10 No 1 Play test"}));
}

// PLAY WAIT STOP; the first Up gives PLAY STOP WAIT, the second STOP PLAY WAIT, and the third
// changes nothing. PLAY then moves down twice to give STOP WAIT PLAY. Close numbers these steps 1
// to 3 and drops Work.
TEST_F(ButtonEditorTest, StepsKeepTheirOrderThroughUpAndDownAndAreSavedNumbered) {
    open();
    for (const char* action : {"PLAY", "WAIT", "STOP"}) ASSERT_TRUE(editor->AddAction(action));
    editor->Up();  // STOP above WAIT
    EXPECT_EQ(editor->current(), 1);
    editor->Up();
    editor->Up();  // stays first
    EXPECT_EQ(editor->current(), 0);
    editor->SelectStep(1);  // PLAY
    editor->Down();
    editor->Down();  // stays last
    EXPECT_EQ(editor->current(), 2);
    EXPECT_EQ(field(2, kAction), "PLAY");
    editor->TitleChanged("Order");
    ASSERT_TRUE(editor->Close());
    EXPECT_EQ(savedSteps(), (std::vector<std::string>{"1 STOP 0 Yes 0 Order", "2 WAIT 0 Yes 0 Order",
                                                      "3 PLAY 0 Yes 0 Order"}));
    EXPECT_EQ(file->buttonTitle(), "Order");
    Database database = file->openDatabase();
    EXPECT_FALSE(database.hasTable("Work"));
}

// Deleting WAIT (index 1) leaves PLAY and STOP, renumbered 1 and 2.
TEST_F(ButtonEditorTest, DeleteRenumbersAndMakesTheFirstStepCurrent) {
    open();
    for (const char* action : {"PLAY", "WAIT", "STOP"}) ASSERT_TRUE(editor->AddAction(action));
    editor->SelectStep(1);
    editor->Delete();
    EXPECT_EQ(editor->current(), 0);
    ASSERT_TRUE(editor->Close());
    EXPECT_EQ(savedSteps(),
              (std::vector<std::string>{"1 PLAY 0 Yes 0 Play test", "2 STOP 0 Yes 0 Play test"}));
}

// Reopening under another title still loads the steps saved for button 14, and the first step
// becomes current.
TEST_F(ButtonEditorTest, ReopeningTheButtonShowsItsSavedSteps) {
    open();
    ASSERT_TRUE(editor->AddAction("STOP"));
    ASSERT_TRUE(editor->Close());
    open("Again");
    ASSERT_EQ(editor->steps().size(), 1u);
    EXPECT_EQ(field(0, kAction), "STOP");
    EXPECT_EQ(editor->current(), 0);
}
