/*
 * Checks PageStore, which keeps for each page and address a current value, a reference value put
 * there by reads, and an edited mark that only a typed change sets. The tests drive it through
 * setRead, commitTyped, restore and the clearing calls, then read value, reference and edited
 * back. They also show that page and address must lie in 0..255, that copies and assignments own
 * their cells, and that a fresh store has a default sub-page register and an empty serial number.
 */
#include <gtest/gtest.h>

#include "core/datahandling/PageStore.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// Dereferences the result of Cell::fromText unchecked, so every text passed here, "" included,
// must be one that fromText accepts.
Cell cellOf(const char* text) {
    return *Cell::fromText(text);
}

}  // namespace

TEST(PageStore, StartsEmptyWithTheRegisterAtZero) {
    PageStore store;
    // 0x0F, 0x1A and 0xFF sample the low end, the sub-page number and the top of the page range;
    // address 0xFF is the last byte of a page.
    for (int page : {0, 0x0F, 0x1A, 0xFF}) {
        EXPECT_TRUE(store.pageEmpty(page)) << page;
        EXPECT_TRUE(store.reference(page, 0xFF).isEmpty()) << page;
    }
    // A fresh store's register compares equal to a value-initialised SubPageRegister.
    EXPECT_EQ(store.subPage(), SubPageRegister{});
    EXPECT_EQ(store.SerialNo(), "");
}

TEST(PageStore, SubPageKeepsItsOwnCellsApartFromItsPage) {
    PageStore store;
    store.setRead(0x1A, 0x10, cellOf("55"));
    // Page 0x0A shares its low digit with 0x1A but is its own page, so neither write overwrites
    // the other.
    store.setRead(0x0A, 0x10, cellOf("AA"));
    EXPECT_EQ(store.value(0x1A, 0x10).text(), "55");
    EXPECT_EQ(store.value(0x0A, 0x10).text(), "AA");
    // Page 26 is 0x1A written in decimal: pages are plain ints, whatever base the caller uses.
    EXPECT_EQ(store.reference(26, 0x10).text(), "55");
}

TEST(PageStore, TypedEntriesMarkOnlyChangedCells) {
    struct Case {
        const char* before;  // value stored before
        const char* typed;
        bool accepted;
        const char* after;
        bool edited;
    };
    // Each case reads `before` into 5:2A on a fresh store, types `typed`, and checks acceptance,
    // the value text and the mark. Lower-case hex is upper-cased before the comparison, so "3c" on
    // "3C" is accepted but leaves the cell unedited. Texts that are not exactly two hex digits are
    // refused and leave the cell alone.
    const std::vector<Case> cases = {
        {"12", "3C", true, "3C", true},
        {"3C", "3C", true, "3C", false},
        {"", "00", true, "00", true},
        {"12", "3c", true, "3C", true},
        {"3C", "3c", true, "3C", false},
        // Enter on "XX" or "-1": a byte the camcorder did not deliver, never 00.
        {"12", "XX", true, "xx", true},
        {"xx", "XX", true, "xx", false},
        // What a read put into the box, and texts that are no entry at all.
        {"12", "xx", false, "12", false},
        {"12", "3", false, "12", false},
        {"12", "", false, "12", false},
        {"12", "G0", false, "12", false},
        {"12", "123", false, "12", false},
    };
    for (const auto& c : cases) {
        PageStore store;
        store.setRead(5, 0x2A, cellOf(c.before));
        EXPECT_EQ(store.commitTyped(5, 0x2A, c.typed), c.accepted) << c.before << " " << c.typed;
        EXPECT_EQ(store.value(5, 0x2A).text(), c.after) << c.before << " " << c.typed;
        EXPECT_EQ(store.edited(5, 0x2A), c.edited) << c.before << " " << c.typed;
        // Whatever was typed, the reference still holds what setRead stored.
        EXPECT_EQ(store.reference(5, 0x2A).text(), cellOf(c.before).text()) << c.before << " " << c.typed;
    }
}

TEST(PageStore, TypingTheSameValueKeepsAnEarlierMark) {
    PageStore store;
    store.setRead(0, 0, cellOf("12"));
    store.commitTyped(0, 0, "34");
    // Retyping 34 matches the current value, yet the mark from the first entry is kept, not reset.
    store.commitTyped(0, 0, "34");
    EXPECT_TRUE(store.edited(0, 0));
}

TEST(PageStore, RestoreBringsBackTheReferenceWithNormalBackground) {
    PageStore store;
    store.setRead(3, 7, cellOf("12"));
    store.commitTyped(3, 7, "99");
    // restore copies the reference back into the value and drops the edited mark.
    store.restore(3, 7);
    EXPECT_EQ(store.value(3, 7).text(), "12");
    EXPECT_FALSE(store.edited(3, 7));

    // A cell without reference restores to empty.
    store.commitTyped(3, 8, "99");
    store.restore(3, 8);
    EXPECT_TRUE(store.value(3, 8).isEmpty());
    EXPECT_FALSE(store.edited(3, 8));
}

TEST(PageStore, ClearPageEmptiesOnlyThatPage) {
    PageStore store;
    store.setRead(4, 0, cellOf("01"));
    store.commitTyped(4, 1, "02");
    // Page 0x14 has the same low digit as page 4; it shows that clearPage works on the exact page
    // number.
    store.setRead(0x14, 0, cellOf("03"));
    store.clearPage(4);
    EXPECT_TRUE(store.pageEmpty(4));
    EXPECT_TRUE(store.reference(4, 0).isEmpty());
    // clearPage drops edit marks as well as values and references.
    EXPECT_FALSE(store.edited(4, 1));
    EXPECT_EQ(store.value(0x14, 0).text(), "03");
}

TEST(PageStore, PageWithOnlyAnAbsentByteIsNotEmpty) {
    PageStore store;
    // An absent byte ("xx") is a non-empty cell, so one of them keeps the page from counting as
    // empty.
    store.setRead(2, 0xFF, Cell::absent());
    EXPECT_FALSE(store.pageEmpty(2));
}

TEST(PageStore, RefusesCellsOutsideThePages) {
    PageStore store;
    // Page and address are both checked against 0..255, by readers and writers alike; 256 and -1
    // throw out_of_range.
    EXPECT_THROW(store.value(256, 0), std::out_of_range);
    EXPECT_THROW(store.value(0, 256), std::out_of_range);
    EXPECT_THROW(store.setRead(-1, 0, Cell()), std::out_of_range);
    EXPECT_THROW(store.commitTyped(0, -1, "00"), std::out_of_range);
}

TEST(PageStore, ACopyHoldsItsOwnCells) {
    PageStore store;
    store.setRead(3, 0x10, cellOf("11"));
    store.commitTyped(3, 0x11, "22");
    // The copy starts with 3:10 read as 11 and 3:11 typed as 22; later changes to either store
    // must not reach the other.
    PageStore copy = store;
    copy.commitTyped(3, 0x10, "33");
    copy.setRead(5, 0, cellOf("44"));
    EXPECT_EQ(store.value(3, 0x10).text(), "11");
    store.clearPage(3);

    EXPECT_EQ(copy.value(3, 0x10).text(), "33");
    EXPECT_EQ(copy.reference(3, 0x10).text(), "11");
    EXPECT_EQ(copy.value(3, 0x11).text(), "22");
    EXPECT_TRUE(copy.edited(3, 0x11));
    EXPECT_TRUE(store.pageEmpty(3));
    EXPECT_TRUE(store.pageEmpty(5));

    // Assignment copies every page back; clearing the source afterwards leaves the assigned
    // store's page 5 in place.
    store = copy;
    copy.clearAll();
    EXPECT_EQ(store.value(5, 0).text(), "44");
    EXPECT_TRUE(copy.pageEmpty(5));
}
