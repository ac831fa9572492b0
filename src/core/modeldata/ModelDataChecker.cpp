/*
 * Checks every file under a model folder without changing any and gathers findings, each naming
 * its file relative to that folder, a place in words, a file kind and a place an editor can go to.
 * Checker::run lists the files recursively and checks all configurations first, so that each
 * model's merged pages (models_) and each configuration's own pages (configs_) are known. It then
 * dispatches the other files by extension and looks at the code descriptions last. The single-file
 * entry points run the whole model, can read a candidate in one file's place, and keep only that
 * file's findings.
 */
#include "core/modeldata/ModelDataChecker.h"

#include "core/datahandling/PageFile.h"
#include "core/datahandling/PageId.h"
#include "core/diagnosis/EmgFile.h"
#include "core/model/ModelConfig.h"
#include "core/modeldata/ModelDataRules.h"
#include "core/records/RecordSettings.h"
#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingSession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// Converts byte by byte through unsigned char, so bytes above 127 never reach tolower as negative
// values. Every case-insensitive comparison of names and extensions here goes through this.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Converts the same way to upper case; description file names and deck types are compared in this
// form.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

// Decides by extension alone, except for .emg, whose kind depends on the immediate parent folder:
// "SelfTest/A.emg" is EmgData, while "SelfTest/EMG/MABj-1.emg" is CodeDescription.
ModelFileKind KindOfModelFile(const std::string& relative) {
    const fs::path path(relative);
    const std::string extension = lower(path.extension().string());
    const std::string folder = lower(path.parent_path().filename().string());
    if (extension == ".cfg") return ModelFileKind::Configuration;
    if (extension == ".pri") return ModelFileKind::StandardData;
    if (extension == ".adb") return ModelFileKind::Adjustment;
    if (extension == ".prs") return ModelFileKind::AutoTest;
    if (extension == ".kch") return ModelFileKind::SwitchTable;
    if (extension == ".ini") return ModelFileKind::Settings;
    if (extension == ".emg" && folder == "selftest") return ModelFileKind::EmgData;
    // Any other extension, or none at all, also lands here, so every path gets some kind.
    return ModelFileKind::CodeDescription;
}

// Returns one fixed English sentence per kind, which becomes the problem text of a configuration
// finding.
std::string ConfigProblemText(ConfigProblemKind kind) {
    switch (kind) {
        case ConfigProblemKind::EmptyFile:
            return "the file is empty";
        case ConfigProblemKind::BadPageId:
            return "a listed page names no page (0-F, 1A-1F); it gets no tab";
        case ConfigProblemKind::TooManyPages:
            return "more than 16 pages are listed; only the first 16 get tabs";
        case ConfigProblemKind::MissingRangeLine:
            return "fewer address-range lines than listed pages";
        case ConfigProblemKind::BadRangeLine:
            return "an address-range line is not id:ranges in hex";
        case ConfigProblemKind::BadWriteEnableCount:
            return "the write-enable count (No4) is not a number";
        case ConfigProblemKind::MissingWriteEnableEntries:
            return "the write-enable count (No4) is larger than the entries that follow";
        case ConfigProblemKind::BadWriteEnableEntry:
            return "a write-enable entry is not page:address:data in hex";
        case ConfigProblemKind::BadSubPageRecord:
            return "the sub-page record (No5) is not four hex pairs";
        case ConfigProblemKind::BadKeyInputProhibition:
            return "the key-input prohibition (No10) is not page.address.bit";
    }
    // Reached only for a value that matches none of the enumerators above.
    return "unknown problem";
}

namespace {

// One run over one model folder; its state fills as run() goes, and run() moves the result out, so
// each instance serves a single run. Every caller here builds a new one.
class Checker {
public:
    // root_ is the folder that relative paths and model names are taken from; password_ goes to
    // every database the rules open.
    Checker(fs::path modelRoot, std::string password)
        : root_(std::move(modelRoot)), password_(std::move(password)) {}

    // An editor about to save its file: that no configuration lists the model's pages yet is no
    // fault of what it writes.
    void leaveOutMissingConfigurations() { reportMissingConfig_ = false; }

    // `candidate` is read in the place of `file` (which need not exist yet).
    void readInstead(const fs::path& file, const fs::path& candidate) {
        // After this, run() lists `file` even when it is not on disk, and source() hands
        // `candidate` to every reader in its place; findings still name `file`.
        replaced_ = file;
        candidate_ = candidate;
    }

    ModelDataCheck run() {
        std::vector<fs::path> files;
        std::error_code error;
        // A directory error ends the walk quietly, and the files listed up to then are still
        // checked.
        for (auto it = fs::recursive_directory_iterator(root_, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file()) files.push_back(it->path());
        // Added only when the walk did not find it, so a file that does not exist yet is checked,
        // and one that exists is not listed twice.
        if (!replaced_.empty() && std::find(files.begin(), files.end(), replaced_) == files.end())
            files.push_back(replaced_);
        // Sorting makes the order of checks, and so of findings, follow the paths.
        std::sort(files.begin(), files.end());
        // The configurations first: the other files are checked against their model's pages.
        for (const fs::path& file : files)
            if (lower(file.extension().string()) == ".cfg") checkConfig(file);
        // In the second pass only the five kinds below are checked and counted; .ini files, code
        // descriptions and anything else hit the continue. Configurations are counted in
        // checkConfig instead.
        for (const fs::path& file : files) {
            const std::string extension = lower(file.extension().string());
            const std::string folder = lower(file.parent_path().filename().string());
            if (extension == ".pri")
                checkStandardFile(file);
            else if (extension == ".adb")
                checkAdjustFile(file);
            else if (extension == ".prs")
                checkAutoTestFile(file);
            else if (extension == ".kch")
                checkSwitchTable(file);
            else if (extension == ".emg" && folder == "selftest")
                checkEmgFile(file);
            else
                continue;
            ++result_.filesChecked;
        }
        // Must run after every EMG file, because it relies on decks_, which checkEmgFile fills.
        checkDescriptions();
        return std::move(result_);
    }

private:
    // Returns the path to open: the candidate for the replaced file, the file itself otherwise.
    // The name in findings stays the original.
    const fs::path& source(const fs::path& file) const { return file == replaced_ ? candidate_ : file; }

    std::string relative(const fs::path& file) const { return fs::relative(file, root_).generic_string(); }

    // All findings pass through here; the kind comes from the relative path, so it matches the
    // editor that owns that extension.
    void report(const fs::path& file, std::string place, std::string problem, ModelDataPlace at = {}) {
        result_.findings.push_back({relative(file), std::move(place), std::move(problem),
                                    KindOfModelFile(relative(file)), std::move(at)});
    }

    // The model a file belongs to: the first folder under the model folder, or for the shared
    // folders (Process, Keychk, SelfTest) the file's name.
    std::string modelOf(const fs::path& file) const {
        // With root_ ".../Model", the file ".../Model/Abc/Usr/x.pri" gives rel "Abc/Usr/x.pri", so
        // the model is "Abc"; ".../Model/Keychk/Abc.kch" gives "Abc" from its stem.
        const fs::path rel = fs::relative(file, root_);
        const std::string first = rel.begin()->string();
        const std::string shared = lower(first);
        // Shared folders hold one file per model, so the stem names the model. They are matched in
        // lower case, so "KEYCHK" and "AutoAdj" count too.
        if (shared == "process" || shared == "autoadj" || shared == "keychk" || shared == "selftest")
            return file.stem().string();
        return first;
    }

    // Returns null when the model has no configuration, and callers then skip their page checks.
    // The finding is made per call, so each file of such a model gets its own.
    const ModelPages* pagesOf(const fs::path& file) {
        const auto it = models_.find(lower(modelOf(file)));
        if (it != models_.end()) return &it->second;
        // For an editor's save the missing configuration goes unreported, but the result is still
        // null and page checks are still skipped.
        if (!reportMissingConfig_) return nullptr;
        report(file, "file",
               "no configuration of model " + modelOf(file) + " exists, so its pages cannot be checked");
        return nullptr;
    }

    void checkConfig(const fs::path& file) {
        // The file is counted as checked even when it turns out to be unreadable.
        ++result_.filesChecked;
        const ModelConfigRead read = ReadModelConfig(source(file));
        if (read.status != ModelConfigRead::Status::Read) {
            report(file, "file", "the file cannot be read");
            return;
        }
        for (const ConfigProblem& problem : read.problems)
            report(file, "line " + std::to_string(problem.line), ConfigProblemText(problem.kind),
                   ModelDataPlace::Line(problem.line));
        // models_ merges the pages of every configuration of this model, keyed by the lower-case
        // name; adjustment and EMG files are checked against that. own holds only this file's
        // pages.
        ModelPages& pages = models_[lower(modelOf(file))];
        ModelPages own;
        own.add(read.config);
        pages.add(read.config);
        // A write-enable byte must lie on a page this configuration itself lists. Pages that
        // another configuration of the same model lists do not count.
        for (const WriteEnableEntry& entry : read.config.writeEnable)
            if (!own.hasPage(entry.page))
                report(file, "write enable " + entry.page + ":" + entry.address,
                       "the write-enable byte is on page " + entry.page +
                           ", which the configuration does not list",
                       ModelDataPlace::Page(entry.page));
        // Stored by path so checkStandardFile can find the configurations of a folder; own is
        // moved in after its last use above.
        configs_.push_back({file, std::move(own)});
    }

    // A standard data file kept with a configuration holds values only for the pages it lists.
    void checkStandardFile(const fs::path& file) {
        // A file that does not parse as a page file gets one finding and no page checks.
        std::ifstream in(source(file), std::ios::binary);
        const auto parsed = ParsePageFile(in);
        if (!parsed) {
            report(file, "file", "not a standard data file");
            return;
        }
        // Its configurations: those of its own folder, else of the nearest folder above that has one
        // (a destination's files kept in a sub-folder such as Usr).
        fs::path folder = file.parent_path();
        // True when some configuration lies directly in folder f.
        auto hasConfig = [&](const fs::path& f) {
            return std::any_of(configs_.begin(), configs_.end(),
                               [&](const auto& c) { return c.first.parent_path() == f; });
        };
        // Walks up until a folder with a configuration, the model root, or a path with no relative
        // part. With only Abc/A.cfg, "Abc/Usr/x.pri" stops at Abc. When none is found, only
        // configurations lying directly in the root are used.
        while (folder != root_ && folder.has_relative_path() && !hasConfig(folder))
            folder = folder.parent_path();
        // Each configuration in that folder is checked on its own, so a page missing from two of
        // them is reported twice, each time naming the configuration that lacks it.
        for (const auto& [cfg, pages] : configs_) {
            if (cfg.parent_path() != folder) continue;
            for (const auto& block : parsed->dataBlocks)
                if (!pages.hasPage(PageIdText(block.page)))
                    report(file, "page " + PageIdText(block.page),
                           "holds data for page " + PageIdText(block.page) + ", which " +
                               cfg.filename().string() + " does not list",
                           ModelDataPlace::Page(PageIdText(block.page)));
        }
    }

    // Copies each rule finding, carrying its button and step into the place an editor can go to.
    void reportAll(const fs::path& file, std::vector<PlaceFinding> findings) {
        for (auto& finding : findings)
            report(file, std::move(finding.place), std::move(finding.problem),
                   ModelDataPlace::Step(finding.button, finding.step));
    }

    void checkAdjustFile(const fs::path& file) {
        // Null without a configuration of the model, and CheckAdjustSteps then leaves out its page
        // and address checks.
        const ModelPages* pages = pagesOf(file);
        reportAll(file, CheckAdjustFile(source(file), modelOf(file), password_, pages));
    }

    void checkAutoTestFile(const fs::path& file) {
        // The stem is the title that older auto-test files name their tables after.
        reportAll(file, CheckAutoTestFile(source(file), file.stem().string(), password_));
    }

    void checkSwitchTable(const fs::path& file) {
        // The stem is passed as the model that SwitchTableName turns into the table name.
        reportAll(file, CheckSwitchTable(source(file), file.stem().string(), password_));
    }

    void checkEmgFile(const fs::path& file) {
        const EmgRead read = ReadEmgFile(source(file));
        if (read.status != EmgRead::Status::Read) {
            report(file, "file", "the file cannot be read");
            return;
        }
        // A missing section key is reported, but every line is still checked below.
        if (!read.hasNo1 || !read.hasNo2 || !read.hasNo3)
            report(file, "file", "a section key (No1, No2 or No3) is missing; its lines read as -,-,-");
        const ModelPages* pages = pagesOf(file);
        auto checkLine = [&](const EmgLine& line, const std::string& place, ModelDataPlace at) {
            // A line that is "-" in all three fields is an unused slot and is skipped.
            if (line.page == "-" && line.address == "-" && line.count == "-") return;
            const auto location = ParseEmgLocation(line);
            // A line that ParseEmgLocation rejects is reported, and its page check is skipped.
            if (!location) {
                report(file, place,
                       "\"" + line.page + "," + line.address + "," + line.count +
                           "\" names no bytes the camcorder can have; the item shows No Data",
                       at);
                return;
            }
            // Only page membership is tested here, not addresses; without a configuration even
            // this is skipped.
            if (pages && !pages->hasPage(PageIdText(location->page)))
                report(file, place,
                       "page " + PageIdText(location->page) + " is not a page of the model's configuration",
                       at);
        };
        for (int i = 0; i < kEmgHistoryLines; ++i)
            checkLine(read.data.history[i], "history line " + std::to_string(i + 1),
                      ModelDataPlace::HistoryLine(i + 1));
        for (int i = 0; i < kEmgItems; ++i)
            checkLine(read.data.items[i], "item " + std::to_string(i + 1), ModelDataPlace::Item(i + 1));
        // Deck types are kept in upper case; checkDescriptions only asks whether any exist.
        if (!read.data.deckType.empty()) decks_.insert(upper(read.data.deckType));
    }

    // Every code described in one language is described in the other, and the general documents
    // that codes without their own fall back on exist in both.
    void checkDescriptions() {
        // Looks only at the root's direct sub-folders, matching names case-insensitively; if
        // several match, the last one the iteration yields is used.
        fs::path folder;
        for (const auto& entry :
             fs::directory_iterator(root_, std::filesystem::directory_options::skip_permission_denied))
            if (entry.is_directory() && lower(entry.path().filename().string()) == "selftest")
                folder = entry.path();
        // Nothing is checked without a SelfTest folder, or when no EMG file gave a deck type.
        if (folder.empty() || decks_.empty()) return;
        fs::path descriptions;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_directory() && lower(entry.path().filename().string()) == "emg")
                descriptions = entry.path();
        std::set<std::string> names;
        if (!descriptions.empty())
            for (const auto& entry : fs::directory_iterator(descriptions))
                if (entry.is_regular_file()) names.insert(upper(entry.path().filename().string()));
        // When SelfTest has no EMG folder, findings still point at SelfTest/EMG/<name>, where the
        // files belong; every name is then missing.
        const fs::path shown = descriptions.empty() ? folder / "EMG" : descriptions;
        // These two general descriptions are required whenever this check runs at all.
        for (const char* name : {"MDj-NN.emg", "MDe-NN.emg"})
            if (!names.count(upper(name)))
                report(shown / name, "file",
                       "the general description that codes without their own are shown is missing");
        for (const std::string& name : names) {
            // M<deck><j|e>-<code>.emg
            const auto dash = name.find('-');
            // Names are upper case here. In "MABJ-123.EMG" the dash is at index 4; requiring dash
            // ≥ 3 leaves at least one deck character.
            if (name.size() < 4 || name[0] != 'M' || dash == std::string::npos || dash < 3) continue;
            // From "MABJ-123.EMG" this gives deck "AB" and language 'J'. The code length drops the
            // last four characters, so the code is "123".
            const std::string deck = name.substr(1, dash - 2);
            const char language = name[dash - 1];
            const std::string code = name.substr(dash + 1, name.size() - dash - 5);
            // Deck "D" is the general description (MDj-NN) checked above; names with a letter
            // other than J or E have no counterpart.
            if (deck == "D" || (language != 'J' && language != 'E')) continue;
            // The counterpart is written in mixed case, such as "MABe-123.emg", for the reported
            // path, but is looked up in upper case, so any case on disk matches.
            const std::string other = "M" + deck + (language == 'J' ? "e-" : "j-") + code + ".emg";
            if (!names.count(upper(other)))
                report(shown / other, "file",
                       "code " + code + " of deck " + deck + " is described in " +
                           (language == 'J' ? "Japanese but not in English" : "English but not in Japanese"));
        }
    }

    fs::path root_;
    std::string password_;
    // Filled across run() and moved out at its end.
    ModelDataCheck result_;
    std::map<std::string, ModelPages> models_;  // by model name, lower case
    // Each configuration with only its own pages, in the order they were checked.
    std::vector<std::pair<fs::path, ModelPages>> configs_;
    // Deck types named by EMG files, in upper case.
    std::set<std::string> decks_;
    // An empty replaced_ means nothing is substituted; every file then differs from it in
    // source().
    fs::path replaced_, candidate_;
    // Cleared only by leaveOutMissingConfigurations.
    bool reportMissingConfig_ = true;
};

}  // namespace

// Uses a fresh checker with no file replaced, so missing configurations are reported.
ModelDataCheck CheckModelData(const fs::path& modelRoot, const std::string& password) {
    return Checker(modelRoot, password).run();
}

std::vector<ModelDataFinding> CheckInstallationSettings(const fs::path& iniFile) {
    std::vector<ModelDataFinding> findings;
    const RecordSettings settings = ReadRecordSettings(iniFile);
    // An installation with no central database set yields no findings.
    if (settings.central.empty()) return findings;
    // The file is named by its name alone, since this finding is relative to the installation.
    if (auto problem = CentralSettingProblem(settings.central))
        findings.push_back({iniFile.filename().string(),
                            std::string("[") + kRecordsSection + "] " + kCentralKey,
                            std::move(*problem),
                            ModelFileKind::Settings,
                            {}});
    return findings;
}

std::vector<ModelDataFinding> CheckTrainingScenarios(const fs::path& root, int& filesChecked) {
    std::vector<ModelDataFinding> findings;
    // In English, as every other finding of the checker.
    for (const ScenarioEntry& entry : ListScenarios(root, Language::English)) {
        ++filesChecked;
        const std::string file = (fs::path("Scenarios") / entry.file.filename()).generic_string();
        for (ScenarioProblem& problem : CheckScenario(entry.file, root, Language::English))
            findings.push_back({file, std::move(problem.place), std::move(problem.text), ModelFileKind::Scenario, {}});
    }
    return findings;
}

ModelDataCheck CheckInstallation(const fs::path& root, const std::string& password) {
    ModelDataCheck check = CheckModelData(root / "Model", password);
    // The count is model files, plus one for TovmeW.ini (even when it sets no central database),
    // plus one per scenario.
    ++check.filesChecked;
    for (auto& finding : CheckInstallationSettings(root / "TovmeW.ini"))
        check.findings.push_back(std::move(finding));
    for (auto& finding : CheckTrainingScenarios(root, check.filesChecked)) check.findings.push_back(std::move(finding));
    return check;
}

namespace {

// Runs the whole model so that configurations and the other files are read as on disk, then keeps
// the findings whose file equals `file` in generic form. `file` must therefore be relative to the
// model root.
std::vector<ModelDataFinding> CheckOneFile(const fs::path& modelRoot, const std::string& password,
                                           const std::string& file, const std::optional<fs::path>& candidate,
                                           bool forEditor) {
    Checker checker(modelRoot, password);
    if (candidate) checker.readInstead(modelRoot / file, *candidate);
    if (forEditor) checker.leaveOutMissingConfigurations();
    // Only the findings survive; the filesChecked count of the full run is dropped.
    std::vector<ModelDataFinding> findings = checker.run().findings;
    std::erase_if(findings,
                  [&](const ModelDataFinding& f) { return f.file != fs::path(file).generic_string(); });
    return findings;
}

}  // namespace

// Reports a missing configuration as a full run does.
std::vector<ModelDataFinding> CheckModelFile(const fs::path& modelRoot, const std::string& password,
                                             const std::string& file,
                                             const std::optional<fs::path>& candidate) {
    return CheckOneFile(modelRoot, password, file, candidate, false);
}

std::vector<ModelDataFinding> CheckModelFileText(const fs::path& modelRoot, const std::string& password,
                                                 const fs::path& file, const std::string& text) {
    std::error_code error;
    const fs::path relative = fs::relative(file, modelRoot, error);
    // A file outside the model folder, such as "../Other/x.adb", or a path fs::relative cannot
    // give, yields no findings.
    if (error || relative.empty() || *relative.begin() == "..") return {};
    // A folder only this call uses: the candidate keeps the file's name, which some rules read.
    std::string pattern = (fs::temp_directory_path(error) / "tovme-check-XXXXXX").string();
    // mkdtemp replaces the six X's with a unique suffix and creates the folder. If that fails,
    // there are no findings.
    if (error || !mkdtemp(pattern.data())) return {};
    const fs::path folder = pattern;
    const fs::path candidate = folder / file.filename();
    std::vector<ModelDataFinding> findings;
    // A failed write leaves the findings empty; either way the folder and its file are then
    // removed.
    if (std::ofstream(candidate, std::ios::binary) << text)
        findings = CheckOneFile(modelRoot, password, relative.generic_string(), candidate, true);
    // The error code keeps a failed removal from throwing.
    fs::remove_all(folder, error);
    return findings;
}

// stable_sort keeps each file's findings in the checker's order. Files compare as plain strings,
// so "B/x" sorts before "a/x".
void SortByFile(std::vector<ModelDataFinding>& findings) {
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ModelDataFinding& a, const ModelDataFinding& b) { return a.file < b.file; });
}

}  // namespace tovme
