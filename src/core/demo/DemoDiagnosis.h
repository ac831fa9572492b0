#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/diagnosis/EmgFile.h"
#include "core/link/SimulatedUnitState.h"

namespace tovme {

// The self-diagnosis data of a demo model: where its items lie (page, address, count), its deck
// type, and the record its simulated camcorders hold there.
struct DemoDiagnosisModel {
    EmgData emg;
    int page = 0;                                 // the page of the record's bytes
    std::vector<std::pair<int, std::vector<int>>> record;  // address, bytes from there on
};
DemoDiagnosisModel DemoDiagnosisFor(const DemoModel& model);

// `camcorder` with the model's self-diagnosis record in its memory.
SimulatedUnitState WithDemoDiagnosisRecord(const DemoModel& model, SimulatedUnitState camcorder);

// The diagnosis data of the demo installation: <model root>/SelfTest/<model>.emg for every demo
// model and the description documents of their codes in SelfTest/EMG (plain text, HTML and RTF,
// both languages, Japanese ones in the Japanese Windows code page as Windows makes them; one code
// only through the fallback document). What was written goes into `result`.
void WriteDemoDiagnosis(const std::filesystem::path& root, bool reset, DemoResult& result);

}  // namespace tovme
