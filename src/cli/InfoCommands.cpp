#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/model/FolderList.h"
#include "core/model/ModelPaths.h"
#include "core/records/RunRecordList.h"
#include "core/records/RunRecordWriter.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tovme {

namespace {

}  // namespace

int ModelsCommand(CliSession& session, std::ostream& out) {
    Workstation& ws = session.ws();
    const auto modelRoot = ws.installation().modelRoot();
    if (!std::filesystem::is_directory(modelRoot))
        throw UsageError("no model folder in " + ws.installation().root().string() + " (give --root DIR)");
    nlohmann::json models = nlohmann::json::array();
    for (const std::string& model : FillFolderList(modelRoot, ReservedModelFolders())) {
        nlohmann::json systems = nlohmann::json::object();
        for (const char* system : {"NTSC", "PAL"}) {
            const auto folder = ModelFolder(modelRoot, model) / system;
            nlohmann::json dests = nlohmann::json::array();
            for (const std::string& dest : FillFolderList(folder, {}))
                if (std::filesystem::is_regular_file(CfgPath(modelRoot, model, system, dest)))
                    dests.push_back(dest);
            if (!dests.empty()) systems[system] = dests;
        }
        models.push_back({{"model", model}, {"systems", systems}});
    }
    const ModelRecord& current = ws.current;
    if (session.json()) {
        out << nlohmann::json{{"models", models},
                              {"current",
                               {{"model", current.model},
                                {"system", current.tvSystem},
                                {"dest", current.dest}}}}
                   .dump()
            << "\n";
        return kExitOk;
    }
    for (const auto& entry : models) {
        const std::string model = entry["model"];
        for (const auto& [system, dests] : entry["systems"].items())
            for (const auto& dest : dests) {
                const bool isCurrent =
                    model == current.model && system == current.tvSystem && dest == current.dest;
                out << (isCurrent ? "* " : "  ") << model << "  " << system << "  " << dest.get<std::string>()
                    << "\n";
            }
    }
    return kExitOk;
}

int DiagCommand(CliSession& session, const std::string& clear, std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    DiagnosisState state;
    DiagnosisScreen screen(ws, state);
    if (!clear.empty()) {
        const EmgClear which = clear == "emg"      ? EmgClear::Codes
                               : clear == "ejects" ? EmgClear::Ejects
                                                   : EmgClear::HeadHours;
        RunRecordWriter records(ws, session.clock());
        screen.addObserver(records);
        const RunOutcome outcome = screen.Clear(which);
        if (session.json())
            out << nlohmann::json{{"clear", clear},
                                  {"result", RunOutcomeWord(outcome.result)},
                                  {"record", records.lastRecord().string()}}
                       .dump()
                << "\n";
        else
            out << "Clear " << clear << ": " << RunOutcomeWord(outcome.result) << "\n";
        return outcome.result == RunResult::Completed ? kExitOk : kExitFailed;
    }
    const bool read = screen.Read();
    const DiagnosisCaptions captions = DiagnosisCaptionsFor(ws.language);
    if (session.json()) {
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t i = 0; i < captions.labels.size(); ++i)
            items.push_back({{"label", captions.labels[i]}, {"value", screen.values()[i]}});
        out << nlohmann::json{{"read", read}, {"deckType", screen.deckType()}, {"items", items}}.dump()
            << "\n";
    } else {
        for (std::size_t i = 0; i < captions.labels.size(); ++i)
            out << captions.labels[i] << "  " << screen.values()[i] << "\n";
    }
    return read ? kExitOk : kExitFailed;
}

int RecordsCommand(CliSession& session, int last, std::ostream& out) {
    const RunRecordListing listing = ListRunRecords(session.ws().installation().root());
    std::size_t count = listing.records.size();
    if (last > 0) count = std::min(count, static_cast<std::size_t>(last));
    if (session.json()) {
        nlohmann::json records = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& r = listing.records[i];
            records.push_back({{"file", r.file.string()},
                               {"kind", r.kind},
                               {"model", r.model},
                               {"dest", r.dest},
                               {"start", r.start},
                               {"result", RunOutcomeWord(r.outcome.result)}});
        }
        nlohmann::json damaged = nlohmann::json::array();
        for (const auto& d : listing.damaged)
            damaged.push_back({{"file", d.file.string()}, {"reason", d.reason}});
        out << nlohmann::json{{"records", records}, {"damaged", damaged}}.dump() << "\n";
        return kExitOk;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto& r = listing.records[i];
        out << r.start << "  " << r.kind << "  " << r.model << "  " << r.dest << "  "
            << RunOutcomeWord(r.outcome.result) << "  " << r.file.string() << "\n";
    }
    for (const auto& d : listing.damaged) out << "damaged: " << d.file.string() << ": " << d.reason << "\n";
    return kExitOk;
}

}  // namespace tovme
