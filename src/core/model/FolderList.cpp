/*
 * Lists a folder's immediate sub-folders as model names. Reserved names are dropped without regard
 * to case, and the rest are sorted without regard to case, with a case-sensitive tie-break so the
 * order is always the same.
 */
#include "core/model/FolderList.h"

#include "core/shell/PathResolver.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

const std::vector<std::string>& ReservedModelFolders() {
    static const std::vector<std::string> names{"Process", "Keychk", "SelfTest", "AutoAdj"};
    return names;
}

namespace {

// NTFS orders names by their upper-case form, so '_' comes after the letters.
bool lessNoCase(const std::string& a, const std::string& b) {
    const auto upper = [](unsigned char c) { return std::toupper(c); };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return upper(static_cast<unsigned char>(x)) < upper(static_cast<unsigned char>(y));
        });
    // Names that are equal but for case fall back to plain comparison, so "ABC" sorts before
    // "abc"; this keeps the comparator a strict weak ordering for std::sort.
    if (less || !EqualsNoCase(a, b)) return less;
    return a < b;  // names equal but for case: keep a fixed order
}

}  // namespace

std::vector<std::string> FillFolderList(const fs::path& folder, const std::vector<std::string>& excluded) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error opening or advancing the iterator ends the listing quietly, and the names found so
    // far are still sorted and returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not a directory and is skipped.
        if (!it->is_directory(typeError)) continue;
        std::string name = it->path().filename().string();
        const bool reserved = std::any_of(excluded.begin(), excluded.end(),
                                          [&](const std::string& x) { return EqualsNoCase(x, name); });
        if (!reserved) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

}  // namespace tovme
