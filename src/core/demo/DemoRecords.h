#pragma once

#include <filesystem>

#include "core/demo/DemoInstallation.h"

namespace tovme {

// The run records of the demo installation, so that the run records window has something to show
// on a fresh installation: six days of runs on the three demo models, from a fixed first day
// (kDemoRecordsFirstDay), at fixed times. The video level and RF level adjustments are run by the
// adjustment engine itself on each model's simulated camcorder (converging, and stuck on a worn
// head or a dead AGC); the auto tests, a diagnosis clear and a memory write are told to the record
// writer step by step as their engines tell it. Written only when the installation has no records
// yet, or anew (the demo's days only) with `reset`. What was written goes into `result`.
void WriteDemoRecords(const std::filesystem::path& root, bool reset, DemoResult& result);

// The first day of the demo records: 2026-12-07 … 2026-12-12.
inline constexpr int kDemoRecordsYear = 2026, kDemoRecordsMonth = 12, kDemoRecordsFirstDay = 7;
inline constexpr int kDemoRecordsDays = 6;

}  // namespace tovme
