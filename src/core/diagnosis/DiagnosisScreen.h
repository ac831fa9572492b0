#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/diagnosis/EmgDescription.h"
#include "core/diagnosis/EmgFile.h"
#include "core/shell/RunObserver.h"
#include "core/shell/Workstation.h"

namespace tovme {

class KiroLibrary;
class Messages;
class Workstation;

// What the diagnosis keeps for the whole run: the deck type of the last READ (or of the file the
// EMG/Service data editor loaded last). Owned by whoever opens the screens; outlives them.
struct DiagnosisState {
    std::string deckType;
};

// What the screen shows while a clear runs.
class DiagnosisView {
public:
    virtual ~DiagnosisView() = default;
    // "Now Clearing" and the hourglass, on while a clear runs.
    virtual void setClearing(bool on) = 0;
    // The values or the code buttons changed.
    virtual void showValues() = 0;
};

// The captions of the diagnosis screen in the technician's language.
struct DiagnosisCaptions {
    std::array<std::string, kEmgItems> labels;  // LblEmg1 … LblPoweron
    std::string history;                        // lblTitle1(0)
};
DiagnosisCaptions DiagnosisCaptionsFor(Language language);

// Which items a clear button clears.
enum class EmgClear { Codes = 1, Ejects = 2, HeadHours = 3 };

// The description window of a code: its heading and document.
struct EmgDescriptionWindow {
    std::string heading;  // "Code  'NN'"
    EmgDocument document;  // empty when neither file could be loaded
};

// The diagnosis screen "Diagnosis" without its window: READ of the seven self-diagnosis items from
// the camcorder at the places the model's EMG/Service data file gives, their formatting, the code
// descriptions, and the three clears. Every clear is a run: its library calls and boxes go to the
// observers (the run record writer among them).
class DiagnosisScreen {
public:
    DiagnosisScreen(Workstation& ws, DiagnosisState& state, DiagnosisView* view = nullptr);

    void addObserver(RunObserver& observer) { observers_.add(observer); }

    // Loading the screen: asks "Is it in <model>?" once per model selection. Nothing is read.
    void Load();

    // READ. False when it stopped early (no file, no link, a failed byte read).
    bool Read();

    // A clear button: asks first; does nothing on Cancel. Returns the outcome of the run
    // (NotRun when the technician cancelled or the data file is missing).
    RunOutcome Clear(EmgClear which);

    // Code button k (0-2): nullopt for the code "00"; otherwise the window to show, after
    // "Not Find  ' … ' ." when not even the fallback file could be loaded.
    std::optional<EmgDescriptionWindow> Description(int k);

    const std::array<std::string, kEmgItems>& values() const { return values_; }
    bool codeButtonVisible(int k) const { return codeButtons_[static_cast<std::size_t>(k)]; }
    const std::string& deckType() const { return state_.deckType; }
    std::filesystem::path dataFile() const;

private:
    bool read(KiroLibrary& kiro, Messages& messages);
    // The bytes of `location` as text; empty after a failure (its message shown).
    std::string readBytes(KiroLibrary& kiro, Messages& messages, const EmgLocation& location);
    void setValue(int index, std::string value);
    void clearValues();
    // Clears one item; false after a failed call (its message shown).
    bool clearItem(KiroLibrary& kiro, Messages& messages, const EmgLocation& location);
    void step(int no, const std::string& action, std::vector<std::pair<std::string, std::string>> fields);
    void showValues();

    Workstation& ws_;
    DiagnosisState& state_;
    DiagnosisView* view_;
    RunObservers observers_;
    std::array<std::string, kEmgItems> values_;
    std::array<bool, 3> codeButtons_{};
    int row_ = 0;
};

// The text of a clearing call's result code -1…-10; empty for any other code.
std::string EmgClearErrorText(int code);

}  // namespace tovme
