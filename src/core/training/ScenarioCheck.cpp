/*
 * Checks a scenario against an installation before it runs and collects each problem with the file
 * name and a dotted place such as "camcorder.bytes[2].address". Checker::run stops early on a
 * missing model folder, or on a configuration file that is missing or unreadable, because pages
 * and bytes cannot be judged without it. Otherwise it builds the same base camcorder PlantScenario
 * starts from and reads the EMG file. checkCamcorder and checkChecks then walk the scenario's
 * lists against config_ for pages, camcorder_ for bytes, switches and measured addresses, and emg_
 * for diagnosis locations. Button files are read through buttonNumbers.
 */
#include "core/training/ScenarioCheck.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "core/adjust/AdjustFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/diagnosis/EmgPaths.h"
#include "core/link/KiroLibrary.h"
#include "core/model/ModelConfig.h"
#include "core/model/ModelPaths.h"
#include "core/shell/PathResolver.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "core/training/ScenarioCamcorder.h"
#include "core/training/TrainingTexts.h"

namespace tovme {

namespace fs = std::filesystem;
namespace t = training_text;

namespace {

// The button numbers of a model database: the numbers in `field` of the first of `tables` it has.
// Read only, so a check never changes the installation. No numbers when there is no such file, or
// when it cannot be read (then `error` says why).
struct ButtonNumbers {
    // Three outcomes: a set when a table was found; nullopt with empty error when there is no
    // file; nullopt with an error when it is unreadable or has none of the tables.
    std::optional<std::set<int>> numbers;
    std::string error;
};

ButtonNumbers buttonNumbers(const fs::path& file, const std::vector<std::string>& tables, const char* field,
                            const std::string& password, Language language) {
    std::error_code ec;
    // A missing path or non-regular file returns no numbers and no error, which the caller reports
    // as no button file; ec keeps filesystem errors from throwing.
    if (file.empty() || !fs::is_regular_file(file, ec)) return {};
    try {
        Database db = Database::open(file, OpenOptions{password, false, true});
        // Tables are tried in order and the first present one decides; if it holds no numbers the
        // set is empty and every button is reported missing.
        for (const auto& table : tables) {
            if (!db.hasTable(table)) continue;
            std::set<int> numbers;
            for (Recordset rows = db.openTable(table); !rows.eof(); rows.moveNext()) {
                const Value number = rows[field];
                // Null fields are passed over; other values are narrowed to int.
                if (!number.isNull()) numbers.insert(static_cast<int>(number.integer()));
            }
            return {std::move(numbers), {}};
        }
        // The error names the last table tried.
        return {std::nullopt, t::NoButtonTable(language, tables.back())};
    } catch (const DbError& e) {
        // Only DbError becomes error text; any other exception leaves the check.
        return {std::nullopt, e.what()};
    }
}

class Checker {
public:
    Checker(const Scenario& s, std::string file, const fs::path& root, Language language)
        : s_(s), file_(std::move(file)), modelRoot_(root / "Model"), language_(language) {}

    std::vector<ScenarioProblem> run() {
        if (ModelFolder(modelRoot_, s_.model).empty() || !fs::is_directory(ModelFolder(modelRoot_, s_.model))) {
            problem("model", t::NoModel(language_, s_.model));
            return problems_;
        }
        const fs::path cfg = CfgPath(modelRoot_, s_.model, s_.system, s_.destination);
        if (cfg.empty() || !fs::is_regular_file(cfg)) {
            problem("destination", t::NoDestination(language_, s_.model, s_.system, s_.destination));
            return problems_;
        }
        const ModelConfigRead config = ReadModelConfig(cfg);
        if (config.status != ModelConfigRead::Status::Read) {
            problem("destination", t::ConfigUnreadable(language_, s_.model, s_.destination));
            return problems_;
        }
        config_ = config.config;
        // The same base camcorder PlantScenario would start from, so byte, switch and follow
        // lookups match what the trainee meets.
        camcorder_ = BaseCamcorder(s_.model, config_, modelRoot_, password_);
        const EmgRead emg = ReadEmgFile(EmgDataFile(modelRoot_, s_.model));
        // On any other status emg_ stays empty and hasEmg reports it wherever diagnosis data is
        // needed.
        if (emg.status == EmgRead::Status::Read) emg_ = emg.data;
        checkCamcorder();
        checkChecks();
        return problems_;
    }

private:
    void problem(const std::string& place, std::string text) { problems_.push_back({file_, place, std::move(text)}); }

    // The byte must lie on a page of the model, and the camcorder must have it.
    void address(const ScenarioAddress& at, const std::string& place) {
        // The byte is looked up only on a known page, so a bad address gives one problem, not two.
        if (!page(at.page, place + ".page")) return;
        if (camcorder_.byteAt(ScenarioPhysicalPage(at.page), at.address) == kiro::kNoByte)
            problem(place + ".address", t::NoByte(language_, ScenarioPlace(at)));
    }

    bool page(const std::string& id, const std::string& place) {
        const bool has = std::any_of(config_.pageIds.begin(), config_.pageIds.end(), [&](const std::string& p) {
            // Compared numerically, so a scenario's "0A" matches a model's "A".
            return ScenarioPhysicalPage(p) == ScenarioPhysicalPage(id);
        });
        if (!has) problem(place, t::NoPage(language_, s_.model, id));
        return has;
    }

    bool hasEmg(const std::string& place) {
        if (!emg_) problem(place, t::NoEmgFile(language_, s_.model));
        return emg_.has_value();
    }

    const UnitSwitch* findSwitch(const std::string& name) const {
        for (const auto& sw : camcorder_.switches)
            if (sw.name == name) return &sw;
        return nullptr;
    }

    bool knownSwitch(const std::string& name, const std::string& place) {
        // An empty switch list is reported as a missing table rather than as each name being
        // unknown.
        if (camcorder_.switches.empty()) {
            problem(place, t::NoSwitchTable(language_, s_.model));
            return false;
        }
        if (!findSwitch(name)) problem(place, t::NoSwitch(language_, s_.model, name));
        return findSwitch(name) != nullptr;
    }

    // A stuck switch holds its address's value, so no other switch read there can show pressed.
    const ScenarioSwitch* stuckNeighbour(const std::string& name) const {
        // Called only after knownSwitch succeeded, so checked is not null.
        const UnitSwitch* checked = findSwitch(name);
        for (const ScenarioSwitch& sw : s_.camcorder.switches) {
            if (sw.fault != SwitchFault::Stuck || sw.name == name) continue;
            const UnitSwitch* planted = findSwitch(sw.name);
            // Only stuck switches planted at the same page and address as the checked one count.
            if (planted && planted->page == checked->page && planted->address == checked->address) return &sw;
        }
        return nullptr;
    }

    // at("camcorder.bytes", 2) gives "camcorder.bytes[2]".
    static std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

    void checkCamcorder() {
        const ScenarioCamcorder& c = s_.camcorder;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) address(c.bytes[i].at, at("camcorder.bytes", i));
        for (const auto& d : c.diagnosis) {
            const std::string place = std::string("camcorder.diagnosis.") + ScenarioItemName(d.item);
            // hasEmg reports on each call, so the loop stops after the first report: one
            // missing-EMG problem covers all diagnosis entries.
            if (!hasEmg(place)) break;
            const auto location = ScenarioItemLocation(*emg_, d.item);
            if (!location) {
                problem(place, t::EmgItemNotPlaced(language_, s_.model, ScenarioItemName(d.item)));
                continue;
            }
            // The planted bytes must fill the item exactly; the problem shows them as hex, {0x12,
            // 0x03} as "1203".
            if (static_cast<int>(d.bytes.size()) != location->count) {
                std::string text;
                for (int b : d.bytes) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02X", b);
                    text += hex;
                }
                problem(place, t::EmgByteCount(language_, text, static_cast<int>(d.bytes.size()), location->count));
            }
        }
        for (std::size_t i = 0; i < c.switches.size(); ++i)
            knownSwitch(c.switches[i].name, at("camcorder.switches", i) + ".name");
        for (std::size_t i = 0; i < c.lostWrites.size(); ++i) address(c.lostWrites[i].at, at("camcorder.lost-writes", i));
        // A frozen page needs only its page to exist.
        for (std::size_t i = 0; i < c.frozenPages.size(); ++i) page(c.frozenPages[i].page, at("camcorder.frozen-pages", i) + ".page");
        for (std::size_t i = 0; i < c.noise.size(); ++i) {
            const std::string place = at("camcorder.noise", i);
            const ScenarioAddress& a = c.noise[i].at;
            if (!page(a.page, place + ".page")) continue;
            // Noise only acts on a follow at that page and address, so without one the entry would
            // have no effect.
            const bool measured = std::any_of(camcorder_.follows.begin(), camcorder_.follows.end(), [&](const UnitFollow& f) {
                return f.page == ScenarioPhysicalPage(a.page) && f.address == a.address;
            });
            if (!measured) problem(place + ".address", t::MeasuresNothing(language_, ScenarioPlace(a)));
        }
    }

    void checkChecks() {
        const ScenarioChecks& k = s_.checks;
        for (std::size_t i = 0; i < k.ranges.size(); ++i) address(k.ranges[i].at, at("checks.ranges", i));
        // EMG data is demanded only when some diagnosis check exists.
        if (k.diagnosisRead || !k.diagnosisCleared.empty()) {
            if (hasEmg("checks.diagnosis")) {
                for (std::size_t i = 0; i < k.diagnosisCleared.size(); ++i)
                    if (!ScenarioClearLocation(*emg_, k.diagnosisCleared[i], 0))
                        problem(at("checks.diagnosis.cleared", i),
                                t::EmgItemNotPlaced(language_, s_.model, ScenarioClearName(k.diagnosisCleared[i])));
            }
        }
        for (std::size_t i = 0; i < k.buttons.size(); ++i) {
            const ScenarioButton& b = k.buttons[i];
            const bool adjustment = b.kind == ScenarioButtonKind::Adjustment;
            // Each button reopens its file; the kind chooses adjustment or auto-test.
            const ButtonNumbers file = adjustment ? adjustButtons() : autoTestButtons();
            const auto& numbers = file.numbers;
            // An error text tells an unreadable file from a missing one.
            if (!numbers && !file.error.empty())
                problem(at("checks.buttons", i),
                        t::ButtonFileUnreadable(language_, s_.model, adjustment, file.error));
            else if (!numbers)
                problem(at("checks.buttons", i), t::NoButtonFile(language_, s_.model, adjustment));
            else if (!numbers->count(b.number))
                problem(at("checks.buttons", i) + ".number", t::NoButton(language_, s_.model, adjustment, b.number));
        }
        for (std::size_t i = 0; i < k.switchesChecked.size(); ++i) {
            const std::string place = at("checks.switches-checked", i);
            const std::string& name = k.switchesChecked[i];
            // Unknown switches are already reported; the dead and stuck tests need a known switch.
            if (!knownSwitch(name, place)) continue;
            const bool dead = std::any_of(s_.camcorder.switches.begin(), s_.camcorder.switches.end(),
                                          [&](const ScenarioSwitch& sw) { return sw.name == name && sw.fault == SwitchFault::Dead; });
            // A dead switch never shows pressed, and one sharing its address with a stuck switch
            // is masked, so either check could never pass.
            if (dead)
                problem(place, t::DeadSwitchChecked(language_, name));
            else if (const ScenarioSwitch* stuck = stuckNeighbour(name))
                problem(place, t::SwitchHiddenByStuck(language_, name, stuck->name));
        }
        // Untouched bytes must exist for PlantScenario's watch to count writes there.
        for (std::size_t i = 0; i < k.untouched.size(); ++i) address(k.untouched[i], at("checks.untouched", i));
    }

    ButtonNumbers adjustButtons() {
        // The adjust database is looked up in the adjust folder under the model root; its table
        // named after the model is tried before the main table.
        const fs::path file = ResolvePath(ResolvePath(modelRoot_, kAdjustFolderName), s_.model + kAdjustExtension);
        return buttonNumbers(file, {s_.model, kAdjustMainTable}, "ButNo", password_, language_);
    }

    ButtonNumbers autoTestButtons() {
        // The auto-test buttons come from <model>.prs in the process folder.
        const fs::path file = ResolvePath(ProcessFolder(modelRoot_), s_.model + ".prs");
        return buttonNumbers(file, {kButtonTable}, "ButtonNo", password_, language_);
    }

    const Scenario& s_;
    std::string file_;
    fs::path modelRoot_;
    Language language_;
    // Button databases and the switch-check table are opened with the default settings' password.
    std::string password_ = DatabaseSettings{}.password;
    ModelConfig config_;
    SimulatedUnitState camcorder_;
    std::optional<EmgData> emg_;
    std::vector<ScenarioProblem> problems_;
};

}  // namespace

std::vector<ScenarioProblem> CheckScenarioAgainst(const Scenario& scenario, const std::string& fileName,
                                                  const fs::path& installationRoot, Language language) {
    // A fresh Checker per call, so no state carries over between scenarios.
    return Checker(scenario, fileName, installationRoot, language).run();
}

std::vector<ScenarioProblem> CheckScenario(const fs::path& file, const fs::path& installationRoot,
                                           Language language) {
    ScenarioRead read = ReadScenario(file, language);
    // A scenario that cannot be read returns only its reading problems; the installation is not
    // checked.
    if (!read.scenario) return read.problems;
    // Only the file name appears in problems.
    return CheckScenarioAgainst(*read.scenario, file.filename().string(), installationRoot, language);
}

std::string ScenarioProblemCountText(Language language, std::size_t problems) {
    return t::ProblemCount(language, problems);
}

}  // namespace tovme
