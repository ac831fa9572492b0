#pragma once

#include <filesystem>

namespace tovme {

// Forces a file's data, or a folder's entries, onto the disk, so that a rename done afterwards
// never exposes a file whose contents were still in the cache. Returns false when it cannot.
bool SyncFile(const std::filesystem::path& file);
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace tovme
