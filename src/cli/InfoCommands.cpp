/*
 * Implements the models, diagnosis and records commands. Each takes the workstation from the
 * session, gathers its result, and prints it either as one JSON document or as text, returning
 * kExitOk or kExitFailed; wrong usage leaves as a thrown UsageError. A diagnosis clear keeps a
 * fixed order: items whose memory place the data file lacks are refused first, the current values
 * are read next, and only then is a run-record writer attached and the clear started, so a refused
 * or unreadable clear writes nothing.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/TextTable.h"
#include "core/diagnosis/DiagnosisScreen.h"
#include "core/diagnosis/EmgFile.h"
#include "core/link/UnitOnLink.h"
#include "core/model/FolderList.h"
#include "core/model/ModelPaths.h"
#include "core/records/RunRecordList.h"
#include "core/records/RunRecordWriter.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tovme {

int ModelsCommand(CliSession& session, std::ostream& out) {
    Workstation& ws = session.ws();
    const auto modelRoot = ws.installation().modelRoot();
    // A missing model folder is wrong usage, thrown before anything is listed, with a hint to give
    // the installation root.
    if (!std::filesystem::is_directory(modelRoot))
        throw UsageError("no model folder in " + ws.installation().root().string() + " (give --root DIR)");
    nlohmann::json models = nlohmann::json::array();
    // Models are the folders under the model root minus the reserved ones; under each, the NTSC
    // and PAL folders are searched, and a destination folder counts only when its configuration
    // file exists.
    for (const std::string& model : FillFolderList(modelRoot, ReservedModelFolders())) {
        nlohmann::json systems = nlohmann::json::object();
        for (const char* system : {"NTSC", "PAL"}) {
            const auto folder = ModelFolder(modelRoot, model) / system;
            nlohmann::json dests = nlohmann::json::array();
            for (const std::string& dest : FillFolderList(folder, {}))
                if (std::filesystem::is_regular_file(CfgPath(modelRoot, model, system, dest)))
                    dests.push_back(dest);
            // A system with no configured destination is left out, but the model stays in the
            // list, possibly with an empty systems object.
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
                                {"dest", current.dest}}},
                              {"unit", ws.link.unitInUse()}}
                   .dump()
            << "\n";
        return kExitOk;
    }
    TextTable table{{"  Model", "System", "Dest"}, {}, {}};
    for (const auto& entry : models) {
        const std::string model = entry["model"];
        // The systems object is keyed and iterates in key order, so a model's NTSC rows come
        // before its PAL rows.
        for (const auto& [system, dests] : entry["systems"].items())
            for (const auto& dest : dests) {
                // All three must match: model X, PAL, destination E is marked "* " only when the
                // current record is X/PAL/E; the two-space header indent keeps the columns
                // aligned.
                const bool isCurrent =
                    model == current.model && system == current.tvSystem && dest == current.dest;
                table.rows.push_back({(isCurrent ? "* " : "  ") + model, system, dest.get<std::string>()});
            }
    }
    table.print(out);
    out << UnitInUseText(ws) << "\n";
    return kExitOk;
}

namespace {

// A clear of an item whose place the self-diagnosis data file does not give would clear nothing
// and still end as completed: it is refused before anything is asked or written.
void RefuseUnclearable(Workstation& ws, const DiagnosisScreen& screen, EmgClear which, const std::string& clear) {
    const auto file = screen.dataFile();
    if (file.empty()) return;  // the clear itself says the file is missing
    const EmgRead emg = ReadEmgFile(file);
    // Only a file that was read is judged; any other status returns without refusing.
    if (emg.status != EmgRead::Status::Read) return;
    // The items each clear touches: the three code items for an emg clear, otherwise the eject
    // count or the head hours.
    const std::vector<int> items = which == EmgClear::Codes    ? std::vector<int>{kEmg1st, kEmg2nd, kEmgLast}
                                   : which == EmgClear::Ejects ? std::vector<int>{kEmgEjects}
                                                               : std::vector<int>{kEmgHeadHours};
    const DiagnosisCaptions captions = DiagnosisCaptionsFor(ws.language);
    std::string problems;
    for (int index : items) {
        // The same constant indexes the file's items and the captions' labels, so both must list
        // the items in one order.
        const EmgLine& line = emg.data.items[static_cast<std::size_t>(index)];
        // Every item without a parsable place is collected, so one error names them all, each with
        // its raw page, address and count.
        if (!ParseEmgLocation(line))
            problems += "\n  " + captions.labels[static_cast<std::size_t>(index)] + ": no place in memory (\"" +
                        line.page + "," + line.address + "," + line.count + "\")";
    }
    if (!problems.empty())
        throw std::runtime_error("clear " + clear + ": " + file.string() +
                                 " does not say where to clear, so nothing was cleared:" + problems);
}

}  // namespace

int DiagCommand(CliSession& session, const std::string& clear, std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    DiagnosisState state;
    DiagnosisScreen screen(ws, state);
    if (!clear.empty()) {
        // Any word other than "emg" or "ejects" clears the head hours here.
        const EmgClear which = clear == "emg"      ? EmgClear::Codes
                               : clear == "ejects" ? EmgClear::Ejects
                                                   : EmgClear::HeadHours;
        RefuseUnclearable(ws, screen, which, clear);
        // Read first, as the screen shows the values before a clear: the record keeps what was erased.
        if (!screen.Read())
            throw std::runtime_error("clear " + clear +
                                     ": the values before it could not be read, so nothing was cleared");
        // The writer is attached after the read, so the record it writes observes the clear alone.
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
        // Only a completed clear exits with success; the JSON names the record file the writer
        // wrote last.
        return outcome.result == RunResult::Completed ? kExitOk : kExitFailed;
    }
    // A failed read still prints what the screen holds, then exits as failed.
    const bool read = screen.Read();
    const DiagnosisCaptions captions = DiagnosisCaptionsFor(ws.language);
    if (session.json()) {
        nlohmann::json items = nlohmann::json::array();
        // Labels and values are paired by index, so values() must have at least as many entries as
        // there are labels.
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

namespace {

// The listing of the records under the installation: newest first, damaged files after them.
int ListRecords(CliSession& session, const RecordsArgs& args, std::ostream& out) {
    const auto& root = session.ws().installation().root();
    if (!std::filesystem::is_directory(root))
        throw UsageError("no installation folder " + root.string() + " (give --root DIR)");
    const RunRecordListing listing = ListRunRecords(root);
    std::size_t count = listing.records.size();
    // A positive --last caps the listing at the newest N, e.g. 5 of 12 records; 0 or less lists
    // all. Damaged files are never capped.
    if (args.last > 0) count = std::min(count, static_cast<std::size_t>(args.last));
    if (session.json()) {
        nlohmann::json records = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& r = listing.records[i];
            // Button 0 stands for no button: null in JSON, "-" in the table.
            records.push_back({{"file", r.file.string()},
                               {"kind", r.kind},
                               {"model", r.model},
                               {"dest", r.dest},
                               {"button", r.button == 0 ? nlohmann::json(nullptr) : nlohmann::json(r.button)},
                               {"title", r.buttonTitle},
                               {"start", r.start},
                               {"result", RunOutcomeWord(r.outcome.result)}});
        }
        nlohmann::json damaged = nlohmann::json::array();
        for (const auto& d : listing.damaged)
            damaged.push_back({{"file", d.file.string()}, {"reason", d.reason}});
        out << nlohmann::json{{"records", records}, {"damaged", damaged}}.dump() << "\n";
        return kExitOk;
    }
    if (count > 0) {
        TextTable table{{"Start", "Kind", "Model", "Dest", "Button", "Title", "Result", "File"},
                        {false, false, false, false, true, false, false, false},
                        {}};
        for (std::size_t i = 0; i < count; ++i) {
            const auto& r = listing.records[i];
            table.rows.push_back({r.start, r.kind, r.model, r.dest, r.button == 0 ? "-" : std::to_string(r.button),
                                  r.buttonTitle.empty() ? "-" : r.buttonTitle, RunOutcomeWord(r.outcome.result),
                                  r.file.string()});
        }
        table.print(out);
    }
    for (const auto& d : listing.damaged) out << "damaged: " << d.file.string() << ": " << d.reason << "\n";
    // Damaged files do not change the exit status.
    return kExitOk;
}

}  // namespace

int RecordsCommand(CliSession& session, const RecordsArgs& args, std::ostream& out) {
    return ListRecords(session, args, out);
}

}  // namespace tovme
