/*
 * Runs the switch check screen. Enter confirms the model, checks the link, reads the switch table
 * and model configuration, builds the switch list and reads the camcorder once; Poll then re-reads
 * the bytes and relights the labels. values_ holds one byte per address group (-1 when unread),
 * lit_ what each label shows, and seen_ whether a switch was ever pressed, for the record Leave
 * writes. ToggleProhibition writes the key-input byte between opening and closing the write-enable
 * bytes, and Leave clears it before closing the link.
 */
#include "core/switchcheck/SwitchCheck.h"

#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/records/RunRecordWriter.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"
#include "core/shell/StringTable.h"

#include <filesystem>

namespace tovme {

namespace {

constexpr char kCommunicationError[] =
    "Communication error.There is no power supply of the camera or the communication cable is not "
    "connected. The communication address is not correct.";
constexpr char kModelFileNotCorrect[] = "The model file is not correct. The program is ended.";

// Narrows to 16 bits; larger values wrap.
std::int16_t arg(int value) {
    return static_cast<std::int16_t>(value);
}

}  // namespace

SwitchCheckCaptions SwitchCheckCaptionsFor(Language language) {
    return {"Switch Check",
            LocalText(language, 1077),
            "Return to the menu. ",
            LocalText(language, 3222),
            LocalText(language, 3223),
            LocalText(language, 3224),
            "Cycle Memory",
            LocalText(language, 3225)};
}

// "3" gives 8; anything other than a single digit 0 to 7 gives 0, which ToggleProhibition takes as
// no bit.
int ProhibitionMask(const std::string& bit) {
    if (bit.size() != 1 || bit[0] < '0' || bit[0] > '7') return 0;
    return 1 << (bit[0] - '0');
}

SwitchCheck::SwitchCheck(Workstation& ws, SwitchCheckState& state) : ws_(ws), state_(state) {}

SwitchCheckEntry SwitchCheck::Enter() {
    // Cleared first, so an early return leaves no list from an earlier run and Poll reads nothing.
    list_ = {};
    values_.clear();
    lit_.clear();
    live_ = false;
    heading_ = ws_.current.model + "-" + ws_.current.dest;
    Messages& messages = ws_.messages();
    // Asked once; the flag stays set for later entries.
    if (!ws_.modelConfirmed) {
        msgBox(messages, "Is it in " + ws_.current.model + "?", MsgButtons::Ok);
        ws_.modelConfirmed = true;
    }
    if (!CheckLink(ws_)) return SwitchCheckEntry::BackToMenu;

    const auto file = SwitchCheckPath(ws_.installation().modelRoot(), ws_.current.model);
    // An empty path reads nothing; any status other than Read shows the missing-file message.
    const SwitchTableRead table =
        file.empty() ? SwitchTableRead{} : ReadSwitchTable(file, ws_.current.model, ws_.database.password);
    if (table.status != SwitchTableRead::Status::Read) {
        msgBox(messages, SwitchFileMissingText(ws_.language), MsgButtons::Ok, MsgIcon::Exclamation);
        return SwitchCheckEntry::BackToMenu;
    }
    // The table is used as it is, but the technician learns that it could not be compacted.
    if (!table.compactError.empty())
        msgBox(messages, table.compactError, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");

    const auto& cfgPath = ws_.current.cfgPath;
    std::error_code error;
    // Unlike the other failures, a configuration file without an existing folder ends the program.
    if (cfgPath.empty() || !std::filesystem::is_directory(cfgPath.parent_path(), error)) {
        msgBox(messages, kModelFileNotCorrect, MsgButtons::Ok, MsgIcon::Critical, "TovmeW");
        return SwitchCheckEntry::EndProgram;
    }
    const ModelConfigRead config = ReadModelConfig(cfgPath);
    // Only a missing file stops here; other statuses go on with the configuration as read.
    if (config.status == ModelConfigRead::Status::Missing) {
        msgBox(messages, heading_ + LocalText(ws_.language, 4021), MsgButtons::Ok, MsgIcon::Exclamation);
        return SwitchCheckEntry::ModelSelection;
    }
    writeEnable_ = config.config.writeEnable;
    keyInput_ = config.config.keyInput;

    SwitchListBuild build = BuildSwitchList(table.rows);
    if (build.fault != SwitchListFault::None) {
        msgBox(messages, SwitchListFaultText(ws_.language, build.fault), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return SwitchCheckEntry::BackToMenu;
    }
    list_ = std::move(build.list);
    // Every group starts at -1, outside every range, so no switch is pressed before the first
    // read.
    values_.assign(list_.groups.size(), -1);
    lit_.assign(list_.switches.size(), false);
    seen_.assign(list_.switches.size(), false);

    KiroLibrary& kiro = ws_.link.library();
    readGroups(kiro);
    // The groups are read first; only the result of SKiro_Read(0, 0) decides whether the link is
    // reported broken.
    if (KiroFailed(kiro.SKiro_Read(0, 0))) {
        msgBox(messages, kCommunicationError, MsgButtons::Ok);
        return SwitchCheckEntry::BackToMenu;
    }
    colour();
    return SwitchCheckEntry::Started;
}

void SwitchCheck::readGroups(KiroLibrary& kiro) {
    kiro.SKiro_Direct_Page_Set(arg(list_.page));
    for (std::size_t g = 0; g < list_.groups.size(); ++g) {
        const std::int16_t result = kiro.SKiro_Read_Address(arg(list_.groups[g].address));
        // A failed read, or a byte the camcorder did not deliver, lies outside every range.
        values_[g] = KiroReadFailed(result) ? -1 : result;
    }
    // One page set plus one read per group: three groups add 4.
    pollCalls_ += 1 + static_cast<long>(list_.groups.size());
}

// In live mode a label is lit only while its switch is pressed; otherwise it stays lit once
// pressed until ClearColors. seen_ latches in both modes. Returns whether any label changed, so
// the caller repaints only then.
bool SwitchCheck::colour() {
    bool changed = false;
    for (std::size_t r = 0; r < list_.switches.size(); ++r) {
        const SwitchEntry& entry = list_.switches[r];
        const int value = values_[static_cast<std::size_t>(entry.group)];
        // A value of -1 never counts as pressed.
        const bool pressed = value >= 0 && entry.pressedAt(value);
        if (pressed) seen_[r] = true;
        const bool lit = live_ ? pressed : (lit_[r] || pressed);
        if (lit != lit_[r]) {
            lit_[r] = lit;
            changed = true;
        }
    }
    return changed;
}

bool SwitchCheck::Poll() {
    if (list_.switches.empty()) return false;
    readGroups(ws_.link.library());
    return colour();
}

// Writes each write-enable byte with its data, then the key-input byte, then zeroes the
// write-enable bytes. state_.prohibited changes only when every write before the zeroing
// succeeded.
bool SwitchCheck::writeProhibition(int value) {
    KiroLibrary& kiro = ws_.link.library();
    auto write = [&kiro](const std::string& page, const std::string& address, int data) {
        return !KiroFailed(kiro.SKiro_Write(arg(HexToLong(page)), arg(HexToLong(address)), arg(data)));
    };
    auto disable = [&] {
        // The write-enable bytes go back to 00 even after a failure, so that the camcorder is never
        // left open to writes.
        for (const WriteEnableEntry& entry : writeEnable_)
            if (!write(entry.page, entry.address, 0)) break;
    };
    for (const WriteEnableEntry& entry : writeEnable_) {
        if (!write(entry.page, entry.address, HexPairToInt(entry.data))) {
            disable();
            return false;
        }
    }
    if (!write(keyInput_.page, keyInput_.address, value)) {
        disable();
        return false;
    }
    state_.prohibited = value != 0;
    disable();
    return true;
}

std::string ProhibitionBitText(Language language, const std::string& file, const KeyInputProhibition& key) {
    // Rebuilds the configuration line, for example page "1", address "2A" and bit "9" give
    // "No10,1.2A.9".
    const std::string line = "No10," + key.page + "." + key.address + "." + key.bit;
    if (language == Language::Japanese)
        return "操作禁止を設定できません。" + file + " の行 \"" + line + "\" のビットが 0～7 ではありません。";
    return "The operation prohibition cannot be set: the line \"" + line + "\" of " + file +
           " names no bit 0 to 7.";
}

void SwitchCheck::ToggleProhibition() {
    // A model without a key-input prohibition entry has no byte to write: nothing is written
    // (and certainly not page 0 address 00).
    if (keyInput_.page.empty() || keyInput_.address.empty()) return;
    if (!state_.prohibited && ProhibitionMask(keyInput_.bit) == 0) {
        // Writing an empty mask would look like success while the keys stay free.
        msgBox(ws_.messages(),
               ProhibitionBitText(ws_.language, ws_.current.cfgPath.filename().string(), keyInput_),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // A prohibited camcorder gets 0, a free one the bit's mask; Poll then refreshes the labels.
    writeProhibition(state_.prohibited ? 0 : ProhibitionMask(keyInput_.bit));
    Poll();
}

void SwitchCheck::ClearColors() {
    // Keeps one entry per switch, all unlit.
    lit_.assign(lit_.size(), false);
}

void SwitchCheck::CycleMemory() {
    // The labels follow the new mode at the next colour call.
    live_ = !live_;
}

bool SwitchCheck::AskToMenu() {
    return msgBox(ws_.messages(), LocalText(ws_.language, 3303), MsgButtons::YesNo) == MsgAnswer::Yes;
}

void SwitchCheck::Leave() {
    // The prohibition is cleared whatever state_ says, and before Kiro_Close, since writing needs
    // the link.
    if (!keyInput_.page.empty() && !keyInput_.address.empty()) writeProhibition(0);
    ws_.link.library().Kiro_Close();
    if (!list_.switches.empty()) writeRecord();
    list_ = {};
    values_.clear();
    lit_.clear();
    seen_.clear();
}

// Records one step for each switch pressed during the run, in list order, numbered from 0;
// switches never pressed are left out.
void SwitchCheck::writeRecord() {
    RunRecordWriter records(ws_, ws_.clock());
    RunInfo info;
    info.kind = "switch-check";
    info.model = ws_.current.model;
    info.dest = ws_.current.dest;
    info.tvSystem = ws_.current.tvSystem;
    records.runStarted(info);
    int row = 0;
    for (std::size_t r = 0; r < list_.switches.size(); ++r) {
        if (!seen_[r]) continue;
        const SwitchEntry& entry = list_.switches[r];
        records.stepStarted(RunStep{row, row + 1, "Seen", {},
                                    {{"Name", entry.name},
                                     {"Page", list_.pageText},
                                     {"Addr", list_.groups[static_cast<std::size_t>(entry.group)].addressText}}});
        ++row;
        records.stepEnded(true, row + 1);
    }
    records.runEnded(RunOutcome{});
}

// For example, screen 2 of 5 gives "2/5".
std::string SwitchCheck::indicator(int screen) const {
    return std::to_string(screen) + "/" + std::to_string(screenCount());
}

std::string SwitchCheck::name(int screen, int label) const {
    // Screens count from 1 and labels from 0; a label beyond the list gives an empty name, and in
    // lit an unlit label.
    const int row = (screen - 1) * kSwitchLabelsPerScreen + label;
    if (row < 0 || row >= switchCount()) return {};
    return list_.switches[static_cast<std::size_t>(row)].name;
}

bool SwitchCheck::lit(int screen, int label) const {
    const int row = (screen - 1) * kSwitchLabelsPerScreen + label;
    if (row < 0 || row >= switchCount()) return false;
    return lit_[static_cast<std::size_t>(row)];
}

}  // namespace tovme
