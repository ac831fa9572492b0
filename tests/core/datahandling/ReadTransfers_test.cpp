/*
 * Runs ReadPagesToScreen on a TransferBench, which holds a simulated camcorder, a page store, page
 * tabs, a recording view and fake messages. It covers the AllPages, OnePage and OneByte modes.
 * Each test takes a snapshot of the camcorder before the read and compares store values,
 * references and edit marks against it. It also checks the library call trace, the lines the view
 * recorded and the message boxes. On a sub-page model, page 1A is read by setting byte 0:10 to 1
 * with SKiro_Set, reading physical page 10, and setting it back to 0.
 */
#include <gtest/gtest.h>

#include "TransferBench.h"
#include "core/datahandling/Cell.h"
#include "core/datahandling/PageTransfers.h"
#include "core/link/KiroLibrary.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// The exact text of the box shown when a read gives up; tests compare against it verbatim.
const char kCommunicationError[] =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";

// Where the store page and the camcorder page as it was before the read differ, as
// "page:address" texts.
std::vector<std::string> differences(const test::TransferBench& bench, const SimulatedUnitState& camcorder,
                                     int page, int physical) {
    // For all 256 addresses the expected cell comes from the snapshot: a negative byteAt means no
    // byte, so the cell should be absent. It records "page:address" in decimal wherever value or
    // reference differs or the cell is marked edited, so an empty list means a clean read.
    std::vector<std::string> found;
    for (int address = 0; address < 256; ++address) {
        const int byte = camcorder.byteAt(physical, address);
        const Cell want = byte < 0 ? Cell::absent() : Cell::byte(static_cast<std::uint8_t>(byte));
        if (bench.store.value(page, address) != want || bench.store.reference(page, address) != want ||
            bench.store.edited(page, address))
            found.push_back(std::to_string(page) + ":" + std::to_string(address));
    }
    return found;
}

// Turns a brace list of literals into the string vector that the trace and view helpers return.
std::vector<std::string> lines(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

TEST(ReadPagesToScreen, AllPagesReadsEveryTabAndLeavesTheNormalPagesSelected) {
    test::TransferBench bench(test::TransferBench::subPageModel());
    bench.unit.update([](SimulatedUnitState& s) {
        // A byte of -1 removes F0..FF from page 5; the read must store these as absent cells
        // ("xx").
        for (int address = 0xF0; address <= 0xFF; ++address) s.setByte(5, address, -1);
    });
    bench.store.commitTyped(0, 0x40, "3C");          // an edit the read replaces
    bench.store.setRead(3, 0x00, Cell::byte(0x99));  // a page without a tab stays
    // With the sub-page tab selected, the normal pages must still come from the normal pages.
    bench.pages.setCurrentTab(5);
    const SimulatedUnitState camcorder = bench.unit.state();

    EXPECT_TRUE(
        ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::AllPages, "1A", "00", ""}, bench.view));

    // Each store page is compared with the same-numbered page of the snapshot, 1A included, so A
    // and 1A are each checked against their own bytes.
    for (const auto& [page, physical] : std::vector<std::pair<int, int>>{
             {0x0, 0x0}, {0x1, 0x1}, {0x5, 0x5}, {0xA, 0xA}, {0xB, 0xB}, {0x1A, 0x1A}})
        EXPECT_EQ(differences(bench, camcorder, page, physical), std::vector<std::string>{})
            << "page " << page;
    EXPECT_EQ(bench.store.value(5, 0xF0).text(), "xx");
    EXPECT_NE(bench.camcorderByte(0xA, 0x00), bench.camcorderByte(0x1A, 0x00)) << "A and 1A are told apart";
    // Page 3 has no tab in this model, so the read never touches it.
    EXPECT_EQ(bench.store.value(3, 0x00), Cell::byte(0x99));
    EXPECT_FALSE(bench.unit.subPagesSelected());
    EXPECT_TRUE(bench.messages.boxes().empty());

    // Order of calls: the five normal pages in tab order, then the switch to sub pages, a read of
    // physical page 10 that now delivers 1A, and the switch back.
    EXPECT_EQ(bench.traceOf({"SKiro_Set", "SKiro_Page_Read"}),
              lines({"SKiro_Page_Read(0)=0", "SKiro_Page_Read(1)=0", "SKiro_Page_Read(5)=0",
                     "SKiro_Page_Read(10)=0", "SKiro_Page_Read(11)=0", "SKiro_Set(0,16,1)=0",
                     "SKiro_Page_Read(10)=0", "SKiro_Set(0,16,0)=0"}));
    // One progress step per tab: a maximum of 6 and values 1 to 6, one after each page.
    EXPECT_EQ(bench.view.only("max"), lines({"max 6"}));
    EXPECT_EQ(bench.view.only("value"),
              lines({"value 1", "value 2", "value 3", "value 4", "value 5", "value 6"}));
    EXPECT_EQ(bench.view.only("tab"), lines({"tab 0", "tab 1", "tab 2", "tab 3", "tab 4", "tab 5"}));
    // Each page shows "Reading: <page in hex>" followed by "on"; "off" comes once, after the last
    // page.
    EXPECT_EQ(bench.view.only("status"),
              lines({"status Reading: 0", "status on", "status Reading: 1", "status on", "status Reading: 5",
                     "status on", "status Reading: A", "status on", "status Reading: B", "status on",
                     "status Reading: 1A", "status on", "status off"}));
    EXPECT_EQ(bench.view.only("picture"), lines({"picture 1", "picture 0"}));
    EXPECT_EQ(bench.view.only("hourglass"), lines({"hourglass on", "hourglass off"}));
    // Tabs 0..5 were selected in turn during the read, and tab 5 is selected again at the end, as
    // it was before.
    EXPECT_EQ(bench.pages.CurrentTab(), 5);
}

TEST(ReadPagesToScreen, AModelWithoutSubPagesIsNeverSwitched) {
    test::TransferBench bench(test::TransferBench::plainModel());
    // The register an earlier model left behind: writing it would change byte 0:10 of this one.
    bench.store.subPage() = SubPageRegister{0, 0x10, 0x01, 0x00};
    const int before = bench.camcorderByte(0, 0x10);
    const SimulatedUnitState camcorder = bench.unit.state();

    EXPECT_TRUE(
        ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::AllPages, "0", "00", ""}, bench.view));

    // The plain model has four tabs, so the maximum is 4 with four page reads, and no set, store
    // or write call appears.
    EXPECT_EQ(bench.view.only("max"), lines({"max 4"}));
    EXPECT_EQ(bench.calls("SKiro_Page_Read"), 4);
    EXPECT_EQ(bench.traceOf({"SKiro_Write_Only", "SKiro_Set", "SKiro_Store", "SKiro_Write"}),
              std::vector<std::string>{});
    EXPECT_EQ(bench.camcorderByte(0, 0x10), before);
    EXPECT_EQ(differences(bench, camcorder, 0xA, 0xA), std::vector<std::string>{});
    EXPECT_TRUE(bench.messages.boxes().empty());
}

TEST(ReadPagesToScreen, OnePageReadsTheSubPageOfTheSelectedTabOnly) {
    test::TransferBench bench(test::TransferBench::subPageModel());
    // Page A holds a marker byte, which must survive a one-page read of tab 1A.
    bench.store.setRead(0xA, 0x00, Cell::byte(0x77));
    bench.pages.setCurrentTab(5);
    const SimulatedUnitState camcorder = bench.unit.state();

    EXPECT_TRUE(
        ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::OnePage, "1A", "00", ""}, bench.view));

    EXPECT_EQ(differences(bench, camcorder, 0x1A, 0x1A), std::vector<std::string>{});
    EXPECT_EQ(bench.store.value(0xA, 0x00), Cell::byte(0x77)) << "page A is not read";
    // Page 0 stays empty: OnePage reads the selected tab only.
    EXPECT_TRUE(bench.store.pageEmpty(0x0));
    EXPECT_EQ(bench.traceOf({"SKiro_Set", "SKiro_Page_Read"}),
              lines({"SKiro_Set(0,16,1)=0", "SKiro_Page_Read(10)=0", "SKiro_Set(0,16,0)=0"}));
    EXPECT_FALSE(bench.unit.subPagesSelected());
    EXPECT_EQ(bench.view.only("max"), lines({"max 2"}));
    EXPECT_EQ(bench.view.only("value"), lines({"value 1", "value 2"}));
    // Unlike the all-pages read, no "status off" is recorded here.
    EXPECT_EQ(bench.view.only("status"), lines({"status Reading: 1A", "status on"}));
    EXPECT_TRUE(bench.messages.boxes().empty());
}

TEST(ReadPagesToScreen, OnePageWhoseReadFailsShowsNoBytes) {
    test::TransferBench bench(test::TransferBench::subPageModel());
    // A fault on 5:00 makes the whole page read of page 5 fail.
    bench.unit.injectReadFault(5, 0x00, kiro::kReadError);
    bench.store.setRead(5, 0x10, Cell::byte(0x12));
    bench.pages.setCurrentTab(2);

    ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::OnePage, "5", "00", ""}, bench.view);

    // After the failed read, every address shows "xx", 10 included, which held 0x12 before; no
    // earlier byte is left on screen.
    for (int address : {0x00, 0x10, 0xFF}) EXPECT_EQ(bench.store.value(5, address).text(), "xx") << address;
}

TEST(ReadPagesToScreen, OneByteGoesToItsCellAsTwoDigits) {
    struct Case {
        const char* page;
        const char* address;
        int tab;
        int physical;
        int byte;  // -1: the camcorder has none
        const char* shown;
        GridCell cursor;
    };
    // Each case selects a tab, gives the camcorder one byte at the address (or none for -1), then
    // reads that byte alone. Worked example: "2A" is high digit 2 and low digit A (10), so the
    // cursor lands on {3, 11}; "F0" lands on {16, 1}.
    const std::vector<Case> cases = {
        {"5", "2A", 2, 0x5, 0x0A, "0A", {3, 11}},
        {"5", "F0", 2, 0x5, -1, "xx", {16, 1}},
        {"0", "00", 0, 0x0, 0x00, "00", {1, 1}},
        {"1A", "03", 5, 0x1A, 0xC4, "C4", {1, 4}},
    };
    for (const Case& c : cases) {
        test::TransferBench bench(test::TransferBench::subPageModel());
        const int page = c.physical;
        // The address text is parsed as base 16, so "2A" becomes 42.
        const int address = static_cast<int>(std::stoi(c.address, nullptr, 16));
        bench.unit.update([&](SimulatedUnitState& s) { s.setByte(c.physical, address, c.byte); });
        // Both addresses start out edited; only the target one is read back.
        bench.store.commitTyped(page, address, "3C");
        bench.store.commitTyped(page, address + 1, "3D");
        bench.pages.setCurrentTab(c.tab);

        EXPECT_TRUE(ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::OneByte, c.page, c.address, ""},
                                      bench.view));

        EXPECT_EQ(bench.store.value(page, address).text(), c.shown) << c.page << ":" << c.address;
        EXPECT_EQ(bench.store.reference(page, address).text(), c.shown) << c.page << ":" << c.address;
        // The read sets value and reference together and clears the mark that 3C left.
        EXPECT_FALSE(bench.store.edited(page, address)) << c.page << ":" << c.address;
        EXPECT_EQ(bench.store.value(page, address + 1).text(), "3D") << "the next byte is not read";
        EXPECT_EQ(bench.pages.cursor(c.tab), c.cursor) << c.page << ":" << c.address;
        EXPECT_FALSE(bench.unit.subPagesSelected());
        // A one-byte read sets no progress maximum.
        EXPECT_EQ(bench.view.only("max"), std::vector<std::string>{});
        EXPECT_TRUE(bench.messages.boxes().empty());
    }
}

TEST(ReadPagesToScreen, OneByteThatFailsToRead) {
    struct Case {
        const char* name;
        bool readRetry;
        std::int16_t code;
        std::vector<std::string> messages;
        const char* stored;  // "3C": the earlier value stays
        bool result;
    };
    const std::vector<Case> cases = {
        // Without retries a failed read is a byte the camcorder did not deliver.
        {"no retry", false, kiro::kBusy, {}, "xx", true},
        // ReadByte reports the seventh failure, the transfer reports -2, -3 and -5 again.
        {"busy", true, kiro::kBusy, {kCommunicationError, kCommunicationError}, "3C", false},
        {"write error", true, kiro::kWriteError, {kCommunicationError, kCommunicationError}, "3C", false},
        {"other code", true, kiro::kReadError, {kCommunicationError}, "", true},
    };
    // Each case builds a new bench, so its fault and retry setting do not carry into the next
    // case.
    for (const Case& c : cases) {
        test::TransferBench bench(test::TransferBench::subPageModel());
        bench.ws.link.readRetry = c.readRetry;
        bench.unit.injectReadFault(5, 0x2A, c.code);
        bench.store.commitTyped(5, 0x2A, "3C");
        bench.pages.setCurrentTab(2);

        EXPECT_EQ(
            ReadPagesToScreen(bench.ws, bench.pages, {TransferMode::OneByte, "5", "2A", ""}, bench.view),
            c.result)
            << c.name;

        EXPECT_EQ(bench.messages.texts(), c.messages) << c.name;
        EXPECT_EQ(bench.store.value(5, 0x2A).text(), c.stored) << c.name;
        // With retries on, the read is tried seven times before it gives up; with them off, once.
        EXPECT_EQ(bench.calls("SKiro_Read"), c.readRetry ? 7 : 1) << c.name;
        // The picture goes on and off even when the read fails.
        EXPECT_EQ(bench.view.only("picture"), lines({"picture 1", "picture 0"})) << c.name;
    }
}

}  // namespace
