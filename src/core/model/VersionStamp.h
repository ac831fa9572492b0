#pragma once

#include <filesystem>
#include <string>

namespace tovme {

// The stamp line "Version=<major>.<minor>" of Language.dat tells whether the configuration
// files of the installation have been converted to the current format.

inline constexpr int kStampNeedsUpdate = -1;  // no stamp line, or a stamp of 2 or less
inline constexpr int kStampUnreadable = -2;   // Language.dat cannot be read

// The stamp as a whole number (halves rounded to even: 2.5 → 2, 3.5 → 4), or one of the two
// codes above.
int ReadVersionStamp(const std::filesystem::path& languageFile);

// "3.0": the program's own version, which is also the format version the writers stamp.
std::string ProgramVersionText();
// True when a stamp read by ReadVersionStamp is older than the program.
bool StampOlderThanProgram(int stamp);

// Rewrites Language.dat as "Font=2" and "Version=<program version>" (this also sets English).
bool WriteVersionStamp(const std::filesystem::path& languageFile);
// Rewrites it as "Font=2" and "Version=2.1", the stamp of restored configuration files.
bool WriteRestoredVersionStamp(const std::filesystem::path& languageFile);

}  // namespace tovme
