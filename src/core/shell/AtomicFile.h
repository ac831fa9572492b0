#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// The whole content of `file`; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces `file` with `content` through a temporary file in the same folder and a rename, so a
// crash leaves either the old file or the new one, never a half-written one. The temporary's data
// and then the folder are forced onto the disk, so a power cut cannot undo a save that returned
// true. A symbolic link is followed and its target replaced. The folder must exist. Temporaries
// that earlier saves of the same file left behind are removed first (RemoveLeftoverTemporaries).
// True on success; on failure the old file is as it was and no temporary is left.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// A save killed between making its temporary and the rename leaves "<name>.tmp.<pid>.<n>" beside
// `file`. Removes such regular files of processes that have ended; a temporary whose pid belongs
// to a running process is kept, unless that process started after the file was last written (the
// pid was given to another process since). Nothing else in the folder is touched.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// The same for every file of `folder` whose name ends in `ending` (a folder of the program's own
// files, such as the simulated camcorders').
void RemoveLeftoverTemporariesIn(const std::filesystem::path& folder, std::string_view ending);

}  // namespace tovme
