#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/shell/Clock.h"

namespace tovme {

// Where run records live: <root>/Records/<YYYY-MM-DD>/<HHMMSS>-<kind>-<model>-<dest>.json.

std::filesystem::path RecordsFolder(const std::filesystem::path& root);
// The folder of the day `start` falls on.
std::filesystem::path RecordDayFolder(const std::filesystem::path& root, const LocalDateTime& start);
// "100000-adjustment-DCR-TRV900-J", without the extension. Model and destination come from model
// data, so each part is made one plain, portable name (RecordNamePart).
std::string RecordFileStem(const LocalDateTime& start, std::string_view kind, std::string_view model,
                           std::string_view dest);
// `text` as a part of a file name: separators, control characters and the characters Windows refuses
// become '_', a part of dots only or an empty one becomes underscores, and a long part is cut (at
// a character boundary) so the whole name stays well inside the limits of any file system.
std::string RecordNamePart(std::string_view text);

// Writes `content` as a new file `<stem>.json` in `folder` (made when missing), or `<stem>-2.json`,
// `<stem>-3.json`… when the name is taken: an existing record is never replaced. The content goes
// to a hidden temporary file first and is renamed into place complete. Returns the file written;
// nullopt with `error` set when nothing could be written.
std::optional<std::filesystem::path> WriteNewRecordFile(const std::filesystem::path& folder,
                                                        const std::string& stem, std::string_view content,
                                                        std::string* error = nullptr);

}  // namespace tovme
