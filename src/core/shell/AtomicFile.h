#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// The whole content of `file`; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` with `content` through a temporary file in the same folder and a rename, so a
// crash leaves either the old file or the new one, never a half-written one. A symbolic link is
// followed and its target replaced. The folder must exist. True on success.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace tovme
