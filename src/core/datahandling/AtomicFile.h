#pragma once

#include <filesystem>
#include <string_view>

namespace tovme {

// Writes `content` as the whole of `target`: first into a new temporary file beside it, flushed to
// the disk, then renamed over the target. On any failure the temporary file is removed and the
// target is left exactly as it was. False on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace tovme
