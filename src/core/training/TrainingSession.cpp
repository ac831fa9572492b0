/*
 * Creates private training installations and finds them again. StartTraining checks the scenario
 * and copies the real installation into a new folder, skipping the left-out entries. It then
 * writes the scenario's simulated camcorder, the settings, a verbatim copy of the scenario and
 * training.json, and removes the folder again on any failure. Later calls reach the training only
 * through <root>/Training: IsTrainingRoot looks for training.json, ReadTrainingInfo parses it, and
 * TrainingCamcorderFile re-reads the copied scenario to locate the camcorder file. ListScenarios
 * stands apart and lists the scenario files a trainee can start from.
 */
#include "core/training/TrainingSession.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/diagnosis/EmgPaths.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnitFile.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/records/RecordSettings.h"
#include "core/records/RunRecordFormat.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/IniFile.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/db/DatabaseSettings.h"
#include "core/training/ScenarioCamcorder.h"
#include "core/training/ScenarioCheck.h"
#include "core/training/TrainingTexts.h"

namespace tovme {

namespace fs = std::filesystem;
namespace t = training_text;

namespace {

constexpr char kInfoFile[] = "training.json";
constexpr char kScenarioFile[] = "scenario.json";

// Reads the whole file as bytes, with no newline translation. It returns nullopt only when the
// file cannot be opened.
std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What of the real installation the private copy leaves out: its records, its camcorders, an
// earlier training, and the lock of the workstation that has it open.
bool leftOut(const fs::path& name) {
    // Only top-level entries are compared, by exact file name. Leaving Training out means the
    // copy's Training folder is always the one StartTraining writes.
    static const char* kLeftOut[] = {"Records", "Simulator", "Training", "TovmeW.lock"};
    return std::any_of(std::begin(kLeftOut), std::end(kLeftOut), [&](const char* n) { return name == n; });
}

// A new folder under `workDir` named after the moment and the scenario.
fs::path newFolder(const fs::path& workDir, const LocalDateTime& now, const fs::path& scenarioFile) {
    // The year takes four digits and every other field two, so scenario file "s.json" gives
    // "Training-YYYYMMDD-hhmmss-s". If that folder exists, "-2", "-3" and so on are tried until a
    // free name turns up, so two starts in the same second get separate folders.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = std::string("Training-") + stamp + "-" + scenarioFile.stem().string();
    fs::path folder = workDir / base;
    for (int n = 2; fs::exists(folder); ++n) folder = workDir / (base + "-" + std::to_string(n));
    return folder;
}

ModelRecord recordOf(const Scenario& scenario) {
    ModelRecord record;
    record.model = scenario.model;
    record.dest = scenario.destination;
    record.tvSystem = scenario.system;
    return record;
}

// The private installation's settings: the scenario's model to start on, the built-in simulated
// camcorder, the trainee as the technician of the records, and no central database (a training's
// records stay on the bench).
bool writeSettings(const fs::path& root, const Scenario& scenario, const std::string& trainee) {
    const fs::path ini = root / "TovmeW.ini";
    // Drops the Unit section copied from the real installation before the model values are
    // written. The central database key is written empty and the technician is set to the trainee.
    // The function returns true when WriteIniValues returns nonzero.
    DeleteIniSection("Unit", ini);
    return WriteIniValues(ini, {{kModelSection, kModelKey, scenario.model},
                                {kDestSection, kDestKey, scenario.destination},
                                {kTvSystemSection, kTvSystemKey, scenario.system},
                                {kRecordsSection, kCentralKey, ""},
                                {kRecordsSection, kTechnicianKey, trainee}}) != 0;
}

}  // namespace

SimulatedUnitState ScenarioCamcorderState(const Scenario& scenario, const fs::path& installationRoot) {
    const fs::path modelRoot = installationRoot / "Model";
    // The configuration read is not checked here; the caller must already have passed
    // CheckScenario for this model. The base camcorder is built first, and then PlantScenario
    // applies the scenario's changes to it using the model's EMG data.
    const ModelConfigRead config = ReadModelConfig(CfgPath(modelRoot, scenario.model, scenario.system, scenario.destination));
    SimulatedUnitState camcorder = BaseCamcorder(scenario.model, config.config, modelRoot, DatabaseSettings{}.password);
    const EmgRead emg = ReadEmgFile(EmgDataFile(modelRoot, scenario.model));
    PlantScenario(camcorder, scenario, emg.data);
    return camcorder;
}

TrainingStart StartTraining(const fs::path& realRoot, const fs::path& scenarioFile, const std::string& trainee,
                            const fs::path& workDir, Clock& clock, Language language) {
    TrainingStart start;
    // Refuses before touching the disk, so nothing is created for a scenario with problems.
    start.problems = CheckScenario(scenarioFile, realRoot, language);
    if (!start.problems.empty()) return start;
    // The raw text is kept so that Training/scenario.json is a byte-for-byte copy of the file that
    // was checked, not a re-serialised scenario.
    const auto scenarioText = readText(scenarioFile);
    const ScenarioRead read = ReadScenario(scenarioFile, language);
    if (!scenarioText || !read.scenario) {
        start.problems = read.problems;
        return start;
    }
    const Scenario& scenario = *read.scenario;
    const LocalDateTime now = clock.localNow();
    const fs::path root = newFolder(workDir, now, scenarioFile);
    const std::string file = scenarioFile.filename().string();
    try {
        fs::create_directories(root);
        // Copies each top-level entry recursively, keeping symlinks as links. The throwing
        // overloads send any failure to the catch, which removes the partial folder.
        for (const auto& entry : fs::directory_iterator(realRoot)) {
            if (leftOut(entry.path().filename())) continue;
            fs::copy(entry.path(), root / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
    } catch (const fs::filesystem_error& error) {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        start.problems.push_back({file, "", t::CannotCopy(language, error.what())});
        return start;
    }
    std::string error;
    const nlohmann::ordered_json info{{"trainee", trainee},
                                      {"start", IsoTimeText(now)},
                                      {"realRoot", realRoot.string()},
                                      {"scenarioFile", scenarioFile.string()}};
    // The steps run in this order, and && stops at the first failure. The comma expression makes
    // creating the Training folder a step that always counts as true. The camcorder is built from
    // the real installation's model data but saved in the private copy. training.json comes last,
    // so IsTrainingRoot only sees a training whose other files were all written.
    const bool made = SaveSimulatedUnit(SimulatedCamcorderFile(root, recordOf(scenario)),
                                        ScenarioCamcorderState(scenario, realRoot), &error) &&
                      writeSettings(root, scenario, trainee) && (fs::create_directories(TrainingFolder(root)), true) &&
                      WriteFileAtomically(TrainingScenarioFile(root), *scenarioText) &&
                      WriteFileAtomically(TrainingFolder(root) / kInfoFile, info.dump(2) + "\n");
    if (!made) {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        // Only SaveSimulatedUnit fills error. For a later step, the folder's path is given as the
        // reason.
        start.problems.push_back({file, "", t::CannotCopy(language, error.empty() ? root.string() : error)});
        return start;
    }
    // root is set only here, so started() is false on every earlier return.
    start.root = root;
    return start;
}

fs::path TrainingFolder(const fs::path& root) {
    return root / "Training";
}

fs::path TrainingScenarioFile(const fs::path& root) {
    return TrainingFolder(root) / kScenarioFile;
}

bool IsTrainingRoot(const fs::path& root) {
    std::error_code ec;
    return fs::is_regular_file(TrainingFolder(root) / kInfoFile, ec);
}

fs::path TrainingCamcorderFile(const fs::path& root) {
    // The language only affects problem texts, which are discarded here. An unreadable copied
    // scenario gives an empty path.
    const ScenarioRead read = ReadScenario(TrainingScenarioFile(root), Language::English);
    if (!read.scenario) return {};
    return SimulatedCamcorderFile(root, recordOf(*read.scenario));
}

std::optional<TrainingInfo> ReadTrainingInfo(const fs::path& root) {
    const auto text = readText(TrainingFolder(root) / kInfoFile);
    if (!text) return std::nullopt;
    // Parsing without exceptions gives a discarded value on bad JSON, which then fails the object
    // test.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    TrainingInfo info;
    // trainee and start are required strings, and start must also parse as an instant. realRoot
    // and scenarioFile may be absent, in which case they stay empty.
    for (auto [key, field] : {std::pair<const char*, std::string*>{"trainee", &info.trainee}, {"start", &info.start}}) {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    if (!IsoTimeInstant(info.start)) return std::nullopt;
    info.realRoot = doc.value("realRoot", "");
    info.scenarioFile = doc.value("scenarioFile", "");
    return info;
}

fs::path ScenariosFolder(const fs::path& root) {
    return root / "Scenarios";
}

std::vector<ScenarioEntry> ListScenarios(const fs::path& root, Language language) {
    std::vector<ScenarioEntry> entries;
    std::error_code ec;
    // Because the error_code forms are used, a missing Scenarios folder gives an empty list. An
    // iteration error ends the listing with the entries found so far.
    for (fs::directory_iterator it(ScenariosFolder(root), ec), end; !ec && it != end; it.increment(ec)) {
        // The extension test is case-sensitive. Unreadable scenarios are still listed with only
        // file and problems filled, so a list can show why they cannot start.
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        ScenarioEntry entry;
        entry.file = it->path();
        ScenarioRead read = ReadScenario(entry.file, language);
        if (read.scenario) {
            entry.title = read.scenario->title;
            entry.model = read.scenario->model;
            entry.destination = read.scenario->destination;
            entry.system = read.scenario->system;
        }
        entry.problems = std::move(read.problems);
        entries.push_back(std::move(entry));
    }
    // Sorted by file name so the order does not depend on directory iteration.
    std::sort(entries.begin(), entries.end(),
              [](const ScenarioEntry& a, const ScenarioEntry& b) { return a.file.filename() < b.file.filename(); });
    return entries;
}

}  // namespace tovme
