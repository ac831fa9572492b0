#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/adjust/AdjustMenu.h"
#include "core/adjust/AdjustRun.h"
#include "core/adjust/ButtonRows.h"
#include "core/adjust/MdlAutoAdjust.h"
#include "core/autotest/AtmRun.h"
#include "core/autotest/AtmStartScreen.h"
#include "core/autotest/AutoTestTables.h"
#include "core/shell/db/Database.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tovme {

namespace {

// A run's steps as they run: a line each (text), or gathered into the result document (JSON).
class StepPrinter {
public:
    StepPrinter(std::ostream& out, bool json) : out_(out), json_(json) {}
    void step(int no, const std::string& what, const std::string& comment) {
        if (json_)
            steps_.push_back({{"no", no}, {"action", what}, {"comment", comment}});
        else
            out_ << "step " << no << "  " << what << (comment.empty() ? "" : "  " + comment) << "\n"
                 << std::flush;
    }
    const nlohmann::json& steps() const { return steps_; }

private:
    std::ostream& out_;
    bool json_;
    nlohmann::json steps_ = nlohmann::json::array();
};

class AdjustPrinter final : public AdjustRunView {
public:
    explicit AdjustPrinter(StepPrinter& printer) : printer_(printer) {}
    void showStep(int, const AdjustStep& step) override { printer_.step(step.no, step.action, step.comment); }
    void setGridVisible(bool) override {}
    void repaint() override {}

private:
    StepPrinter& printer_;
};

class AtmPrinter final : public AtmRunView {
public:
    explicit AtmPrinter(StepPrinter& printer) : printer_(printer) {}
    void showStep(int, const AtmStep& step) override {
        printer_.step(step.no, step.mode + " " + step.action, step.run == "Yes" ? "" : "(skipped)");
    }
    void showCountdown(const std::string&) override {}
    void repaint() override {}

private:
    StepPrinter& printer_;
};

void PrintButtons(std::ostream& out, bool json, const std::string& file,
                  const std::vector<std::pair<int, std::string>>& buttons) {
    if (json) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [no, title] : buttons) list.push_back({{"button", no}, {"title", title}});
        out << nlohmann::json{{"file", file}, {"buttons", list}}.dump() << "\n";
        return;
    }
    out << file << "\n";
    for (const auto& [no, title] : buttons) out << "  " << no << "  " << title << "\n";
}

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

void CheckButton(int button) {
    if (button < 1 || button > 99 * 12) throw UsageError("give --button N (1-1188) or --list");
}

}  // namespace

int AdjustCommand(CliSession& session, int button, bool list, std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    MdlAutoAdjust adjust(ws);
    AdjustMenu menu(ws, adjust);
    menu.Load();
    if (!adjust.state.isOpen())
        throw UsageError("the model has no adjustment file in " + adjust.adjustFolder().string());
    if (list) {
        std::vector<std::pair<int, std::string>> buttons;
        Database db = Database::open(adjust.state.adjustFilePath, {ws.database.password});
        for (int page = 1; page <= AdjustMenu::kLastPage; ++page) {
            const auto titles = PageButtonTitles(db, adjust.state.adjustTable, page);
            for (std::size_t k = 0; k < titles.size(); ++k)
                if (titles[k] != kNoButtonTitle)
                    buttons.push_back(
                        {(page - 1) * kAdjustButtonsPerPage + static_cast<int>(k) + 1, titles[k]});
        }
        PrintButtons(out, session.json(), adjust.state.adjustFilePath.string(), buttons);
        return kExitOk;
    }
    CheckButton(button);
    adjust.state.adjustPage = (button - 1) / kAdjustButtonsPerPage + 1;
    menu.ShowPage();
    const int k = (button - 1) % kAdjustButtonsPerPage + 1;
    if (menu.caption(k) == kNoButtonTitle)
        throw UsageError("button " + std::to_string(button) + " has no steps");
    StepPrinter printer(out, session.json());
    AdjustPrinter view(printer);
    RunOutcome outcome;
    std::filesystem::path record;
    bool ran = false;
    if (menu.Click(k)) {
        ran = menu.Run([&] {
            AdjustRun run(ws, session.clock(), view);
            run.Open(adjust);
            outcome = run.Run();
            record = run.records().lastRecord();
        });
    }
    return Finish(session, out, printer, button, ran, outcome, record);
}

int AutoTestCommand(CliSession& session, int button, bool list, const std::filesystem::path& file,
                    std::ostream& out) {
    session.requireModel();
    Workstation& ws = session.ws();
    int page = 1;
    AtmStartScreen screen(ws, page);
    screen.Load();
    const std::filesystem::path chosen =
        file.empty() ? ProcessFolder(ws.installation().modelRoot()) / (ws.current.model + ".prs") : file;
    if (!std::filesystem::is_regular_file(chosen))
        throw UsageError("no auto-test file " + chosen.string() + " (give --file)");
    if (!screen.OpenFile(chosen)) return kExitFailed;
    if (list) {
        std::vector<std::pair<int, std::string>> buttons;
        const auto titles = screen.file().buttonTitles();
        for (std::size_t n = 1; n < titles.size(); ++n)
            if (!titles[n].empty()) buttons.push_back({static_cast<int>(n), titles[n]});
        PrintButtons(out, session.json(), chosen.string(), buttons);
        return kExitOk;
    }
    CheckButton(button);
    page = (button - 1) / 12 + 1;
    screen.Reload();
    const int k = button - FirstButtonOfPage(page) + 1;
    if (screen.caption(k) == AtmStartScreen::kNoButtonTitle)
        throw UsageError("button " + std::to_string(button) + " has no steps");
    StepPrinter printer(out, session.json());
    AtmPrinter view(printer);
    RunOutcome outcome;
    std::filesystem::path record;
    bool ran = false;
    if (screen.Click(k, false) == AtmStartScreen::ClickResult::Run) {
        ran = screen.Run([&] {
            AtmRun run(ws, session.clock(), view);
            run.Open(screen.file());
            outcome = run.Run();
            record = run.records().lastRecord();
        });
    }
    screen.Exit();
    return Finish(session, out, printer, button, ran, outcome, record);
}

}  // namespace tovme
