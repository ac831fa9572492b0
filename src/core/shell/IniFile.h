#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovme {

// Private-profile files (TovmeW.ini) with the semantics of Windows: sections and keys matched
// without regard to case, a missing file, section or key reads as an empty text, values are read
// at most 254 characters long, and a write changes only the line of its key. A file name that
// differs from the one on disk only in case finds that file, as on Windows.

// The value of [section] key in `file`, or an empty text.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file);

// Sets [section] key=value in `file`, creating the file, the section or the key where missing; the
// file is replaced atomically. Non-zero on success; 0 when the file exists but cannot be read, the
// folder is missing, or a name or the value would break the file's structure (line breaks, a ']'
// in a section name, a '=' in a key).
int WriteIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file,
                  std::string_view value);

struct IniValue {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Sets several values as WriteIniValue does, in one replacement of the file, so a crash never
// leaves some of them saved and others not. A value that would break the file's structure is left
// out and the others are saved. Non-zero when every value was saved.
int WriteIniValues(const std::filesystem::path& file, std::initializer_list<IniValue> values);

// Removes [section] and all its keys from `file`. True when it was there and the file was saved.
bool DeleteIniSection(std::string_view section, const std::filesystem::path& file);

}  // namespace tovme
