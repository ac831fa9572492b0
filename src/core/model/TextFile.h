#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// Whole-file access for the small text files of the model folder and the installation folder.
// Unlike ReadWholeFile, a read tells a missing file from one that cannot be read: the callers
// report the two differently.

enum class FileStatus { Read, Missing, Unreadable };

struct FileText {
    FileStatus status = FileStatus::Missing;
    std::string bytes;  // the file as stored; only meaningful when status is Read
};

FileText ReadTextFile(const std::filesystem::path& file);

// Splits at CR LF, and also at a lone LF or CR so that files edited on Linux read alike.
// A final line break does not make an empty last line.
std::vector<std::string> SplitLines(std::string_view text);

// Copies `from` over `to` through WriteFileAtomically (core/shell/AtomicFile.h).
bool CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tovme
