#pragma once

#include "core/datahandling/Cell.h"
#include "core/shell/Workstation.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

class PageStore;

// One cell where two sides differ.
struct CompareDifference {
    int page = 0;  // store page: 0–F, sub pages 1A–1F
    int address = 0;
    Cell left;
    Cell right;
    bool operator==(const CompareDifference&) const = default;
};

// The cells of `pages` (every page 0–FF when empty) that differ between two stores, by page and
// address. A byte on one side against none on the other ("xx" or empty) is a difference; two
// sides without a byte are alike.
std::vector<CompareDifference> ComparePages(const PageStore& left, const PageStore& right,
                                            const std::vector<int>& pages = {});

// A camcorder or standard data file read for comparing: not into the run's store, so what the
// technician has on screen stays as it is. None when the file cannot be used; the reason was shown
// as Load shows it.
std::unique_ptr<PageStore> LoadCompareFile(const std::filesystem::path& file, Messages& messages,
                                           Language language);

// The heading of the difference list: "12 differences" / "No differences".
std::string CompareSummary(std::size_t count, Language language);
// One line of the list: "Page 5  Address 20  3C  3D" (a side without a byte shows as xx or --).
std::string CompareLine(const CompareDifference& difference);

}  // namespace tovme
