/*
 * Tests the read-back check of WritePagesFromScreen. When a VerifyReport is passed, each byte read
 * back that differs from what was written is listed as a mismatch, and a page that cannot be read
 * is listed as unread. The bench reads the camcorder into the store with 5:F0 absent and writing
 * enabled. Injected dropped writes make the camcorder answer success without keeping a byte, and
 * injected read faults make it refuse a read-back. VerifyFailedText turns a report into the
 * message.
 */
#include <gtest/gtest.h>

#include "TransferBench.h"
#include "core/datahandling/Cell.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/WriteVerify.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// The camcorder as read into the store, writing enabled as WRITE does it, and one byte the
// camcorder does not have (5:F0).
struct VerifyBench : test::TransferBench {
    VerifyBench() : TransferBench(subPageModel()) {
        // Set before the read, so the store also holds no byte at 5:F0.
        unit.update([](SimulatedUnitState& state) { state.setByte(5, 0xF0, -1); });
        ReadPagesToScreen(ws, pages, {TransferMode::AllPages, "0", "00", ""}, view);
        enableWrites(true);
    }
    bool write(TransferMode mode, const std::string& page, const std::string& address,
               const std::string& data, VerifyReport* report) {
        // Selects the tab of the page written; with no match the current tab stays, and with
        // several matches the last one wins.
        for (int tab = 0; tab < pages.TabCount(); ++tab)
            if (pages.pageIdOfTab(tab) == page) pages.setCurrentTab(tab);
        return WritePagesFromScreen(ws, pages, {mode, page, address, data}, view, report);
    }
};

TEST(WriteVerify, ADroppedByteIsCaughtInEveryMode) {
    struct Case {
        TransferMode mode;
        const char* page;
        int physical;
    };
    for (const Case c : {Case{TransferMode::AllPages, "5", 5}, Case{TransferMode::OnePage, "5", 5},
                         Case{TransferMode::OneByte, "5", 5}, Case{TransferMode::AllPages, "1A", 0x1A},
                         Case{TransferMode::OnePage, "1A", 0x1A}}) {
        VerifyBench bench;
        const int before = bench.camcorderByte(c.physical, 0x20);
        bench.store.commitTyped(c.physical, 0x20, "3C");
        bench.store.commitTyped(c.physical, 0x21, "3D");
        bench.unit.injectDroppedWrite(c.physical, 0x20, 1);

        VerifyReport report;
        EXPECT_TRUE(bench.write(c.mode, c.page, "20", "3C", &report)) << "the camcorder answered success";
        ASSERT_EQ(report.mismatches.size(), 1u) << c.page;
        // The byte read back is the one there before, since the dropped write left it in place.
        EXPECT_EQ(report.mismatches[0],
                  (WriteMismatch{c.physical, 0x20, 0x3C, static_cast<std::uint8_t>(before)}));
        EXPECT_TRUE(report.unreadPages.empty());
        // One-byte mode writes only 0x20, so 0x21 is checked only in the other modes.
        if (c.mode != TransferMode::OneByte) {
            EXPECT_EQ(bench.camcorderByte(c.physical, 0x21), 0x3D);
        }
        EXPECT_FALSE(bench.unit.subPagesSelected());
    }
}

TEST(WriteVerify, WithoutAReportNothingIsReadBack) {
    VerifyBench bench;
    bench.unit.clearTrace();
    EXPECT_TRUE(bench.write(TransferMode::AllPages, "0", "00", "", nullptr));
    // With a null report no SKiro_Page_Read happens at all.
    EXPECT_EQ(bench.calls("SKiro_Page_Read"), 0);
}

TEST(WriteVerify, AbsentAndControlBytesAreNoMismatches) {
    VerifyBench bench;
    // The store holds the write-enable byte as read (00) while writing is enabled, and a value for
    // a byte the camcorder does not have; neither is a mismatch.
    ASSERT_EQ(bench.store.value(0, 0x01), Cell::byte(0x00));
    // A value typed for the absent 5:F0 is not counted against what the camcorder reads back.
    bench.store.commitTyped(5, 0xF0, "44");
    VerifyReport report;
    EXPECT_TRUE(bench.write(TransferMode::AllPages, "0", "00", "", &report));
    EXPECT_TRUE(report.ok()) << VerifyFailedText(report, Language::English);
    EXPECT_TRUE(bench.messages.boxes().empty());
}

TEST(WriteVerify, LiveBytesAreNoMismatchesButAStableDifferenceIs) {
    VerifyBench bench;
    // A measured byte: every read gives the level of 0:20 plus noise, whatever was written to it.
    bench.unit.update([](SimulatedUnitState& state) {
        state.follows.push_back({5, 0x30, 0, 0x20, 1.0, 0, 3});
    });
    bench.store.commitTyped(5, 0x30, "01");
    // A:31 drops the write and reads back its old byte, a stable difference; 5:30 reads back the
    // followed level and is not counted.
    bench.unit.injectDroppedWrite(0xA, 0x31);
    bench.store.commitTyped(0xA, 0x31, "77");
    VerifyReport report;
    EXPECT_TRUE(bench.write(TransferMode::AllPages, "0", "00", "", &report));
    ASSERT_EQ(report.mismatches.size(), 1u) << VerifyFailedText(report, Language::English);
    EXPECT_EQ(report.mismatches[0].page, 0xA);
    EXPECT_EQ(report.mismatches[0].address, 0x31);

    // The report is emptied so the one-byte write is judged alone.
    report = {};
    EXPECT_TRUE(bench.write(TransferMode::OneByte, "5", "30", "01", &report));
    EXPECT_TRUE(report.ok());
}

TEST(WriteVerify, APageThatCannotBeReadBackIsReported) {
    VerifyBench bench;
    bench.unit.injectReadFault(1, 0x00, kiro::kReadError);
    VerifyReport report;
    EXPECT_TRUE(bench.write(TransferMode::AllPages, "0", "00", "", &report));
    EXPECT_TRUE(report.mismatches.empty());
    // The write itself still succeeds; page 1 is listed as unread, not as a mismatch.
    EXPECT_EQ(report.unreadPages, std::vector<int>{1});
}

TEST(WriteVerify, TheMessageListsTheFirstFewThenCounts) {
    VerifyReport report;
    // Seven mismatches, six on page 5 and one on 1A; the one with i equal to 1 has no read value.
    for (int i = 0; i < 7; ++i)
        report.mismatches.push_back({i < 6 ? 5 : 0x1A, 0x20 + i, static_cast<std::uint8_t>(0x30 + i),
                                     i == 1 ? std::nullopt : std::optional<std::uint8_t>(i)});
    report.unreadPages = {0xB};
    // Only the first five are listed and the rest counted as 2 more of 7; a missing read value
    // shows as "--".
    EXPECT_EQ(VerifyFailedText(report, Language::English),
              "Data Write Verify Failed.\n"
              "\nPage 5  Address 20  Written 30  Read 00"
              "\nPage 5  Address 21  Written 31  Read --"
              "\nPage 5  Address 22  Written 32  Read 02"
              "\nPage 5  Address 23  Written 33  Read 03"
              "\nPage 5  Address 24  Written 34  Read 04"
              "\n... and 2 more (7 in all)"
              "\nPage B could not be read back.");
    report.mismatches.resize(1);
    report.unreadPages.clear();
    EXPECT_EQ(VerifyFailedText(report, Language::Japanese),
              "書き込んだデータを読み戻すと一致しません。\n\nページ 5  アドレス 20  書込 30  読出 00");
}

}  // namespace
