/*
 * Implements the simulated interface unit behind the KiroLibrary routines. Each routine checks the
 * link, waits the bus delay and validates its arguments, then reads or changes the
 * SimulatedUnitState. Reads pass through observed(), so pressed switches, held key commands and
 * follow rules can override the stored bytes. Session pieces (page buffers, last read, selected
 * page, pending set, held commands) are cleared by resetSession at construction and on every
 * plugIn, while the camcorder state is saved to its file after each change. takeFault matches
 * injected faults and counts them down before the ordinary rules run, and traced() records each
 * call while tracing is on.
 */
#include "core/link/SimulatedUnit.h"

#include "core/link/SimulatedUnitFile.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>

namespace tovme {

namespace {

// Library pages run 0 to 15; sub pages are reached only through physicalPage, never by asking for
// them directly.
bool validPage(int page) {
    return page >= 0 && page <= 15;
}
// Addresses and data are one byte each; SKiro_Set_Data also lets kNoByte through as data.
bool validAddress(int address) {
    return address >= 0 && address <= 255;
}
bool validData(int data) {
    return data >= 0 && data <= 255;
}

}  // namespace

// state_ is declared before noise_, so the noise is seeded from the moved-in state's seed. file_
// starts empty, so nothing is saved until plugIn gives the unit a file.
SimulatedUnit::SimulatedUnit(Clock& clock, SimulatedUnitState state)
    : clock_(clock), state_(std::move(state)), noise_(state_.seed) {
    resetSession();
}

// --- Its file ---

bool SimulatedUnit::plugIn(const std::filesystem::path& file, std::string* error) {
    // A newly plugged camcorder starts without the previous one's page buffers, last read,
    // selected page, pending set or held key commands.
    resetSession();
    // plugged_ keeps the path asked for even when loading fails, so Kiro_Open does not retry an
    // unreadable file until the source names another path.
    plugged_ = file;
    lastError_.clear();
    std::error_code ec;
    // A missing file gets a blank camcorder written there at once, so the file exists afterwards.
    if (!std::filesystem::exists(file, ec)) {
        state_ = SimulatedUnitState::Blank();
        file_ = file;
        save();
    } else if (auto loaded = LoadSimulatedUnit(file, &lastError_)) {
        state_ = std::move(*loaded);
        file_ = file;
    } else {
        // Never overwrite a camcorder file we could not read: someone may be editing it.
        state_ = SimulatedUnitState::Blank();
        file_.clear();
    }
    // Every plug-in restarts the noise from the new state's seed, so measured bytes read the same
    // sequence on each run.
    noise_ = UnitNoise(state_.seed);
    if (error) *error = lastError_;
    return lastError_.empty();
}

// With no file (none plugged in, or one that could not be read) changes stay in memory only. A
// failed save is kept in lastError_, and callers get no return value for it.
void SimulatedUnit::save() {
    if (file_.empty()) return;
    std::string reason;
    if (SaveSimulatedUnit(file_, state_, &reason)) return;
    lastError_ = reason;
}

// --- The library ---

std::int16_t SimulatedUnit::Kiro_Open(std::int16_t port) {
    // The camcorder is switched before the open is checked and traced, so the open answers for the
    // newly plugged one; switching discards the previous session state.
    if (source_) {
        const auto wanted = source_();
        if (!wanted.empty() && wanted != plugged_) plugIn(wanted);
    }
    // Each routine runs its body in an immediately called lambda, and traced() records the result
    // together with the arguments.
    return traced("Kiro_Open", {port}, [&]() -> std::int16_t {
        busTime();
        // A disconnected camcorder or a port other than the state's port leaves open_ false, so
        // every later call that needs linkUp fails with kNotConnected.
        if (!state_.connected || port != state_.port) {
            open_ = false;
            return kiro::kNotConnected;
        }
        open_ = true;
        return 0;
    }());
}

// Closing drops the selected page and any pending set, but keeps the page buffers and the last
// read.
void SimulatedUnit::Kiro_Close() {
    open_ = false;
    selectedPage_.reset();
    pendingSet_.reset();
    if (tracing_) trace_.push_back("Kiro_Close()");
}

std::int16_t SimulatedUnit::SKiro_Read(std::int16_t page, std::int16_t address) {
    return traced("SKiro_Read", {page, address}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // lastRead_ takes the requested page and address before any check, so SKiro_Get_Page and
        // SKiro_Get_Address report the attempt even when it fails; the byte stays kNoByte unless
        // readOne succeeds.
        lastRead_ = {page, address, kiro::kNoByte};
        if (!validPage(page)) return kiro::kPageNotChanged;
        if (!validAddress(address)) return kiro::kAddressNotChanged;
        // Example: while the sub-page register holds its sub-page data, page 0x0C is read from
        // 0x0C + kUnitSubPageOffset; page 9 is always read from page 9.
        const int physical = physicalPage(page);
        return readOne(physical, address, takeFault(UnitFaultKind::Read, physical, address));
    }());
}

// These three answer from lastRead_ alone, without the link or bus time.
std::int16_t SimulatedUnit::SKiro_Get_Page() {
    return traced("SKiro_Get_Page", {}, lastRead_.page);
}
std::int16_t SimulatedUnit::SKiro_Get_Address() {
    return traced("SKiro_Get_Address", {}, lastRead_.address);
}
std::int16_t SimulatedUnit::SKiro_Get_Byte() {
    return traced("SKiro_Get_Byte", {}, lastRead_.byte);
}

std::int16_t SimulatedUnit::SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) {
    return traced("SKiro_Write", {page, address, data}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        return writeOne(page, address, data);
    }());
}

// Both write routines go through writeOne and so share the same checks, faults, watch counting and
// saving.
std::int16_t SimulatedUnit::SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) {
    return traced("SKiro_Write_Only", {page, address, data}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        return writeOne(page, address, data);
    }());
}

std::int16_t SimulatedUnit::SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) {
    return traced("SKiro_Set", {page, address, data}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // The old set is cleared first, so a set that fails validation leaves nothing for
        // SKiro_Store.
        pendingSet_.reset();
        if (!validPage(page)) return kiro::kPageNotChanged;
        if (!validAddress(address)) return kiro::kAddressNotChanged;
        if (!validData(data)) return kiro::kDataFormat;
        pendingSet_ = PendingSet{page, address, data};
        return 0;
    }());
}

std::int16_t SimulatedUnit::SKiro_Store() {
    return traced("SKiro_Store", {}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // The set is consumed before writing, so a second store without a new set fails with
        // kDataFormat.
        if (!pendingSet_) return kiro::kDataFormat;  // nothing was set
        const PendingSet set = *pendingSet_;
        pendingSet_.reset();
        return writeOne(set.page, set.address, set.data);
    }());
}

std::int16_t SimulatedUnit::SKiro_Page_Read(std::int16_t page) {
    return traced("SKiro_Page_Read", {page}, [&]() -> std::int16_t {
        // A failed read must not leave an older page in the buffer to be taken for this one.
        if (validPage(page)) buffers_[static_cast<std::size_t>(page)].fill(kiro::kNoByte);
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        if (!validPage(page)) return kiro::kPageNotChanged;
        const int physical = physicalPage(page);
        // A page fault fails the whole read. So does a read fault at any address of that page,
        // because takeFault gets no address. Either way the buffer keeps the kNoByte filled above.
        if (auto code = takeFault(UnitFaultKind::Page, physical, std::nullopt)) return *code;
        if (auto code = takeFault(UnitFaultKind::Read, physical, std::nullopt)) return *code;
        auto& buffer = buffers_[static_cast<std::size_t>(page)];
        // Bytes go through observed, so switches, held commands and follow rules show in the
        // buffer just as in single reads; absent bytes come out as kNoByte.
        for (int address = 0; address < 256; ++address)
            buffer[static_cast<std::size_t>(address)] =
                static_cast<std::int16_t>(observed(physical, address));
        return 0;
    }());
}

// Get_Data and Set_Data work on the host-side buffers only: they need no open link and spend no
// bus time.
std::int16_t SimulatedUnit::SKiro_Get_Data(std::int16_t page, std::int16_t index) {
    return traced("SKiro_Get_Data", {page, index}, [&]() -> std::int16_t {
        if (!validPage(page)) return kiro::kPageNotChanged;
        if (!validAddress(index)) return kiro::kAddressNotChanged;
        return buffers_[static_cast<std::size_t>(page)][static_cast<std::size_t>(index)];
    }());
}

std::int16_t SimulatedUnit::SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) {
    return traced("SKiro_Set_Data", {page, index, data}, [&]() -> std::int16_t {
        if (!validPage(page)) return kiro::kPageNotChanged;
        if (!validAddress(index)) return kiro::kAddressNotChanged;
        // kNoByte marks an address that SKiro_PWrite leaves out.
        if (data != kiro::kNoByte && !validData(data)) return kiro::kDataFormat;
        buffers_[static_cast<std::size_t>(page)][static_cast<std::size_t>(index)] = data;
        return 0;
    }());
}

std::int16_t SimulatedUnit::SKiro_PWrite(std::int16_t page) {
    return traced("SKiro_PWrite", {page}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        if (!validPage(page)) return kiro::kPageNotChanged;
        const int physical = physicalPage(page);
        if (auto code = takeFault(UnitFaultKind::Page, physical, std::nullopt)) return *code;
        // As with page reads, a page fault or a write fault at any address of the page fails the
        // page write before any byte changes.
        if (auto code = takeFault(UnitFaultKind::Write, physical, std::nullopt)) return *code;
        const auto& buffer = buffers_[static_cast<std::size_t>(page)];
        // All or nothing: the rule is checked against the camcorder as it was before the write.
        for (int address = 0; address < 256; ++address)
            if (buffer[static_cast<std::size_t>(address)] != kiro::kNoByte && !writable(physical, address))
                return kiro::kWriteError;
        // Second pass: bytes the camcorder does not have are skipped without error, and each
        // counted write can be swallowed by a Drop fault for its address. Example: a buffer
        // holding 0x40 at 0x10 and kNoByte everywhere else checks, counts and stores only address
        // 0x10.
        for (int address = 0; address < 256; ++address) {
            const int value = buffer[static_cast<std::size_t>(address)];
            if (value == kiro::kNoByte || state_.byteAt(physical, address) == kiro::kNoByte) continue;
            countWrite(physical, address);
            if (!takeFault(UnitFaultKind::Drop, physical, address)) state_.setByte(physical, address, value);
        }
        // The whole page is saved once, even when every byte was skipped or dropped.
        save();
        return 0;
    }());
}

std::int16_t SimulatedUnit::SKiro_Direct_Page_Set(std::int16_t page) {
    return traced("SKiro_Direct_Page_Set", {page}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // The previous selection is dropped first, so a failed page change leaves no page for
        // SKiro_Read_Address.
        selectedPage_.reset();
        if (!validPage(page)) return kiro::kPageNotChanged;
        const int physical = physicalPage(page);
        if (auto code = takeFault(UnitFaultKind::Page, physical, std::nullopt)) return *code;
        // The physical page is fixed when the page is selected, so a later change of the sub-page
        // register does not move an existing selection.
        selectedPage_ = std::make_pair(static_cast<int>(page), physical);
        return 0;
    }());
}

std::int16_t SimulatedUnit::SKiro_Read_Address(std::int16_t address) {
    return traced("SKiro_Read_Address", {address}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // Without a page that took effect the unit would answer from some other page.
        if (!selectedPage_) return kiro::kPageNotChanged;
        const auto [page, physical] = *selectedPage_;
        // Unlike SKiro_Read, the page recorded is the library page chosen earlier, and without a
        // selection lastRead_ is left as it was.
        lastRead_ = {static_cast<std::int16_t>(page), address, kiro::kNoByte};
        if (!validAddress(address)) return kiro::kAddressNotChanged;
        return readOne(physical, address, takeFault(UnitFaultKind::Read, physical, address));
    }());
}

std::int16_t SimulatedUnit::SKiro_Version() {
    return traced("SKiro_Version", {}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        return state_.version;
    }());
}

std::int16_t SimulatedUnit::NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                            std::int16_t arg4) {
    return traced("NKiro_Cmd_Start", {command, subCommand, arg3, arg4}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // Only command and sub-command are range-checked; arg3 and arg4 are recorded as given.
        if (!validData(command) || !validData(subCommand)) return kiro::kDataFormat;
        keyCommands_.push_back(
            {true, command, subCommand, arg3, arg4, clock_.localNow(), clock_.steadyNow()});
        // activeCommands_ is a set, so two starts of one command count once and a single stop ends
        // it.
        activeCommands_.insert({command, subCommand});
        bool changed = false;
        // Sets effects write straight into the state without consulting writable(), skipping bytes
        // the camcorder does not have; Holds effects act only through observed while the command
        // is active.
        for (const auto& effect : state_.keyEffects) {
            if (effect.kind != UnitKeyEffectKind::Sets || effect.command != command ||
                effect.subCommand != subCommand ||
                state_.byteAt(effect.page, effect.address) == kiro::kNoByte)
                continue;
            state_.setByte(effect.page, effect.address, effect.value);
            changed = true;
        }
        if (changed) save();
        return 0;
    }());
}

std::int16_t SimulatedUnit::NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                           std::int16_t arg4) {
    return traced("NKiro_Cmd_Stop", {command, subCommand, arg3, arg4}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        if (!validData(command) || !validData(subCommand)) return kiro::kDataFormat;
        keyCommands_.push_back(
            {false, command, subCommand, arg3, arg4, clock_.localNow(), clock_.steadyNow()});
        // Stopping a command that was never started is accepted and only logged.
        activeCommands_.erase({command, subCommand});
        return 0;
    }());
}

std::int16_t SimulatedUnit::NKiro_Status(std::int16_t channel) {
    return traced("NKiro_Status", {channel}, [&]() -> std::int16_t {
        if (!linkUp()) return kiro::kNotConnected;
        busTime();
        // Only channel 3 is answered; it reports 1 while any started command has not been stopped.
        if (channel != 3) return kiro::kDataFormat;
        return activeCommands_.empty() ? 0 : 1;  // bit 0: a key command is held
    }());
}

// --- Control ---

void SimulatedUnit::update(const std::function<void(SimulatedUnitState&)>& change) {
    // The change may replace the seed, so the noise is rebuilt afterwards, and the state is saved
    // whatever was changed.
    change(state_);
    noise_ = UnitNoise(state_.seed);
    save();
}

// With no sub-page register, the sub pages are never reached.
bool SimulatedUnit::subPagesSelected() const {
    if (!state_.subPage) return false;
    const auto& reg = *state_.subPage;
    return state_.byteAt(reg.page, reg.address) == reg.subData;
}

bool SimulatedUnit::writeEnabled() const {
    // all_of over an empty list is true, so a camcorder with no write-enable entries is always
    // write-enabled.
    return std::all_of(state_.writeEnable.begin(), state_.writeEnable.end(),
                       [&](const UnitEnableByte& e) { return state_.byteAt(e.page, e.address) == e.data; });
}

bool SimulatedUnit::pressSwitch(const std::string& name) {
    // Only the first switch with the name changes; an unknown name changes and saves nothing.
    for (auto& sw : state_.switches) {
        if (sw.name != name) continue;
        sw.pressed = true;
        save();
        return true;
    }
    return false;
}

bool SimulatedUnit::releaseSwitch(const std::string& name) {
    for (auto& sw : state_.switches) {
        if (sw.name != name) continue;
        sw.pressed = false;
        save();
        return true;
    }
    return false;
}

void SimulatedUnit::releaseAllSwitches() {
    for (auto& sw : state_.switches) sw.pressed = false;
    save();
}

void SimulatedUnit::setConnected(bool connected) {
    state_.connected = connected;
    save();
}

// Faults live in the state, so they are saved in the file; takeFault uses the first matching one
// in list order.
void SimulatedUnit::injectReadFault(int page, int address, std::int16_t code, int count) {
    state_.faults.push_back({UnitFaultKind::Read, page, address, code, count});
    save();
}

void SimulatedUnit::injectWriteFault(int page, int address, std::int16_t code, int count) {
    state_.faults.push_back({UnitFaultKind::Write, page, address, code, count});
    save();
}

void SimulatedUnit::injectDroppedWrite(int page, int address, int count) {
    state_.faults.push_back({UnitFaultKind::Drop, page, address, 0, count});
    save();
}

void SimulatedUnit::injectPageFault(int page, std::int16_t code, int count) {
    // A page fault's address is stored as 0 and never compared.
    state_.faults.push_back({UnitFaultKind::Page, page, 0, code, count});
    save();
}

void SimulatedUnit::clearFaults() {
    state_.faults.clear();
    save();
}

// --- Inside ---

void SimulatedUnit::busTime() {
    // The wait goes through clock_, so whatever Clock is given decides how the delay passes.
    if (state_.delayMs > 0) clock_.sleepFor(std::chrono::milliseconds(state_.delayMs));
}

int SimulatedUnit::physicalPage(int page) const {
    return page >= 10 && subPagesSelected() ? page + kUnitSubPageOffset : page;
}

int SimulatedUnit::observed(int physical, int address) {
    // When several switches of one byte are pressed, the last one listed decides; so for key
    // commands and follow rules.
    for (auto it = state_.switches.rbegin(); it != state_.switches.rend(); ++it)
        if (it->reads() && it->page == physical && it->address == address) return it->value;
    for (auto it = state_.keyEffects.rbegin(); it != state_.keyEffects.rend(); ++it)
        if (it->kind == UnitKeyEffectKind::Holds && it->page == physical && it->address == address &&
            activeCommands_.count({it->command, it->subCommand}))
            return it->value;
    // Only the last-listed follow rule of a byte applies. Every evaluation draws from noise_, so
    // the order of reads decides which noise each read gets.
    for (auto it = state_.follows.rbegin(); it != state_.follows.rend(); ++it) {
        if (it->page != physical || it->address != address) continue;
        // The adjustment byte as stored: a measurement never feeds on another measurement.
        const int source = state_.byteAt(it->sourcePage, it->sourceAddress);
        // When the source byte is absent, the measured byte reads as absent too.
        return source == kiro::kNoByte ? kiro::kNoByte : it->measure(source, noise_.draw(it->noise));
    }
    return state_.byteAt(physical, address);
}

std::optional<std::int16_t> SimulatedUnit::takeFault(UnitFaultKind kind, int physical,
                                                     std::optional<int> address) {
    // Faults are tried in list order and the first of the kind on the page wins. Without an
    // address (page reads and writes) any address on the page matches; Page faults ignore the
    // address in any case.
    for (auto it = state_.faults.begin(); it != state_.faults.end(); ++it) {
        if (it->kind != kind || it->page != physical) continue;
        if (kind != UnitFaultKind::Page && address && it->address != *address) continue;
        const std::int16_t code = it->code;
        // remaining 0 means unlimited: it is never counted down or saved. Example: a fault with
        // remaining 2 fires, drops to 1 and is saved; the next time it fires, reaches 0, and is
        // erased and saved.
        if (it->remaining > 0 && --it->remaining == 0) {
            state_.faults.erase(it);
            save();
        } else if (it->remaining > 0) {
            save();
        }
        // code was copied before the erase, which invalidates the iterator.
        return code;
    }
    return std::nullopt;
}

std::int16_t SimulatedUnit::readOne(int physical, int address, std::optional<std::int16_t> fault) {
    if (fault) return *fault;
    const int value = observed(physical, address);
    // An absent byte answers kNoByteRead and leaves lastRead_.byte at kNoByte.
    if (value == kiro::kNoByte) return kiro::kNoByteRead;
    lastRead_.byte = static_cast<std::int16_t>(value);
    return static_cast<std::int16_t>(value);
}

bool SimulatedUnit::writable(int physical, int address) const {
    const bool isEntry =
        std::any_of(state_.writeEnable.begin(), state_.writeEnable.end(),
                    [&](const auto& e) { return e.page == physical && e.address == address; });
    // The sub-page register is a mode switch, not adjustment data: the workstation switches to the
    // sub pages to read them after it has cleared the write-enable bytes again.
    const bool isSubPageRegister =
        state_.subPage && state_.subPage->page == physical && state_.subPage->address == address;
    // Write-enable entries and the sub-page register stay writable while writing is disabled;
    // writing them is how writing gets enabled and the sub pages selected.
    return isEntry || isSubPageRegister || writeEnabled();
}

std::int16_t SimulatedUnit::writeOne(int page, int address, int data) {
    if (!validPage(page)) return kiro::kPageNotChanged;
    if (!validAddress(address)) return kiro::kAddressNotChanged;
    if (!validData(data)) return kiro::kDataFormat;
    const int physical = physicalPage(page);
    // Order matters: a write fault wins over the write-enable rule and the absent-byte check,
    // while a dropped write must pass both checks and is still counted in its watch.
    if (auto code = takeFault(UnitFaultKind::Write, physical, address)) return *code;
    if (!writable(physical, address)) return kiro::kWriteError;
    if (state_.byteAt(physical, address) == kiro::kNoByte) return kiro::kWriteError;
    countWrite(physical, address);
    if (takeFault(UnitFaultKind::Drop, physical, address)) {
        // A dropped write changes only watch counts, so it saves only when there are watches.
        if (!state_.watches.empty()) save();
        return 0;
    }
    state_.setByte(physical, address, data);
    save();
    return 0;
}

void SimulatedUnit::countWrite(int physical, int address) {
    for (auto& watch : state_.watches)
        if (watch.page == physical && watch.address == address) ++watch.writes;
}

void SimulatedUnit::resetSession() {
    // Buffers are refilled with kNoByte, so SKiro_Get_Data on an unread page gives kNoByte; the
    // key-command log, the trace and open_ are kept.
    for (auto& buffer : buffers_) buffer.fill(kiro::kNoByte);
    lastRead_ = {};
    selectedPage_.reset();
    pendingSet_.reset();
    activeCommands_.clear();
}

std::int16_t SimulatedUnit::traced(const char* routine, std::initializer_list<int> args,
                                   std::int16_t result) {
    // Untraced, the result passes straight through. Traced, SKiro_Read(0,1) answering 128 is
    // recorded as "SKiro_Read(0,1)=128".
    if (!tracing_) return result;
    std::string call = std::string(routine) + "(";
    bool first = true;
    for (int arg : args) {
        if (!first) call += ",";
        call += std::to_string(arg);
        first = false;
    }
    trace_.push_back(call + ")=" + std::to_string(result));
    return result;
}

}  // namespace tovme
