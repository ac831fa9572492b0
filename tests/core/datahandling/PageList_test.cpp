/*
 * Checks PageList. Each accepted page id becomes a tab captioned "Pg:" plus the id in upper case
 * without a leading zero, and pageOfTab gives that page's store number. The list holds at most 16
 * tabs, keeps a current tab, and keeps a grid cursor per tab.
 */
#include <gtest/gtest.h>

#include "core/datahandling/PageList.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// Fails the test for any id the list refuses, so each case starts from a list built without
// errors.
PageList listOf(const std::vector<std::string>& ids) {
    PageList pages;
    for (const auto& id : ids) EXPECT_TRUE(pages.addPage(id)) << id;
    return pages;
}

}  // namespace

TEST(PageList, ConfigurationIdsBecomeTabCaptionsInListOrder) {
    PageList pages = listOf({"00", "01", "05", "0A", "0B", "1A"});
    ASSERT_EQ(pages.TabCount(), 6);
    const std::vector<std::string> captions = {"Pg:0", "Pg:1", "Pg:5", "Pg:A", "Pg:B", "Pg:1A"};
    // Id 1A is page 26.
    const std::vector<int> storePages = {0, 1, 5, 10, 11, 26};
    for (int tab = 0; tab < 6; ++tab) {
        EXPECT_EQ(pages.caption(tab), captions[static_cast<std::size_t>(tab)]);
        EXPECT_EQ(pages.pageOfTab(tab), storePages[static_cast<std::size_t>(tab)]);
    }
    // Past the last tab the caption is empty and no page is given.
    EXPECT_EQ(pages.caption(6), "");
    EXPECT_FALSE(pages.pageOfTab(6));
    pages.setCurrentTab(2);
    EXPECT_EQ(pages.CurrentPageId(), "5");
}

TEST(PageList, OldStyleOneCharacterIdsAreTakenAsTheyAre) {
    PageList pages = listOf({"0", "1", "5", "A", "b"});
    EXPECT_EQ(pages.caption(3), "Pg:A");
    EXPECT_EQ(pages.caption(4), "Pg:B");
}

TEST(PageList, RefusesIdsThatAreNoPage) {
    // Non-hex, blank and negative ids are refused, and so are hex ids such as "20", "2A" and "FF".
    // A refused id adds no tab.
    for (const char* id : {"", "0G", "  ", "20", "2A", "FF", "100", "-1"}) {
        PageList pages;
        EXPECT_FALSE(pages.addPage(id)) << id;
        EXPECT_EQ(pages.TabCount(), 0) << id;
    }
}

TEST(PageList, NeverHoldsASeventeenthTab) {
    PageList pages;
    // Sixteen one-character ids fill the list, so "1A" is refused and the count stays at 16.
    for (int page = 0; page < 16; ++page)
        ASSERT_TRUE(pages.addPage(std::string(1, "0123456789ABCDEF"[page])));
    EXPECT_FALSE(pages.addPage("1A"));
    EXPECT_EQ(pages.TabCount(), 16);
    EXPECT_EQ(pages.caption(15), "Pg:F");
}

TEST(PageList, SelectTabByPageTakesTheLastMatchingTab) {
    struct Case {
        const char* text;
        bool found;
        int selected;  // the tab afterwards; the start is tab 1
    };
    // Cases match a one-character text against the end of each caption. "A" fits both "Pg:A" and
    // "Pg:1A", so the later tab, 4, is chosen. When nothing matches, the result is false and the
    // current tab stays at 1.
    const std::vector<Case> cases = {
        {"A", true, 4},                                     // "Pg:A" and "Pg:1A": the last one
        {"5", true, 2},  {"0", true, 0}, {"1A", false, 1},  // two characters never match
        {"7", false, 1}, {"", false, 1},
    };
    for (const auto& c : cases) {
        PageList pages = listOf({"00", "01", "05", "0A", "1A"});
        pages.setCurrentTab(1);
        EXPECT_EQ(pages.SelectTabByPage(c.text), c.found) << c.text;
        EXPECT_EQ(pages.CurrentTab(), c.selected) << c.text;
    }
}

TEST(PageList, SelectingATabNotInUseIsIgnored) {
    PageList pages = listOf({"00", "01"});
    pages.setCurrentTab(1);
    // Tab 2 does not exist with two tabs, and -1 is negative, so both calls are ignored.
    pages.setCurrentTab(2);
    pages.setCurrentTab(-1);
    EXPECT_EQ(pages.CurrentTab(), 1);
}

TEST(PageList, EachGridKeepsItsOwnCursor) {
    PageList pages = listOf({"00", "01"});
    // The arguments are column then row, and the cursor goes to the current tab: (11, 3) becomes
    // row 3, column 11 on tab 0.
    pages.SetGridCursor(11, 3);
    pages.setCurrentTab(1);
    pages.SetGridCursor(2, 16);
    EXPECT_EQ(pages.cursor(0), (GridCell{3, 11}));
    EXPECT_EQ(pages.cursor(1), (GridCell{16, 2}));
    // A tab that was never given a cursor reports the first data cell.
    EXPECT_EQ(pages.cursor(2), (GridCell{1, 1}));

    pages.SetGridCursor(0, 5);  // a header cell is no cursor position
    EXPECT_EQ(pages.cursor(1), (GridCell{16, 2}));

    // Every tab goes back to {1,1}.
    pages.resetCursors();
    EXPECT_EQ(pages.cursor(0), (GridCell{1, 1}));
    EXPECT_EQ(pages.cursor(1), (GridCell{1, 1}));
}
