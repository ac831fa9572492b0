/*
 * Supplies the settings the records are made with: ReadRecordSettings takes the Records section of
 * an ini file and fills an empty workstation or technician with the host name or the login name,
 * while the central setting is kept as read. CentralSettingProblem judges a central setting with
 * libpq's own parser. It refuses a setting only when libpq cannot parse it or when it holds a
 * non-empty password. When libpq is not usable it gives no judgement, and connecting reports the
 * problem instead.
 */
#include "core/records/RecordSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "core/records/CentralTexts.h"
#include "core/records/PqLibrary.h"
#include "core/shell/IniFile.h"

namespace tovme {

std::string HostName() {
    // The buffer is zero-filled and gethostname is given one byte less than its size, so the name
    // keeps a terminating zero even when it is cut short.
    char name[HOST_NAME_MAX + 1] = {};
    // Both a failed call and an empty name give "localhost".
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string LoginName() {
    // The account the program runs as, whatever the environment claims.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    // USER is used only when the password database has no name for the effective uid; the last
    // fallback is the number itself, so the result is never empty.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return std::to_string(::geteuid());
}

RecordSettings DefaultRecordSettings() {
    return {std::string(), HostName(), LoginName()};
}

RecordSettings ReadRecordSettings(const std::filesystem::path& iniFile) {
    RecordSettings settings;
    settings.central = ReadIniValue(kRecordsSection, kCentralKey, iniFile);
    settings.workstation = ReadIniValue(kRecordsSection, kWorkstationKey, iniFile);
    settings.technician = ReadIniValue(kRecordsSection, kTechnicianKey, iniFile);
    // Only these two get fallbacks; an empty central stays empty and means no central database.
    if (settings.workstation.empty()) settings.workstation = HostName();
    if (settings.technician.empty()) settings.technician = LoginName();
    return settings;
}

std::optional<std::string> CentralSettingProblem(const std::string& central) {
    const PqLibrary& pq = Pq();
    // Without libpq the setting cannot be judged; connecting then says why nothing can be reached.
    if (!pq.usable) return std::nullopt;
    char* error = nullptr;
    PQconninfoOption* options = pq.PQconninfoParse(central.c_str(), &error);
    if (!options) {
        // libpq may fail without a message (out of memory), so a null error gets its own text.
        std::string reason = error ? error : "out of memory";
        pq.PQfreemem(error);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        return CentralSettingUnreadableText(reason);
    }
    bool password = false;
    // The option array ends at the entry whose keyword is null.
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string(option->keyword) == "password" && option->val && *option->val) password = true;
    pq.PQconninfoFree(options);
    if (password) return CentralPasswordRefusedText();
    return std::nullopt;
}

}  // namespace tovme
