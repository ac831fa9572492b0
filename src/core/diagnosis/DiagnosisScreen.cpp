/*
 * Reads the camcorder's self-diagnosis items and zeroes chosen ones, using the byte places that
 * the model's EMG data file gives. READ parses the file, blanks the shown values, opens the link,
 * then reads each item's bytes one address at a time and formats them into `values_`. A clear is a
 * recorded run: the technician confirms, observers get the run, a backup is taken, and inside a
 * scope where the link speaks through the observed library it goes Open, WriteEnable, one Clear
 * per item, WriteDisable, a fresh READ and an After snapshot. `values_`, the code-button flags and
 * the shared deck type carry results from READ to the clears and the description windows.
 */
#include "core/diagnosis/DiagnosisScreen.h"

#include "core/datahandling/WriteBackup.h"
#include "core/datahandling/WriteVerify.h"
#include "core/diagnosis/EmgFormat.h"
#include "core/diagnosis/EmgPaths.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/link/ObservedKiro.h"
#include "core/shell/Messages.h"
#include "core/shell/Workstation.h"

#include <cstdio>

namespace tovme {

namespace {

// Shown for an item whose location does not parse; `setValue` keeps it whole instead of cutting it
// to two characters.
constexpr char kNoData[] = "No Data";
// Shown untranslated, whatever the language, when the link does not open.
constexpr char kPowerOn[] = "電源をいれてください。";
constexpr char kCommunicationError[] =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";

// The items as a record names them.
constexpr std::array<const char*, kEmgItems> kItemNames = {
    "1St EMG", "2nd EMG", "Last EMG", "No. of Ejects", "Head Hours", "Last Dew EMG Date", "Initial PowerOn Days"};

// Two uppercase hex digits of the low byte only. For example, 0x1A5 gives "A5" and -1 gives "FF".
std::string hexByte(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// The item indices each clear button zeroes. Codes covers the three code items. An enum value
// outside the three cases clears nothing.
std::vector<int> itemsOf(EmgClear which) {
    switch (which) {
        case EmgClear::Codes:
            return {kEmg1st, kEmg2nd, kEmgLast};
        case EmgClear::Ejects:
            return {kEmgEjects};
        case EmgClear::HeadHours:
            return {kEmgHeadHours};
    }
    return {};
}

// The confirmation text asked before a clear.
const char* questionOf(EmgClear which) {
    switch (which) {
        case EmgClear::Codes:
            return "This Will clear all Camcoder error code";
        case EmgClear::Ejects:
            return "This Will clear EjuctNo.";
        case EmgClear::HeadHours:
            return "This Will clear the Head Hour data.";
    }
    return "";
}

// The button title stored in the run record.
const char* buttonOf(EmgClear which) {
    switch (which) {
        case EmgClear::Codes:
            return "EMG Clear";
        case EmgClear::Ejects:
            return "EjectNo. Clear";
        case EmgClear::HeadHours:
            return "Drum Clear";
    }
    return "";
}

// While a clear runs, the run-wide link speaks through the observed library, so that the memory
// access layer's calls are reported too.
class LinkSwap {
public:
    // Keeps the library attached before the swap, and the destructor puts it back on every exit
    // from the scope, early ones included. Copying is deleted so the restore happens exactly once.
    LinkSwap(Link& link, KiroLibrary& replacement) : link_(link), previous_(link.library()) {
        link_.attach(replacement);
    }
    ~LinkSwap() { link_.attach(previous_); }
    LinkSwap(const LinkSwap&) = delete;
    LinkSwap& operator=(const LinkSwap&) = delete;

private:
    Link& link_;
    KiroLibrary& previous_;
};

// The page as one hex digit (`substr(1)` drops the high digit), then a colon, then the two-digit
// address. For example, page 3 and address 0x4F give "3:4F".
std::string locationText(const EmgLocation& location) {
    return hexByte(location.page).substr(1) + ":" + hexByte(location.address);
}

}  // namespace

// Only the eject, head-hours and dew captions and the title change with the language. The code
// captions and the power-on caption are the same in both.
DiagnosisCaptions DiagnosisCaptionsFor(Language language) {
    const bool japanese = language == Language::Japanese;
    return {{"1St EMG", "2nd EMG", "Last EMG", japanese ? "Unload回数(回)" : "No. of Ejects (Times)",
             japanese ? "ﾄﾞﾗﾑ積算時間(時間)" : "Head Hours (H:M)", japanese ? "最終 Dew 発生日" : "Last Dew EMG Date",
             "Initial PowerOn Days"},
            japanese ? "自己診断履歴" : "Self-Diagnosis History"};
}

// Maps -1 to -10 onto `kTexts[-code-1]`. For example, -3 gives index 2, "Data write error". Any
// other code gives empty text, so the caller shows no box.
std::string EmgClearErrorText(int code) {
    static const std::array<const char*, 10> kTexts = {
        "Memory overflow",
        "Not low of ack (Communication error. Check unit. )",
        "Data write error",
        "Data read error",
        "Communication error (busy)",
        "Communication error (ack)",
        "Data type format error",
        "Not changed page error",
        "Not changed address error",
        "Not changed data error",
    };
    // Keeps the index inside the ten entries.
    if (code > -1 || code < -10) return {};
    return kTexts[static_cast<std::size_t>(-code - 1)];
}

DiagnosisScreen::DiagnosisScreen(Workstation& ws, DiagnosisState& state, DiagnosisView* view)
    : ws_(ws), state_(state), view_(view) {}

std::filesystem::path DiagnosisScreen::dataFile() const {
    return EmgDataFile(ws_.installation().modelRoot(), ws_.current.model);
}

// Asks only while the workstation's `modelConfirmed` flag is false, then sets it, so later loads
// stay silent.
void DiagnosisScreen::Load() {
    if (!ws_.modelConfirmed) {
        msgBox(ws_.messages(), "Is it in " + ws_.current.model + "?", MsgButtons::Ok);
        ws_.modelConfirmed = true;
    }
}

void DiagnosisScreen::showValues() {
    if (view_) view_->showValues();
}

// Indices up to `kEmgLast` are error codes and keep only their first two characters. For example,
// "1A05" becomes "1A". Their code button shows only when a description exists for that code.
void DiagnosisScreen::setValue(int index, std::string value) {
    const auto i = static_cast<std::size_t>(index);
    if (index <= kEmgLast) {
        // A code keeps its first two characters; "No Data" is no code and stays whole.
        if (value != kNoData) value = value.substr(0, 2);
        codeButtons_[i] = EmgCodeHasDescription(value);
    }
    values_[i] = std::move(value);
}

void DiagnosisScreen::clearValues() {
    values_.fill({});
    codeButtons_.fill(false);
}

// Uses the workstation's library directly; `Clear` passes the observed one instead so the calls
// get reported.
bool DiagnosisScreen::Read() {
    return read(ws_.link.library(), ws_.messages());
}

// The data file must parse before anything on screen changes. The values are blanked and shown
// before the link opens, so a failed open leaves an empty screen. A failed byte read closes the
// link, shows the partly filled values and leaves the deck type as it was.
bool DiagnosisScreen::read(KiroLibrary& kiro, Messages& messages) {
    const auto file = dataFile();
    const EmgRead emg = file.empty() ? EmgRead{} : ReadEmgFile(file);
    if (emg.status != EmgRead::Status::Read) {
        msgBox(messages, "'EMG File' isn't found.", MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    clearValues();
    showValues();
    // The link was not opened, so there is nothing to close.
    if (KiroFailed(OpenLink(ws_))) {
        msgBox(messages, kPowerOn, MsgButtons::Ok);
        return false;
    }
    for (int index = 0; index < kEmgItems; ++index) {
        const auto location = ParseEmgLocation(emg.data.items[static_cast<std::size_t>(index)]);
        // An unusable location is reported as "No Data" without any link traffic.
        if (!location) {
            setValue(index, kNoData);
            continue;
        }
        const std::string bytes = readBytes(kiro, messages, *location);
        // Empty text can only mean a failure: a parsed location covers at least one byte, and each
        // byte adds two characters.
        if (bytes.empty()) {
            kiro.Kiro_Close();
            showValues();
            return false;
        }
        setValue(index, FormatEmgValue(index, bytes, location->mostSignificantFirst));
    }
    // The deck type is taken only after every item was read, so description lookups match the last
    // complete READ.
    state_.deckType = emg.data.deckType;
    kiro.Kiro_Close();
    showValues();
    return true;
}

// For each byte, reads page:address, checks that the library echoes the same page and address,
// then appends two hex characters. For example, page 2, address 0x10, count 2 reads 2:10 and 2:11.
// The first mismatch or failure shows its box and returns empty text.
std::string DiagnosisScreen::readBytes(KiroLibrary& kiro, Messages& messages, const EmgLocation& location) {
    std::string text;
    const auto page = static_cast<std::int16_t>(location.page);
    for (int a = location.address; a < location.address + location.count; ++a) {
        const auto address = static_cast<std::int16_t>(a);
        if (KiroFailed(kiro.SKiro_Read(page, address))) {
            msgBox(messages, "SKiro_Read Error:A specified address doesn't exist.", MsgButtons::Ok,
                   MsgIcon::Exclamation);
            return {};
        }
        // A different page is treated as a lost connection rather than a bad address.
        if (kiro.SKiro_Get_Page() != page) {
            msgBox(messages, kCommunicationError, MsgButtons::Ok);
            return {};
        }
        if (kiro.SKiro_Get_Address() != address) {
            msgBox(messages, "An address is wrong.", MsgButtons::Ok, MsgIcon::Exclamation);
            return {};
        }
        const std::int16_t byte = kiro.SKiro_Get_Byte();
        // A byte the unit did not supply shows as "XX", so every byte keeps two characters.
        text += byte == kiro::kNoByte ? std::string("XX") : hexByte(byte);
    }
    return text;
}

// Only code items 0 to `kEmgLast` have windows. The deck-type-specific file is tried first, then
// the language fallback. The window is returned even when both files fail, with an empty document.
std::optional<EmgDescriptionWindow> DiagnosisScreen::Description(int k) {
    if (k < 0 || k > kEmgLast) return std::nullopt;
    const std::string code = values_[static_cast<std::size_t>(k)].substr(0, 2);
    // "00" is the no-error code.
    if (code.empty() || code == "00") return std::nullopt;
    const auto modelRoot = ws_.installation().modelRoot();
    EmgDescriptionWindow window{"Code  '" + code + "'", {}};
    auto document = LoadEmgDocument(EmgDescriptionFile(modelRoot, state_.deckType, code, ws_.language));
    if (!document) {
        const auto fallback = EmgFallbackDescriptionFile(modelRoot, ws_.language);
        document = LoadEmgDocument(fallback);
        if (!document) msgBox(ws_.messages(), "Not Find  ' " + fallback.string() + "' .", MsgButtons::Ok);
    }
    if (document) window.document = std::move(*document);
    return window;
}

// `row_` counts the rows of the whole run in order, while `no` is the step number shown. `Clear`
// resets `row_` at the start of each run.
void DiagnosisScreen::step(int no, const std::string& action,
                           std::vector<std::pair<std::string, std::string>> fields) {
    observers_.stepStarted(RunStep{row_++, no, action, {}, std::move(fields)});
}

// The outcome stays NotRun on Cancel, a missing data file or a failed backup. It becomes Completed
// once the clear starts, and Ng at the first failing step.
RunOutcome DiagnosisScreen::Clear(EmgClear which) {
    RunOutcome outcome;
    outcome.result = RunResult::NotRun;
    MessageRequest question{questionOf(which), "TovmeW", MsgIcon::Question, MsgButtons::OkCancel,
                            standardCaptions(MsgButtons::OkCancel), 0, 1};
    const int answer = ws_.messages().show(question);
    // Cancel returns before any observer hears of a run.
    if (standardAnswer(MsgButtons::OkCancel, answer) != MsgAnswer::Ok) return outcome;

    RunInfo info;
    info.kind = "diagnosis-clear";
    info.model = ws_.current.model;
    info.dest = ws_.current.dest;
    info.tvSystem = ws_.current.tvSystem;
    info.button = static_cast<int>(which);
    info.buttonTitle = buttonOf(which);
    info.file = dataFile().string();
    // Reset before `runStarted` so each record's rows start at 0.
    row_ = 0;
    observers_.runStarted(info);
    // The question was asked before the run began, so it is reported after `runStarted` with the
    // answer already given.
    observers_.messageShown(question, answer);
    // Boxes and library calls from here on reach the observers as well.
    ObservedMessages messages(ws_.messages(), observers_);
    ObservedKiro kiro(ws_.link.library(), observers_);

    const auto file = dataFile();
    // The file is read again inside the run, so a missing file gets recorded in it.
    const EmgRead emg = file.empty() ? EmgRead{} : ReadEmgFile(file);
    if (emg.status != EmgRead::Status::Read) {
        msgBox(messages, "Datafile isn't found. Make it.", MsgButtons::Ok, MsgIcon::Exclamation);
        observers_.runEnded(outcome);
        return outcome;
    }
    // The camcorder's backup before the clear's first write, read through the unit itself (no step
    // of the clear). A link that does not open is told by the clear's own Open step below.
    if (!KiroFailed(OpenLink(ws_)) && !BackUpBeforeRunWrite(ws_)) {
        observers_.runEnded(outcome);
        return outcome;
    }
    outcome.result = RunResult::Completed;
    if (view_) view_->setClearing(true);

    std::vector<std::pair<std::string, std::string>> before;
    // The Before snapshot is the values of the last READ, in the same order as `kItemNames`.
    for (int i = 0; i < kEmgItems; ++i) before.emplace_back(kItemNames[static_cast<std::size_t>(i)], values_[static_cast<std::size_t>(i)]);
    step(1, "Before", std::move(before));
    // Across this method, the second argument is the number of the step that follows, and 0 where
    // no step follows.
    observers_.stepEnded(true, 2);
    // Blanked so that nothing stale shows while the clear runs.
    clearValues();
    showValues();

    // Records only the first failure. Later failures leave its step number and action in place.
    const auto fail = [&outcome](int no, const char* action) {
        if (outcome.result == RunResult::Ng) return;
        outcome.result = RunResult::Ng;
        outcome.stepNo = no;
        outcome.action = action;
    };
    {
        // Until the closing brace, `OpenLink` and `WriteEnableEntries` also go through the
        // observed library. The original library is back before `setClearing(false)`.
        LinkSwap swap(ws_.link, kiro);
        step(2, "Open", {{"Port", ws_.current.port}});
        observers_.attemptStarted(0);
        const bool opened = !KiroFailed(OpenLink(ws_));
        if (!opened) msgBox(messages, kPowerOn, MsgButtons::Ok);
        observers_.attemptEnded(opened);
        observers_.stepEnded(opened, opened ? 3 : 0);
        if (!opened) {
            fail(2, "Open");
        } else {
            step(3, "WriteEnable", {{"Data", "enable"}});
            observers_.attemptStarted(0);
            WriteEnableEntries(ws_, true);
            observers_.attemptEnded(true);
            observers_.stepEnded(true, 4);

            // Clear steps are numbered from 4. Codes gives Clear 4, 5 and 6, WriteDisable 7, Read
            // 8 and After 9. Ejects gives Clear 4, WriteDisable 5, Read 6 and After 7.
            int no = 4;
            for (int index : itemsOf(which)) {
                const EmgLine& line = emg.data.items[static_cast<std::size_t>(index)];
                const auto location = ParseEmgLocation(line);
                step(no, "Clear",
                     {{"Item", kItemNames[static_cast<std::size_t>(index)]},
                      {"Page", line.page},
                      {"Addr", line.address},
                      {"Count", line.count}});
                bool ok = true;
                // An unusable location counts as a successful step: it is shown as "No Data" and
                // nothing is written.
                if (!location) {
                    setValue(index, kNoData);
                    showValues();
                } else {
                    observers_.attemptStarted(0);
                    ok = clearItem(kiro, messages, *location);
                    observers_.attemptEnded(ok);
                }
                observers_.stepEnded(ok, no + 1);
                // A failed item does not stop the loop. The remaining items are still cleared and
                // writing is still disabled afterwards.
                if (!ok) fail(no, "Clear");
                ++no;
            }

            step(no, "WriteDisable", {{"Data", "00"}});
            observers_.attemptStarted(0);
            WriteEnableEntries(ws_, false);
            // Closed here because `read` opens the link again itself.
            kiro.Kiro_Close();
            observers_.attemptEnded(true);
            observers_.stepEnded(true, no + 1);
            ++no;

            step(no, "Read", {{"File", file.string()}});
            observers_.attemptStarted(0);
            // Re-reads every item through the observed library, so the record and the screen show
            // the values after the clear. A successful read also refreshes the deck type.
            const bool readOk = read(kiro, messages);
            observers_.attemptEnded(readOk);
            observers_.stepEnded(readOk, no + 1);
            if (!readOk) fail(no, "Read");
            ++no;

            std::vector<std::pair<std::string, std::string>> after;
            for (int i = 0; i < kEmgItems; ++i)
                after.emplace_back(kItemNames[static_cast<std::size_t>(i)], values_[static_cast<std::size_t>(i)]);
            step(no, "After", std::move(after));
            observers_.stepEnded(true, 0);
        }
    }
    if (view_) view_->setClearing(false);
    observers_.runEnded(outcome);
    return outcome;
}

// Zeroes one byte at a time: `SKiro_Set_Data`, then `SKiro_Write`, then a read-back verify. The
// first failing byte shows its text, if the code has one, and is reported as, for example, "failed
// 2:31" with the result code. Bytes before it stay cleared.
bool DiagnosisScreen::clearItem(KiroLibrary& kiro, Messages& messages, const EmgLocation& location) {
    const auto page = static_cast<std::int16_t>(location.page);
    for (int a = location.address; a < location.address + location.count; ++a) {
        const auto address = static_cast<std::int16_t>(a);
        std::int16_t result = kiro.SKiro_Set_Data(page, address, 0);
        // The write runs only after `SKiro_Set_Data` succeeds, so `result` holds whichever call
        // failed.
        if (!KiroFailed(result)) result = kiro.SKiro_Write(page, address, 0);
        if (KiroFailed(result)) {
            const std::string text = EmgClearErrorText(result);
            if (!text.empty()) msgBox(messages, text, MsgButtons::Ok, MsgIcon::Exclamation);
            observers_.valueSet("failed " + locationText({location.page, a, 1, false}), result);
            return false;
        }
        // Read back through the run's library, so the record shows the read beside its verify event.
        VerifyRunWrite(ws_.installation(), kiro, observers_, page, address, 0);
    }
    return true;
}

}  // namespace tovme
