/*
 * Checks the page comparison. Two stores are saved with SaveDataFile and read back with
 * LoadCompareFile. ComparePages lists every address whose cells differ, ordered by page and then
 * by address. CompareLine and CompareSummary turn the list into text. A file that cannot be read
 * shows a message box and yields null.
 */
#include <gtest/gtest.h>

#include "core/datahandling/Cell.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageCompare.h"
#include "core/datahandling/PageStore.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

TEST(PageCompare, TwoFilesGiveTheExpectedList) {
    test::TempFolder temp;
    test::FakeMessages messages;
    PageStore a;
    PageStore b;
    // Both stores start with the same content: page 0 holds each address's own value and page 1A
    // holds 0x11 throughout. Only the edits that follow make differences.
    for (int address = 0; address < 256; ++address) {
        a.setRead(0, address, Cell::byte(static_cast<std::uint8_t>(address)));
        b.setRead(0, address, Cell::byte(static_cast<std::uint8_t>(address)));
        a.setRead(0x1A, address, Cell::byte(0x11));
        b.setRead(0x1A, address, Cell::byte(0x11));
    }
    b.setRead(0, 0x10, Cell::byte(0x99));  // both have a byte, different ones
    b.setRead(0, 0x20, Cell::absent());    // a byte against "xx"
    a.setValue(0, 0x30, Cell());           // nothing against a byte
    a.setRead(0, 0x40, Cell::absent());    // "xx" against nothing: alike
    b.setValue(0, 0x40, Cell());
    b.setRead(0x1A, 0xFF, Cell::byte(0x12));  // on a sub page
    b.setRead(5, 0x00, Cell::byte(0x01));     // a page only one file has
    ASSERT_TRUE(SaveDataFile(temp.path() / "a.dat", a, messages, Language::English));
    ASSERT_TRUE(SaveDataFile(temp.path() / "b.dat", b, messages, Language::English));

    const auto left = LoadCompareFile(temp.path() / "a.dat", messages, Language::English);
    const auto right = LoadCompareFile(temp.path() / "b.dat", messages, Language::English);
    ASSERT_TRUE(left && right);
    const auto differences = ComparePages(*left, *right);
    // Page 5 comes before page 0x1A, so the list is ordered by page number, not by the order of
    // the edits. Address 0x40 is missing because an absent cell against an empty one counts as
    // equal.
    const std::vector<CompareDifference> expected = {
        {0, 0x10, Cell::byte(0x10), Cell::byte(0x99)},
        {0, 0x20, Cell::byte(0x20), Cell::absent()},
        {0, 0x30, Cell(), Cell::byte(0x30)},
        {5, 0x00, Cell(), Cell::byte(0x01)},
        {0x1A, 0xFF, Cell::byte(0x11), Cell::byte(0x12)},
    };
    EXPECT_EQ(differences, expected);
    std::vector<std::string> lines;
    for (const auto& d : differences) lines.push_back(CompareLine(d));
    // A page is shown without a leading zero and an address with two digits. An empty cell prints
    // "--" and an absent one "xx".
    EXPECT_EQ(lines, (std::vector<std::string>{"Page 0  Address 10  10  99", "Page 0  Address 20  20  xx",
                                               "Page 0  Address 30  --  30", "Page 5  Address 00  --  01",
                                               "Page 1A  Address FF  11  12"}));
    // One difference takes the singular, and zero has its own wording.
    EXPECT_EQ(CompareSummary(differences.size(), Language::English), "5 differences");
    EXPECT_EQ(CompareSummary(1, Language::English), "1 difference");
    EXPECT_EQ(CompareSummary(0, Language::English), "No differences");

    // Restricted to the pages given (those of the model's tabs).
    EXPECT_EQ(ComparePages(*left, *right, {5}), std::vector<CompareDifference>{expected[3]});
    // A file compared with itself yields no differences.
    EXPECT_TRUE(ComparePages(*left, *left).empty());
    EXPECT_TRUE(messages.boxes().empty());
}

TEST(PageCompare, AFileThatCannotBeUsedIsShownAndGivesNothing) {
    test::TempFolder temp;
    test::FakeMessages messages;
    // A missing file and a file whose body is no block each give null and show one box, so two
    // boxes in total.
    EXPECT_EQ(LoadCompareFile(temp.path() / "missing.dat", messages, Language::English), nullptr);
    test::writeText(temp.path() / "bad.dat", "name\r\nnot a block\r\n");
    EXPECT_EQ(LoadCompareFile(temp.path() / "bad.dat", messages, Language::English), nullptr);
    EXPECT_EQ(messages.boxes().size(), 2u);
}

}  // namespace
