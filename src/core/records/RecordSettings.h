#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tovme {

// [Records] of TovmeW.ini: who makes the records, and the central database they go to.
inline constexpr char kRecordsSection[] = "Records";
inline constexpr char kCentralKey[] = "Central";
inline constexpr char kWorkstationKey[] = "Workstation";
inline constexpr char kTechnicianKey[] = "Technician";

struct RecordSettings {
    // A libpq connection string or "service=NAME"; empty: no central database.
    std::string central;
    std::string workstation;  // this machine's name in the records
    std::string technician;   // the person who runs the bench
};

// The settings of `iniFile`; an empty Workstation is the host name, an empty Technician the login
// name.
RecordSettings ReadRecordSettings(const std::filesystem::path& iniFile);

// No central database, the host's and the login's names.
RecordSettings DefaultRecordSettings();

// The names used when the settings leave them empty.
std::string HostName();
std::string LoginName();

// Why `central` cannot be used as a connection setting (it holds a password, or libpq cannot
// read it); nullopt when it can. The texts are the technician's.
std::optional<std::string> CentralSettingProblem(const std::string& central);

}  // namespace tovme
