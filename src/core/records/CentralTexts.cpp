/*
 * Builds the English messages and reasons shown about the central records database: fixed text
 * with the given reason or numbers spliced in.
 */
#include "core/records/CentralTexts.h"

namespace tovme {

std::string CentralPasswordRefusedText() {
    return "The central database setting ([Records] Central= in TovmeW.ini) holds a password. "
           "Passwords do not belong in TovmeW.ini: put it in ~/.pgpass, or name a service "
           "(Central=service=NAME) of ~/.pg_service.conf and keep its password in ~/.pgpass. "
           "No record is sent until the setting is mended.";
}

std::string CentralSettingUnreadableText(const std::string& reason) {
    return "The central database setting ([Records] Central= in TovmeW.ini) cannot be read: " + reason;
}

std::string CentralNotSetText() {
    return "No central database is set ([Records] Central= in TovmeW.ini).";
}

std::string CentralRefusedText(const std::string& reason) {
    // The reason ends the first sentence; what happens to the records follows on a new line.
    return "The central database refuses the run records: " + reason +
           "\nThey are kept on this workstation and sent once it accepts them.";
}

std::string CentralUnreachableText(const std::string& reason) {
    return "The central database cannot be reached: " + reason +
           "\nThe run records are kept on this workstation and sent later.";
}

// For example, 3 gives "Records: 3 waiting".
std::string RecordsWaitingText(std::size_t count) {
    return "Records: " + std::to_string(count) + " waiting";
}

std::string RecordNotQueuedText(const std::string& reason) {
    return "The run record was written but cannot be sent to the central database: " + reason;
}

// For example, 1 gives "it has no run records schema (version 1 needed: tovmew-cli central init)".
std::string SchemaMissingReason(int needed) {
    return "it has no run records schema (version " + std::to_string(needed) +
           " needed: tovmew-cli central init)";
}

// For example, found 0 and needed 1 read "…schema is version 0, version 1 is needed (tovmew-cli
// central init)".
std::string SchemaTooOldReason(int found, int needed) {
    return "its run records schema is version " + std::to_string(found) + ", version " +
           std::to_string(needed) + " is needed (tovmew-cli central init)";
}

// Used by ApplyCentralSchema when the database is ahead of kCentralSchemaVersion; the text says it
// stays unchanged.
std::string SchemaNewerReason(int found, int known) {
    return "its run records schema is version " + std::to_string(found) + ", newer than this program knows (" +
           std::to_string(known) + "); it is left as it is";
}

}  // namespace tovme
