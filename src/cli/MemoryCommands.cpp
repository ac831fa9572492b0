/*
 * Implements the read, write and poke commands, which move page bytes between the camcorder and
 * the workstation's page store. Each first loads the model's page list from its configuration,
 * which also sets the store's ranges, then picks the page or pages to act on, checks the link, and
 * only then transfers. Reads go straight to ReadPagesToScreen and are saved or dumped. Every
 * write, from a file or from pokes, passes through WriteToCamcorder, which records the run, takes
 * the backup, brackets the transfer with the write-enable bytes and verifies what was written.
 * Input is checked before the link is touched.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/HexDump.h"
#include "core/datahandling/DataFile.h"
#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageId.h"
#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/datahandling/PageTransfers.h"
#include "core/datahandling/TransferView.h"
#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "core/link/MemoryAccess.h"
#include "core/link/ObservedKiro.h"
#include "core/model/FolderList.h"
#include "core/records/RunRecordWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace tovme {

namespace {

// Folder names, page ids and hex text are compared and shown in upper case, so "0a" and "0A"
// match.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The model's pages from its configuration; the register and write ranges go into the store.
PageList LoadPages(CliSession& session) {
    session.requireModel();
    Workstation& ws = session.ws();
    PageList pages;
    NotSupportedWarning warning;
    const PageListLoad load =
        LoadPageList(ws.current.cfgPath, pages, ws.pageStore(), warning, ws.messages(), session.clock());
    // A failed load leaves as UsageError, before any link activity.
    if (!load.found) throw UsageError("the configuration of " + ws.current.model + " cannot be read");
    return pages;
}

// Selects the tab of page `id` ("5", "0A", "1A"); UsageError when the model has no such page.
void SelectPage(PageList& pages, const std::string& id) {
    // An id that does not parse yields no page, so the loop is skipped and the id is refused like
    // a missing page.
    const auto page = PageIdNumber(id);
    for (int tab = 0; page && tab < pages.TabCount(); ++tab) {
        if (pages.pageOfTab(tab) == page) {
            // The chosen tab stays current; PagesOf and the transfer read it back from the list.
            pages.setCurrentTab(tab);
            return;
        }
    }
    throw UsageError("the model has no page " + upper(id));
}

std::vector<int> PagesOf(const PageList& pages, const std::string& only) {
    std::vector<int> result;
    if (!only.empty()) {
        // With a page given, the result is the current tab's page alone, so SelectPage must have
        // run first.
        result.push_back(*pages.pageOfTab(pages.CurrentTab()));
        return result;
    }
    for (int tab = 0; tab < pages.TabCount(); ++tab) result.push_back(*pages.pageOfTab(tab));
    return result;
}

// The transfer to the camcorder, with the write-enable bytes on around it as the data handling
// screen does, recorded as a "memory-write" run, with its backup before and its read-back after.
// This is the one place every write of the command line passes.
// Every box shown while a write runs goes into its record, until the guard ends.
class WatchedMessages {
public:
    // Routes the message service's boxes to the observer for the guard's lifetime; the destructor
    // clears the watch so no box reaches the observer after it. Copying is barred so only one
    // guard ever clears it.
    WatchedMessages(TerminalMessages& messages, RunObserver& observer) : messages_(messages) {
        messages_.watch(&observer);
    }
    ~WatchedMessages() { messages_.watch(nullptr); }
    WatchedMessages(const WatchedMessages&) = delete;
    WatchedMessages& operator=(const WatchedMessages&) = delete;

private:
    TerminalMessages& messages_;
};

const char* BackupOutcomeName(BackupOutcome outcome) {
    switch (outcome) {
        case BackupOutcome::Saved:
            return "saved";
        case BackupOutcome::NotNeeded:
            return "not-needed";
        case BackupOutcome::ReadFailed:
            return "read-failed";
        case BackupOutcome::SaveFailed:
            return "save-failed";
    }
    // A value outside the four cases gets an empty name.
    return "";
}

// The bytes a poke replaces, read before it writes: the record keeps what was there.
nlohmann::ordered_json BytesBefore(Workstation& ws, const std::vector<TransferRequest>& requests) {
    nlohmann::ordered_json bytes = nlohmann::ordered_json::array();
    for (const TransferRequest& r : requests) {
        // Each old byte is read one request at a time before any write starts; a reply that is not
        // two hex digits is kept as null rather than as text.
        const std::string old = ReadByte(ws, r.page, r.address);
        const bool isByte = old.size() == 2 && std::isxdigit(static_cast<unsigned char>(old[0])) &&
                            std::isxdigit(static_cast<unsigned char>(old[1]));
        bytes.push_back({{"page", r.page},
                         {"address", r.address},
                         {"old", isByte ? nlohmann::ordered_json(old) : nlohmann::ordered_json(nullptr)},
                         {"new", r.data}});
    }
    return bytes;
}

bool WriteToCamcorder(CliSession& session, PageList& pages, const std::vector<TransferRequest>& requests,
                      const std::string& source) {
    Workstation& ws = session.ws();
    // Declared before the guard and the observed library, so both are torn down before the writer
    // and nothing reports to it after it is gone.
    RunRecordWriter records(ws, session.clock());
    WatchedMessages watched(session.messages(), records);
    ObservedKiro observed(ws.link.library(), records);
    RunInfo info;
    info.kind = "memory-write";
    info.model = ws.current.model;
    info.dest = ws.current.dest;
    info.tvSystem = ws.current.tvSystem;
    info.serialNo = ws.pageStore().SerialNo();
    info.file = source;
    records.runStarted(info);
    RunOutcome outcome;
    // Starts as NG so every early return leaves a failed run in the record.
    outcome.result = RunResult::Ng;
    // The same safe writes as the data handling screen, by the same ticks: a backup of the
    // camcorder before its first write in this run, and every written byte read back.
    if (SafeWriteTick(ws.installation(), kBackupKey)) {
        const BackupResult backup = BackUpBeforeWrite(ws, pages, ws.current.model, ws.current.dest);
        records.addDetail("backup", {{"outcome", BackupOutcomeName(backup.outcome)},
                                     {"file", backup.file.empty() ? nlohmann::ordered_json(nullptr)
                                                                  : nlohmann::ordered_json(backup.file.string())}});
        // A backup that does not allow the write ends the run as NG with no byte written.
        if (!backup.writeMayGoOn()) {
            records.runEnded(outcome);
            return false;
        }
    } else {
        records.addDetail("backup", {{"outcome", "off"}, {"file", nullptr}});
    }
    // Only pokes pass no source file; for them the record keeps each byte's value before and
    // after.
    if (source.empty()) records.addDetail("bytes", BytesBefore(ws, requests));
    const bool verify = SafeWriteTick(ws.installation(), kVerifyKey);
    // While writing, library calls go through the observed wrapper so the record sees them; the
    // session's unit is attached again afterwards.
    ws.link.attach(observed);
    QuietTransferView view;
    bool written = true;
    VerifyReport report;
    WriteEnableEntries(ws, true);
    // Every request is written even if one before it failed; the per-request verify reports are
    // merged into one.
    for (const TransferRequest& request : requests) {
        VerifyReport one;
        if (!WritePagesFromScreen(ws, pages, request, view, verify ? &one : nullptr)) written = false;
        report.add(one);
    }
    WriteEnableEntries(ws, false);
    ws.link.attach(session.unit());
    if (!report.ok()) {
        for (const WriteMismatch& m : report.mismatches)
            records.verifyFailed({m.page, m.address, m.written, m.read ? int(*m.read) : -1});
        if (!report.unreadPages.empty()) {
            nlohmann::ordered_json unread = nlohmann::ordered_json::array();
            for (int page : report.unreadPages) unread.push_back(PageIdText(page));
            records.addDetail("unreadPages", unread);
        }
        msgBox(ws.messages(), VerifyFailedText(report, ws.language), MsgButtons::Ok, MsgIcon::Critical,
               kVerifyFailedTitle);
        // A verify failure makes the run NG even when each write call succeeded.
        written = false;
    }
    outcome.result = written ? RunResult::Completed : RunResult::Ng;
    records.runEnded(outcome);
    return written;
}

// Why a data file is not this model's, or empty when nothing speaks against it. A data file does
// not name its model: it is judged by its pages and by the model folder it lies in.
std::string ForeignDataFile(Workstation& ws, const PageList& pages, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path modelRoot = fs::weakly_canonical(ws.installation().modelRoot(), ec);
    const fs::path where = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::path relative = where.lexically_relative(modelRoot);
    // Judged only when the file lies inside the model root, at least one folder deep: for
    // ROOT/abc/NTSC/x.dat the relative path is abc/NTSC/x.dat and the model folder is abc; a file
    // directly in ROOT or outside it is skipped.
    if (!relative.empty() && *relative.begin() != ".." && std::distance(relative.begin(), relative.end()) > 1) {
        const std::string folder = relative.begin()->string();
        const auto& reserved = ReservedModelFolders();
        const bool isReserved = std::any_of(reserved.begin(), reserved.end(),
                                            [&](const std::string& r) { return upper(r) == upper(folder); });
        // Reserved folders and the current model's own folder pass, compared case-blind.
        if (!isReserved && upper(folder) != upper(ws.current.model))
            return "the file lies in the data folder of model " + folder + ", not " + ws.current.model;
    }
    std::ifstream in(file, std::ios::binary);
    const std::optional<PageFile> parsed = ParsePageFile(in);
    if (!parsed) return {};  // not a data file at all: the load says so in the system's words
    // A block counts only if one of its cells holds data; an all-empty block for a page the model
    // lacks is ignored.
    for (const PageFile::Block& block : parsed->dataBlocks) {
        const bool hasData = std::any_of(block.cells.begin(), block.cells.end(),
                                         [](const Cell& cell) { return !cell.isEmpty(); });
        bool modelHasPage = false;
        for (int tab = 0; tab < pages.TabCount(); ++tab)
            if (pages.pageOfTab(tab) == block.page) modelHasPage = true;
        if (hasData && !modelHasPage)
            return "the file holds data for page " + PageIdText(block.page) + ", which " + ws.current.model +
                   " does not have";
    }
    return {};
}

}  // namespace

int ReadCommand(CliSession& session, const ReadArgs& args, std::ostream& out) {
    PageList pages = LoadPages(session);
    Workstation& ws = session.ws();
    TransferRequest request;
    if (!args.page.empty()) {
        SelectPage(pages, args.page);
        request.mode = TransferMode::OnePage;
    }
    if (!CheckLink(ws)) return kExitFailed;
    QuietTransferView view;
    WriteEnableEntries(ws, true);
    WriteEnableEntries(ws, false);
    ReadPagesToScreen(ws, pages, request, view);
    const std::vector<int> read = PagesOf(pages, args.page);

    if (!args.outFile.empty()) {
        // The file's stem becomes the store's serial number before saving: out/123456.dat saves
        // serial 123456.
        ws.pageStore().setSerialNo(args.outFile.stem().string());
        if (!SaveDataFile(args.outFile, ws.pageStore(), ws.messages(), ws.language)) return kExitFailed;
        if (session.json())
            out << nlohmann::json{{"file", args.outFile.string()}, {"pages", read.size()}}.dump() << "\n";
        else
            out << "Read " << read.size() << " page(s) into " << args.outFile.string() << "\n";
        return kExitOk;
    }
    if (session.json()) {
        nlohmann::json dump = nlohmann::json::array();
        for (int page : read) dump.push_back(HexDumpJson(ws.pageStore(), page));
        out << nlohmann::json{{"pages", dump}}.dump() << "\n";
    } else {
        // Text dumps of consecutive pages are separated by one blank line.
        for (std::size_t i = 0; i < read.size(); ++i)
            out << (i ? "\n" : "") << HexDumpText(ws.pageStore(), read[i]);
    }
    return kExitOk;
}

int WriteCommand(CliSession& session, const WriteArgs& args, std::ostream& out) {
    const std::filesystem::path& file = args.file;
    const std::string& page = args.page;
    PageList pages = LoadPages(session);
    Workstation& ws = session.ws();
    const std::string extension = upper(file.extension().string());
    // The extension is compared in upper case, so .dat, .Dat and .DAT are all accepted.
    if (extension != ".DAT" && extension != ".PRI")
        throw UsageError("write takes a camcorder data file (.dat) or a standard data file (.pri)");
    // --force skips only the foreign-file check; the load below can still fail.
    if (!args.force) {
        if (const std::string why = ForeignDataFile(ws, pages, file); !why.empty())
            throw std::runtime_error(why + "; nothing was written (give --force to write it anyway)");
    }
    const LoadOutcome loaded = extension == ".DAT"
                                   ? LoadDataFile(file, ws.pageStore(), pages, ws.messages(), ws.language)
                                   : LoadStandardFile(file, ws.pageStore(), ws.messages(), ws.language);
    // A load that fails returns failed without touching the link.
    if (loaded != LoadOutcome::Loaded) return kExitFailed;
    TransferRequest request;
    if (!page.empty()) {
        SelectPage(pages, page);
        request.mode = TransferMode::OnePage;
    }
    if (!CheckLink(ws)) return kExitFailed;
    // The whole file goes as one request, covering all pages or the selected one.
    const bool written = WriteToCamcorder(session, pages, {request}, file.string());
    const std::vector<int> sent = PagesOf(pages, page);
    // On a failed write the text form prints nothing here; only JSON reports written as false.
    if (session.json())
        out << nlohmann::json{{"file", file.string()}, {"pages", sent.size()}, {"written", written}}.dump()
            << "\n";
    else if (written)
        out << "Wrote " << sent.size() << " page(s) from " << file.string() << "\n";
    return written ? kExitOk : kExitFailed;
}

int PokeCommand(CliSession& session, const std::vector<std::string>& pokes, std::ostream& out) {
    // PAGE:ADDR=VALUE, hex; all are checked before anything is written.
    std::vector<TransferRequest> requests;
    for (const std::string& poke : pokes) {
        const auto colon = poke.find(':');
        const auto equals = poke.find('=');
        const auto isHex = [](const std::string& text) {
            return !text.empty() &&
                   std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
        };
        TransferRequest request;
        request.mode = TransferMode::OneByte;
        // Without both separators, or with '=' before ':', the fields stay empty and the check
        // below refuses the poke.
        if (colon != std::string::npos && equals != std::string::npos && colon < equals) {
            request.page = upper(poke.substr(0, colon));
            request.address = upper(poke.substr(colon + 1, equals - colon - 1));
            request.data = upper(poke.substr(equals + 1));
        }
        if (!PageIdNumber(request.page) || request.address.size() != 2 || !isHex(request.address) ||
            request.data.size() != 2 || !isHex(request.data))
            throw UsageError("\"" + poke + "\" is not PAGE:ADDR=VALUE (hex, e.g. A:3F=80)");
        // A two-digit page with a leading zero is cut to one digit: "0a:3f=80" becomes page "A",
        // address "3F", data "80"; "1A" keeps both digits.
        if (request.page.size() == 2 && request.page[0] == '0') request.page.erase(0, 1);
        requests.push_back(request);
    }
    PageList pages = LoadPages(session);
    // Every page must exist in the model before the link is checked, so one bad poke stops all of
    // them.
    for (const TransferRequest& request : requests) SelectPage(pages, request.page);
    if (!CheckLink(session.ws())) return kExitFailed;
    // No source file is passed, so the record keeps each byte's old value.
    const bool written = WriteToCamcorder(session, pages, requests, {});
    if (session.json()) {
        nlohmann::json bytes = nlohmann::json::array();
        for (const auto& r : requests)
            bytes.push_back({{"page", r.page}, {"address", r.address}, {"data", r.data}});
        out << nlohmann::json{{"bytes", bytes}, {"written", written}}.dump() << "\n";
    } else if (written) {
        out << "Wrote " << requests.size() << " byte(s)\n";
    }
    return written ? kExitOk : kExitFailed;
}

}  // namespace tovme
