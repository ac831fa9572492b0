/*
 * Tests how the rows of one button are found and listed: page titles built from stored rows, the
 * index an older file gains when it is first opened, where a save puts new rows, and the error
 * raised for a missing table. The fixture adds two helpers to the bench. plan reads the engine's
 * query plan for a ButNo lookup, so a test can see whether an index is used. titles opens the file
 * and returns PageButtonTitles for its Main table.
 */
#include <gtest/gtest.h>

#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"

#include "AdjustTestBench.h"

using namespace tovme;
using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// gtest constructs a new fixture for every test, so the bench and its fakes are built anew each
// time.
class ButtonRowsTest : public ::testing::Test, public test::AdjustTestBench {
protected:
    // How the engine finds the rows of one button.
    std::string plan(const fs::path& file, const std::string& table) const {
        Database db = open(file);
        std::string details;
        // SQLite's EXPLAIN QUERY PLAN yields one row per plan step with a detail column; the
        // details are joined with ";" so a test can search the text for INDEX. The table name is
        // spliced in brackets, while the button number 3 is bound.
        for (Recordset rs = db.query("EXPLAIN QUERY PLAN SELECT * FROM [" + table + "] WHERE ButNo = ?", {3});
             !rs.eof(); rs.moveNext())
            details += rs["detail"].text() + ";";
        return details;
    }

    Rows titles(const fs::path& file, int page) const {
        Database db = open(file);
        return PageButtonTitles(db, "Main", page);
    }
};

}  // namespace

// Twelve titles per page: button 3 lands on page 1 slot 2, buttons 13 and 15 on page 2 slots 0 and
// 2, and button 25 on page 3 slot 0. That matches page (ButNo-1)/12+1 and slot (ButNo-1)%12.
TEST_F(ButtonRowsTest, PageTitlesTakeTheLastTitleOfEachButtonInStoredOrder) {
    const fs::path file = makeCurrentFile("MZT-KQ40");
    addSteps(file, "Main", 13, "Focus", {{1, "a"}});
    addSteps(file, "Main", 15, "Iris", {{1, "b"}});
    addSteps(file, "Main", 3, "Zoom", {{1, "c"}});
    addSteps(file, "Main", 13, "Focus 2", {{2, "d"}});  // a later row renames the button
    addSteps(file, "Main", 13, "", {{3, "e"}});         // an empty title does not
    addSteps(file, "Main", 25, "Next page", {{1, "f"}});

    // Unused slots, and every slot of a page past the last button such as 99, hold kNoButtonTitle.
    const std::string none = kNoButtonTitle;
    Rows page1(12, none);
    page1[2] = "Zoom";
    Rows page2(12, none);
    page2[0] = "Focus 2";
    page2[2] = "Iris";
    EXPECT_EQ(titles(file, 1), page1);
    EXPECT_EQ(titles(file, 2), page2);
    EXPECT_EQ(titles(file, 3)[0], "Next page");
    EXPECT_EQ(titles(file, 99), Rows(12, none));
}

TEST_F(ButtonRowsTest, AnOlderFileGetsTheIndexAtItsFirstCopyAndKeepsItsRows) {
    // A file made before the index: its table named after the model, rows of a button apart.
    const fs::path file = adjustFolder() / "MZT-KQ40.adb";
    {
        // The file is made by hand with the locale string and password, a table named after the
        // model and only a NoSort index on No, so ButNo lookups start as scans.
        Database db =
            Database::create(file, std::string(kDatabaseLocale) + ";pwd=" + workstation.database.password);
        db.createTable("MZT-KQ40", AdjustStepFields());
        db.createIndex("MZT-KQ40", {"NoSort", {"No"}});
    }
    addSteps(file, "MZT-KQ40", 3, "Focus", {{2, "second"}});
    addSteps(file, "MZT-KQ40", 4, "Iris", {{1, "other"}});
    addSteps(file, "MZT-KQ40", 3, "Focus", {{1, "first"}});
    EXPECT_EQ(plan(file, "MZT-KQ40").find("INDEX"), std::string::npos);

    // After OpenAtEntry, MakeAtWork and the load, button 3 comes back in stored order, 2 then 1,
    // not sorted by No.
    ASSERT_TRUE(adjust.OpenAtEntry());
    ASSERT_EQ(adjust.state.adjustTable, "MZT-KQ40");
    adjust.MakeAtWork();
    adjust.LoadButtonSteps(3);
    EXPECT_EQ(button(file, "AtWork", 3), (Rows{"2|Focus|second", "1|Focus|first"}));
    // The plan now reports an index for the ButNo lookup, yet the listed indexes stay exactly
    // NoSort on No.
    EXPECT_NE(plan(file, "MZT-KQ40").find("USING INDEX"), std::string::npos);
    EXPECT_EQ(open(file).indexes("MZT-KQ40"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));

    // Opened through the dialog, the table becomes Main and takes the index along.
    ASSERT_TRUE(adjust.OpenFile(file));
    EXPECT_NE(plan(file, "Main").find("USING INDEX"), std::string::npos);
    EXPECT_EQ(open(file).indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
    adjust.MakeAtWork();
    adjust.LoadButtonSteps(4);
    EXPECT_EQ(button(file, "AtWork", 4), (Rows{"1|Iris|other"}));
}

// The save drops button 3's two rows and appends the three AtWork rows after button 4's row, so
// the table reads 4|c first.
TEST_F(ButtonRowsTest, SavedRowsGoToTheEndAndOtherButtonsStay) {
    const fs::path file = makeCurrentFile("MZT-KQ40");
    addSteps(file, "Main", 3, "Focus", {{1, "a"}, {2, "b"}});
    addSteps(file, "Main", 4, "Iris", {{1, "c"}});
    fillAtWork({{1, "new a"}, {2, "new b"}, {3, "new c"}});
    ASSERT_TRUE(adjust.SaveButtonSteps(file, "Main", 3, "Focus"));

    Database db = open(file);
    Rows stored;
    // The table is read without a filter to see where each button's rows sit.
    for (Recordset rs = db.openTable("Main"); !rs.eof(); rs.moveNext())
        stored.push_back(rs["ButNo"].text() + "|" + rs["Comment"].text());
    EXPECT_EQ(stored, (Rows{"4|c", "3|new a", "3|new b", "3|new c"}));
}

// A name that never existed and AtWork, not yet made in a fresh current file, both make ButtonRows
// throw NoSuchTable rather than return no rows.
TEST_F(ButtonRowsTest, AMissingTableIsNoSuchTable) {
    const fs::path file = makeCurrentFile("MZT-KQ40");
    Database db = open(file);
    for (const char* table : {"Nothing", "AtWork"}) {
        SCOPED_TRACE(table);
        try {
            ButtonRows(db, table, 1);
            ADD_FAILURE() << "found";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbErrorKind::NoSuchTable);
        }
    }
}
