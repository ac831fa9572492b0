#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tovme {

// Versions of the record layout a reader takes: 1 (before records had an id, a workstation and a
// technician) and the current one.
inline constexpr int kOldestRunRecordVersion = 1;

// One record as the central database keeps it: the fields people search by, and the whole record.
struct CentralRecord {
    std::string id;  // a UUID; for a version 1 record, derived from its bytes
    std::optional<std::string> workstation, technician;
    std::string kind;
    std::optional<std::string> model, destination, system, serial;
    std::optional<int> buttonNumber;
    std::optional<std::string> buttonTitle;
    std::string outcome;  // "completed", "ng", "stopped", "not-run"
    std::string start;    // ISO 8601 with the offset from UTC, as written
    std::optional<std::string> end, programVersion;
    std::string document;  // the record as JSON: valid UTF-8, no NUL characters
};

// How the whole record is kept in `CentralRecord::document`.
enum class RecordDocument {
    Compact,    // on one line
    AsWritten,  // the file's own text where the server takes it as it is (no dumping again)
};

// The record in `content` (a record file's bytes), or why it is not one. Bytes that are not UTF-8
// and NUL characters become U+FFFD: the server's text cannot hold them.
std::variant<CentralRecord, std::string> ReadCentralRecord(std::string_view content,
                                                           RecordDocument form = RecordDocument::Compact);
// The same for a file.
std::variant<CentralRecord, std::string> ReadCentralRecordFile(const std::filesystem::path& file,
                                                               RecordDocument form = RecordDocument::Compact);

}  // namespace tovme
