#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovme {

// Converting one configuration file from the old format (2.1: no Version line, one-character
// page ids) to the current one, and restoring it from the copy kept beside it.

inline constexpr int kConvertDone = 0;
inline constexpr int kConvertFileError = -1;
inline constexpr int kAlreadyConverted = -2;

// The one file the conversion handles per model folder: <folder>/NTSC/U2/<folder>-U2.cfg,
// found without regard to case.
std::filesystem::path ConversionFile(const std::filesystem::path& modelRoot, const std::string& folder);

// <file>.old (the file as it was) and <file>.new (the converted file), found without regard to case.
std::filesystem::path OldCopyPath(const std::filesystem::path& file);
std::filesystem::path NewCopyPath(const std::filesystem::path& file);

// "No2,0.1.5" → "No2,00.01.05", "No3,A.B" → "No3,0A.0B"; any other line unchanged.
std::string ConvertOldLine(std::string_view line);

// kAlreadyConverted when the first line is a Version line; kConvertFileError when the file cannot
// be read (also an empty one) or a copy cannot be written; else keeps <file>.old, writes the
// converted file and <file>.new, and gives kConvertDone. The file itself is replaced last and
// atomically, so after any failure it is still the original.
int ConvertConfigFile(const std::filesystem::path& file);

// Copies <file>.old back over the file; false when there is no readable copy or it cannot be written.
bool RestoreConfigFile(const std::filesystem::path& file);

}  // namespace tovme
