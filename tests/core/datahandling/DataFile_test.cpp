/*
 * Tests of the data file functions. SaveDataFile and LoadDataFile handle the camcorder data file,
 * FileFitsPages decides whether a file's pages suit the model's tabs, and the standard file
 * functions save or load the shown pages under a title. Saved texts are compared with
 * DataFileText's hand-built layout, loads are checked cell by cell on a PageStore, and each
 * failure case here expects exactly one box.
 */
#include <gtest/gtest.h>

#include "DataFileText.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/ProgressSink.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace tovme;
using test::dataBlock;
using test::dataFileText;
using test::readWhole;
using test::writeWhole;

namespace {

// Refusal texts compared as whole strings, one for loads and one for saves.
const char kCannotBeUsed[] = "The file cannot be used.";
const char kCannotBePreserved[] = "The file cannot be preserved.";

// One tab per hex page id, in the order given, which is the order the fit rule walks.
PageList pagesOf(const std::vector<const char*>& ids) {
    PageList pages;
    for (const char* id : ids) pages.addPage(id);
    return pages;
}

// A store as after a read: a few values, a byte the camcorder did not deliver, a typed change.
PageStore sampleStore() {
    PageStore store;
    store.setRead(0, 0x00, Cell::byte(0x12));
    store.setRead(0, 0xFF, Cell::byte(0xFE));
    // An absent cell, which the round trip must bring back as "xx" rather than as empty or zero.
    store.setRead(5, 0x80, Cell::absent());
    store.setRead(0x1A, 0x2A, Cell::byte(0x0A));
    // A typed change marks the cell edited, so the tests can see whether a load clears or keeps
    // edited flags.
    store.commitTyped(5, 0x81, "3C");
    store.setSerialNo("CAM0001");
    return store;
}

// Every file in a folder, to see that no temporary file stays behind.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Records every maximum and value a load reports, in call order, so the whole progress sequence
// can be compared.
struct RecordedProgress : ProgressSink {
    void setProgressMaximum(int maximum) override { maxima.push_back(maximum); }
    void setProgressValue(int value) override { values.push_back(value); }
    std::vector<int> maxima;
    std::vector<int> values;
};

}  // namespace

// The tab is moved to 3 to show that a load returns to tab 0. After the load each cell's value and
// reference both equal the saved value and nothing is edited, so a loaded file counts as freshly
// read; the typed 3C at 5:81 comes back as a plain value.
TEST(DataFile, SavedStoreLoadsBackCellForCell) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const PageStore saved = sampleStore();
    const auto path = folder.path() / "CAM0001.dat";
    ASSERT_TRUE(SaveDataFile(path, saved, messages, Language::English));

    PageStore loaded;
    PageList pages = pagesOf({"00", "05", "0A", "1A"});
    pages.setCurrentTab(3);
    EXPECT_EQ(LoadDataFile(path, loaded, pages, messages, Language::English), LoadOutcome::Loaded);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(loaded.SerialNo(), "CAM0001");
    EXPECT_EQ(pages.CurrentTab(), 0);
    for (int page : {0, 5, 0x0A, 0x1A})
        for (int address = 0; address < 256; ++address) {
            EXPECT_EQ(loaded.value(page, address), saved.value(page, address)) << page << ":" << address;
            EXPECT_EQ(loaded.reference(page, address), saved.value(page, address)) << page << ":" << address;
            EXPECT_FALSE(loaded.edited(page, address));
        }
    EXPECT_EQ(loaded.value(5, 0x80).text(), "xx");
}

// A 300000-byte older file shows that the save replaces the file rather than writing over its
// start. An empty store saves the name line and 256 "@" blocks.
TEST(DataFile, SaveReplacesAnOlderFileAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "CAM.dat";
    writeWhole(path, std::string(300000, 'z'));
    PageStore store;
    store.setSerialNo("CAM");
    ASSERT_TRUE(SaveDataFile(path, store, messages, Language::English));
    EXPECT_EQ(readWhole(path), dataFileText("CAM", {}, 256));
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"CAM.dat"});
}

// Lowering the soft RLIMIT_FSIZE to 1000 bytes makes any write past that size fail. Ignoring
// SIGXFSZ turns that into a write error instead of ending the process. Both are restored right
// after the save so the checks can read the files.
TEST(DataFile, FailedSaveKeepsTheGoodFileAndSaysSo) {
    test::TempFolder folder;
    const auto path = folder.path() / "CAM.dat";
    const std::string good = dataFileText("CAM", {{0, dataBlock({{0, "01"}})}}, 256);
    writeWhole(path, good);
    const PageStore store = sampleStore();

    // The disk refuses to take more than a few bytes of any file.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    test::FakeMessages messages;
    const bool saved = SaveDataFile(path, store, messages, Language::English);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kCannotBePreserved});
    EXPECT_EQ(readWhole(path), good);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"CAM.dat"});
}

// A save into a folder that does not exist fails with the Japanese refusal when the language is
// Japanese.
TEST(DataFile, SaveIntoAMissingFolderSaysSo) {
    test::TempFolder folder;
    test::FakeMessages messages;
    EXPECT_FALSE(
        SaveDataFile(folder.path() / "gone" / "CAM.dat", sampleStore(), messages, Language::Japanese));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存できません。"});
}

// The rows show that a data page fits when it does not come after the page of the last tab, even
// with no tab of its own (page 3 among 0, 1 and 5). A sub page such as 1A needs a tab at or after
// it, and a model with no tabs accepts only a file without data blocks.
TEST(DataFile, FitRuleFollowsTheTabsInPageOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> tabs;
        std::vector<int> dataPages;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"pages of the model", {"00", "01", "05"}, {0, 1, 5}, true},
        {"only empty blocks", {"00", "01", "05"}, {}, true},
        {"page past the last tab", {"00", "01", "05"}, {7}, false},
        {"page without a tab before the last tab", {"00", "01", "05"}, {3}, true},
        {"page without a tab, then one past the last", {"00", "01", "05"}, {3, 7}, false},
        {"sub page with its tab", {"00", "0A", "0B", "1A"}, {0x0A, 0x1A}, true},
        {"sub page without its tab", {"00", "0A", "0B"}, {0x1A}, false},
        {"model without pages, empty file", {}, {}, true},
        {"model without pages, values", {}, {0}, false},
        {"a page before the model's first page", {"05"}, {0}, true},
    };
    for (const auto& c : cases) {
        PageFile file;
        file.blockCount = 256;
        // Only the page numbers of the data blocks matter here; their values are left empty.
        for (int page : c.dataPages) file.dataBlocks.push_back(PageFile::Block{page, {}});
        EXPECT_EQ(FileFitsPages(file, pagesOf(c.tabs)), c.fits) << c.what;
    }
}

// A full 256-block file loads into a three-tab model when its data lies only in pages 0 and 5;
// page 1 has no block data and stays empty.
TEST(DataFile, A256BlockFileLoadsIntoASmallModel) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "A.dat";
    writeWhole(path, dataFileText("A", {{0, dataBlock({{1, "11"}})}, {5, dataBlock({{2, "55"}})}}, 256));
    PageStore store;
    PageList pages = pagesOf({"00", "01", "05"});
    EXPECT_EQ(LoadDataFile(path, store, pages, messages, Language::English), LoadOutcome::Loaded);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(store.value(0, 1).text(), "11");
    EXPECT_EQ(store.value(5, 2).text(), "55");
    EXPECT_TRUE(store.pageEmpty(1));
}

// Page 7 lies past the last tab (page 5), so the file is refused. Unlike a damaged file, this
// refusal empties every page, the serial number and the tab choice.
TEST(DataFile, AFileWithDataPastTheModelIsRefusedAndTheScreenEmptied) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "B.dat";
    writeWhole(path, dataFileText("B", {{0, dataBlock({{1, "11"}})}, {7, dataBlock({{2, "77"}})}}, 256));
    PageStore store = sampleStore();
    PageList pages = pagesOf({"00", "01", "05"});
    pages.setCurrentTab(2);
    EXPECT_EQ(LoadDataFile(path, store, pages, messages, Language::English), LoadOutcome::DoesNotFit);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kCannotBeUsed});
    for (int page : {0, 5, 7, 0x1A}) EXPECT_TRUE(store.pageEmpty(page)) << page;
    EXPECT_EQ(store.SerialNo(), "");
    EXPECT_EQ(pages.CurrentTab(), 0);
}

// Only the first 16 pages are covered. Page 0 loses its old byte at FF, page 5 loses its value,
// reference and edited flag through its empty block, and page 1A (26, at least 16) keeps its
// value.
TEST(DataFile, LoadedFileReplacesEveryPageItCovers) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "C.dat";
    // Sixteen blocks: page 5 has an empty block, sub page 1A is not in the file.
    writeWhole(path, dataFileText("C", {{0, dataBlock({{0, "AA"}})}}, 16));
    PageStore store = sampleStore();
    PageList pages = pagesOf({"00", "05", "1A"});
    EXPECT_EQ(LoadDataFile(path, store, pages, messages, Language::English), LoadOutcome::Loaded);
    EXPECT_EQ(store.value(0, 0).text(), "AA");
    EXPECT_TRUE(store.value(0, 0xFF).isEmpty());  // the old byte of the same page is gone
    EXPECT_TRUE(store.pageEmpty(5));              // an empty block leaves nothing stale behind
    EXPECT_TRUE(store.reference(5, 0x80).isEmpty());
    EXPECT_FALSE(store.edited(5, 0x81));
    EXPECT_EQ(store.value(0x1A, 0x2A).text(), "0A");  // not covered by the file
}

// Bad input must leave the store untouched: serial number, values, the edited flag and the current
// tab. The load therefore has to find the fault before it changes anything. A missing file is told
// apart from a damaged one by its outcome and its text.
TEST(DataFile, DamagedOrMissingFilesChangeNothing) {
    struct Case {
        const char* what;
        const char* fileName;
        std::string text;  // empty: no file
        LoadOutcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no such file", "none.dat", "", LoadOutcome::CannotOpen, "The file does not exist."},
        {"line of neither 0 nor 1", "bad.dat", "X\r\n" + std::string("Z\r\n") + dataBlock({}),
         LoadOutcome::Damaged, kCannotBeUsed},
        {"block cut short", "short.dat", "X\r\n0\r\n0\r\n@\r\n", LoadOutcome::Damaged, kCannotBeUsed},
        {"empty file", "empty.dat", "", LoadOutcome::Damaged, kCannotBeUsed},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        test::FakeMessages messages;
        const auto path = folder.path() / c.fileName;
        // Whether a file is created depends on the name, not on the text, so the empty-file row
        // still writes a zero-byte file.
        if (std::string(c.fileName) != "none.dat") writeWhole(path, c.text);
        PageStore store = sampleStore();
        PageList pages = pagesOf({"00", "05", "1A"});
        pages.setCurrentTab(1);
        EXPECT_EQ(LoadDataFile(path, store, pages, messages, Language::English), c.outcome) << c.what;
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(store.SerialNo(), "CAM0001") << c.what;
        EXPECT_EQ(store.value(0, 0).text(), "12") << c.what;
        EXPECT_TRUE(store.edited(5, 0x81)) << c.what;
        EXPECT_EQ(pages.CurrentTab(), 1) << c.what;
    }
}

// A value line "1" with nothing after it, ending the file, counts as damaged, and the refusal
// follows the language passed in.
TEST(DataFile, RefusalsSpeakTheTechniciansLanguage) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "J.dat";
    writeWhole(path, "J\r\n1\r\n");
    PageStore store;
    PageList pages;
    EXPECT_EQ(LoadDataFile(path, store, pages, messages, Language::Japanese), LoadOutcome::Damaged);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"このﾌｧｲﾙは使用できません。"});
}

// The rows show that titles ending in "pri" in either case are kept as they are, and every other
// title gets ".pri", including one that already has another extension.
TEST(DataFile, StandardFileNames) {
    struct Case {
        const char* title;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"ABC", "ABC.pri"},   {"ABC.pri", "ABC.pri"}, {"ABC.PRI", "ABC.PRI"},
        {"XYZpri", "XYZpri"}, {"pr", "pr.pri"},       {"ABC.dat", "ABC.dat.pri"},
    };
    for (const auto& c : cases) EXPECT_EQ(StandardFileName(c.title), c.name) << c.title;
}

// Only page 0's bit is set, so the 16-block file holds page 0's value and drops page 1's, even
// though the store has it.
TEST(DataFile, StandardFileHoldsTheShownPagesUnderItsTitle) {
    test::TempFolder folder;
    test::FakeMessages messages;
    PageStore store;
    store.setRead(0, 0, Cell::byte(1));
    store.setRead(1, 0, Cell::byte(2));
    std::bitset<16> shown;
    shown.set(0);
    ASSERT_TRUE(SaveStandardFile(folder.path(), "ABC", store, shown, messages, Language::English));
    EXPECT_EQ(readWhole(folder.path() / "ABC.pri"), dataFileText("ABC", {{0, dataBlock({{0, "01"}})}}, 16));
}

// Each title with a folder part or a line break is refused before anything is written, neither in
// the target folder nor above it.
TEST(DataFile, StandardFileTitleMustBeAPlainName) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "in");
    for (const char* title : {"../ABC", "..", "a/b", "a\\b", "two\nlines"}) {
        test::FakeMessages messages;
        EXPECT_FALSE(
            SaveStandardFile(folder.path() / "in", title, PageStore(), {}, messages, Language::English))
            << title;
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Please input only a file name, without \"\\\", \"/\" or \"..\"."})
            << title;
    }
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"in"});
    EXPECT_TRUE(filesIn(folder.path() / "in").empty());
}

// Without a PageList there is no fit rule, so pages 7 and 1A are both taken and the serial number
// comes from the name line. Progress gets one maximum of 16 and the values 0 through 16.
TEST(DataFile, StandardLoadTakesEveryPageWithoutTheFitRule) {
    test::TempFolder folder;
    test::FakeMessages messages;
    const auto path = folder.path() / "CAM.dat";
    writeWhole(path, dataFileText("CAM", {{7, dataBlock({{0, "77"}})}, {0x1A, dataBlock({{1, "1A"}})}}, 256));
    PageStore store;
    RecordedProgress progress;
    EXPECT_EQ(LoadStandardFile(path, store, messages, Language::English, &progress), LoadOutcome::Loaded);
    EXPECT_EQ(store.value(7, 0).text(), "77");
    EXPECT_EQ(store.value(0x1A, 1).text(), "1A");
    EXPECT_EQ(store.SerialNo(), "CAM");
    EXPECT_EQ(progress.maxima, std::vector<int>{16});
    std::vector<int> expected = {0};
    for (int value = 1; value <= 16; ++value) expected.push_back(value);
    EXPECT_EQ(progress.values, expected);
}
