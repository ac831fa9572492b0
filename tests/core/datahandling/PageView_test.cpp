/*
 * Tests the free functions that join a PageList (tabs of page ids, each with its own grid cursor)
 * to a PageStore. MoveCursorToAddress turns a hex address text into the current tab's cursor.
 * ShowCursorCell reports the page, address and data boxes for that cursor. ClearAllPages resets
 * both store and selection, while ClearPageStore empties only the pages.
 */
#include <gtest/gtest.h>

#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageView.h"

using namespace tovme;

namespace {

PageList modelPages() {
    PageList pages;
    // Five tabs, indexes 0..4: tab 3 is page 0A and tab 4 is page 1A.
    for (const char* id : {"00", "01", "05", "0A", "1A"}) pages.addPage(id);
    return pages;
}

}  // namespace

TEST(PageView, ShowCursorCellGivesPageAddressAndData) {
    PageStore store;
    PageList pages = modelPages();
    store.setRead(0x1A, 0x2A, *Cell::fromText("7E"));
    pages.setCurrentTab(4);
    ASSERT_TRUE(MoveCursorToAddress(pages, "2A"));
    EXPECT_EQ(ShowCursorCell(pages, store), (CursorBoxes{"1A", "2A", "7E"}));

    ASSERT_TRUE(MoveCursorToAddress(pages, "5"));
    // A grid cell is {high digit + 1, low digit + 1}: address 05 gives {1, 6}, and 2A would give
    // {3, 11}.
    EXPECT_EQ(pages.cursor(4), (GridCell{1, 6}));
    // The one-digit text "5" shows as "05"; the data box is empty because nothing was read into
    // 1A:05.
    EXPECT_EQ(ShowCursorCell(pages, store), (CursorBoxes{"1A", "05", ""}));

    // The sub page's own page A holds nothing at 2A.
    pages.setCurrentTab(3);
    // SetGridCursor takes the column first and the row second, so (11, 3) is address 2A.
    pages.SetGridCursor(11, 3);
    // The page box shows the page in hex without a leading zero, so tab "0A" reads "A".
    EXPECT_EQ(ShowCursorCell(pages, store), (CursorBoxes{"A", "2A", ""}));
}

TEST(PageView, AnAddressBeyondFFLeavesTheCursor) {
    PageList pages = modelPages();
    pages.SetGridCursor(4, 4);
    // 0x123 is past FF, so the call returns false and leaves tab 0's cursor where it was.
    EXPECT_FALSE(MoveCursorToAddress(pages, "123"));
    EXPECT_EQ(pages.cursor(0), (GridCell{4, 4}));
}

TEST(PageView, ShowCursorCellWithoutTabsShowsNoPage) {
    PageStore store;
    PageList pages;
    // With no tabs there is no page to name, but the address box still shows the default 00.
    EXPECT_EQ(ShowCursorCell(pages, store), (CursorBoxes{"", "00", ""}));
}

TEST(PageView, ClearAllPagesEmptiesTheStoreAndStartsOver) {
    PageStore store;
    PageList pages = modelPages();
    store.setRead(0, 0, Cell::byte(1));
    store.setRead(0x1A, 0, Cell::byte(2));  // sub pages too: the grids show the store
    store.commitTyped(5, 9, "33");
    store.setSerialNo("CAM123");
    store.subPage().kaSubPageData = 1;
    pages.setCurrentTab(2);
    pages.SetGridCursor(7, 9);

    // Empties every page, the serial number, the tab selection and the cursors, but keeps the
    // sub-page register.
    ClearAllPages(store, pages);

    for (int page : {0, 5, 0x1A}) EXPECT_TRUE(store.pageEmpty(page)) << page;
    EXPECT_TRUE(store.reference(0, 0).isEmpty());
    EXPECT_FALSE(store.edited(5, 9));
    EXPECT_EQ(store.SerialNo(), "");
    EXPECT_EQ(pages.CurrentTab(), 0);
    EXPECT_EQ(pages.cursor(2), (GridCell{1, 1}));
    EXPECT_EQ(store.subPage().kaSubPageData, 1);  // the register outlives every clear
}

TEST(PageView, ClearPageStoreKeepsSelectionAndName) {
    PageStore store;
    PageList pages = modelPages();
    store.setRead(0xA, 0, Cell::byte(1));
    store.setSerialNo("CAM123");
    pages.setCurrentTab(3);
    // Clears only the cells: serial number and tab selection are left as they were.
    ClearPageStore(store);
    EXPECT_TRUE(store.pageEmpty(0xA));
    EXPECT_EQ(store.SerialNo(), "CAM123");
    EXPECT_EQ(pages.CurrentTab(), 3);
}
