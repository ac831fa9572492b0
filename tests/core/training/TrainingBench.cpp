/*
 * Drives a training session as the workstation would, for tests. The constructor copies the demo
 * installation into a temp folder, starts training on the named scenario, and builds a workstation
 * on the training root with the scenario's model, destination and system. It then hooks a
 * simulated unit to that workstation. The other methods run adjustment buttons, auto-test buttons,
 * the diagnosis screen and the switch check against the unit, and grade reads the report from the
 * training root. Run views are empty stubs, so nothing is shown.
 */
#include "TrainingBench.h"

#include <stdexcept>

#include "core/adjust/AdjustRun.h"
#include "core/autotest/AtmRun.h"
#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/demo/DemoAdjust.h"
#include "core/demo/DemoAutoTest.h"
#include "core/demo/DemoDelivered.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/model/ModelPaths.h"
#include "core/switchcheck/SwitchCheck.h"
#include "support/DemoCopy.h"

namespace tovme::test {

namespace {

// Overrides each view call with nothing, so an adjustment run can go without a screen.
struct NoAdjustView final : AdjustRunView {
    void showStep(int, const AdjustStep&) override {}
    void setGridVisible(bool) override {}
    void repaint() override {}
};

// The same for auto-test runs, including the countdown text.
struct NoAtmView final : AtmRunView {
    void showStep(int, const AtmStep&) override {}
    void showCountdown(const std::string&) override {}
    void repaint() override {}
};

}  // namespace

TrainingBench::TrainingBench(const std::string& scenarioFile, const std::string& trainee)
    : realRoot_(folder.path() / "TovmeW") {
    CopyDemoInstallation(realRoot_);
    start = StartTraining(realRoot_, realRoot_ / "Scenarios" / scenarioFile, trainee, folder.path() / "work", clock,
                          Language::English);
    // A scenario that fails to start throws with its first problem's text, so the failing test
    // names the fault.
    if (!start.started()) throw std::runtime_error(scenarioFile + " did not start: " + start.problems.front().text);
    ws = std::make_unique<Workstation>(Installation(start.root, folder.path() / "config" / "registry.ini"), messages,
                                       clock);
    // The scenario is read from the training root rather than the original file; start having
    // succeeded, its value is used without a check.
    const auto scenario = ReadScenario(TrainingScenarioFile(start.root), Language::English).scenario;
    ws->current.model = scenario->model;
    ws->current.dest = scenario->destination;
    ws->current.tvSystem = scenario->system;
    ws->current.port = "378";
    // Runs after current holds the scenario's model, destination and system, and takes current
    // along with the model root.
    ApplyModelPaths(ws->current, ws->installation().modelRoot());
    ws->modelConfirmed = true;
    unit = std::make_unique<SimulatedUnit>(clock);
    UseSimulatedUnit(*unit, *ws);
}

RunOutcome TrainingBench::adjust(int number) {
    const DemoModel* model = FindDemoModel(ws->current.model);
    // Finds the button with this number in the demo model's list; a number with no button throws
    // after the loop.
    for (const auto& button : DemoAdjustButtons(*model)) {
        if (button.number != number) continue;
        // Cleared before the link check, so a link failure's text and lastMessages hold only this
        // run's messages.
        messages.clear();
        // As the adjustment menu leaves the link before a run.
        if (!CheckLink(*ws)) throw std::runtime_error("no link: " + messages.lastText());
        NoAdjustView view;
        AdjustRun run(*ws, clock, view);
        run.Open(button.steps, button.number, button.title);
        const RunOutcome outcome = run.Run();
        lastMessages = messages.texts();
        return outcome;
    }
    throw std::runtime_error("no adjustment button " + std::to_string(number));
}

RunOutcome TrainingBench::autoTest(int number) {
    const auto modelRoot = ws->installation().modelRoot();
    AutoTestFile file{ModelDataEnvOf(*ws), ProcessFolder(modelRoot)};
    if (file.open(DemoAutoTestPath(modelRoot, ws->current.model)) != AutoTestOpen::Opened)
        throw std::runtime_error("the auto-test file does not open");
    // The button title is taken by number with at(), so a number past the titles throws before the
    // run.
    file.setCurrentButton(number, file.buttonTitles().at(static_cast<std::size_t>(number)));
    // The work table is made before the run opens the file and dropped after the run finishes.
    file.makeWorkTable();
    NoAtmView view;
    AtmRun run(*ws, clock, view);
    run.Open(file);
    const RunOutcome outcome = run.Run();
    file.dropWorkTable();
    return outcome;
}

void TrainingBench::readDiagnosis() {
    // The screen and its record writer are made on first use, by whichever of readDiagnosis or
    // clearDiagnosis comes first, and then shared, so reads and clears use one screen state and
    // one writer records both.
    if (!diagnosis_) {
        diagnosis_ = std::make_unique<DiagnosisScreen>(*ws, diagnosisState_);
        diagnosisRecords_ = std::make_unique<RunRecordWriter>(*ws, clock);
        diagnosis_->addObserver(*diagnosisRecords_);
    }
    if (!diagnosis_->Read()) throw std::runtime_error("READ failed: " + messages.lastText());
}

RunOutcome TrainingBench::clearDiagnosis(EmgClear which) {
    if (!diagnosis_) {
        diagnosis_ = std::make_unique<DiagnosisScreen>(*ws, diagnosisState_);
        diagnosisRecords_ = std::make_unique<RunRecordWriter>(*ws, clock);
        diagnosis_->addObserver(*diagnosisRecords_);
    }
    return diagnosis_->Clear(which);
}

// Each switch is pressed and polled, then released and polled, so the check sees both the press
// and the release; an unknown name throws.
void TrainingBench::checkSwitches(const std::vector<std::string>& names) {
    SwitchCheckState state;
    SwitchCheck check(*ws, state);
    if (check.Enter() != SwitchCheckEntry::Started) throw std::runtime_error("the switch check did not start");
    for (const auto& name : names) {
        if (!unit->pressSwitch(name)) throw std::runtime_error("no switch " + name);
        check.Poll();
        unit->releaseSwitch(name);
        check.Poll();
    }
    check.Leave();
}

TrainingReport TrainingBench::grade() {
    // Throws with the first problem's text when no report comes back, so a test never reads an
    // empty report.
    TrainingGrade grade = GradeTraining(start.root, clock, Language::English);
    if (!grade.report) throw std::runtime_error("not graded: " + grade.problems.front().text);
    return *grade.report;
}

}  // namespace tovme::test
