#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/diagnosis/DiagnosisScreen.h"
#include "core/link/SimulatedUnit.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/Workstation.h"
#include "core/training/TrainingReport.h"
#include "core/training/TrainingSession.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

namespace tovme::test {

// A copy of the demo installation, a training started on one of its scenarios, and a workstation
// on the training's private installation with the built-in simulated camcorder: the trainee's
// bench. Everything the trainee does goes through the core as the windows call it.
class TrainingBench {
public:
    explicit TrainingBench(const std::string& scenarioFile, const std::string& trainee = "Aiko Mori");

    const std::filesystem::path& realRoot() const { return realRoot_; }
    const std::filesystem::path& root() const { return start.root; }

    // The adjustment button `number` of the demo model, run to its end through the adjustment run.
    RunOutcome adjust(int number);
    // The auto-test button `number` of the installed auto-test file.
    RunOutcome autoTest(int number);
    // READ on the diagnosis screen, then the clear buttons asked for (each answered OK).
    void readDiagnosis();
    RunOutcome clearDiagnosis(EmgClear which);
    // The switch check: each switch pressed and released on the simulated camcorder between polls.
    void checkSwitches(const std::vector<std::string>& names);

    TrainingReport grade();

    std::vector<std::string> lastMessages;  // what the last adjustment run showed
    TempFolder folder;
    FakeMessages messages;
    FakeClock clock;
    TrainingStart start;
    std::unique_ptr<Workstation> ws;
    std::unique_ptr<SimulatedUnit> unit;

private:
    std::filesystem::path realRoot_;
    DiagnosisState diagnosisState_;
    std::unique_ptr<DiagnosisScreen> diagnosis_;
    std::unique_ptr<RunRecordWriter> diagnosisRecords_;
};

}  // namespace tovme::test
