/*
 * Holds the rules the model data checker applies to single files: a page map built from
 * configurations, and checks of adjustment, auto-test and switch-check tables read from their
 * databases. ModelPages collects pages and address ranges from one or more configurations, and
 * CheckAdjustSteps tests steps against it when it is given one. Each file check opens its database
 * read-only, reads the rows grouped by button, runs the step checks, and returns PlaceFindings
 * that StepFindings stamps with button and step. A DbError becomes one file-level finding.
 */
#include "core/modeldata/ModelDataRules.h"

#include "core/adjust/AdjustStep.h"
#include "core/adjust/CalcTovme.h"
#include "core/autotest/AutoTestTables.h"
#include "core/datahandling/PageId.h"
#include "core/model/ModelConfig.h"
#include "core/shell/Messages.h"
#include "core/shell/db/Database.h"
#include "core/switchcheck/SwitchList.h"
#include "core/switchcheck/SwitchTable.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tovme {

namespace {

// More rows than this are reported, but the list build below still runs.
constexpr int kMaxSwitchRows = 128;  // 44 + 44 + 40 labels on the check screens

// Built once on first use. Actions must match exactly, case included, so "write" is not known.
const std::set<std::string>& AdjustActions() {
    static const std::set<std::string> actions{"Write",    "WriteBit", "Check", "CheckBit", "InputKey",
                                               "2ByteChk", "Store",    "Calcu", "Jump"};
    return actions;
}

// Whether a step's Page and Addr name a camcorder byte: a Calcu only when its expression reads D.
bool usesByte(const std::string& action, const std::string& expression) {
    // Any D or d anywhere in the expression counts: "D+1" reads the byte, "M1+2" does not.
    if (action == "Calcu") return expression.find_first_of("Dd") != std::string::npos;
    // InputKey and Jump never name a byte; every other known action does.
    return action != "InputKey" && action != "Jump";
}

// An address taken from a run memory at run time ("M1".."M9").
bool isMemoryAddress(const std::string& text) {
    // Only exactly two characters match: "M1" or "m9" do, "M0" and "M10" do not.
    return text.size() == 2 && (text[0] == 'M' || text[0] == 'm') && text[1] >= '1' && text[1] <= '9';
}

// Reads one or two hex digits as 0..255 and anything else as -1: "1f" gives 31, "100" gives -1, ""
// gives -1. Checking first keeps stoi from throwing.
int hexValue(const std::string& text) {
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return -1;
    return std::stoi(text, nullptr, 16);
}

// A value whose integer() throws DbError reads as 0; for Ok, Ng and NextStep, 0 means no jump.
int number(const Value& value) {
    try {
        return static_cast<int>(value.integer());
    } catch (const DbError&) {
        return 0;
    }
}

// Keeps the text of the first box a Calcu check would show, instead of showing it.
class KeptMessages final : public Messages {
public:
    // Keeps only the first text, and answers with the cancel button when the request has one,
    // otherwise with button 0.
    int show(const MessageRequest& request) override {
        if (text.empty()) text = request.text;
        return request.cancelButton >= 0 ? request.cancelButton : 0;
    }
    // Never supplies input.
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
    std::string text;
};

Database OpenReadOnly(const std::filesystem::path& file, const std::string& password) {
    return Database::open(file, {password, false, true});
}

// Gives the findings one step adds its button and No.
class StepFindings {
public:
    // first_ records how many findings existed before this step began.
    StepFindings(std::vector<PlaceFinding>& findings, int button, int no)
        : findings_(findings), first_(findings.size()), button_(button), no_(no) {}
    // Runs whenever the step's loop body ends, including through continue, so findings of an early
    // exit are stamped too.
    ~StepFindings() {
        for (std::size_t i = first_; i < findings_.size(); ++i) {
            findings_[i].button = button_;
            findings_[i].step = no_;
        }
    }

private:
    std::vector<PlaceFinding>& findings_;
    std::size_t first_;
    int button_, no_;
};

// For button 2, No 5 this gives "button 2 step 5".
std::string stepPlace(int button, int no) {
    return "button " + std::to_string(button) + " step " + std::to_string(no);
}

}  // namespace

// A listed page with no valid range keeps an empty list, which hasAddress reads as every address
// allowed. Ids that PageIdNumber rejects are dropped.
void ModelPages::add(const ModelConfig& config) {
    for (const std::string& id : config.pageIds)
        if (const auto page = PageIdNumber(id)) pages_[*page];
    // A range line also makes its page known, even when the page list omits it.
    for (const RangeLine& line : config.rangeLines) {
        const auto page = PageIdNumber(line.id);
        if (!page) continue;
        for (const AddressRange& range : line.ranges) {
            const int start = hexValue(range.start);
            // A range without an end is one address: "10"-"1F" gives 16..31, and "20" alone gives
            // 32..32. A bad hex value, or an end below its start, drops only that range.
            const int end = range.end.empty() ? start : hexValue(range.end);
            if (start >= 0 && end >= start) pages_[*page].push_back({start, end});
        }
    }
}

bool ModelPages::hasPage(const std::string& page) const {
    const auto number = PageIdNumber(page);
    // Compares by number, so any spelling PageIdNumber accepts for a page matches.
    return number && pages_.count(*number);
}

bool ModelPages::hasAddress(const std::string& page, int address) const {
    // A page id that does not parse is looked up as -1.
    const auto it = pages_.find(PageIdNumber(page).value_or(-1));
    if (it == pages_.end()) return false;
    // A page with no ranges counts as listing every address.
    if (it->second.empty()) return true;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const auto& range) { return range.first <= address && address <= range.second; });
}

std::vector<PlaceFinding> CheckAdjustSteps(int button, const std::vector<AdjustStep>& steps,
                                           const ModelPages* pages) {
    std::vector<PlaceFinding> findings;
    // All numbers are collected before checking, so a jump forward to a later step is found.
    std::set<int> numbers;
    for (const AdjustStep& step : steps) numbers.insert(step.no);
    for (const AdjustStep& step : steps) {
        const StepFindings mark(findings, button, step.no);
        const std::string place = stepPlace(button, step.no);
        // A blank or unknown action ends the checks of that step, since the later checks assume a
        // known action.
        if (step.action.empty()) {
            findings.push_back({place, "blank step: it has no action"});
            continue;
        }
        if (!AdjustActions().count(step.action)) {
            findings.push_back(
                {place, "the action \"" + step.action + "\" is not one the adjustment run knows"});
            continue;
        }
        // 0 means no jump; any other target must be a No of the same button.
        for (const auto& [name, target] : {std::pair<const char*, int>{"Ok", step.ok}, {"Ng", step.ng}})
            if (target != 0 && !numbers.count(target))
                findings.push_back({place, std::string(name) + " jumps to step " + std::to_string(target) +
                                               ", which the button does not have"});
        if (step.action == "Calcu") {
            KeptMessages messages;
            std::string target;
            // Both callbacks answer 1, so whether evaluation passes depends on the expression
            // text. messages keeps the first text it would show, which becomes the reason given.
            const CalcuContext context{messages, [](int) { return 1; }, [] { return std::optional<int>(1); }};
            if (!EvaluateCalcu(step.comment, context, target))
                findings.push_back(
                    {place, "the expression \"" + step.comment + "\" does not pass: " + messages.text});
        }
        // Without pages, that is without a configuration, page and address are not checked.
        if (usesByte(step.action, step.comment) && pages) {
            // Once the page is listed, a memory address such as "M3" passes. Otherwise "1G" or
            // "100" (hexValue -1), or an address outside the page's ranges, is reported.
            const int address = hexValue(step.addr);
            if (!pages->hasPage(step.page))
                findings.push_back(
                    {place, "page \"" + step.page + "\" is not a page of the model's configuration"});
            else if (!isMemoryAddress(step.addr) && (address < 0 || !pages->hasAddress(step.page, address)))
                findings.push_back({place, "address \"" + step.addr + "\" is not listed for page " +
                                               step.page + " in the model's configuration"});
        }
    }
    return findings;
}

// Turns rule findings into findings of one file and kind, keeping each button and step.
std::vector<ModelDataFinding> FindingsOf(const std::string& file, ModelFileKind kind,
                                         std::vector<PlaceFinding> found) {
    std::vector<ModelDataFinding> findings;
    for (PlaceFinding& f : found)
        findings.push_back(
            {file, std::move(f.place), std::move(f.problem), kind, ModelDataPlace::Step(f.button, f.step)});
    return findings;
}

// Merges every readable .cfg anywhere below each top-level folder whose name matches `model`,
// ignoring case. The result is nullopt when none could be read, so callers can tell "no
// configuration" from "no pages". Directory errors end a walk quietly.
std::optional<ModelPages> PagesOfModel(const std::filesystem::path& modelRoot, const std::string& model) {
    namespace fs = std::filesystem;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::optional<ModelPages> pages;
    std::error_code error;
    for (const auto& folder : fs::directory_iterator(modelRoot, error)) {
        if (!folder.is_directory() || lower(folder.path().filename().string()) != lower(model)) continue;
        for (auto it = fs::recursive_directory_iterator(folder.path(), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file() || lower(it->path().extension().string()) != ".cfg") continue;
            const ModelConfigRead read = ReadModelConfig(it->path());
            if (read.status != ModelConfigRead::Status::Read) continue;
            // Created on the first readable configuration only.
            if (!pages) pages.emplace();
            pages->add(read.config);
        }
    }
    return pages;
}

std::vector<PlaceFinding> CheckAdjustFile(const std::filesystem::path& file, const std::string& model,
                                          const std::string& password, const ModelPages* pages) {
    std::vector<PlaceFinding> findings;
    try {
        Database db = OpenReadOnly(file, password);
        // When both exist, Main is used rather than the table named after the model.
        const std::string table = db.hasTable("Main") ? "Main" : db.hasTable(model) ? model : "";
        if (table.empty()) {
            findings.push_back({"file", "no step table (Main, or " + model + " in an older file)"});
            return findings;
        }
        // Buttons come out in ascending number, and each button keeps its steps in table order.
        std::map<int, std::vector<AdjustStep>> buttons;
        for (Recordset rows = db.openTable(table); !rows.eof(); rows.moveNext()) {
            AdjustStep step;
            step.no = number(rows["No"]);
            step.page = rows["Page"].text();
            step.addr = rows["Addr"].text();
            step.action = rows["Action"].text();
            step.comment = rows["Comment"].text();
            step.ok = number(rows["Ok"]);
            step.ng = number(rows["Ng"]);
            buttons[number(rows["ButNo"])].push_back(std::move(step));
        }
        for (const auto& [button, steps] : buttons)
            for (PlaceFinding& finding : CheckAdjustSteps(button, steps, pages))
                findings.push_back(std::move(finding));
    } catch (const DbError& error) {
        findings.push_back({"file", std::string("the file cannot be opened: ") + error.what()});
    }
    return findings;
}

// Unlike the adjustment check, both faults of one step can be reported. The action must equal an
// Action List entry exactly.
std::vector<PlaceFinding> CheckAutoTestSteps(int button, const std::vector<AutoTestStepCheck>& steps,
                                             const std::set<std::string>& actions) {
    std::vector<PlaceFinding> findings;
    std::set<int> numbers;
    for (const AutoTestStepCheck& step : steps) numbers.insert(step.no);
    for (const AutoTestStepCheck& step : steps) {
        const StepFindings mark(findings, button, step.no);
        const std::string place = stepPlace(button, step.no);
        if (!actions.count(step.action))
            findings.push_back({place, "the action \"" + step.action + "\" is not in the Action List"});
        // 0 means the step has no next step.
        if (step.next != 0 && !numbers.count(step.next))
            findings.push_back(
                {place, "NextStep " + std::to_string(step.next) + " is not a step of the button"});
    }
    return findings;
}

std::vector<PlaceFinding> CheckAutoTestFile(const std::filesystem::path& file, const std::string& title,
                                            const std::string& password) {
    std::vector<PlaceFinding> findings;
    try {
        Database db = OpenReadOnly(file, password);
        // Older files name their tables after the file title.
        std::string actionTable = kActionTable, buttonTable = kButtonTable;
        // Each table falls back to its old name on its own, and only when the current name is
        // absent.
        if (!db.hasTable(actionTable) && db.hasTable(title + kOldActionSuffix))
            actionTable = title + kOldActionSuffix;
        if (!db.hasTable(buttonTable) && db.hasTable(title + kOldButtonSuffix))
            buttonTable = title + kOldButtonSuffix;
        if (!db.hasTable(actionTable) || !db.hasTable(buttonTable)) {
            findings.push_back({"file", "the Action List (MainNT) or the button table (MainNTB) is missing"});
            return findings;
        }
        std::set<std::string> actions;
        for (Recordset rows = db.openTable(actionTable); !rows.eof(); rows.moveNext())
            actions.insert(rows["Action"].text());
        std::map<int, std::vector<AutoTestStepCheck>> buttons;
        for (Recordset rows = db.openTable(buttonTable); !rows.eof(); rows.moveNext()) {
            const std::string action = rows["Action"].text();
            if (action.empty()) continue;  // a button's title row
            // Title rows never become steps, so a NextStep that points at a title row's No is
            // reported.
            buttons[number(rows["ButtonNo"])].push_back(
                {number(rows["No"]), action, number(rows["NextStep"])});
        }
        for (const auto& [button, steps] : buttons)
            for (PlaceFinding& finding : CheckAutoTestSteps(button, steps, actions))
                findings.push_back(std::move(finding));
    } catch (const DbError& error) {
        findings.push_back({"file", std::string("the file cannot be opened: ") + error.what()});
    }
    return findings;
}

std::vector<PlaceFinding> CheckSwitchTable(const std::filesystem::path& file, const std::string& model,
                                           const std::string& password) {
    std::vector<PlaceFinding> findings;
    try {
        Database db = OpenReadOnly(file, password);
        // The table name comes from the file stem that the checker passes in as model.
        const std::string table = SwitchTableName(model);
        if (!db.hasTable(table)) {
            findings.push_back({"file", "no table " + table});
            return findings;
        }
        std::vector<SwitchRow> rows;
        for (Recordset r = db.openTable(table); !r.eof(); r.moveNext())
            rows.push_back(
                {number(r["No"]), r["page"].text(), r["address"].text(), r["data"].text(), r["name"].text()});
        // An empty table can be reported together with a list-build fault, since the build still
        // runs on it.
        if (rows.empty()) findings.push_back({"table " + table, "the table has no switches"});
        if (rows.size() > kMaxSwitchRows)
            findings.push_back({"table " + table, std::to_string(rows.size()) +
                                                      " switches: the check screens show at most 128"});
        // The fault is described in English, like every other finding.
        const SwitchListBuild build = BuildSwitchList(rows);
        if (build.fault != SwitchListFault::None)
            findings.push_back({"table " + table, SwitchListFaultText(Language::English, build.fault)});
    } catch (const DbError& error) {
        findings.push_back({"file", std::string("the file cannot be opened: ") + error.what()});
    }
    return findings;
}

}  // namespace tovme
