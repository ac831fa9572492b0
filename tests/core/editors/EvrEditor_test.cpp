/*
 * Drives EvrEditor, the hex grid editor over the workstation's page store, through key presses,
 * cell selection, page buttons, and Save and Load of a .pri file. Each page has its own grid whose
 * cursor is a GridCell of row and column. Row 0 and column 0 are headers, and GridCell{r, c} is
 * address (r - 1) * 16 + (c - 1). Typed digits collect in the cell and reach the store only when
 * the entry is complete, padded or left. A cell is marked when what it commits differs from the
 * stored value.
 */
#include <gtest/gtest.h>

#include "core/datahandling/PageStore.h"
#include "core/editors/EvrEditor.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Key codes as KeyDown receives them: carriage return, backspace and space.
constexpr int kEnter = 13, kBackspace = 8, kSpace = 32;

struct Bench {
    test::TestWorkstation t;
    EvrEditor editor{t.ws};
    PageStore& store() { return t.ws.pageStore(); }

    // The model is set before Open, which shows it as the title.
    Bench() {
        t.ws.current.model = "MZT-KQ40";
        editor.Open();
    }
    void type(const std::string& keys) {
        for (char key : keys) editor.KeyDown(key);
    }
    // Reads through the store, not the grid, so tests can tell a committed byte from one only
    // shown in the cell.
    std::string value(int page, int address) { return store().value(page, address).text(); }
};

}  // namespace

TEST(EvrEditor, OpensOnEveryTabWithoutClearingTheStore) {
    test::TestWorkstation t;
    t.ws.current.model = "DX-1";
    t.ws.pageStore().setRead(3, 0x10, Cell::byte(0x42));
    EvrEditor editor(t.ws);
    editor.Open();
    EXPECT_EQ(editor.TxtTitle(), "DX-1");
    EXPECT_TRUE(editor.shownTabs().all());
    EXPECT_EQ(editor.currentPage(), 0);
    // Every page's cursor starts on the first data cell; page 7 is checked here.
    EXPECT_EQ(editor.cursor(7), (GridCell{1, 1}));
    EXPECT_EQ(t.ws.pageStore().value(3, 0x10).text(), "42");
    EXPECT_EQ(editor.cellText(3, 0x10), "");  // the grids start empty
}

TEST(EvrEditor, TypingTwoDigitsCommitsAndMovesOn) {
    Bench b;
    b.type("1F");
    EXPECT_EQ(b.editor.cellText(0, 0), "1F");
    EXPECT_EQ(b.value(0, 0), "1F");
    EXPECT_TRUE(b.editor.cellMarked(0, 0));
    // After two digits the cursor moves from address 0 to address 1, which is GridCell{1, 2}.
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 2}));

    // The store's own value typed again: stored, not yellow.
    b.store().setRead(0, 1, Cell::byte(0x20));
    b.type("20");
    EXPECT_FALSE(b.editor.cellMarked(0, 1));

    // Back on "1F": one digit replaces it and waits for the second.
    b.editor.SelectionChanged(0, GridCell{1, 1});
    b.type("7");
    EXPECT_EQ(b.editor.cellText(0, 0), "7");
    EXPECT_EQ(b.value(0, 0), "1F");
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 1}));
}

TEST(EvrEditor, KeysThatDoNotActOnTheCell) {
    Bench b;
    // The numeric keypad, letters past F, punctuation, arrows.
    for (int key : {0x60, 0x61, 0x69, int('G'), int('Z'), 0xBE, 37, 40})
        EXPECT_FALSE(b.editor.KeyDown(key)) << key;
    EXPECT_EQ(b.editor.cellText(0, 0), "");
    // A cursor on a header cell.
    b.editor.SelectionChanged(0, GridCell{0, 3});
    // Row 0 and column 0 hold headers, so a digit typed there is not taken.
    EXPECT_FALSE(b.editor.KeyDown('5'));
    b.editor.SelectionChanged(0, GridCell{4, 0});
    EXPECT_FALSE(b.editor.KeyDown('5'));
}

TEST(EvrEditor, EnterBackspaceAndSpace) {
    Bench b;
    b.type("5");
    // Enter pads a lone digit with a leading zero and commits it as if two digits had been typed.
    b.editor.KeyDown(kEnter);
    EXPECT_EQ(b.editor.cellText(0, 0), "05");
    EXPECT_EQ(b.value(0, 0), "05");  // a padded entry is committed
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 2}));
    b.editor.KeyDown(kEnter);  // an empty cell only moves on
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 3}));

    b.editor.SelectionChanged(0, GridCell{1, 1});
    // Backspace clears only the grid text: the store keeps "05" and the cursor stays put.
    b.editor.KeyDown(kBackspace);
    EXPECT_EQ(b.editor.cellText(0, 0), "");
    EXPECT_EQ(b.value(0, 0), "05");  // emptying leaves the store
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 1}));
    b.editor.KeyDown(kSpace);
    EXPECT_EQ(b.editor.cursor(0), (GridCell{1, 2}));
}

TEST(EvrEditor, NextCellWrapsAndStopsAtTheEnd) {
    Bench b;
    b.editor.SelectionChanged(0, GridCell{1, 16});
    // Column 16 is the last of a row, so the move wraps to column 1 of the next row.
    b.type("AA");
    EXPECT_EQ(b.editor.cursor(0), (GridCell{2, 1}));
    b.editor.SelectionChanged(0, GridCell{16, 16});
    // At the last cell, address 0xFF, the value is still committed, but there is no next cell and
    // the cursor stays.
    b.type("BB");
    EXPECT_EQ(b.editor.cursor(0), (GridCell{16, 16}));
    EXPECT_EQ(b.value(0, 0xFF), "BB");
}

TEST(EvrEditor, LeavingACellPadsItsEntry) {
    Bench b;
    b.editor.TabClick(2);
    b.type("5");
    // Selecting a cell on another page first pads and commits the pending "5" on page 2, then
    // switches to page 4.
    b.editor.SelectionChanged(4, GridCell{3, 3});
    EXPECT_EQ(b.editor.cellText(2, 0), "05");
    EXPECT_EQ(b.value(2, 0), "05");
    EXPECT_EQ(b.editor.currentPage(), 4);
    EXPECT_EQ(b.editor.cursor(4), (GridCell{3, 3}));
}

TEST(EvrEditor, PageButtons) {
    Bench b;
    // Pressing the buttons for pages 1 to 15 hides them, leaving only page 0 shown.
    for (int page = 1; page < 16; ++page) b.editor.PageButton(page);
    EXPECT_EQ(b.editor.shownTabs().count(), 1u);
    b.editor.PageButton(0);  // the only tab shown stays
    EXPECT_TRUE(b.editor.tabShown(0));
    b.editor.PageButton(9);
    EXPECT_TRUE(b.editor.tabShown(9));
    EXPECT_EQ(b.editor.currentPage(), 9);
    // A second press hides page 9 again. With the current page hidden, page 0, the only one left,
    // becomes current.
    b.editor.PageButton(9);
    EXPECT_FALSE(b.editor.tabShown(9));
    EXPECT_EQ(b.editor.currentPage(), 0);
}

// Pages 0 and 1 shown: blocks of 256 address lines for them where the store holds values, one
// "@" for every other page, even where the store holds values.
TEST(EvrEditor, SaveWritesTheShownPagesOfTheStore) {
    Bench b;
    b.store().setRead(1, 0xFF, Cell::byte(0x12));
    b.store().setRead(1, 0x00, Cell::absent());
    b.store().setRead(5, 0x00, Cell::byte(0x99));  // hidden below
    b.type("AB");                                  // page 0, address 00
    // Pages 2 to 15 are hidden, so only pages 0 and 1 are written out in full.
    for (int page = 2; page < 16; ++page) b.editor.PageButton(page);
    ASSERT_TRUE(b.editor.Save(b.t.folder(), "STD1", nullptr));

    // The layout is the name line, then for each shown page its 256 addresses from 0xFF down to 0,
    // then "@". Each address is "0" when the store has no value, or "1" followed by the value
    // text.
    std::string expected = "STD1\r\n";
    for (int page = 0; page < 2; ++page) {
        for (int address = 255; address >= 0; --address) {
            const std::string value = b.value(page, address);
            // The expected text is built from the store itself, so the file must match the store
            // line for line.
            expected += value.empty() ? "0\r\n" : "1" + value + "\r\n";
        }
        expected += "@\r\n";
    }
    for (int page = 2; page < 16; ++page) expected += "@\r\n";
    EXPECT_EQ(test::readText(b.t.folder() / "STD1.pri"), expected);
    EXPECT_NE(expected.find("\r\n112\r\n"), std::string::npos);
    // An absent cell has the text "xx" and is written as a value, not as "0". Address 0 of page 1
    // is the last line before that page's "@".
    EXPECT_NE(expected.find("\r\n1xx\r\n@"), std::string::npos);
    EXPECT_NE(expected.find("\r\n1AB\r\n@"), std::string::npos);
}

TEST(EvrEditor, LoadShowsEveryPageOnItsOwnGrid) {
    Bench b;
    b.store().setRead(3, 0x20, Cell::byte(0x33));
    // A single digit stays pending in the cell, so page 0 is saved empty, and after Load address 0
    // reads "".
    b.editor.KeyDown('4');
    ASSERT_TRUE(b.editor.Save(b.t.folder(), "SET", nullptr));  // page 0 empty, page 3 with one byte
    b.store().clearAll();
    b.store().setRead(0, 0, Cell::byte(0x77));  // replaced by the file's "@" block
    // Load puts each page's values into that page's own grid and takes the file name without its
    // extension as the store's serial number.
    ASSERT_EQ(b.editor.Load(b.t.folder() / "SET.pri", nullptr), LoadOutcome::Loaded);
    EXPECT_EQ(b.editor.cellText(3, 0x20), "33");
    EXPECT_EQ(b.editor.cellText(0, 0), "");
    EXPECT_EQ(b.value(0, 0), "");
    EXPECT_EQ(b.t.ws.pageStore().SerialNo(), "SET");
}
