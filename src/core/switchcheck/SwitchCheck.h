#pragma once

#include "core/model/ModelConfig.h"
#include "core/shell/Workstation.h"
#include "core/switchcheck/SwitchList.h"

#include <string>
#include <vector>

namespace tovme {

class KiroLibrary;

// What the switch check keeps for the whole run: whether the camcorder's keys are blocked. Owned by
// whoever opens the check; it outlives the screens.
struct SwitchCheckState {
    bool prohibited = false;
};

// How an entry ended.
enum class SwitchCheckEntry {
    Started,         // polling may start
    BackToMenu,      // the test menu is shown again (the reason, if any, was shown)
    ModelSelection,  // the configuration file is missing: model selection opens
    EndProgram,      // the model folder is missing: the program ends
};

inline constexpr int kSwitchLabelsPerScreen = 44;
inline constexpr int kSwitchScreens = 3;
// Screen 3 has ten rows of four labels instead of eleven.
inline constexpr int kSwitchLabelsOnScreen3 = 40;

// The captions of the check screens in the technician's language.
struct SwitchCheckCaptions {
    std::string title;   // "Switch Check"
    std::string toMenu;  // Command1
    std::string toMenuTip;
    std::string prohibitionSet;      // Command2 while released
    std::string prohibitionRelease;  // Command2 while set
    std::string colorsClear;         // Command3
    std::string cycleMemory;         // Command4
    std::string warning;             // Label2
};
SwitchCheckCaptions SwitchCheckCaptionsFor(Language language);

// The switch check without its windows: entry, the poll pass, the latching and live displays, the
// operation prohibition and leaving. The windows stop their timer around every call that writes.
class SwitchCheck {
public:
    SwitchCheck(Workstation& ws, SwitchCheckState& state);

    // The entry from the test menu, up to and including the first poll pass.
    SwitchCheckEntry Enter();

    // One poll pass: the page set, one read per address group, the labels coloured. True when any
    // label changed colour.
    bool Poll();

    // Command2: sets the prohibition when released, releases it when set. A bit outside 0–7 sets
    // nothing: the technician is told, and the state stays released.
    void ToggleProhibition();
    // Command3: every name white.
    void ClearColors();
    // Command4: latching ↔ live.
    void CycleMemory();

    // Command1: "Can I return to menu screen?"; true on Yes.
    bool AskToMenu();
    // Leaving the check (To menu, or the window frame): the release is written whatever the state,
    // then the link is closed. A check that started leaves a "switch-check" run record with one
    // "Seen" step per switch that was seen pressed at any poll, so a training can be graded on it.
    void Leave();
    // Whether switch `row` (stored order) was seen pressed since the check started.
    bool seen(int row) const { return seen_[static_cast<std::size_t>(row)]; }

    int switchCount() const { return static_cast<int>(list_.switches.size()); }
    // S = R div 44 + 1.
    int screenCount() const { return switchCount() / kSwitchLabelsPerScreen + 1; }
    // "2/3".
    std::string indicator(int screen) const;
    // The name of label `label` on screen `screen` (1-based); empty when the label gets no name.
    std::string name(int screen, int label) const;
    bool lit(int screen, int label) const;
    bool litRow(int row) const { return lit_[static_cast<std::size_t>(row)]; }
    bool live() const { return live_; }
    bool prohibited() const { return state_.prohibited; }
    const std::string& heading() const { return heading_; }
    const SwitchList& list() const { return list_; }
    // The last value read for each address group; -1 where the read failed or gave no byte.
    const std::vector<int>& values() const { return values_; }
    // Calls on the bus made by the poll passes so far.
    long pollCalls() const { return pollCalls_; }

private:
    void readGroups(KiroLibrary& kiro);
    bool colour();
    // The prohibition sequence with `value`; false when a write failed.
    bool writeProhibition(int value);
    void writeRecord();

    Workstation& ws_;
    SwitchCheckState& state_;
    SwitchList list_;
    std::vector<int> values_;
    std::vector<bool> lit_;
    std::vector<bool> seen_;
    std::vector<WriteEnableEntry> writeEnable_;
    KeyInputProhibition keyInput_;
    std::string heading_;
    bool live_ = false;
    long pollCalls_ = 0;
};

// The key-input prohibition mask of a bit number "0"–"7"; 0 for anything else.
int ProhibitionMask(const std::string& bit);

// Said instead of setting the prohibition when the model file's No10 line (in `file`) names no bit
// 0–7.
std::string ProhibitionBitText(Language language, const std::string& file, const KeyInputProhibition& key);

}  // namespace tovme
