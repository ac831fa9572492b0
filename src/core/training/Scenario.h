#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Workstation.h"

namespace tovme {

// A training scenario: a camcorder of one model with faults planted in it, a briefing for the
// trainee, and the checks that grade the camcorder's state and the run records afterwards. The
// file is JSON; README.md ("Training scenarios") shows one in full.

// A text in both languages; either may be empty, and then the other stands in.
struct ScenarioText {
    std::string english;
    std::string japanese;
    const std::string& in(Language language) const;
    bool operator==(const ScenarioText&) const = default;
};

// A byte of the camcorder: the page as the model names it ("0", "A", "1A") and the address.
struct ScenarioAddress {
    std::string page;
    int address = 0;
    bool operator==(const ScenarioAddress&) const = default;
};

// A byte set away from its adjusted value.
struct ScenarioByte {
    ScenarioAddress at;
    int value = 0;
    bool operator==(const ScenarioByte&) const = default;
};

// The self-diagnosis items a scenario can fill, by their names in the file.
enum class ScenarioDiagnosisItem { FirstEmg, SecondEmg, LastEmg, Ejects, HeadHours };

// An item's bytes as they lie in memory (from the item's address on), as many as the model's
// EMG/Service data file gives the item.
struct ScenarioDiagnosis {
    ScenarioDiagnosisItem item = ScenarioDiagnosisItem::FirstEmg;
    std::vector<int> bytes;
    bool operator==(const ScenarioDiagnosis&) const = default;
};

enum class SwitchFault {
    Stuck,  // the switch reads as pressed all the time
    Dead,   // pressing the switch changes nothing
};

struct ScenarioSwitch {
    std::string name;  // as the model's switch-check table names it
    SwitchFault fault = SwitchFault::Stuck;
    bool operator==(const ScenarioSwitch&) const = default;
};

// A write that answers success but is not stored: the first `times` writes of the byte, or every
// write when `times` is 0.
struct ScenarioLostWrite {
    ScenarioAddress at;
    int times = 0;
    bool operator==(const ScenarioLostWrite&) const = default;
};

// A page the unit cannot change to (page selection, page reads and page writes fail with -8): the
// first `times` tries, or every try when `times` is 0.
struct ScenarioFrozenPage {
    std::string page;
    int times = 0;
    bool operator==(const ScenarioFrozenPage&) const = default;
};

// Noise on a measured byte (one that follows an adjustment byte): ± `noise` on every read.
struct ScenarioNoise {
    ScenarioAddress at;
    int noise = 0;
    bool operator==(const ScenarioNoise&) const = default;
};

// The camcorder the training starts from: the model's fresh demo camcorder with these changes.
struct ScenarioCamcorder {
    std::vector<ScenarioByte> bytes;
    std::vector<ScenarioDiagnosis> diagnosis;
    std::vector<ScenarioSwitch> switches;
    std::vector<ScenarioLostWrite> lostWrites;
    std::vector<ScenarioFrozenPage> frozenPages;
    std::vector<ScenarioNoise> noise;
    std::optional<std::uint32_t> seed;  // of the noise; the camcorder's own when not given
    bool operator==(const ScenarioCamcorder&) const = default;
};

// A byte that must end inside low…high.
struct ScenarioRange {
    ScenarioAddress at;
    int low = 0;
    int high = 0xFF;
    bool operator==(const ScenarioRange&) const = default;
};

enum class ScenarioButtonKind { Adjustment, AutoTest };

// A button that must have been run to its end (outcome OK) during the training.
struct ScenarioButton {
    ScenarioButtonKind kind = ScenarioButtonKind::Adjustment;
    int number = 0;
    bool operator==(const ScenarioButton&) const = default;
};

// Which clear button of the diagnosis screen must have run to its end.
enum class ScenarioClear { Codes, Ejects, HeadHours };

struct ScenarioChecks {
    std::vector<ScenarioRange> ranges;
    // The diagnosis record was read before it was cleared (the clear's record shows the values
    // the trainee had read).
    bool diagnosisRead = false;
    std::vector<ScenarioClear> diagnosisCleared;
    std::vector<ScenarioButton> buttons;
    std::vector<std::string> switchesChecked;  // seen pressed by the switch check
    std::vector<ScenarioAddress> untouched;    // bytes no write may have reached
    int timeLimitMinutes = 0;                  // 0: no limit
    bool operator==(const ScenarioChecks&) const = default;
};

struct Scenario {
    ScenarioText title;
    ScenarioText briefing;
    std::string model;
    std::string destination;
    std::string system;  // "NTSC" or "PAL"
    ScenarioCamcorder camcorder;
    ScenarioChecks checks;
    bool operator==(const Scenario&) const = default;
};

// One problem of a scenario file: the file, where in it ("line 3, column 7" for damaged JSON, or
// the value's path such as "checks.ranges[1].high"), and what is wrong, in the technician's language.
struct ScenarioProblem {
    std::string file;
    std::string place;
    std::string text;
    bool operator==(const ScenarioProblem&) const = default;
};

struct ScenarioRead {
    std::optional<Scenario> scenario;  // only when there is no problem
    std::vector<ScenarioProblem> problems;
};

// Reads and checks the file on its own (its JSON, every field's kind and range); nothing about the
// installation.
ScenarioRead ReadScenario(const std::filesystem::path& file, Language language);
ScenarioRead ParseScenario(const std::string& text, const std::string& fileName, Language language);

// The file as ReadScenario reads it back.
std::string FormatScenario(const Scenario& scenario);

// The name of an item, a clear, a button kind and a switch fault in the file.
const char* ScenarioItemName(ScenarioDiagnosisItem item);
const char* ScenarioClearName(ScenarioClear clear);
const char* ScenarioButtonKindName(ScenarioButtonKind kind);
const char* SwitchFaultName(SwitchFault fault);

}  // namespace tovme
