/*
 * Implements the adjust and auto-test commands, which list a file's buttons or run one button's
 * steps without a window. A run is driven through the same menu or start screen objects the
 * windows use, given empty views, while a StepPrinter observes it and either prints one line per
 * finished step or gathers the steps for the JSON result. Before running, the loaded steps are
 * searched for an operator question; when the message service cannot answer, the run callback
 * returns without running and a UsageError follows. Finish then turns the outcome into the printed
 * result and the exit status.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/TextTable.h"
#include "core/adjust/AdjustMenu.h"
#include "core/adjust/AdjustRun.h"
#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/autotest/AtmRun.h"
#include "core/autotest/AtmStartScreen.h"
#include "core/autotest/AtmStep.h"
#include "core/autotest/AutoTestTables.h"
#include "core/adjust/AdjustFile.h"
#include "core/shell/PathResolver.h"
#include "core/shell/db/Database.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

namespace tovme {

namespace {

std::string hexText(int value, int digits) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string text;
    // Takes the low 4×digits bits: hexText(0x1A3, 2) gives "A3".
    for (int i = digits - 1; i >= 0; --i) text += kDigits[(value >> (4 * i)) & 0xF];
    return text;
}

// "A:3F" of a library call's page and address (a sub page as 1A).
std::string placeOf(int page, int address) {
    // Pages from 0x10 up take two digits: (0x0A, 0x3F) gives "A:3F", and (0x1A, 5) gives "1A:05".
    return (page >= 0x10 ? hexText(page, 2) : hexText(page, 1)) + ":" + hexText(address, 2);
}

// A run's steps as they end: a line each (text), or gathered into the result document (JSON). A
// line says how the visit went and what its last attempt read from and wrote to the camcorder.
class StepPrinter final : public RunObserver {
public:
    StepPrinter(std::ostream& out, bool json) : out_(out), json_(json) {}

    // Opening a step clears the collected calls, as each attempt does, so a line shows only the
    // step's last attempt.
    void stepStarted(const RunStep& step) override {
        step_ = step;
        open_ = true;
        attemptStarted(0);
    }
    void attemptStarted(int) override {
        read_.clear();
        wrote_.clear();
        values_.clear();
    }
    void libraryCalled(const RunCall& call) override {
        // Calls outside an open step are ignored; a read with a negative result shows "--", and
        // only the write routines with page, address and value are listed.
        if (!open_) return;
        const auto& a = call.args;
        if (call.routine == "SKiro_Read" && a.size() == 2)
            read_.push_back(placeOf(a[0], a[1]) + "=" + (call.result < 0 ? "--" : hexText(call.result, 2)));
        else if ((call.routine == "SKiro_Write" || call.routine == "SKiro_Write_Only" ||
                  call.routine == "SKiro_Set") &&
                 a.size() == 3)
            wrote_.push_back(placeOf(a[0], a[1]) + "=" + hexText(a[2], 2));
    }
    void valueSet(const std::string& name, std::int64_t value) override {
        // The auto test's command timings are for the record, not for the line.
        if (open_ && !name.ends_with("Ms")) values_.push_back(name + "=" + std::to_string(value));
    }
    void stepEnded(bool ok, int) override {
        // A step ends once; a second stepEnded for it is ignored.
        if (!open_) return;
        open_ = false;
        std::string what = step_.action, comment = step_.comment, mode, verdict = ok ? "OK" : "NG";
        for (const auto& [name, value] : step_.fields) {
            if (name == "Mode") mode = value;
            // A Run field other than Yes marks the step skipped, and its verdict "-" replaces OK
            // or NG.
            if (name == "Run" && value != "Yes") {
                comment = "(skipped)";
                verdict = "-";
            }
        }
        // A Mode field prefixes the action, e.g. Mode Write and action Set give "Write Set".
        if (!mode.empty()) what = mode + " " + what;
        if (json_) {
            steps_.push_back({{"no", step_.no},
                              {"action", what},
                              {"comment", comment},
                              {"result", verdict},
                              {"read", read_},
                              {"wrote", wrote_},
                              {"values", values_}});
            return;
        }
        out_ << "step " << step_.no << "  " << what << (comment.empty() ? "" : "  " + comment) << "  "
             << verdict;
        if (!read_.empty()) out_ << "  read " << joined(read_);
        if (!wrote_.empty()) out_ << "  wrote " << joined(wrote_);
        if (!values_.empty()) out_ << "  " << joined(values_);
        // Flushed so each line appears as its step ends, during a long run.
        out_ << "\n" << std::flush;
    }
    const nlohmann::json& steps() const { return steps_; }

private:
    static std::string joined(const std::vector<std::string>& items) {
        std::string text;
        for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
        return text;
    }

    std::ostream& out_;
    bool json_;
    RunStep step_;
    bool open_ = false;
    std::vector<std::string> read_, wrote_, values_;
    nlohmann::json steps_ = nlohmann::json::array();
};

// The run windows' views: the lines come from the printer, which sees the whole step.
class AdjustView final : public AdjustRunView {
public:
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// An operator's prompt of the auto test waits to be confirmed, as the window's box does.
class AtmView final : public AtmRunView {
public:
    explicit AtmView(TerminalMessages& messages) : messages_(messages) {}
    void showStep(int, const AtmStep& step) override {
        // An operator prompt step arms the message service to confirm the next box.
        if (KindOf(step) == AtmStepKind::OperatorPrompt) messages_.confirmNextBox();
    }
    void showCountdown(const std::string&) override {}
    void repaint() override {}

private:
    TerminalMessages& messages_;
};

struct ButtonRow {
    int number = 0;
    int steps = 0;
    std::string title;
};

// The buttons of a file and how many steps each has.
void PrintButtons(std::ostream& out, bool json, const std::string& file, const std::vector<ButtonRow>& buttons) {
    if (json) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& b : buttons) list.push_back({{"button", b.number}, {"steps", b.steps}, {"title", b.title}});
        out << nlohmann::json{{"file", file}, {"buttons", list}}.dump() << "\n";
        return;
    }
    TextTable table{{"Button", "Steps", "Title"}, {true, true, false}, {}};
    for (const auto& b : buttons) table.rows.push_back({std::to_string(b.number), std::to_string(b.steps), b.title});
    out << file << "\n";
    // The table is indented two spaces under the file's path.
    table.print(out, "  ");
}

// A run that would ask the operator with nothing to answer is not started: no byte is written.
[[noreturn]] void RefuseUnanswerable(const std::string& question, int stepNo) {
    // Thrown before any step runs, naming the question and its step.
    throw UsageError("\"" + question + "\" (step " + std::to_string(stepNo) +
                     ") needs an answer: give --yes or --answer N; nothing was run");
}

// Succeeds only when the run happened and completed. JSON is printed even when nothing ran, with
// ran false and no result, while text prints nothing then; ngStep appears only for an NG run.
int Finish(CliSession& session, std::ostream& out, const StepPrinter& printer, int button, bool ran,
           const RunOutcome& outcome, const std::filesystem::path& record) {
    if (session.json()) {
        nlohmann::json result = {{"button", button}, {"ran", ran}, {"steps", printer.steps()}};
        if (ran) {
            result["result"] = RunOutcomeWord(outcome.result);
            if (outcome.result == RunResult::Ng) result["ngStep"] = outcome.stepNo;
            result["record"] = record.string();
        }
        out << result.dump() << "\n";
    } else if (ran) {
        out << "Result: " << RunOutcomeWord(outcome.result);
        if (outcome.result == RunResult::Ng) out << " at step " << outcome.stepNo;
        out << "\n";
        if (!record.empty()) out << "Record: " << record.string() << "\n";
    }
    return ran && outcome.result == RunResult::Completed ? kExitOk : kExitFailed;
}

// The model's adjustment file did not open: a missing one is wrong usage; a damaged one fails
// with the database layer's own words.
[[noreturn]] void ExplainNoAdjustFile(Workstation& ws, MdlAutoAdjust& adjust) {
    // Always throws: a missing file is usage; otherwise the file is opened to bring out the
    // database error, and a file that opens anyway gets a plain failure.
    const auto path = ResolvePath(adjust.adjustFolder(), ws.current.model + kAdjustExtension);
    if (!std::filesystem::exists(path))
        throw UsageError("the model has no adjustment file in " + adjust.adjustFolder().string());
    try {
        Database db = Database::open(path, {ws.database.password});
        // The table named after the model is tried first, then the main adjustment table.
        db.openTable(db.hasTable(ws.current.model) ? ws.current.model : std::string(kAdjustMainTable));
    } catch (const DbError& error) {
        throw std::runtime_error(error.what());
    }
    throw std::runtime_error(path.string() + " cannot be opened");
}

void CheckButton(int button) {
    // 99 pages of 12 buttons give the upper bound 1188.
    if (button < 1 || button > 99 * 12) throw UsageError("give --button N (1-1188) or --list");
}

}  // namespace

int AdjustCommand(CliSession& session, int button, bool list, std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    MdlAutoAdjust adjust(ws);
    AdjustMenu menu(ws, adjust);
    menu.Load();
    // Load opens the adjustment file; if it did not, the reason is explained and thrown.
    if (!adjust.state.isOpen()) ExplainNoAdjustFile(ws, adjust);
    if (list) {
        std::vector<ButtonRow> buttons;
        Database db = Database::open(adjust.state.adjustFilePath, {ws.database.password});
        std::map<int, int> steps;
        // Steps are counted per button number from the table's rows; rows without ButNo are
        // skipped.
        for (Recordset rows = db.openTable(adjust.state.adjustTable); !rows.eof(); rows.moveNext())
            if (!rows["ButNo"].isNull()) ++steps[static_cast<int>(rows["ButNo"].integer())];
        for (int page = 1; page <= AdjustMenu::kLastPage; ++page) {
            const auto titles = PageButtonTitles(db, adjust.state.adjustTable, page);
            for (std::size_t k = 0; k < titles.size(); ++k) {
                // Button numbers run on across pages: title k (from 0) on page p is button
                // (p-1)·kAdjustButtonsPerPage + k + 1.
                const int number = (page - 1) * kAdjustButtonsPerPage + static_cast<int>(k) + 1;
                // Slots titled kNoButtonTitle are left out; a titled button with no step rows
                // shows 0 steps.
                if (titles[k] != kNoButtonTitle) buttons.push_back({number, steps[number], titles[k]});
            }
        }
        PrintButtons(out, session.json(), adjust.state.adjustFilePath.string(), buttons);
        return kExitOk;
    }
    CheckButton(button);
    // The button picks its page and its 1-based place on it, using the same arithmetic as the
    // listing.
    adjust.state.adjustPage = (button - 1) / kAdjustButtonsPerPage + 1;
    menu.ShowPage();
    const int k = (button - 1) % kAdjustButtonsPerPage + 1;
    if (menu.caption(k) == kNoButtonTitle)
        throw UsageError("button " + std::to_string(button) + " has no steps");
    StepPrinter printer(out, session.json());
    AdjustView view;
    RunOutcome outcome;
    std::filesystem::path record;
    bool ran = false;
    std::optional<AdjustStep> unanswerable;
    // If the click does not lead to a run, ran stays false and Finish reports failure.
    if (menu.Click(k)) {
        ran = menu.Run([&] {
            AdjustRun run(ws, session.clock(), view);
            run.addObserver(printer);
            run.Open(adjust);
            const auto& steps = run.steps();
            // An InputKey step would ask the operator; without an answer the lambda returns before
            // Run, so nothing is sent.
            const auto ask = std::find_if(steps.begin(), steps.end(),
                                          [](const AdjustStep& s) { return s.action == "InputKey"; });
            if (ask != steps.end() && !session.messages().canAnswer()) {
                unanswerable = *ask;
                return;
            }
            outcome = run.Run();
            record = run.records().lastRecord();
        });
    }
    // The refusal is thrown after the menu's Run returns, so it overrides Finish.
    if (unanswerable) RefuseUnanswerable(unanswerable->comment, unanswerable->no);
    return Finish(session, out, printer, button, ran, outcome, record);
}

int AutoTestCommand(CliSession& session, int button, bool list, const std::filesystem::path& file,
                    std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    int page = 1;
    AtmStartScreen screen(ws, page);
    screen.Load();
    // Without --file, the model's .prs in the process folder of the model root is used.
    const std::filesystem::path chosen =
        file.empty() ? ProcessFolder(ws.installation().modelRoot()) / (ws.current.model + ".prs") : file;
    if (!std::filesystem::is_regular_file(chosen))
        throw UsageError("no auto-test file " + chosen.string() + " (give --file)");
    if (!screen.OpenFile(chosen)) return kExitFailed;
    if (list) {
        // Counted in a nested scope so the database handle opened for counting ends before the
        // titles are read through the file.
        std::map<int, int> steps;
        {
            Database db = screen.file().openDatabase();
            for (Recordset rows = db.openTable(kButtonTable); !rows.eof(); rows.moveNext())
                if (!rows["ButtonNo"].isNull()) ++steps[static_cast<int>(rows["ButtonNo"].integer())];
        }
        std::vector<ButtonRow> buttons;
        const auto titles = screen.file().buttonTitles();
        // Titles are indexed by button number from 1; empty titles are skipped.
        for (std::size_t n = 1; n < titles.size(); ++n)
            if (!titles[n].empty()) buttons.push_back({static_cast<int>(n), steps[static_cast<int>(n)], titles[n]});
        PrintButtons(out, session.json(), chosen.string(), buttons);
        return kExitOk;
    }
    CheckButton(button);
    // Auto-test pages hold 12 buttons: button 25 is on page (25-1)/12+1 = 3. page, which the
    // screen was built with, is set before Reload.
    page = (button - 1) / 12 + 1;
    screen.Reload();
    const int k = button - FirstButtonOfPage(page) + 1;
    if (screen.caption(k) == AtmStartScreen::kNoButtonTitle)
        throw UsageError("button " + std::to_string(button) + " has no steps");
    StepPrinter printer(out, session.json());
    AtmView view(session.messages());
    RunOutcome outcome;
    std::filesystem::path record;
    bool ran = false;
    std::optional<AtmStep> unanswerable;
    // Only a click that answers Run starts the run; any other answer leaves ran false.
    if (screen.Click(k, false) == AtmStartScreen::ClickResult::Run) {
        ran = screen.Run([&] {
            // Null until the run exists, so a stop callback during construction does nothing.
            AtmRun* running = nullptr;
            // A prompt left without an answer stops the run where Stop is honoured: at the next
            // bus command.
            AtmRun run(ws, session.clock(), view, [&] {
                if (running && session.messages().unanswered()) running->Stop();
            });
            running = &run;
            run.addObserver(printer);
            std::vector<AtmStep> steps = run.LoadSteps(screen.file());
            const auto ask = std::find_if(steps.begin(), steps.end(), [](const AtmStep& s) {
                return KindOf(s) == AtmStepKind::OperatorPrompt;
            });
            // Any operator prompt without a way to answer abandons the run before Open, so no step
            // runs.
            if (ask != steps.end() && !session.messages().canAnswer()) {
                unanswerable = *ask;
                return;
            }
            run.Open(std::move(steps), screen.file().buttonNo(), screen.file().buttonTitle(),
                     screen.file().path().string());
            outcome = run.Run();
            record = run.records().lastRecord();
        });
    }
    // Exit runs whether or not the run happened, before any refusal is thrown.
    screen.Exit();
    if (unanswerable) RefuseUnanswerable(unanswerable->action, unanswerable->no);
    return Finish(session, out, printer, button, ran, outcome, record);
}

}  // namespace tovme
