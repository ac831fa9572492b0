/*
 * Exercises StepEditor, which edits one adjustment button's steps through a working table AtWork
 * in the current file, and the free layout helpers that set its field heads, visibility, Enter
 * order, accepted keys and tool tips. The fixture opens the editor on button 3 of Main, with
 * button 4 present so saving can be seen to leave other buttons alone. shown() and atWork() render
 * the list and the table in one format, so every edit is checked in both. A session runs Open,
 * then edits, then Close, which asks to save only once modified and drops AtWork when it succeeds.
 */
#include <gtest/gtest.h>

#include "core/adjust/MdlAutoAdjust.h"
#include "core/adjust/StepEditor.h"

#include "AdjustTestBench.h"

using namespace tovme;
using test::Step;
using Rows = std::vector<std::string>;

namespace {

// Builds a step with its Ok and Ng jump targets set.
Step jumping(int no, const std::string& comment, int ok, int ng) {
    Step step;
    step.no = no;
    step.comment = comment;
    step.ok = ok;
    step.ng = ng;
    return step;
}

class StepEditorTest : public ::testing::Test, public test::AdjustTestBench {
protected:
    // adjustButNo and adjustButTitle select the button that Open loads and Close saves to.
    void SetUp() override {
        file = makeCurrentFile("MZT-KQ40");
        adjust.state.adjustButNo = 3;
        adjust.state.adjustButTitle = "Focus";
    }

    void open(const std::vector<Step>& steps) {
        // Stored out of order: the editor shows them by No.
        std::vector<Step> stored(steps.rbegin(), steps.rend());
        addSteps(file, "Main", 3, "Focus", stored);
        // A second button's step, which no test here should change.
        addSteps(file, "Main", 4, "Iris", {{1, "other"}});
        ASSERT_TRUE(editor.Open());
    }

    // The editor's steps: "No:Ok/Ng:comment".
    Rows shown() const {
        Rows rows;
        for (const AdjustStep& s : editor.steps())
            rows.push_back(std::to_string(s.no) + ":" + std::to_string(s.ok) + "/" + std::to_string(s.ng) +
                           ":" + s.comment);
        return rows;
    }
    // The working table in the same terms, by No.
    Rows atWork() {
        Rows rows;
        Database db = open(file);
        for (Recordset rs = db.query("SELECT * FROM AtWork ORDER BY [No]"); !rs.eof(); rs.moveNext())
            rows.push_back(rs["No"].text() + ":" + rs["Ok"].text() + "/" + rs["Ng"].text() + ":" +
                           rs["Comment"].text());
        return rows;
    }
    // Declaring open(steps) hides the bench's open, so this forwards to it to keep open(file)
    // usable.
    Database open(const std::filesystem::path& f) const { return AdjustTestBench::open(f); }

    std::filesystem::path file;
    // Built before SetUp runs; the tests expect Open to use the button set in SetUp.
    StepEditor editor{workstation, adjust};
};

}  // namespace

TEST_F(StepEditorTest, OpensOnTheButtonsStepsInStepOrder) {
    open({{1, "one"}, {2, "two"}, jumping(3, "three", 1, 2)});
    // The caption is the file's model name, the name is the button title, and the first step
    // becomes current and fills the fields.
    EXPECT_EQ(editor.caption(), "MZT-KQ40");
    EXPECT_EQ(editor.name(), "Focus");
    EXPECT_EQ(shown(), (Rows{"1:0/0:one", "2:0/0:two", "3:1/2:three"}));
    EXPECT_EQ(atWork(), shown());
    EXPECT_EQ(editor.current(), 0);
    EXPECT_EQ(editor.field(StepField::Comment), "one");
    EXPECT_EQ(editor.field(StepField::Addr), "10");
    EXPECT_EQ(editor.action(), "Write");
    // Opening alone leaves modified off, which decides whether Close asks before saving.
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.pasteEnabled());
    editor.ApplyLayout();  // the 10 ms timer
    EXPECT_TRUE(editor.modified());
}

TEST_F(StepEditorTest, NewAndDeleteRenumberStepsAndJumps) {
    struct Case {
        const char* what;
        int current;
        Rows expected;
    };
    const std::vector<Step> start{jumping(1, "a", 3, 0), jumping(2, "b", 2, 1), jumping(3, "c", 0, 3),
                                  jumping(4, "d", 0, 4)};
    // Start: a has Ok 3, b has Ok 2 Ng 1, c has Ng 3, d has Ng 4. New after row 1 inserts step 3,
    // so jumps to 3 or later grow by one (a 3→4, c 3→4, d 4→5) while b's 2 stays. NewBefore
    // inserts step 2, so b's Ok 2 also becomes 3. Deleting step 2 lowers jumps above 2; deleting
    // step 1 turns b's Ng 1 into 0.
    const Case cases[] = {
        {"New", 1, {"1:4/0:a", "2:2/1:b", "3:0/0:", "4:0/4:c", "5:0/5:d"}},
        {"NewBefore", 1, {"1:4/0:a", "2:0/0:", "3:3/1:b", "4:0/4:c", "5:0/5:d"}},
        {"Delete", 1, {"1:2/0:a", "2:0/2:c", "3:0/3:d"}},
        {"Delete", 0, {"1:1/0:b", "2:0/2:c", "3:0/3:d"}},  // a jump to a deleted step 1 becomes 0
        {"Cut", 3, {"1:3/0:a", "2:2/1:b", "3:0/3:c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " on row " + std::to_string(c.current));
        messages.clear();
        // Clears button 3's stored steps, so that open adds start to an empty button in every
        // case.
        adjust.DeleteButtonSteps(3);
        open(start);
        editor.SelectStep(c.current);
        const std::string what = c.what;
        if (what == "New") {
            EXPECT_TRUE(editor.New());
        }
        if (what == "NewBefore") {
            EXPECT_TRUE(editor.NewBefore());
        }
        if (what == "Delete") editor.Delete();
        if (what == "Cut") editor.Cut();
        EXPECT_EQ(shown(), c.expected);
        // The working table follows every list edit at once, not only on Close.
        EXPECT_EQ(atWork(), c.expected);
        EXPECT_TRUE(messages.boxes().empty());
    }
}

TEST_F(StepEditorTest, TheNewStepBecomesCurrentAndTheDeletedOneItsSuccessor) {
    open({{1, "one"}, {2, "two"}, {3, "three"}});
    editor.SelectStep(1);
    editor.ChooseAction("Check");
    ASSERT_TRUE(editor.New());
    // New inserts after the current step and selects it.
    EXPECT_EQ(editor.current(), 2);
    EXPECT_EQ(editor.steps()[2].action, "Check");  // the action list's choice
    // A new step starts with Page 0, Mask 00 and an empty comment.
    EXPECT_EQ(editor.field(StepField::Page), "0");
    EXPECT_EQ(editor.field(StepField::Mask), "00");
    EXPECT_EQ(editor.field(StepField::Comment), "");
    // The new step's comment is empty: New refuses until something is typed.
    EXPECT_FALSE(editor.New());
    EXPECT_EQ(messages.lastText(), "Please input something to each item. ");
    EXPECT_EQ(editor.steps().size(), 4u);

    editor.SelectStep(3);
    editor.Delete();
    EXPECT_EQ(editor.current(), 2);  // the last step, as none is left at that position
    editor.SelectStep(0);
    // Deleting the first step selects its successor, which now sits at row 0.
    editor.Delete();
    EXPECT_EQ(editor.current(), 0);
    EXPECT_EQ(editor.field(StepField::Comment), "two");
}

TEST_F(StepEditorTest, AnInsertionPushingAJumpBeyondTheLastStepCutsIt) {
    open({jumping(1, "a", 5, 0), {2, "b"}});  // a jump already beyond the steps
    editor.SelectStep(0);
    // Jump 5 already lies past the 2 steps; the insertion would make it 6, and it is cut to the
    // new last step 3 with one exclamation box.
    ASSERT_TRUE(editor.New());
    EXPECT_EQ(shown(), (Rows{"1:3/0:a", "2:0/0:", "3:0/0:b"}));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Step No. is exceeded.");
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(StepEditorTest, CopyCutAndPasteInsertBeforeTheCurrentStep) {
    open({{1, "one"}, jumping(2, "two", 3, 0), {3, "three"}});
    editor.SelectStep(2);
    // Copy leaves the list as it is and only enables Paste.
    editor.Copy();
    EXPECT_TRUE(editor.pasteEnabled());
    EXPECT_EQ(shown().size(), 3u);
    editor.SelectStep(0);
    // Paste inserts the copy before the current step and leaves it current. Two's Ok 3 follows its
    // old target, now step 4.
    editor.Paste();
    EXPECT_EQ(shown(), (Rows{"1:0/0:three", "2:0/0:one", "3:4/0:two", "4:0/0:three"}));
    EXPECT_EQ(editor.current(), 0);
    editor.SelectStep(2);
    // Cut removes the step and puts it on the clipboard in place of the copy. Pasting at its
    // successor puts it back with its Ok 4 as it was.
    editor.Cut();
    EXPECT_EQ(shown(), (Rows{"1:0/0:three", "2:0/0:one", "3:0/0:three"}));
    editor.Paste();
    EXPECT_EQ(shown(), (Rows{"1:0/0:three", "2:0/0:one", "3:4/0:two", "4:0/0:three"}));
    EXPECT_EQ(atWork(), shown());
}

TEST_F(StepEditorTest, LeavingAFieldFillsItIn) {
    struct Case {
        StepField field;
        const char *typed, *kept;
    };
    // Leaving a field fills an empty one with a default and pads Addr and Data to two hex digits
    // (7 → 07, F → 0F). Page, Mask and the number fields fall back to 0, and an empty comment
    // stays empty.
    const Case cases[] = {
        {StepField::Page, "", "0"},     {StepField::Page, "A", "A"}, {StepField::Addr, "", "00"},
        {StepField::Addr, "7", "07"},   {StepField::Data, "", "00"}, {StepField::Data, "F", "0F"},
        {StepField::Data, "8C", "8C"},  {StepField::Mask, "", "0"},  {StepField::Times, "", "0"},
        {StepField::Interval, "", "0"}, {StepField::Wait, "", "0"},  {StepField::Wait, "250", "250"},
        {StepField::Ok, "", "0"},       {StepField::Ng, "2", "2"},   {StepField::Comment, "", ""},
    };
    open({{1, "one"}, {2, "two"}});
    // Every case edits the first step, current since Open, so row 1 of AtWork ends up holding the
    // last value typed into each field.
    for (const Case& c : cases) {
        editor.TypeField(c.field, c.typed);
        editor.LeaveField(c.field);
        EXPECT_EQ(editor.field(c.field), c.kept) << static_cast<int>(c.field) << " " << c.typed;
    }
    EXPECT_TRUE(messages.boxes().empty());
    Database db = open(file);
    Recordset row = db.query("SELECT * FROM AtWork WHERE [No] = 1");
    EXPECT_EQ(row["Page"].text(), "A");
    EXPECT_EQ(row["Data"].text(), "8C");
    EXPECT_EQ(row["Wait"].integer(), 250);
    EXPECT_EQ(row["Ng"].integer(), 2);
}

TEST_F(StepEditorTest, AJumpBeyondTheLastStepIsCutToIt) {
    open({{1, "one"}, {2, "two"}, {3, "three"}});
    editor.TypeField(StepField::Ok, "7");
    editor.LeaveField(StepField::Ok);
    // Ok 7 with three steps is cut to 3 in both the field and the step, with one box.
    EXPECT_EQ(editor.field(StepField::Ok), "3");
    EXPECT_EQ(editor.steps()[0].ok, 3);
    EXPECT_EQ(messages.texts(), Rows{"Step No. is exceeded."});
}

TEST_F(StepEditorTest, ClosingWithYesSavesUnderTheTypedName) {
    open({{1, "one"}, {2, "two"}});
    // ApplyLayout marks the editor modified, so Close asks before saving.
    editor.ApplyLayout();
    editor.SelectStep(1);
    editor.TypeField(StepField::Comment, "second");
    editor.LeaveField(StepField::Comment);
    editor.SetName("Focus new");
    // The next question is answered Yes. Close then saves the list to button 3 under the name
    // given to SetName, updates adjustButTitle and drops AtWork.
    messages.answer(MsgAnswer::Yes);
    ASSERT_TRUE(editor.Close());
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Save Data Before Exiting?");
    EXPECT_EQ(messages.boxes()[0].title, "Confirmation");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(button(file, "Main", 3), (Rows{"1|Focus new|one", "2|Focus new|second"}));
    EXPECT_EQ(button(file, "Main", 4), (Rows{"1|Iris|other"}));
    EXPECT_EQ(adjust.state.adjustButTitle, "Focus new");
    EXPECT_FALSE(open(file).hasTable("AtWork"));
}

TEST_F(StepEditorTest, ClosingWithNoKeepsTheStepsButTakesTheName) {
    open({{1, "one"}});
    // The deletion makes Close ask, and No keeps the stored steps and their old title, while
    // adjustButTitle still takes the new name.
    editor.Delete();
    editor.SetName("Other");
    messages.answer(MsgAnswer::No);
    ASSERT_TRUE(editor.Close());
    EXPECT_EQ(button(file, "Main", 3), (Rows{"1|Focus|one"}));
    EXPECT_EQ(adjust.state.adjustButTitle, "Other");
    EXPECT_FALSE(open(file).hasTable("AtWork"));
}

TEST_F(StepEditorTest, UnmodifiedClosesWithoutAsking) {
    open({{1, "one"}});
    // Neither ApplyLayout nor any edit has run, so Close asks nothing and still drops AtWork.
    ASSERT_TRUE(editor.Close());
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_FALSE(open(file).hasTable("AtWork"));
}

TEST_F(StepEditorTest, ARefusedSaveKeepsTheEditorOpen) {
    open({{1, "one"}, {2, "two"}});
    editor.SelectStep(0);
    // This inserts step 2 with an empty comment. Saving refuses it, names its No, returns false
    // and keeps AtWork.
    ASSERT_TRUE(editor.New());  // a blank step 2 among others
    messages.answer(MsgAnswer::Yes);
    EXPECT_FALSE(editor.Close());
    EXPECT_EQ(messages.lastText(), "Input Error. No.2");
    EXPECT_TRUE(open(file).hasTable("AtWork"));
    // Filled in, it saves.
    editor.TypeField(StepField::Comment, "middle");
    editor.LeaveField(StepField::Comment);
    messages.answer(MsgAnswer::Yes);
    EXPECT_TRUE(editor.Close());
    EXPECT_EQ(button(file, "Main", 3), (Rows{"1|Focus|one", "2|Focus|middle", "3|Focus|two"}));
}

TEST_F(StepEditorTest, AnEmptyButtonGetsABlankStepAndSavesEmpty) {
    // Button 9 has no stored steps, so Open leaves no current step (-1) and New has no filled
    // fields to accept.
    adjust.state.adjustButNo = 9;
    adjust.state.adjustButTitle = " ---- ";
    ASSERT_TRUE(editor.Open());
    EXPECT_EQ(editor.current(), -1);
    EXPECT_FALSE(editor.New());  // nothing in the fields
    // AddBlankStep adds step 1, with Addr 00, only while the list is empty.
    editor.AddBlankStep();
    EXPECT_EQ(shown(), (Rows{"1:0/0:"}));
    editor.AddBlankStep();  // only while there are no steps
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(editor.field(StepField::Addr), "00");
    messages.clear();
    messages.answer(MsgAnswer::Yes);
    // A list holding only the blank step saves as no rows for button 9.
    EXPECT_TRUE(editor.Close());
    EXPECT_TRUE(button(file, "Main", 9).empty());
}

TEST_F(StepEditorTest, DetailWindowsEditTheCurrentStep) {
    Step check;
    check.no = 1;
    check.action = "Check";
    check.data = "80";
    check.mask = "05";
    open({check});
    EXPECT_EQ(editor.detailWindow(), DetailWindow::CheckWidth);
    // The detail functions work on editor.operands(), and ApplyOperands writes the result back to
    // both the fields and the current step; 90 and 80 give centre 88 and half width 08.
    const auto result = CheckWidthOk(CheckWidthBox{"90", "80"}, editor.operands(), messages);
    ASSERT_TRUE(result);
    editor.ApplyOperands(*result);
    EXPECT_EQ(editor.field(StepField::Data), "88");
    EXPECT_EQ(editor.field(StepField::Mask), "08");
    EXPECT_EQ(editor.steps()[0].data, "88");
    // The window follows the chosen action, so switching to Write leaves none.
    editor.ChooseAction("Write");
    EXPECT_EQ(editor.detailWindow(), DetailWindow::None);
}

TEST(StepEditorLayout, HeadsAndHiddenFieldsFollowTheAction) {
    struct Case {
        const char* action;
        std::array<std::string, 4> heads;
        std::array<bool, 4> visible;
        int maskLength;
    };
    // Only 2ByteChk has a four-digit Mask, with its Addr and Data heads reading Lower and Upper.
    // Write and Store hide Mask, and InputKey and Jump hide all four operand fields.
    const Case cases[] = {
        {"Write", {"Page", "Addr", "Data", ""}, {true, true, true, false}, 2},
        {"Store", {"Page", "Addr", "Data", ""}, {true, true, true, false}, 2},
        {"WriteBit", {"Page", "Addr", "Hi/Lw", "Mask"}, {true, true, true, true}, 2},
        {"CheckBit", {"Page", "Addr", "Hi/Lw", "Mask"}, {true, true, true, true}, 2},
        {"Check", {"Page", "Addr", "Data", "Width(+-)"}, {true, true, true, true}, 2},
        {"2ByteChk", {"Page", "Lower", "Upper", "Width(+-)"}, {true, true, true, true}, 4},
        {"Calcu", {"Page", "Addr", "Data", "CalcuType"}, {true, true, true, true}, 2},
        {"InputKey", {"", "", "", ""}, {false, false, false, false}, 2},
        {"Jump", {"", "", "", ""}, {false, false, false, false}, 2},
    };
    for (const Case& c : cases) {
        const ActionLayout layout = ActionLayoutOf(c.action);
        EXPECT_EQ(layout.heads, c.heads) << c.action;
        EXPECT_EQ(layout.visible, c.visible) << c.action;
        EXPECT_EQ(layout.maskLength, c.maskLength) << c.action;
        EXPECT_EQ(StepFieldLength(StepField::Mask, layout), c.maskLength);
    }
}

TEST(StepEditorLayout, EnterGoesRoundTheFieldsPastHiddenOnes) {
    using F = StepField;
    const ActionLayout check = ActionLayoutOf("Check");
    // The full Enter cycle when all fields are visible: the operands, then Comment, Wait, Ok, Ng,
    // Times, Interval and back to Page.
    const F order[] = {F::Page, F::Addr, F::Data, F::Mask,  F::Comment,
                       F::Wait, F::Ok,   F::Ng,   F::Times, F::Interval};
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(NextField(order[i], check), order[(i + 1) % std::size(order)]) << i;
    // Hidden fields are skipped: Write goes from Data past Mask to Comment, and Jump wraps from
    // Interval past all four operands to Comment.
    EXPECT_EQ(NextField(F::Data, ActionLayoutOf("Write")), F::Comment);
    EXPECT_EQ(NextField(F::Interval, ActionLayoutOf("Jump")), F::Comment);
    EXPECT_EQ(NextField(F::Comment, ActionLayoutOf("InputKey")), F::Wait);
}

TEST(StepEditorLayout, KeysOfEachKindOfField) {
    using F = StepField;
    struct Case {
        F field;
        int key, typed;
    };
    // StepFieldKey returns the key to accept, or 0 to drop it. Hex fields take hex digits and
    // upper-case letters (a → A) but not g or a blank; the number fields take digits only, and
    // Comment takes anything. Backspace 8, Enter 13 and Escape 27 pass through.
    const Case cases[] = {
        {F::Page, 'a', 'A'},   {F::Addr, 'F', 'F'},    {F::Data, '9', '9'},    {F::Mask, 'g', 0},
        {F::Mask, ' ', 0},     {F::Data, 8, 8},        {F::Addr, 13, 13},      {F::Page, 27, 27},
        {F::Ok, '7', '7'},     {F::Ng, 'a', 0},        {F::Wait, '-', 0},      {F::Times, 8, 8},
        {F::Interval, 'A', 0}, {F::Comment, 'x', 'x'}, {F::Comment, ' ', ' '},
    };
    for (const Case& c : cases) EXPECT_EQ(StepFieldKey(c.field, c.key), c.typed) << c.key;
}

TEST(StepEditorLayout, TheToolTipFollowsTheAction) {
    EXPECT_EQ(ActionToolTip("Write"), "Write data to requested Page/Address.");
    EXPECT_EQ(
        ActionToolTip("Check"),
        "Check the specified Page/Address data with Cam-Corder data. Use Width(+-) to make permissible range "
        "wider.");
    EXPECT_EQ(ActionToolTip("2ByteChk"), "Check the specified Page/Address data.");
    // Calcu and Jump have no tool tip, and AdjustActions lists the nine action names in this fixed
    // order.
    EXPECT_EQ(ActionToolTip("Calcu"), std::nullopt);
    EXPECT_EQ(ActionToolTip("Jump"), std::nullopt);
    EXPECT_EQ(AdjustActions(), (Rows{"Write", "WriteBit", "Check", "CheckBit", "InputKey", "2ByteChk",
                                     "Store", "Calcu", "Jump"}));
}
