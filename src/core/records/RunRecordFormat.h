#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/shell/Clock.h"
#include "core/shell/RunObserver.h"

namespace tovme {

class Messages;

// What the writer and the reader of run records agree on.

// The version of the record layout; a reader may refuse layouts it does not know. Version 2 added
// the record's id, the workstation and the technician.
inline constexpr int kRunRecordVersion = 2;

// "2026-12-13T10:00:00.000+01:00": ISO 8601 local time with milliseconds and the offset from UTC.
std::string IsoTimeText(const LocalDateTime& time);
// The instant an IsoTimeText stands for, in milliseconds since 1970-01-01 UTC; nullopt when `text`
// is not one.
std::optional<std::int64_t> IsoTimeInstant(std::string_view text);

// "completed", "ng", "stopped", "not-run".
std::string RunResultName(RunResult result);
std::optional<RunResult> RunResultFromName(std::string_view name);

// The technician is told, once per run, that its record is missing.
std::string RecordNotWrittenText(const std::filesystem::path& file);
void ShowRecordNotWritten(Messages& messages, const std::filesystem::path& file);

}  // namespace tovme
