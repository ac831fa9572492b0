#pragma once

#include <filesystem>
#include <string_view>

namespace tovme {

// Writes a compacted copy of the database `source` (opened with `password`) to `target`, which
// must not exist. The copy keeps the source's locale and password.
void CompactDatabase(const std::filesystem::path& source, const std::filesystem::path& target,
                     std::string_view password = {});

// Compacts `file` in place: the copy is written to the file's name followed by "BAK", forced onto
// the disk and then renamed over the original in one step while the original is still held open,
// so the file is never missing, never half-written and never changed by anyone in between. What a
// compaction or save that broke off left beside the file goes first. When the copy cannot be made,
// the original stays as it was, nothing is left beside it and a DbError is raised.
void CompactInPlace(const std::filesystem::path& file, std::string_view password = {});

}  // namespace tovme
