/*
 * Tests ActionListEditor, which edits the MainNT Action List of an auto-test file. Its boxes hold
 * one row's No, Page, Time, Data and Action; a kind choice (VCR or camera command, timed or key
 * wait) sets Page, Time, Mode and ModeNo; and Add, Change, Delete, Up and Down rewrite the table.
 * stored() reads the table back in NoSort order, one line per row, so each test checks the
 * editor's effect on the file itself. Each test opens the editor over the fixture's file.
 */
#include <gtest/gtest.h>

#include "core/autotest/ActionList.h"
#include "core/autotest/ActionListEditor.h"
#include "core/shell/db/Database.h"

#include "AutoTestFixtures.h"

#include <memory>

using namespace tovme;
using test::Column;

namespace {

using Box = ActionListEditor::Box;

class ActionListEditorTest : public test::AutoTestFixture {
protected:
    // Writes rows straight into MainNT before Open, through a database handle that closes when the
    // function returns.
    void addActions(const std::vector<ActionRecord>& actions) {
        Database database = file->openDatabase();
        for (const auto& action : actions) AddAction(database, "MainNT", action);
    }
    // The stored Action List, one "No Page Time Data Action Mode ModeNo" line per row in NoSort order.
    std::vector<std::string> stored() {
        Database database = file->openDatabase();
        std::vector<std::string> lines;
        for (const EditorRow& row : ReadRowsInOrder(
                 database, "MainNT", {"No", "Page", "Time", "Data", "Action", "Mode", "ModeNo"})) {
            std::string line;
            for (const auto& field : row.fields) line += (line.empty() ? "" : " ") + field;
            lines.push_back(line);
        }
        return lines;
    }
    // Sets a box as if typed; nothing is stored until Add or Change.
    void type(Box box, const std::string& text) { editor.SetBox(box, text); }

    // Declared before editor, so it is constructed first and *file is valid when the editor is
    // built.
    std::unique_ptr<AutoTestFile> file = std::make_unique<AutoTestFile>(makeFile("KQ40"));
    ActionListEditor editor{env, *file};
};

}  // namespace

TEST_F(ActionListEditorTest, ANewFileStartsWithAVcrCommandAndTheFirstAddMakesRowOne) {
    ASSERT_TRUE(editor.Open());
    editor.FirstTick();
    EXPECT_EQ(editor.heading(), "FileName : KQ40");
    // A new list starts on a VCR command: mode 0, Page N, Time 24.
    EXPECT_EQ(editor.modeNo(), 0);
    EXPECT_FALSE(editor.camera());
    EXPECT_TRUE(editor.commandVisible());
    EXPECT_FALSE(editor.waitVisible());
    EXPECT_EQ(editor.box(Box::kPageBox), "N");
    EXPECT_EQ(editor.box(Box::kTimeBox), "24");
    type(Box::kDataBox, "34");
    type(Box::kActionBox, "PLAY");
    // On an empty list Add makes row 1 and selects it.
    ASSERT_TRUE(editor.Add());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 34 PLAY VCR 0"}));
    EXPECT_EQ(editor.current(), 0);
}

TEST_F(ActionListEditorTest, EveryBoxMustBeFilled) {
    ASSERT_TRUE(editor.Open());
    type(Box::kDataBox, "34");
    // Only Data is typed, so both Add and Change refuse, each showing the same text and storing
    // nothing.
    EXPECT_FALSE(editor.Add());
    editor.ChooseWait();
    editor.ChooseKeyWait();
    EXPECT_FALSE(editor.Change());
    EXPECT_EQ(messages.texts(), (std::vector<std::string>(2, "Input data to each item.")));
    EXPECT_TRUE(stored().empty());
}

TEST_F(ActionListEditorTest, EachKindOfActionIsStoredAsTheTableSays) {
    ASSERT_TRUE(editor.Open());
    struct Case {
        void (*choose)(ActionListEditor&);
        const char* data;
        const char* name;
    };
    // Expected kinds: a VCR command has Page N, Time 24 and Mode VCR 0; a camera command Time 40
    // and Mode Cam; a timed wait Page T, Time 0, Data 0 and Mode Wait 2; a key wait Page K and
    // Data '-'. ChooseTimeWait goes back to a timed wait. ChooseNormal returns to a command but
    // keeps the earlier camera choice, so REW is stored as Cam with Time 40.
    const Case cases[] = {
        {[](ActionListEditor& e) { e.ChooseVcr(); }, "30", "STOP"},
        {[](ActionListEditor& e) { e.ChooseCamera(); }, "33", "REC START/STOP"},
        {[](ActionListEditor& e) { e.ChooseWait(); }, nullptr, "WAIT"},
        {[](ActionListEditor& e) { e.ChooseWait(), e.ChooseKeyWait(); }, nullptr, "Insert, press OK"},
        {[](ActionListEditor& e) { e.ChooseWait(), e.ChooseKeyWait(), e.ChooseTimeWait(); }, nullptr,
         "PAUSE 2"},
        {[](ActionListEditor& e) { e.ChooseNormal(); }, "36", "REW"},
    };
    for (const Case& c : cases) {
        c.choose(editor);
        // Waits set their own Data, so only commands type one.
        if (c.data) type(Box::kDataBox, c.data);
        type(Box::kActionBox, c.name);
        ASSERT_TRUE(editor.Add()) << c.name;
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 30 STOP VCR 0", "2 N 40 33 REC START/STOP Cam 0",
                                                  "3 T 0 0 WAIT Wait 2", "4 K 0 - Insert, press OK Wait 2",
                                                  "5 T 0 0 PAUSE 2 Wait 2", "6 N 40 36 REW Cam 0"}));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ActionListEditorTest, ChangeOnAListWithOneRowAppendsASecondRow) {
    addActions({VcrCommand("34", "PLAY")});
    ASSERT_TRUE(editor.Open());
    type(Box::kDataBox, "30");
    type(Box::kActionBox, "STOP");
    // On a one-row list Change appends rather than rewriting row 1, and the new row becomes
    // current.
    ASSERT_TRUE(editor.Change());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 34 PLAY VCR 0", "2 N 24 30 STOP VCR 0"}));
    EXPECT_EQ(editor.current(), 1);
}

TEST_F(ActionListEditorTest, ChoosingARowLoadsItsBoxesAndItsKind) {
    addActions({VcrCommand("34", "PLAY"), CameraCommand("39", "PHOTO"), OperatorWait("Insert, press OK"),
                TimedWait("WAIT")});
    ASSERT_TRUE(editor.Open());
    EXPECT_EQ(editor.box(Box::kActionBox), "PLAY");
    // Selecting a row restores its kind from the stored Mode and ModeNo as well as its boxes.
    editor.SelectRow(1);
    EXPECT_TRUE(editor.camera());
    EXPECT_EQ(editor.modeText(), "Cam");
    EXPECT_EQ(editor.box(Box::kNoBox), "2");
    EXPECT_EQ(editor.box(Box::kTimeBox), "40");
    editor.SelectRow(2);
    EXPECT_EQ(editor.modeNo(), 2);
    EXPECT_TRUE(editor.waitVisible());
    EXPECT_TRUE(editor.keyWait());
    EXPECT_EQ(editor.box(Box::kDataBox), "-");
    editor.SelectRow(3);
    EXPECT_FALSE(editor.keyWait());
    EXPECT_EQ(editor.box(Box::kActionBox), "WAIT");
}

TEST_F(ActionListEditorTest, ChangeRewritesTheCurrentRowWhichStaysCurrent) {
    addActions({VcrCommand("34", "PLAY"), VcrCommand("30", "STOP"), TimedWait("WAIT")});
    ASSERT_TRUE(editor.Open());
    editor.SelectRow(1);
    editor.ChooseCamera();
    type(Box::kDataBox, "39");
    type(Box::kActionBox, "PHOTO");
    // With several rows, Change rewrites the current row in place, kind included, and keeps it
    // current.
    ASSERT_TRUE(editor.Change());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 34 PLAY VCR 0", "2 N 40 39 PHOTO Cam 0",
                                                  "3 T 0 0 WAIT Wait 2"}));
    EXPECT_EQ(editor.current(), 1);
    EXPECT_EQ(editor.box(Box::kActionBox), "PHOTO");
}

TEST_F(ActionListEditorTest, DeleteRenumbersAndAnEmptyListStartsOverWithTheCommandChoice) {
    addActions({VcrCommand("34", "PLAY"), VcrCommand("30", "STOP"), TimedWait("WAIT")});
    ASSERT_TRUE(editor.Open());
    // Deleting the first row renumbers the rest from 1, after which current reads 1.
    ASSERT_TRUE(editor.Delete());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 30 STOP VCR 0", "2 T 0 0 WAIT Wait 2"}));
    EXPECT_EQ(editor.current(), 1);
    ASSERT_TRUE(editor.Delete());
    ASSERT_TRUE(editor.Delete());
    EXPECT_TRUE(stored().empty());
    // With the list empty there is no current row, Delete refuses, and the boxes return to a new
    // list's VCR defaults.
    EXPECT_EQ(editor.current(), -1);
    EXPECT_FALSE(editor.Delete());
    EXPECT_EQ(editor.modeNo(), 0);
    EXPECT_EQ(editor.box(Box::kPageBox), "N");
    EXPECT_EQ(editor.box(Box::kTimeBox), "24");
}

TEST_F(ActionListEditorTest, UpAndDownMoveTheCurrentRowAndStopAtTheEnds) {
    addActions({VcrCommand("34", "PLAY"), VcrCommand("30", "STOP"), TimedWait("WAIT")});
    ASSERT_TRUE(editor.Open());
    editor.Up();  // No 1 stays
    editor.SelectRow(2);
    // Up swaps the current row with the one above, and current moves with it, so WAIT goes from
    // third to first in two calls and stays selected.
    editor.Up();
    EXPECT_EQ(editor.current(), 1);
    editor.Up();
    EXPECT_EQ(editor.current(), 0);
    EXPECT_EQ(editor.box(Box::kActionBox), "WAIT");
    editor.Down();
    editor.Down();
    editor.Down();  // the last stays
    EXPECT_EQ(editor.current(), 2);
    editor.SelectRow(0);
    editor.Down();
    // The last Down swapped PLAY and STOP. No is rewritten 1..3 in NoSort order, so a move
    // exchanges positions and does not carry old numbers along.
    Database database = file->openDatabase();
    EXPECT_EQ(Column(database, "MainNT", "Action", "NoSort"),
              (std::vector<std::string>{"STOP", "PLAY", "WAIT"}));
    EXPECT_EQ(Column(database, "MainNT", "No", "NoSort"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ActionListEditorTest, OpeningRenumbersTheListAndWritesVtrAsVcr) {
    {
        Database database = file->openDatabase();
        Recordset rows = database.openTable("MainNT");
        // Nos 7 and 3 are out of order and use the VTR mode name; Open renumbers them 1 and 2 in
        // No order and stores the mode as VCR.
        for (auto [no, name] : {std::pair{7, "STOP"}, std::pair{3, "PLAY"}}) {
            rows.addNew();
            rows.set("No", no);
            rows.set("Page", "N");
            rows.set("Time", "24");
            rows.set("Data", "30");
            rows.set("Action", name);
            rows.set("Mode", "VTR");
            rows.set("ModeNo", 0);
            rows.update();
        }
    }
    ASSERT_TRUE(editor.Open());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 N 24 30 PLAY VCR 0", "2 N 24 30 STOP VCR 0"}));
    EXPECT_EQ(editor.box(Box::kActionBox), "PLAY");
}
