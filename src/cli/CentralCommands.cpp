/*
 * Runs the command-line records commands: sending the local outbox to the central database,
 * showing the records settings, listing or exporting run records, and applying the central schema.
 * Each command writes either one JSON document or plain text to `out`, as session.json() chooses,
 * and returns kExitOk or kExitFailed. Problems for the technician go through tell() to the
 * session's message service, not to `out`. Query and export share findRecords, which either reads
 * the local run-record files and filters them with matches() or leaves the filtering to the
 * central database's own query.
 */
#include "cli/CentralCommands.h"
#include "cli/CliSession.h"

#include "core/records/CentralDatabase.h"
#include "core/records/CentralSchema.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordOutbox.h"
#include "core/records/RecordSettings.h"
#include "core/records/RecordShipping.h"
#include "core/records/RunRecordList.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tovme {

namespace {

using Json = nlohmann::ordered_json;

// Every failure these commands report goes through here as an Ok message with an exclamation icon,
// titled TovmeW.
void tell(CliSession& session, const std::string& text) {
    msgBox(session.messages(), text, MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
}

// The central setting, or nothing when there is none or it cannot be used (the technician told).
std::optional<std::string> centralSetting(CliSession& session) {
    // An empty setting gets its own text, CentralNotSetText, before CentralSettingProblem is
    // consulted.
    const std::string& central = session.ws().records.central;
    if (central.empty()) {
        tell(session, CentralNotSetText());
        return std::nullopt;
    }
    if (auto problem = CentralSettingProblem(central)) {
        tell(session, *problem);
        return std::nullopt;
    }
    return central;
}

// An absent value becomes JSON null, which csvField later writes as an empty field.
Json nullable(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// Because ordered_json keeps insertion order, the order here is both the JSON key order and the
// CSV column order, including the header of an empty export. A field added here appears in all
// three.
Json rowJson(const CentralRecord& r) {
    return Json{{"id", r.id},
                {"workstation", nullable(r.workstation)},
                {"technician", nullable(r.technician)},
                {"kind", r.kind},
                {"model", nullable(r.model)},
                {"dest", nullable(r.destination)},
                {"system", nullable(r.system)},
                {"serial", nullable(r.serial)},
                {"button", r.buttonNumber ? Json(*r.buttonNumber) : Json(nullptr)},
                {"title", nullable(r.buttonTitle)},
                {"outcome", r.outcome},
                {"start", r.start},
                {"end", nullable(r.end)},
                {"programVersion", nullable(r.programVersion)}};
}

// A CSV field (RFC 4180): quoted when it holds a separator, a quote or a line break.
std::string csvField(const Json& value) {
    if (value.is_null()) return {};
    // Non-string values such as id or button are written as their JSON text, so 42 gives 42.
    // Strings are written without JSON's quotes.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Each quote inside the field is doubled: the text a,"b is written as "a,""b".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// An empty filter field sets no condition, and every non-empty one must hold. Comparing an
// optional with a string is false when the optional is empty, so a record with no model never
// matches a model filter.
bool matches(const CentralRecord& r, const CentralQuery& q) {
    if (!q.model.empty() && r.model != q.model) return false;
    if (!q.serial.empty() && r.serial != q.serial) return false;
    if (!q.outcome.empty() && r.outcome != q.outcome) return false;
    // The date on the bench's own calendar, as the record's start reads.
    if (!q.since.empty() && r.start.substr(0, 10) < q.since) return false;
    return true;
}

// The records asked for, from the local folder or the central database; nullopt when the central
// database could not be asked (the technician told).
std::optional<std::vector<CentralRecord>> findRecords(CliSession& session, const RecordsQueryArgs& args) {
    // Local records come from the files listed under the installation root. A file that does not
    // read as a CentralRecord is skipped without a message.
    if (!args.central) {
        std::vector<CentralRecord> found;
        for (const RunRecordSummary& summary : ListRunRecords(session.ws().installation().root()).records) {
            auto record = ReadCentralRecordFile(summary.file);
            if (auto* r = std::get_if<CentralRecord>(&record); r && matches(*r, args.filter))
                found.push_back(std::move(*r));
        }
        return found;
    }
    // Nothing is returned when the setting is missing or refused, and the technician was already
    // told. A failed connect leaves rows empty, so a failed connect and a failed query are
    // reported by the same text from failure.
    const auto central = centralSetting(session);
    if (!central) return std::nullopt;
    CentralFailure failure;
    auto db = CentralDatabase::connect(*central, failure);
    std::optional<std::vector<CentralRecord>> rows;
    if (db) rows = db->query(args.filter, failure);
    if (!rows) tell(session, CentralRefusedQueryText(failure.text));
    return rows;
}

}  // namespace

std::string CentralRefusedQueryText(const std::string& reason) {
    return "The central database cannot be asked: " + reason;
}

int RecordsPushCommand(CliSession& session, std::ostream& out) {
    const auto central = centralSetting(session);
    if (!central) return kExitFailed;
    const RecordOutbox outbox(session.ws().installation().root());
    // The technician is told which kind of failure happened, unreachable or refused, but the
    // report is printed either way.
    const ShipReport report = ShipOutbox(outbox, *central);
    if (report.failure)
        tell(session, report.failure->kind == CentralFailure::Kind::Unreachable
                          ? CentralUnreachableText(report.failure->text)
                          : CentralRefusedText(report.failure->text));
    if (session.json()) {
        Json dropped = Json::array();
        for (const auto& d : report.dropped) dropped.push_back({{"file", d.record.string()}, {"reason", d.reason}});
        out << Json{{"sent", report.stored},
                    {"alreadyThere", report.alreadyThere},
                    {"waiting", report.waiting},
                    {"dropped", dropped},
                    {"error", report.failure ? Json(report.failure->text) : Json(nullptr)}}
                   .dump()
            << "\n";
    } else {
        out << "Sent: " << report.stored << "\n";
        if (report.alreadyThere) out << "Already there: " << report.alreadyThere << "\n";
        for (const auto& d : report.dropped) out << "Not sent: " << d.record.string() << ": " << d.reason << "\n";
        out << "Waiting: " << report.waiting << "\n";
    }
    // The command fails when the central database failed or any record was dropped, even if others
    // were sent.
    return report.failure || !report.dropped.empty() ? kExitFailed : kExitOk;
}

int RecordsStatusCommand(CliSession& session, std::ostream& out) {
    const RecordSettings& settings = session.ws().records;
    const std::size_t waiting = RecordOutbox(session.ws().installation().root()).count();
    // A problem is looked for only in a non-empty setting. A refused setting is printed as
    // "(refused)" in text and as null in JSON, the same null as no setting at all.
    const auto problem = settings.central.empty() ? std::nullopt : CentralSettingProblem(settings.central);
    // A setting that holds a password is not repeated.
    const std::string central = problem ? "(refused)" : settings.central.empty() ? "(none)" : settings.central;
    if (session.json()) {
        out << Json{{"central", settings.central.empty() || problem ? Json(nullptr) : Json(settings.central)},
                    {"workstation", settings.workstation},
                    {"technician", settings.technician},
                    {"waiting", waiting}}
                   .dump()
            << "\n";
    } else {
        out << "Central: " << central << "\n"
            << "Workstation: " << settings.workstation << "\n"
            << "Technician: " << settings.technician << "\n"
            << "Waiting: " << waiting << "\n";
    }
    // The problem is shown after the status has been printed, so the output is complete even when
    // the command fails.
    if (problem) tell(session, *problem);
    return problem ? kExitFailed : kExitOk;
}

int RecordsQueryCommand(CliSession& session, const RecordsQueryArgs& args, std::ostream& out) {
    const auto rows = findRecords(session, args);
    if (!rows) return kExitFailed;
    if (session.json()) {
        Json records = Json::array();
        for (const CentralRecord& r : *rows) records.push_back(rowJson(r));
        out << Json{{"records", records}}.dump() << "\n";
        return kExitOk;
    }
    // One line per record, with "-" for each absent value, and the button number followed by its
    // title.
    for (const CentralRecord& r : *rows) {
        out << r.start << "  " << r.workstation.value_or("-") << "  " << r.technician.value_or("-") << "  "
            << r.kind << "  " << r.model.value_or("-") << "  " << r.destination.value_or("-") << "  "
            << r.serial.value_or("-") << "  "
            << (r.buttonNumber ? std::to_string(*r.buttonNumber) + " " + r.buttonTitle.value_or("") : "-")
            << "  " << r.outcome << "\n";
    }
    return kExitOk;
}

int RecordsExportCommand(CliSession& session, const RecordsQueryArgs& args, const std::string& format,
                         std::ostream& out) {
    const auto rows = findRecords(session, args);
    if (!rows) return kExitFailed;
    // Any format other than jsonl gives CSV. CSV lines end in CR LF, as RFC 4180 has them.
    if (format == "jsonl") {
        // One whole record a line, as kept.
        for (const CentralRecord& r : *rows) out << r.document << "\n";
        return kExitOk;
    }
    bool header = true;
    for (const CentralRecord& r : *rows) {
        const Json row = rowJson(r);
        std::string line;
        // The header is taken once, from the first row's keys, before that row's values.
        if (header) {
            for (const auto& [name, value] : row.items()) line += (line.empty() ? "" : ",") + name;
            out << line << "\r\n";
            line.clear();
            header = false;
        }
        bool first = true;
        for (const auto& [name, value] : row.items()) {
            line += (first ? "" : ",") + csvField(value);
            first = false;
        }
        out << line << "\r\n";
    }
    // The header is still pending only when there were no rows.
    if (header) {
        // No records: the header alone, so a reader still sees the columns.
        std::string line;
        for (const auto& [name, value] : rowJson(CentralRecord{}).items()) line += (line.empty() ? "" : ",") + name;
        out << line << "\r\n";
    }
    return kExitOk;
}

int CentralInitCommand(CliSession& session, const std::string& connection, std::ostream& out) {
    // A connection given on the command line is used as given. Only an empty one falls back to the
    // [Records] Central setting.
    const std::string central = connection.empty() ? session.ws().records.central : connection;
    if (central.empty()) {
        tell(session, CentralNotSetText());
        return kExitFailed;
    }
    CentralFailure failure;
    auto db = CentralDatabase::connect(central, failure);
    if (!db) {
        tell(session, CentralRefusedQueryText(failure.text));
        return kExitFailed;
    }
    const CentralSchemaResult result = ApplyCentralSchema(*db);
    if (result.failure) {
        tell(session, CentralSchemaRefusedText(*result.failure));
        return kExitFailed;
    }
    // Equal before and after versions mean the schema was already current and nothing was applied.
    if (session.json())
        out << Json{{"before", result.before}, {"after", result.after}}.dump() << "\n";
    else if (result.before == result.after)
        out << "Schema version " << result.after << ": up to date\n";
    else
        out << "Schema version " << result.after << " (was " << result.before << ")\n";
    return kExitOk;
}

std::string CentralSchemaRefusedText(const std::string& reason) {
    return "The central database's schema was not changed: " + reason;
}

}  // namespace tovme
