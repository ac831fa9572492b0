#include "core/demo/DemoInstallation.h"

#include <system_error>

#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoAutoTest.h"
#include "core/demo/DemoCamcorder.h"
#include "core/demo/DemoDelivered.h"
#include "core/demo/DemoDiagnosis.h"
#include "core/demo/DemoModels.h"
#include "core/demo/DemoRecords.h"
#include "core/demo/DemoScenarios.h"
#include "core/demo/DemoSwitchCheck.h"
#include "core/switchcheck/SimulatedSwitches.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/ModelPaths.h"
#include "core/model/VersionStamp.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/HelpPages.h"
#include "core/shell/IniFile.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/SyncBatch.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "core/switchcheck/SwitchTable.h"

namespace tovme {

namespace fs = std::filesystem;

namespace {

class DemoWriter {
public:
    DemoWriter(fs::path root, bool reset, const DemoProgress& progress)
        : root_(std::move(root)), reset_(reset), progress_(progress) {}

    DemoResult run() {
        {
            // Every file is new and made whole: each is synced once, at the end, not write by write.
            SyncBatch batch;
            makeFolder(root_);
            makeFolder(modelRoot());
            for (const char* reserved : {"Process", "Keychk", "SelfTest/EMG", "SelfTest/Self", "AutoAdj"})
                makeFolder(modelRoot() / reserved);
            for (const auto& model : DemoModels()) {
                const std::size_t before = result_.written.size();
                writeModel(model);
                writeCamcorders(model);
                writeModelData(DemoAdjustPath(modelRoot(), model.config.model), model, WriteDemoAdjustFile);
                writeModelData(DemoAutoTestPath(modelRoot(), model.config.model), model, WriteDemoAutoTest);
                writeModelData(SwitchCheckPath(modelRoot(), model.config.model), model, WriteDemoSwitchCheck);
                if (progress_) progress_(model.config.model, result_.written.size() - before);
            }
            WriteDemoDiagnosis(root_, reset_, result_);
            WriteDemoScenarios(root_, reset_, result_);
            writeSettings();
            writeLanguageFile();
            writeHelpPages();
            // Last: the runs read the models, adjustment files and settings made above.
            WriteDemoRecords(root_, reset_, result_);
        }
        return result_;
    }

private:
    // The help pages belong to the program, not to the technician: always the current ones.
    void writeHelpPages() {
        if (!InstallHelpPages(root_)) problem("cannot write the help pages in " + root_.string());
    }

    fs::path modelRoot() const { return root_ / "Model"; }

    bool wanted(const fs::path& file) const { return reset_ || !fs::exists(file); }

    // A model database of ours that the workstation now refuses as damaged: above all one whose
    // password hash an earlier version made, which nothing reads any more. It holds nothing the
    // technician can reach, so it is made again; another program's file there is kept.
    static bool refusedAsDamaged(const fs::path& file) {
        if (!IsTovmeDatabaseFile(file)) return false;
        try {
            Database::open(file, {DatabaseSettings{}.password, false, true});
            return false;
        } catch (const DbError& error) {
            return error.kind() == DbErrorKind::NotOurs;
        }
    }

    void note(const fs::path& file) { result_.written.push_back(fs::relative(file, root_).generic_string()); }

    void problem(const std::string& what) {
        result_.ok = false;
        result_.problems.push_back(what);
    }

    void makeFolder(const fs::path& folder) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) problem("cannot make " + folder.string() + ": " + ec.message());
    }

    void writeModel(const DemoModel& model) {
        writeInformation(model, 1, model.informationJapanese);
        writeInformation(model, 2, model.informationEnglish);
        for (const auto& system : model.systems) {
            for (const auto& dest : system.destinations) {
                const fs::path folder = DestFolder(modelRoot(), model.config.model, system.tvSystem, dest);
                makeFolder(folder / "Usr");
                const fs::path file = folder / CfgFileName(model.config.model, dest);
                if (!wanted(file)) continue;
                if (WriteModelConfig(folder, model.config.model, dest, model.config) ==
                    ConfigWriteResult::Written)
                    note(file);
                else
                    problem("cannot write " + file.string());
            }
        }
    }

    // The model information text the data handling screen shows, one file per language.
    void writeInformation(const DemoModel& model, int language, const std::string& text) {
        const fs::path file = ModelFolder(modelRoot(), model.config.model) /
                              (model.config.model + "-" + std::to_string(language) + ".dat");
        if (!wanted(file)) return;
        makeFolder(file.parent_path());
        WriteFileAtomically(file, text) ? note(file) : problem("cannot write " + file.string());
    }

    // One simulated camcorder per model, system and destination, made from its configuration,
    // that answers the demo's adjustments and key commands.
    void writeCamcorders(const DemoModel& model) {
        for (const auto& system : model.systems) {
            for (const auto& dest : system.destinations) {
                ModelRecord record;
                record.model = model.config.model;
                record.tvSystem = system.tvSystem;
                record.dest = dest;
                const fs::path file = SimulatedCamcorderFile(root_, record);
                if (!wanted(file)) continue;
                // The camcorder has the switches of the model's switch-check table, all released.
                SaveSimulatedUnit(file, DemoDeliveredCamcorder(model))
                    ? note(file)
                    : problem("cannot write " + file.string());
            }
        }
    }

    // A model database written by `write` (adjustment file, auto-test file, switch-check table)
    // through the operations of the workstation itself.
    template <typename Write>
    void writeModelData(const fs::path& file, const DemoModel& model, Write write) {
        if (!wanted(file) && !refusedAsDamaged(file)) return;
        std::error_code ec;
        fs::remove(file, ec);
        std::vector<std::string> problems;
        if (write(modelRoot(), model, problems)) return note(file);
        if (problems.empty()) problems.push_back("cannot write " + file.string());
        for (const auto& what : problems) problem(what);
    }

    void writeSettings() {
        const fs::path ini = root_ / "TovmeW.ini";
        if (!wanted(ini)) return;
        const auto& first = DemoModels().front();
        const bool ok = WriteIniValues(ini, {{kModelSection, kModelKey, first.config.model},
                                             {kDestSection, kDestKey, first.systems.front().destinations.front()},
                                             {kTvSystemSection, kTvSystemKey, first.systems.front().tvSystem},
                                             {kPortSection, kPortKey, "378"},
                                             {"Printer", "paper", "A4"}}) != 0;
        ok ? note(ini) : problem("cannot write " + ini.string());
    }

    void writeLanguageFile() {
        const fs::path file = root_ / "Language.dat";
        if (!wanted(file)) return;
        // Font=2 and the program's version stamp: English, nothing to convert.
        WriteVersionStamp(file) ? note(file) : problem("cannot write " + file.string());
    }

    fs::path root_;
    bool reset_;
    const DemoProgress& progress_;
    DemoResult result_;
};

}  // namespace

DemoResult MakeDemoInstallation(const fs::path& root, bool reset, const DemoProgress& progress) {
    return DemoWriter(root, reset, progress).run();
}

}  // namespace tovme
