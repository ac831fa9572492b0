/*
 * Wraps five kinds of file the program saves, each behind the SavedFile interface. Each kind saves
 * either of two contents, 0 and 1, through the program's own save path, and reads back which one
 * the file holds whole, or nullopt when it holds neither. MakeSavedFile builds a kind from the
 * names SavedFileKinds lists. Kinds that need a file to start from write it in their constructor.
 * OthersBeside lists everything else in the file's folder, and the tests use that list to count
 * temporaries and leftovers.
 */
#include "SavedFiles.h"

#include "core/datahandling/DataFile.h"
#include "core/datahandling/PageStore.h"
#include "core/editors/ModelSettingEditor.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/ModelConfig.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"

#include <algorithm>
#include <stdexcept>

namespace tovme::test {

namespace fs = std::filesystem;

namespace {

// Every byte of all 256 pages, so a save writes the whole file (about 200 kB).
class DataFile final : public SavedFile {
public:
    explicit DataFile(const fs::path& folder) : file_(folder / "CCD-TR7.dat") {}
    const char* name() const override { return "data file"; }
    fs::path file() const override { return file_; }
    SaveReport save(int version) override {
        PageStore store;
        store.setSerialNo(serial(version));
        for (int page = 0; page < PageStore::kPages; ++page)
            for (int address = 0; address < PageStore::kPageBytes; ++address)
                store.setRead(page, address, Cell::byte(static_cast<std::uint8_t>(page + address + version)));
        FakeMessages messages;
        SaveReport report;
        // saved is SaveDataFile's result alone; messages only fill shown.
        report.saved = SaveDataFile(file_, store, messages, Language::English);
        report.shown = messages.texts();
        return report;
    }
    std::optional<int> read() override {
        PageStore store;
        FakeMessages messages;
        if (LoadStandardFile(file_, store, messages, Language::English) != LoadOutcome::Loaded)
            return std::nullopt;
        for (int version : {0, 1}) {
            // The serial picks the candidate version, then the last byte of three sampled pages
            // must match it; page 128 in content 0 holds (128 + 255) & 0xFF = 127.
            if (store.SerialNo() != serial(version)) continue;
            for (int page : {0, 128, 255})
                if (store.value(page, 255) != Cell::byte(static_cast<std::uint8_t>(page + 255 + version)))
                    return std::nullopt;
            return version;
        }
        return std::nullopt;
    }

private:
    static std::string serial(int version) { return version ? "NEW 2345678" : "OLD 1234567"; }
    fs::path file_;
};

// Saved by the model setting editor over the file it opened: content 1 ticks page 2 as well.
class ConfigFile final : public SavedFile {
public:
    explicit ConfigFile(const fs::path& folder)
        : root_(folder), ws_(Installation(folder, folder / "registry.ini"), messages_, clock_), editor_(ws_) {
        // The starting file is written before OpenFile, so the editor saves back over a file it
        // opened.
        writeText(
            file(),
            "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01.05\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\nNo3,0A.0B.1A\r\n"
            "0A:00-FF\r\n0B:00-FF\r\n1A:00-FF\r\nNo4,2\r\n0:01:80\r\nA:1F:0C\r\nNo5,00,10,01:00\r\n"
            "No10,0.1F.3\r\n");
        editor_.OpenFile(file());
    }
    const char* name() const override { return "configuration file"; }
    fs::path file() const override { return root_ / "MZT-KQ40-E32.cfg"; }
    SaveReport save(int version) override {
        // Cleared first so shown holds only this save's messages.
        messages_.clear();
        editor_.pages[2] = version == 1;
        // If the editor would ask for a new name, the callback throws, so the case errors out
        // rather than saving elsewhere.
        editor_.Save([] { throw std::logic_error("the editor asked for Save As"); });
        SaveReport report;
        report.shown = messages_.texts();
        // Success is judged only by the update message being the one and only message shown.
        report.saved = report.shown == std::vector<std::string>{"File was updated."};
        return report;
    }
    std::optional<int> read() override {
        const ModelConfigRead read = ReadModelConfig(file());
        if (read.status != ModelConfigRead::Status::Read || !read.problems.empty() ||
            read.config.model != "MZT-KQ40")
            return std::nullopt;
        const auto& ids = read.config.pageIds;
        // Content is told apart only by whether page id "2" is listed.
        return std::find(ids.begin(), ids.end(), "2") != ids.end() ? 1 : 0;
    }

private:
    fs::path root_;
    FakeMessages messages_;
    FakeClock clock_;
    Workstation ws_;
    ModelSettingEditor editor_;
};

// TovmeW.ini as the model selection saves it: model, port, television system and destination.
class SettingsFile final : public SavedFile {
public:
    explicit SettingsFile(const fs::path& folder)
        : ws_(Installation(folder, folder / "registry.ini"), messages_, clock_) {
        // The ini starts with an unrelated section, so every save writes over an existing file.
        writeText(file(), "[Printer]\r\npaper=A4\r\n");
    }
    const char* name() const override { return "TovmeW.ini"; }
    fs::path file() const override { return ws_.installation().iniFile(); }
    SaveReport save(int version) override {
        ws_.current = record(version);
        SaveReport report;
        report.saved = SaveModelSettings(ws_) == 1;
        report.shown = messages_.texts();
        return report;
    }
    std::optional<int> read() override {
        FakeMessages messages;
        FakeClock clock;
        // A fresh Workstation reads the disk, so ws_.current cannot hide what the file holds.
        Workstation ws(Installation(file().parent_path(), file().parent_path() / "registry.ini"), messages,
                       clock);
        if (ReadModelSettings(ws) != 1) return std::nullopt;
        for (int version : {0, 1}) {
            const ModelRecord expected = record(version);
            // All four fields must match the same record.
            if (ws.current.model == expected.model && ws.current.dest == expected.dest &&
                ws.current.tvSystem == expected.tvSystem && ws.current.port == expected.port)
                return version;
        }
        return std::nullopt;
    }

private:
    static ModelRecord record(int version) {
        ModelRecord record;
        record.model = version ? "DCR-PC100" : "MZT-KQ40";
        record.dest = version ? "J" : "E32";
        record.tvSystem = version ? "NTSC" : "PAL";
        record.port = version ? "3BC" : "378";
        return record;
    }
    FakeMessages messages_;
    FakeClock clock_;
    Workstation ws_;
};

// A switch-check database with free pages (content 0) and the same file compacted (content 1).
class CompactedDatabase final : public SavedFile {
public:
    explicit CompactedDatabase(const fs::path& folder) : file_(folder / "MZT-KQ40.kch") {
        {
            Database db = Database::create(file_, std::string(kDatabaseLocale) + ";pwd=" + password_);
            db.createTable("Main", {{"No", FieldType::Integer, 0}, {"Comment", FieldType::Text, 75}});
            Database::Transaction transaction(db);
            // 4000 rows are inserted and all but the first 50 deleted in one transaction, which
            // leaves free pages; those bytes are content 0.
            for (int i = 0; i < 4000; ++i)
                db.execute("INSERT INTO Main (No, Comment) VALUES (?, ?)", {i, std::string(70, 'c')});
            db.execute("DELETE FROM Main WHERE No >= ?", {Value(static_cast<long long>(kRows))});
            transaction.commit();
        }
        // Kept so save(0) can put the uncompacted bytes back through WriteFileAtomically.
        loose_ = readText(file_);
    }
    const char* name() const override { return "database compaction"; }
    fs::path file() const override { return file_; }
    SaveReport save(int version) override {
        SaveReport report;
        if (version == 0) {
            report.saved = WriteFileAtomically(file_, loose_);
            return report;
        }
        try {
            CompactInPlace(file_, password_);
            report.saved = true;
        } catch (const DbError& error) {
            // Only DbError turns into a reason; saved stays false then.
            report.reason = error.what();
        }
        return report;
    }
    std::optional<int> read() override {
        try {
            Database db = Database::open(file_, {password_, false, true});
            long long rows = 0;
            // Rows must come numbered 0, 1, 2… in order, each comment 70 'c'.
            for (Recordset rs = db.openTable("Main"); !rs.eof(); rs.moveNext())
                if (rs["No"].integer() != rows++ || rs["Comment"].text() != std::string(70, 'c'))
                    return std::nullopt;
            if (rows != kRows || db.query("PRAGMA integrity_check")["integrity_check"].text() != "ok")
                return std::nullopt;
        } catch (const DbError&) {
            return std::nullopt;
        }
        // Only the exact size of the loose file counts as content 0; any other intact file counts
        // as compacted.
        return fs::file_size(file_) == loose_.size() ? 0 : 1;
    }
    // The engine's header of a compacted copy (its schema cookie) is not always the same.
    bool sameBytesEverySave() const override { return false; }
    // The copy and its journal.
    std::size_t leftoversOfOneSave() const override { return 2; }

private:
    static constexpr long long kRows = 50;
    fs::path file_;
    std::string password_ = DatabaseSettings{}.password;
    std::string loose_;
};

// A simulated camcorder with bytes on all main pages; content 1 has other bytes and another port.
class CamcorderFile final : public SavedFile {
public:
    explicit CamcorderFile(const fs::path& folder) : file_(folder / "MZT-KQ40_PAL_E32.txt") {}
    const char* name() const override { return "simulated camcorder"; }
    fs::path file() const override { return file_; }
    SaveReport save(int version) override {
        SaveReport report;
        report.saved = SaveSimulatedUnit(file_, state(version), &report.reason);
        return report;
    }
    std::optional<int> read() override {
        const auto loaded = LoadSimulatedUnit(file_);
        for (int version : {0, 1})
            if (loaded && *loaded == state(version)) return version;
        return std::nullopt;
    }

private:
    static SimulatedUnitState state(int version) {
        SimulatedUnitState state = SimulatedUnitState::Blank();
        for (int page = 0; page < 16; ++page)
            for (int address = 0; address < 256; ++address)
                state.setByte(page, address, (page * 7 + address + version) & 0xFF);
        state.port = version ? 0x3BC : 0x378;
        return state;
    }
    fs::path file_;
};

}  // namespace

// Names must match those MakeSavedFile and expectedFailure compare with; their order sets the
// order of the test cases.
std::vector<std::string> SavedFileKinds() {
    return {"data file", "configuration file", "TovmeW.ini", "database compaction", "simulated camcorder"};
}

std::unique_ptr<SavedFile> MakeSavedFile(const std::string& kind, const fs::path& folder) {
    if (kind == "data file") return std::make_unique<DataFile>(folder);
    if (kind == "configuration file") return std::make_unique<ConfigFile>(folder);
    if (kind == "TovmeW.ini") return std::make_unique<SettingsFile>(folder);
    if (kind == "database compaction") return std::make_unique<CompactedDatabase>(folder);
    if (kind == "simulated camcorder") return std::make_unique<CamcorderFile>(folder);
    // Unknown kinds throw.
    throw std::invalid_argument("no such kind: " + kind);
}

std::vector<std::string> OthersBeside(const fs::path& file) {
    std::vector<std::string> others;
    // Only direct entries are listed, not subfolders' contents; sorting keeps comparisons
    // independent of directory order.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename() != file.filename()) others.push_back(entry.path().filename().string());
    std::sort(others.begin(), others.end());
    return others;
}

}  // namespace tovme::test
