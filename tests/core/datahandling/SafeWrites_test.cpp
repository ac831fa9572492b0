/*
 * Tests the data handling screen's two safe-write ticks. With verify on, each written byte is read
 * back, and a mismatch is shown in a critical box instead of the completion message. With backup
 * on, the whole camcorder is saved to a file once per camcorder before the first write, and the
 * write stops if that backup cannot be read or saved. Both ticks are stored in the ini file's
 * SafeWrites section. The last test covers comparing the grids with a saved data file. The fixture
 * opens a demo installation with a simulated unit.
 */
#include <gtest/gtest.h>

#include "core/datahandling/Cell.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/DataHandlingScreen.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/WriteBackup.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/IniFile.h"
#include "support/DemoCopy.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// Ignores every view callback, so transfers run without a window.
class QuietView final : public DataScreenView {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void selectTab(int) override {}
    void setProgressVisible(bool) override {}
    void setStatus(const std::string&) override {}
    void setStatusVisible(bool) override {}
    void Set_Picture(int) override {}
    void setHourglass(bool) override {}
    void repaint() override {}
    void setActivity(const std::string&) override {}
    void setGridRedraw(bool) override {}
};

// Returns the folder's paths sorted by name, or none if the folder cannot be opened.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The demo installation (MZT-KQ40, NTSC, J) with its simulated camcorder, the screen loaded and
// the camcorder read into the grids.
class SafeWritesTest : public ::testing::Test {
protected:
    SafeWritesTest()
        : ws(Installation(temp.path() / "TovmeW", temp.path() / "registry.ini"), messages, clock) {
        test::OpenDemoCopy(ws, unit);
    }

    // Load, start-up selection and an all-pages read must succeed in that order; each transfer
    // here is followed by one Timer3Tick before anything is checked.
    void openAndRead() {
        ASSERT_TRUE(screen.Load());
        screen.StartUpSelection();
        ASSERT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::Ran);
        screen.Timer3Tick();
    }
    DataHandlingScreen::RunResult write(const TransferRequest& request = all) {
        const auto result = screen.Write(request, view);
        screen.Timer3Tick();
        return result;
    }
    std::filesystem::path backups() const { return ws.installation().root() / "Backups" / "MZT-KQ40-J"; }

    // The request used for every all-pages read and write.
    inline static const TransferRequest all{TransferMode::AllPages, "0", "00", ""};
    test::TempFolder temp;
    test::FakeMessages messages;
    test::FakeClock clock;
    SimulatedUnit unit{clock};
    Workstation ws;
    // screen comes after ws in declaration order because it is built from it.
    DataHandlingScreen screen{ws};
    QuietView view;
};

TEST_F(SafeWritesTest, ADroppedByteIsShownInsteadOfCompletion) {
    openAndRead();
    const int before = unit.state().byteAt(5, 0x20);
    screen.DataChanged("5", "20", "3C");
    // The next write to 5:20 is dropped once; the camcorder keeps its old byte.
    unit.injectDroppedWrite(5, 0x20, 1);

    EXPECT_EQ(write(), DataHandlingScreen::RunResult::Ran);
    ASSERT_EQ(messages.boxes().size(), 1u);
    char read[3];
    // The expected message shows the byte read back as two upper-case hex digits, e.g. 10 becomes
    // "0A".
    std::snprintf(read, sizeof read, "%02X", before);
    EXPECT_EQ(messages.boxes()[0].text,
              std::string("Data Write Verify Failed.\n\nPage 5  Address 20  Written 3C  Read ") + read);
    EXPECT_EQ(messages.boxes()[0].title, "Data Write");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    // Writing is switched off again after the failed verify.
    EXPECT_FALSE(unit.writeEnabled());

    // Written again, the byte holds: the ordinary completion.
    messages.clear();
    // A one-byte write of the same value now holds, so verify passes.
    EXPECT_EQ(write({TransferMode::OneByte, "5", "20", "3C"}), DataHandlingScreen::RunResult::Ran);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data Write Completed."});
    EXPECT_TRUE(screen.lastVerify().ok());
}

TEST_F(SafeWritesTest, VerifyOffTakesTheCamcordersWordForIt) {
    openAndRead();
    // With verify off, the dropped byte goes unnoticed and completion is reported.
    screen.setVerifyWrites(false);
    screen.DataChanged("5", "20", "3C");
    unit.injectDroppedWrite(5, 0x20, 1);
    write();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data Write Completed."});
}

TEST_F(SafeWritesTest, TheTicksAreRememberedInTheirOwnSection) {
    // Both ticks default to on; each setter writes "0" or "1" at once, as a second screen on the
    // same installation reads the values back.
    const auto ini = ws.installation().iniFile();
    EXPECT_TRUE(screen.verifyWrites());
    EXPECT_TRUE(screen.backupWrites());
    screen.setVerifyWrites(false);
    screen.setBackupWrites(false);
    EXPECT_EQ(ReadIniValue("SafeWrites", "VerifyAfterWrite", ini), "0");
    EXPECT_EQ(ReadIniValue("SafeWrites", "BackupBeforeWrite", ini), "0");
    DataHandlingScreen again(ws);
    EXPECT_FALSE(again.verifyWrites());
    EXPECT_FALSE(again.backupWrites());
    again.setBackupWrites(true);
    EXPECT_TRUE(DataHandlingScreen(ws).backupWrites());
}

TEST_F(SafeWritesTest, TheFirstWriteIsBackedUpOnceAndTheBackupLoadsBackAsTheCamcorderWas) {
    openAndRead();
    const SimulatedUnitState camcorderBefore = unit.state();
    screen.DataChanged("5", "20", "3C");
    screen.DataChanged("5", "21", "3D");

    write();
    const auto files = filesIn(backups());
    ASSERT_EQ(files.size(), 1u);
    // The file is named from the fake clock's current time.
    EXPECT_EQ(files[0].filename(), "20261213-100000.dat");
    EXPECT_EQ(screen.lastBackup(), files[0]);
    EXPECT_EQ(ws.pageStore().value(5, 0x20), Cell::byte(0x3C)) << "the backup never touches the grids";
    EXPECT_TRUE(ws.pageStore().edited(5, 0x20));

    PageStore loaded;
    PageList pages = screen.pages();
    // The backup is an ordinary data file: loading it into a separate store rebuilds every tab's
    // page.
    ASSERT_EQ(LoadDataFile(files[0], loaded, pages, messages, Language::English), LoadOutcome::Loaded);
    for (int tab = 0; tab < screen.pages().TabCount(); ++tab) {
        const int page = *screen.pages().pageOfTab(tab);
        for (int address = 0; address < PageStore::kPageBytes; ++address) {
            // A measured byte reads as its measurement, not as what is stored beneath it.
            const bool measured = std::any_of(camcorderBefore.follows.begin(), camcorderBefore.follows.end(),
                                              [&](const UnitFollow& f) { return f.page == page && f.address == address; });
            if (measured) continue;
            const int byte = camcorderBefore.byteAt(page, address);
            EXPECT_EQ(loaded.value(page, address), byte < 0 ? Cell::absent() : Cell::byte(byte))
                << page << ":" << address;
        }
    }
    // After the backup, the write itself still reached the camcorder.
    EXPECT_EQ(unit.state().byteAt(5, 0x20), 0x3C);

    // The same camcorder again: no second backup. Another serial number is another camcorder.
    clock.advance(std::chrono::seconds(5));
    write();
    EXPECT_EQ(filesIn(backups()).size(), 1u);
    ws.pageStore().setSerialNo("SN 42/7");
    write();
    const auto after = filesIn(backups());
    ASSERT_EQ(after.size(), 2u);
    const std::string name = after[1].filename().string();
    // The serial number ends the name, with its space and slash turned into underscores: "SN 42/7"
    // gives "-SN_42_7.dat".
    EXPECT_EQ(name.substr(name.size() - 12), "-SN_42_7.dat");
}

TEST_F(SafeWritesTest, ABackupThatFailsStopsTheWrite) {
    openAndRead();
    screen.DataChanged("5", "20", "3C");
    const int before = unit.state().byteAt(5, 0x20);

    // A one-time page-5 read fault fails the backup before any byte is written.
    unit.injectPageFault(5, kiro::kPageNotChanged, 1);
    write();
    EXPECT_EQ(
        messages.texts(),
        std::vector<std::string>{"The backup before writing could not read page 5.\nNothing was written."});
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(unit.state().byteAt(5, 0x20), before);
    EXPECT_FALSE(unit.writeEnabled());

    // A file where the backup folder should be: it cannot be saved.
    messages.clear();
    std::filesystem::create_directories(backups().parent_path());
    // A regular file at the path of the backup folder makes the save fail.
    std::ofstream(backups()) << "in the way";
    write();
    ASSERT_EQ(messages.texts().size(), 1u);
    // Only the start of the text is compared; the error detail follows it.
    EXPECT_EQ(messages.texts()[0].rfind("The backup before writing could not be saved:\n", 0), 0u);
    EXPECT_EQ(unit.state().byteAt(5, 0x20), before);

    // Switched off, the write goes ahead without one.
    messages.clear();
    screen.setBackupWrites(false);
    write();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Data Write Completed."});
    EXPECT_EQ(unit.state().byteAt(5, 0x20), 0x3C);
}

}  // namespace

namespace {

TEST_F(SafeWritesTest, CompareMarksWhatDiffersFromTheFileUntilItEnds) {
    openAndRead();
    const auto file = temp.path() / "as-read.dat";
    ASSERT_TRUE(SaveDataFile(file, ws.pageStore(), messages, Language::English));
    const Cell before = ws.pageStore().value(5, 0x20);
    // The typed value is chosen to differ from what the file holds, so exactly one cell differs.
    screen.DataChanged("5", "20", before == Cell::byte(0x3C) ? "3D" : "3C");

    ASSERT_TRUE(screen.CompareWithFile(file));
    ASSERT_EQ(screen.comparison().differences.size(), 1u);
    EXPECT_EQ(screen.comparison().differences[0].page, 5);
    // right is the file's side of the difference: the byte as it was read.
    EXPECT_EQ(screen.comparison().differences[0].right, before);
    EXPECT_EQ(screen.compareMarks(5).count(), 1u);
    EXPECT_TRUE(screen.compareMarks(5).test(0x20));

    // Restored, the cell is alike again.
    screen.Restore("5", "20");
    screen.RefreshComparison();
    EXPECT_TRUE(screen.comparison().differences.empty());

    screen.EndCompare();
    EXPECT_FALSE(screen.comparison().active);
    EXPECT_TRUE(screen.compareMarks(5).none());
    // A file that cannot be opened makes CompareWithFile return false, and no comparison becomes
    // active.
    EXPECT_FALSE(screen.CompareWithFile(temp.path() / "missing.dat"));
    EXPECT_FALSE(screen.comparison().active);
}

}  // namespace
