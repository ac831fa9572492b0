/*
 * Moves page files between disk and the page store. Both savers format the store with
 * FormatPageFile and pass the text to saveFile, which writes it atomically. Both loaders read and
 * parse through readFile, which reports a failure as a LoadOutcome, and then copy the blocks into
 * the store through apply. LoadDataFile first checks the blocks against the model's tabs with
 * FileFitsPages. The store is therefore untouched until the file is known to fit, and it is
 * emptied when the file does not fit.
 */
#include "core/datahandling/DataFile.h"

#include "core/datahandling/FileNameCheck.h"
#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageView.h"
#include "core/datahandling/ProgressSink.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/ErrorMessages.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/StringTable.h"
#include "core/shell/WindowsText.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace tovme {

namespace {

constexpr int kCannotBePreserved = 1302;  // "The file cannot be preserved."
constexpr int kCannotBeUsed = 1303;       // "The file cannot be used."
constexpr int kLoadProgressMaximum = 16;

bool saveFile(const std::filesystem::path& path, const std::string& text, Messages& messages,
              Language language) {
    // The atomic write leaves any old file in place when it fails, so the message is the only
    // thing left to do here.
    if (WriteFileAtomically(path, text)) return true;
    msgBox(messages, LocalText(language, kCannotBePreserved));
    return false;
}

// Reads the file; on failure shows the message of LoadOutcome and says which it was.
std::optional<PageFile> readFile(const std::filesystem::path& path, Messages& messages, Language language,
                                 LoadOutcome& outcome) {
    std::error_code ec;
    std::ifstream in;
    // Only a regular file is opened. A directory or a missing path leaves the stream closed and is
    // reported as CannotOpen, the same as a file that will not open.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ShowLinkError(messages, language, -9);
        outcome = LoadOutcome::CannotOpen;
        return std::nullopt;
    }
    auto file = ParsePageFile(in);
    // outcome is written only on failure, so the caller's preset Loaded stands when the parse
    // succeeds.
    if (!file) {
        msgBox(messages, LocalText(language, kCannotBeUsed));
        outcome = LoadOutcome::Damaged;
    }
    return file;
}

// The file's pages into the store: a block with values replaces the page, a "@" block empties it.
void apply(const PageFile& file, PageStore& store, ProgressSink* progress) {
    store.clearEditedMarks();
    // A file saved on Windows names the camcorder in the Japanese Windows code page.
    store.setSerialNo(WindowsTextToUtf8(file.name));
    // Only the first blockCount pages (at most kPages) are cleared. Pages past the file's block
    // count keep their data, and a cleared page that has no entry in dataBlocks stays empty.
    const int pages = std::min(file.blockCount, PageStore::kPages);
    for (int page = 0; page < pages; ++page) store.clearPage(page);
    for (const auto& block : file.dataBlocks)
        for (int address = 0; address < PageStore::kPageBytes; ++address)
            store.setRead(block.page, address, block.cells[static_cast<std::size_t>(address)]);
    // Progress is reported only after all values are in place, stepping 1..min(blockCount, 16);
    // for example 256 blocks report 1 through 16.
    if (progress)
        for (int block = 1; block <= std::min(file.blockCount, kLoadProgressMaximum); ++block)
            progress->setProgressValue(block);
}

}  // namespace

bool FileFitsPages(const PageFile& file, const PageList& pages) {
    // Worked case: tabs show pages 0, 1 and 5, blockCount is 8, and data blocks exist for pages 0
    // and 6. Page 0 has data while tab 0 is current and moves on to tab 1. Page 1 moves on to tab
    // 2. Pages 2 to 4 do not match tab 2's page. Page 5 moves on to tab 3. The data at page 6 then
    // finds tab 3 ≥ 3 tabs, so the result is false. The loop also ends as soon as the data blocks
    // run out.
    int tab = 0;
    auto data = file.dataBlocks.begin();
    for (int page = 0; page < file.blockCount && data != file.dataBlocks.end(); ++page) {
        if (data->page == page) {
            if (tab >= pages.TabCount()) return false;
            ++data;
        }
        // Tabs are matched by page id text, so a tab moves on only when its id equals PageIdText
        // of the page being walked.
        if (tab < pages.TabCount() && pages.pageIdOfTab(tab) == PageIdText(page)) ++tab;
    }
    return true;
}

bool SaveDataFile(const std::filesystem::path& path, const PageStore& store, Messages& messages,
                  Language language, ProgressSink* progress) {
    // The store's SerialNo becomes the identification line and kDataFileBlocks sets the block
    // count.
    return saveFile(path, FormatPageFile(store.SerialNo(), store, kDataFileBlocks, {}, progress), messages,
                    language);
}

LoadOutcome LoadDataFile(const std::filesystem::path& path, PageStore& store, PageList& pages,
                         Messages& messages, Language language, ProgressSink* progress) {
    if (progress) {
        progress->setProgressMaximum(kLoadProgressMaximum);
        progress->setProgressValue(0);
    }
    LoadOutcome outcome = LoadOutcome::Loaded;
    const auto file = readFile(path, messages, language, outcome);
    if (!file) return outcome;
    // The fit check comes before apply, so a refused file never leaves some pages loaded and
    // others not.
    if (!FileFitsPages(*file, pages)) {
        ClearAllPages(store, pages);
        msgBox(messages, LocalText(language, kCannotBeUsed));
        return LoadOutcome::DoesNotFit;
    }
    // apply gets no progress sink here, so a data-file load stays at 0 of the 16 set above.
    apply(*file, store, nullptr);
    // Tab 0 is selected only after a successful apply.
    pages.setCurrentTab(0);
    return LoadOutcome::Loaded;
}

std::string StandardFileName(std::string_view title) {
    // Only the last three letters are compared. "Tape.pri" and "Capri" stay as they are, and
    // "Tape" becomes "Tape.pri".
    if (title.size() >= 3 && EqualsNoCase(title.substr(title.size() - 3), "pri")) return std::string(title);
    return std::string(title) + ".pri";
}

bool SaveStandardFile(const std::filesystem::path& folder, std::string_view title, const PageStore& store,
                      std::bitset<16> shownPages, Messages& messages, Language language,
                      ProgressSink* progress) {
    // The title is checked before anything is formatted, so a refused name writes nothing.
    if (!CheckFileName(title, messages)) return false;
    const std::string text = FormatPageFile(
        std::string(title), store, kStandardFileBlocks,
        [&shownPages](int page) { return shownPages.test(static_cast<std::size_t>(page)); }, progress);
    return saveFile(ResolvePath(folder, StandardFileName(title)), text, messages, language);
}

LoadOutcome LoadStandardFile(const std::filesystem::path& path, PageStore& store, Messages& messages,
                             Language language, ProgressSink* progress) {
    if (progress) {
        progress->setProgressMaximum(kLoadProgressMaximum);
        progress->setProgressValue(0);
    }
    LoadOutcome outcome = LoadOutcome::Loaded;
    const auto file = readFile(path, messages, language, outcome);
    if (!file) return outcome;
    // Unlike LoadDataFile, there is no fit check and no tab reset, and the progress sink reaches
    // apply.
    apply(*file, store, progress);
    return LoadOutcome::Loaded;
}

}  // namespace tovme
