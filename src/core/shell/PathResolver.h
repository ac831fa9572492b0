#pragma once

#include <filesystem>
#include <string_view>

namespace tovme {

// Model data comes from Windows installations, where names match without regard to case.
// Joins `relative` onto `base` component by component; where a component does not exist exactly,
// an existing entry whose name differs only in ASCII case is taken instead. Components with no
// match at all are kept as given, so the result can also name something still to be created.
std::filesystem::path ResolvePath(const std::filesystem::path& base, const std::filesystem::path& relative);

// True when `name` is one plain file or folder name: not empty, no '/', no '\', not "." or "..",
// no NUL. Names typed by a person or read from a file must pass this before they become a path.
bool IsPlainName(std::string_view name);

// ASCII case-insensitive equality, as Windows compares file names and INI keys.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace tovme
