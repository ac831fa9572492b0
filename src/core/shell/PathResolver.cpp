/*
 * Case-insensitive path lookup: each component is tried exactly first, and otherwise matched
 * against the folder's entries by ASCII case.
 */
#include "core/shell/PathResolver.h"

#include <cctype>
#include <system_error>

namespace tovme {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

namespace {

std::filesystem::path matchComponent(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::error_code ec;
    // The exact name is tried first, so the folder is scanned only when the exact name is missing.
    if (std::filesystem::exists(folder / name, ec)) return folder / name;
    const std::string wanted = name.string();
    // A folder that cannot be listed ends the scan and keeps the name as given. When several
    // entries differ only in case, the first one the listing yields wins.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (EqualsNoCase(candidate, wanted)) return it->path();
    }
    return folder / name;
}

}  // namespace

std::filesystem::path ResolvePath(const std::filesystem::path& base, const std::filesystem::path& relative) {
    std::filesystem::path result = base;
    for (const auto& component : relative) {
        // Empty and "." components are skipped; ".." is looked up like any other name.
        if (component.empty() || component == ".") continue;
        result = matchComponent(result, component);
    }
    return result;
}

}  // namespace tovme
