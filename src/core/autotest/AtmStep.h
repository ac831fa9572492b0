#pragma once

#include <string>

namespace tovme {

// One step of an auto-test button as the run reads it from Work: the twelve fields, the texts as
// stored, the numbers as numbers (0 where the table holds nothing or no number).
struct AtmStep {
    int no = 0;
    int buttonNo = 0;
    std::string buttonTitle;
    std::string mode;  // "VCR", "Cam" or "Wait"
    int modeNo = 0;    // 0 command or memory write, 1 judge, 2 wait
    std::string action;
    std::string page;  // "N" bus command, "T" timed wait, "K" operator prompt, or a page digit
    std::string time;  // seconds of a command or wait; the address of a memory step
    std::string data;  // command code or byte value, hexadecimal
    int nextStep = 0;  // where a failed judgement goes on
    std::string run;   // "Yes": the step runs; anything else: skipped

    bool operator==(const AtmStep&) const = default;
};

enum class AtmStepKind {
    Skipped,         // Run is not "Yes"
    BusCommand,      // ModeNo 0, Page "N": held for Time seconds
    MemoryWrite,     // ModeNo 0, any other Page
    Judgement,       // ModeNo 1
    TimedWait,       // ModeNo 2, Page "T"
    OperatorPrompt,  // ModeNo 2, any other Page
    Nothing,         // any other ModeNo
};

AtmStepKind KindOf(const AtmStep& step);

// The bus-command category of a step: 40 for the camera ("Cam"), 24 for the VCR otherwise.
int CommandCategory(const AtmStep& step);

// What LblExe(1) shows during a hold or timed wait: the seconds field of the remaining time, two
// digits ("07"; 75 seconds left show "15").
std::string CountdownText(int remainingSeconds);

}  // namespace tovme
