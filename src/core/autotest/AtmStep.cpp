/*
 * Sorts a step read from Work into the kind the run carries out, chooses its bus-command category,
 * and formats the countdown shown during holds and waits.
 */
#include "core/autotest/AtmStep.h"

#include "core/autotest/AutoTestTables.h"

namespace tovme {

AtmStepKind KindOf(const AtmStep& step) {
    // Run is checked before the mode, so a skipped step is Skipped whatever its mode.
    if (step.run != "Yes") return AtmStepKind::Skipped;
    switch (step.modeNo) {
        case kModeCommand:
            return step.page == kBusCommandPage ? AtmStepKind::BusCommand : AtmStepKind::MemoryWrite;
        case kModeJudge:
            return AtmStepKind::Judgement;
        case kModeWait:
            return step.page == kTimedWaitPage ? AtmStepKind::TimedWait : AtmStepKind::OperatorPrompt;
        default:
            return AtmStepKind::Nothing;
    }
}

int CommandCategory(const AtmStep& step) {
    return step.mode == "Cam" ? 40 : 24;
}

std::string CountdownText(int remainingSeconds) {
    // A negative count shows "00"; 130 seconds keeps 130 % 60 = 10 and shows "10".
    const int field = (remainingSeconds < 0 ? 0 : remainingSeconds) % 60;
    return {static_cast<char>('0' + field / 10), static_cast<char>('0' + field % 10)};
}

}  // namespace tovme
