/*
 * Checks that LoadPageList turns a model configuration file into page tabs, per-page write ranges
 * and a sub page register. A missing file clears the tabs and raises a rate-limited "not
 * supported" warning. Screen keeps the page list, store, warning, messages and clock alive across
 * calls, so successive loads in one test act on the same state. That is how register carry-over
 * and the warning's timing are observed.
 */
#include <gtest/gtest.h>

#include "DataFileText.h"
#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <chrono>
#include <string>
#include <vector>

using namespace tovme;
using namespace std::chrono_literals;

namespace {

// The tests expect tabs 0, 1 and 5 from No2, sub pages 0A, 0B and 1A from No3, and the register
// bytes 00, 10, 01, 00 from the No5 line.
const char kSubPageModel[] =
    "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01.05\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\n"
    "No3,0A.0B.1A\r\n0A:00-7F.90-FF\r\n0B:00-FF\r\n1A:10\r\nNo4,1\r\n0:01:80\r\n"
    "No5,00,10,01:00\r\nNo10,0.1F.3\r\n";
const char kPlainModel[] = "Version=3.0\r\nNo1,MZT-P\r\nNo2,00.03\r\n0:00-FF\r\n3:00-7F.90-FF\r\nNo4,0\r\n";
const char kWarning[] = "This Model is Not Supported, or does not Exist.";

// Each load passes the same members by reference, so what one load leaves behind is what the next
// load starts from.
struct Screen {
    PageListLoad load(const std::filesystem::path& cfg) {
        return LoadPageList(cfg, pages, store, warning, messages, clock);
    }
    PageList pages;
    PageStore store;
    NotSupportedWarning warning;
    test::FakeMessages messages;
    test::FakeClock clock;
};

// Tab captions in tab order, so a whole tab list can be compared in one expectation.
std::vector<std::string> captions(const PageList& pages) {
    std::vector<std::string> result;
    for (int tab = 0; tab < pages.TabCount(); ++tab) result.push_back(pages.caption(tab));
    return result;
}

}  // namespace

TEST(LoadPageList, TabsRangesAndSubPageRegisterFromTheConfiguration) {
    test::TempFolder folder;
    test::writeWhole(folder.path() / "a.cfg", kSubPageModel);
    Screen screen;
    const PageListLoad load = screen.load(folder.path() / "a.cfg");
    EXPECT_TRUE(load.found);
    EXPECT_EQ(load.model, "MZT-KQ40");
    EXPECT_FALSE(load.pagesLeftOut);
    EXPECT_EQ(captions(screen.pages),
              (std::vector<std::string>{"Pg:0", "Pg:1", "Pg:5", "Pg:A", "Pg:B", "Pg:1A"}));
    // Tab 2 is the third No2 entry, page 5, whose id is given without the leading zero.
    screen.pages.setCurrentTab(2);
    EXPECT_EQ(screen.pages.CurrentPageId(), "5");
    EXPECT_EQ(screen.store.subPage(), (SubPageRegister{0x00, 0x10, 0x01, 0x00}));

    const auto& ranges = screen.store.writeRanges();
    EXPECT_EQ(ranges[5], (std::vector<AddressRange>{{"00", "FF"}}));
    // "1A:" names page A as well; as the last line of the page it is what the page keeps.
    EXPECT_EQ(ranges[0xA], (std::vector<AddressRange>{{"10", ""}}));
    // Page 2 is not in the file, so it has no ranges.
    EXPECT_TRUE(ranges[2].empty());
    // A file that loads shows no box.
    EXPECT_TRUE(screen.messages.boxes().empty());
}

TEST(LoadPageList, AModelWithoutSubPagesKeepsTheRegisterOfTheOneBefore) {
    test::TempFolder folder;
    test::writeWhole(folder.path() / "a.cfg", kSubPageModel);
    test::writeWhole(folder.path() / "p.cfg", kPlainModel);
    Screen screen;
    screen.load(folder.path() / "p.cfg");
    // Loaded first, the plain model leaves the register at its default. Its page 3 line
    // "00-7F.90-FF" becomes two ranges.
    EXPECT_EQ(screen.store.subPage(), SubPageRegister{});
    EXPECT_EQ(screen.store.writeRanges()[3], (std::vector<AddressRange>{{"00", "7F"}, {"90", "FF"}}));

    screen.load(folder.path() / "a.cfg");
    // The plain model has no No5 line, so the register set by the sub page model stays. Its tabs
    // replace the earlier ones.
    screen.load(folder.path() / "p.cfg");
    EXPECT_EQ(captions(screen.pages), (std::vector<std::string>{"Pg:0", "Pg:3"}));
    EXPECT_EQ(screen.store.subPage(), (SubPageRegister{0x00, 0x10, 0x01, 0x00}));
    EXPECT_TRUE(screen.store.writeRanges()[0xA].empty());  // ranges are the new model's only
}

TEST(LoadPageList, AMissingConfigurationLeavesNoTabsAndWarnsOncePerChange) {
    test::TempFolder folder;
    test::writeWhole(folder.path() / "a.cfg", kSubPageModel);
    Screen screen;
    screen.load(folder.path() / "a.cfg");
    // A non-zero tab is chosen first, to show that a failed load sets the current tab back to 0.
    screen.pages.setCurrentTab(3);

    // Model, system and destination changed in one action: three loads, one warning.
    for (int i = 0; i < 3; ++i) {
        // The three loads are 50ms apart, inside the warning's rearm time, so only the first shows
        // a box.
        const PageListLoad load = screen.load(folder.path() / "none.cfg");
        EXPECT_FALSE(load.found);
        EXPECT_EQ(screen.pages.TabCount(), 0);
        EXPECT_EQ(screen.pages.CurrentTab(), 0);
        screen.clock.advance(50ms);
    }
    EXPECT_EQ(screen.messages.texts(), std::vector<std::string>{kWarning});

    // After 400ms more the rearm time has passed, so the next failed load warns again.
    screen.clock.advance(400ms);
    screen.load(folder.path() / "none.cfg");
    EXPECT_EQ(screen.messages.texts(), (std::vector<std::string>{kWarning, kWarning}));
    // Failed loads leave the register from the last good load.
    EXPECT_EQ(screen.store.subPage(), (SubPageRegister{0x00, 0x10, 0x01, 0x00}));
}

// Ten pages from No2 plus eight from No3 make 18. Only the first 16 become tabs, and pagesLeftOut
// reports the rest. Tab 15 is the sixth No3 entry, 0F, shown as "Pg:F".
TEST(LoadPageList, MoreThanSixteenPagesShowTheFirstSixteen) {
    test::TempFolder folder;
    std::string text = "Version=3.0\r\nNo1,BIG\r\nNo2,00.01.02.03.04.05.06.07.08.09\r\n";
    for (char page : std::string("0123456789")) text += std::string(1, page) + ":00-FF\r\n";
    text += "No3,0A.0B.0C.0D.0E.0F.1A.1B\r\n";
    for (const char* id : {"0A", "0B", "0C", "0D", "0E", "0F", "1A", "1B"})
        text += std::string(id) + ":00-FF\r\n";
    test::writeWhole(folder.path() / "big.cfg", text);
    Screen screen;
    const PageListLoad load = screen.load(folder.path() / "big.cfg");
    EXPECT_TRUE(load.found);
    EXPECT_TRUE(load.pagesLeftOut);
    ASSERT_EQ(screen.pages.TabCount(), 16);
    EXPECT_EQ(screen.pages.caption(15), "Pg:F");
}
