/*
 * Declares every text that scenario checks and training reports show, each built in the
 * technician's language from the values it quotes. Texts with no value come from one function,
 * Text, keyed by a Fixed enumerator. Every other message has a function of its own that takes the
 * Language first and then the values to quote. The declarations are grouped by who uses them:
 * reading a scenario, checking it against the installation, starting a training, and writing the
 * report.
 */
#pragma once

#include <string>
#include <vector>

#include "core/shell/Workstation.h"

namespace tovme::training_text {

// Every text of scenario checks and training reports, in the technician's language. Texts that
// quote a value of the file put it in quotes as written.

// The texts without a value in them.
enum class Fixed {
    // What ReadScenario finds
    CannotRead,
    NotAnObject,
    Missing,
    Unknown,
    ExpectedText,
    ExpectedNumber,
    ExpectedList,
    ExpectedObject,
    ExpectedYesNo,
    NoTextInEitherLanguage,
    // Training
    NotATraining,
    TrainingInfoDamaged,
    // The report
    ReportTitle,
    CheckDiagnosisRead,
    NeverCleared,
    ButtonNeverRun,
    SwitchSeen,
    NeverWritten,
    NoWorkDone,  // why a check that asks for nothing (bytes left alone, the time) fails when no work passed
};
// Gives the fixed text for one Fixed enumerator; the groups in the enum only order them and do not
// change the call.
std::string Text(Language language, Fixed text);

// --- Places ---
std::string LineColumn(Language language, int line, int column);  // "line 3, column 7"

// --- What ReadScenario finds ---
std::string Damaged(Language language, const std::string& what);  // the JSON does not parse
// The choices are the accepted values, given so the message can name them next to the value found.
std::string NotOneOf(Language language, const std::string& value, const std::vector<std::string>& choices);
std::string NotAByte(Language language, const std::string& value);
std::string NotAPage(Language language, const std::string& value);
std::string NotBytes(Language language, const std::string& value);
// Takes numbers, while RangeOutside below takes the two ends as written in the file.
std::string OutsideRange(Language language, long long value, long long lowest, long long highest);
std::string RangeOutside(Language language, const std::string& low, const std::string& high);
// Reports a range whose low end lies above its high end.
std::string RangeUpsideDown(Language language, const std::string& low, const std::string& high);
std::string Twice(Language language, const std::string& value);

// --- What CheckScenario finds against the installation ---
std::string NoModel(Language language, const std::string& model);
std::string NoDestination(Language language, const std::string& model, const std::string& system,
                          const std::string& dest);
std::string ConfigUnreadable(Language language, const std::string& model, const std::string& dest);
std::string NoPage(Language language, const std::string& model, const std::string& page);
std::string NoByte(Language language, const std::string& at);
std::string NoEmgFile(Language language, const std::string& model);
std::string EmgItemNotPlaced(Language language, const std::string& model, const std::string& item);
// The given count is what the file asked for and the kept count is what was kept, so the two can
// be set side by side.
std::string EmgByteCount(Language language, const std::string& value, int given, int kept);
std::string NoSwitchTable(Language language, const std::string& model);
std::string NoSwitch(Language language, const std::string& model, const std::string& name);
std::string DeadSwitchChecked(Language language, const std::string& name);
std::string SwitchHiddenByStuck(Language language, const std::string& name, const std::string& stuck);
std::string MeasuresNothing(Language language, const std::string& at);
// The adjustment flag picks between the two kinds of button file, so one function names either
// kind.
std::string NoButtonFile(Language language, const std::string& model, bool adjustment);
std::string NoButtonTable(Language language, const std::string& table);
std::string ButtonFileUnreadable(Language language, const std::string& model, bool adjustment,
                                 const std::string& reason);
std::string NoButton(Language language, const std::string& model, bool adjustment, int number);
std::string ProblemCount(Language language, std::size_t problems);

// --- Training ---
std::string CamcorderUnreadable(Language language, const std::string& reason);
std::string CannotCopy(Language language, const std::string& reason);
std::string WorkFolderTaken(Language language, const std::string& folder);

// --- The report ---
std::string Duration(Language language, long long seconds);  // "12 min 30 s"
std::string CheckRange(Language language, const std::string& at, const std::string& low, const std::string& high);
// The inside flag says whether the value fell between low and high, so one function words both a
// pass and a failure.
std::string RangeValue(Language language, const std::string& at, int value, bool inside,
                       const std::string& low, const std::string& high);
std::string DiagnosisReadSeen(Language language, const std::string& time);
// The flag separates "never cleared at all" from a clearing that did not count as reading the
// diagnosis.
std::string DiagnosisNotRead(Language language, bool clearedAtAll);
std::string CheckCleared(Language language, int clearButton);  // 1 codes, 2 ejects, 3 head hours
std::string ClearedAt(Language language, const std::string& time);
std::string ClearedButStillHeld(Language language, const std::string& at, const std::string& bytes);
std::string CheckButton(Language language, bool adjustment, int number, const std::string& title);
std::string ButtonOkAt(Language language, const std::string& time);
// Gives how many times the button was run and what its last outcome was, for a button that never
// finished OK.
std::string ButtonNeverOk(Language language, int runs, const std::string& lastOutcome);
std::string CheckSwitch(Language language, const std::string& name);
// The flag separates a switch check that never ran from one that ran without seeing the switch.
std::string SwitchNeverSeen(Language language, bool checkRun);
std::string CheckUntouched(Language language, const std::string& at);
std::string WrittenTimes(Language language, int writes);
std::string CheckTime(Language language, int minutes);
std::string TimeTaken(Language language, long long seconds);
// Passed and total are check counts, and score is the figure computed from them by the caller.
std::string ScoreText(Language language, int passed, int total, int score);
// Returns the report's opening lines, one string per line, built from the run's names, times and
// score.
std::vector<std::string> ReportHead(Language language, const std::string& title, const std::string& trainee,
                                    const std::string& model, const std::string& start, const std::string& end,
                                    long long seconds, int passed, int total, int score);
// Takes no language: the check and why texts arrive already written in one.
std::string CheckLine(bool passed, const std::string& check, const std::string& why);

}  // namespace tovme::training_text
