/*
 * Compares two page stores cell by cell and turns the differences into a heading and one text line
 * each. A file is loaded into a store of its own for comparing, so the run's store is left as it
 * is.
 */
#include "core/datahandling/PageCompare.h"

#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageStore.h"

namespace tovme {

namespace {

// Cells compare by their byte: two cells without one count as alike, while a byte against none
// differs.
bool Alike(const Cell& a, const Cell& b) {
    const auto x = a.toByte();
    const auto y = b.toByte();
    if (!x && !y) return true;
    return x == y;
}

std::string SideText(const Cell& cell) {
    // An empty cell shows as "--"; any other cell shows its own text, "xx" included.
    return cell.isEmpty() ? "--" : cell.text();
}

}  // namespace

std::vector<CompareDifference> ComparePages(const PageStore& left, const PageStore& right,
                                            const std::vector<int>& pages) {
    std::vector<int> walk = pages;
    // With no pages named, every page of the store is walked, page by page and address by address.
    if (walk.empty())
        for (int page = 0; page < PageStore::kPages; ++page) walk.push_back(page);
    std::vector<CompareDifference> differences;
    for (int page : walk)
        for (int address = 0; address < PageStore::kPageBytes; ++address) {
            const Cell a = left.value(page, address);
            const Cell b = right.value(page, address);
            if (!Alike(a, b)) differences.push_back({page, address, a, b});
        }
    return differences;
}

std::unique_ptr<PageStore> LoadCompareFile(const std::filesystem::path& file, Messages& messages,
                                           Language language) {
    auto store = std::make_unique<PageStore>();
    if (LoadStandardFile(file, *store, messages, language) != LoadOutcome::Loaded) return nullptr;
    return store;
}

std::string CompareSummary(std::size_t count, Language language) {
    if (language == Language::Japanese)
        return count == 0 ? "相違はありません" : "相違 " + std::to_string(count) + " 件";
    if (count == 0) return "No differences";
    // 1 gives "1 difference", 12 gives "12 differences".
    return std::to_string(count) + (count == 1 ? " difference" : " differences");
}

std::string CompareLine(const CompareDifference& d) {
    // Page 26 at address 0x20 reads "Page 1A  Address 20", followed by both sides.
    return "Page " + PageIdText(d.page) + "  Address " + ByteText(static_cast<std::uint8_t>(d.address)) +
           "  " + SideText(d.left) + "  " + SideText(d.right);
}

}  // namespace tovme
