#pragma once

#include "core/shell/Workstation.h"

#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

class Messages;
class PageList;
class PageStore;
class ProgressSink;
struct PageFile;

enum class LoadOutcome {
    Loaded,
    CannotOpen,  // "The file does not exist."; the store is unchanged
    Damaged,     // not a data file: "The file cannot be used."; the store is unchanged
    DoesNotFit,  // data past the model's last page: "The file cannot be used."; the store is emptied
};

// Saves the store as a camcorder data file: `SerialNo` as the identification line, 256 page
// blocks. The file is replaced only once the new one is complete, so a failed save never leaves a
// half-written file where a good one stood; a failure shows "The file cannot be preserved." and
// returns false.
bool SaveDataFile(const std::filesystem::path& path, const PageStore& store, Messages& messages,
                  Language language, ProgressSink* progress = nullptr);

// Loads a camcorder data file into the store. The identification line becomes `SerialNo`; every
// page the file has a block for gets exactly the file's values (a "@" block empties the page) as
// value and reference; all edited marks go and tab 0 is selected. A damaged file or one that does
// not fit the model's pages is refused as told by LoadOutcome. Progress: 0 of 16.
LoadOutcome LoadDataFile(const std::filesystem::path& path, PageStore& store, PageList& pages,
                         Messages& messages, Language language, ProgressSink* progress = nullptr);

// The file name of a standard data file: the title with ".pri" appended unless it already ends in
// "pri" (compared without regard to case).
std::string StandardFileName(std::string_view title);

// Saves the store as a standard data file into `folder`: the title as the identification line,
// 16 page blocks, "@" for every page whose tab the editor does not show. A title that is not one
// plain name is refused with a message; failures as for SaveDataFile.
bool SaveStandardFile(const std::filesystem::path& folder, std::string_view title, const PageStore& store,
                      std::bitset<16> shownPages, Messages& messages, Language language,
                      ProgressSink* progress = nullptr);

// Loads a standard (or camcorder) data file into the store for the editor: as LoadDataFile, but
// every page has its own tab there, so there is no fit rule. Progress: maximum 16, one step per
// page block up to the maximum.
LoadOutcome LoadStandardFile(const std::filesystem::path& path, PageStore& store, Messages& messages,
                             Language language, ProgressSink* progress = nullptr);

// Whether the file's blocks fit the model's tabs. The blocks are walked in page order with a
// current tab that moves on past the block of the page it shows; a block with values met once the
// current tab has moved past the last tab does not fit. This relies on the tabs being in ascending
// page order, as the configuration lists them.
bool FileFitsPages(const PageFile& file, const PageList& pages);

}  // namespace tovme
