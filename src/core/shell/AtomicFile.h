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

// The moments of a save that a crash can fall between. A crash test stops a saving process at
// each of them through the hook below, so every kill lands where it proves something.
enum class SaveMoment {
    TemporaryMade,     // the temporary exists, still empty (a compaction: not used)
    TemporaryWritten,  // the temporary holds the whole new content, the old file is unchanged
    Replaced,          // the rename is done, the folder not yet synced
};

// Called at each moment of every save of this process (WriteFileAtomically, CompactInPlace) while
// set; nullptr, the default, turns it off. For crash tests: a process-wide hook, set before saving.
using SaveMomentHook = void (*)(SaveMoment);
void SetSaveMomentHook(SaveMomentHook hook);
// Tells the hook, if one is set, that a save reached `moment`.
void ReachedSaveMoment(SaveMoment moment);

// A save killed between making its temporary and the rename leaves "<name>.tmp.<pid>.<n>" beside
// `file`. Removes such regular files of processes that have ended; a temporary whose pid belongs
// to a running process is kept, unless that process started after the file was last written (the
// pid was given to another process since). Nothing else in the folder is touched.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// The same for every file of `folder` whose name ends in `ending` (a folder of the program's own
// files, such as the simulated camcorders').
void RemoveLeftoverTemporariesIn(const std::filesystem::path& folder, std::string_view ending);

}  // namespace tovme
