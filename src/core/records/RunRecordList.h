#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/shell/RunObserver.h"

namespace tovme {

// One record as a listing shows it.
struct RunRecordSummary {
    std::filesystem::path file;
    std::string kind, model, dest;
    std::string start;  // as written: ISO 8601 with the offset from UTC
    RunOutcome outcome;
    int button = 0;  // 0: the run had no button
    std::string buttonTitle;
};

// A file in the records folder that is not a readable record, and why.
struct DamagedRunRecord {
    std::filesystem::path file;
    std::string reason;
};

struct RunRecordListing {
    std::vector<RunRecordSummary> records;  // newest first
    std::vector<DamagedRunRecord> damaged;
};

// The records under <root>/Records (each day's folder, *.json), newest start first; records that
// started at the same moment go by their file names, a later "-N" first. A file that
// cannot be read or is not a record is reported in `damaged` and the others are still listed.
// No records folder: an empty listing.
RunRecordListing ListRunRecords(const std::filesystem::path& root);

}  // namespace tovme
