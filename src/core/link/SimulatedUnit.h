#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedUnitState.h"
#include "core/shell/Clock.h"

namespace tovme {

// One key command as the camcorder received it.
struct UnitKeyCommand {
    bool start = true;  // NKiro_Cmd_Start; false: NKiro_Cmd_Stop
    std::int16_t command = 0;
    std::int16_t subCommand = 0;
    std::int16_t arg3 = 0;
    std::int16_t arg4 = 0;
    LocalDateTime time;                            // wall clock, as the technician saw it
    std::chrono::steady_clock::time_point steady;  // for measuring how long a command was held
};

// The built-in interface unit with its camcorder: memory pages, EVR sub pages, absent bytes, the
// model's write-enable rule, switches, key commands and faults on demand. Its state lives in a
// readable file (SimulatedUnitFile.h), saved after every change, so writes survive a restart.
//
// Rules the camcorder keeps:
// - Arguments outside their range fail: page -8, address -9, data -7.
// - Writes fail with -3 while any write-enable entry does not hold its data; the entries
//   themselves and the sub-page register can always be written. Writes to bytes the camcorder does not have
//   fail with -3; a page write leaves such bytes out.
// - While the sub-page register holds its sub-page data, library pages 10–15 reach the sub pages.
// - What a read gives, first rule that applies: a pressed switch of the byte, a key command held
//   that holds the byte, a follow rule of the byte (a measured byte), the stored byte.
// - A key command that sets a byte stores its value at NKiro_Cmd_Start, whether writing is enabled
//   or not (the camcorder changes its own mode), on bytes it has.
// - The noise of the measured bytes starts from the state's seed whenever a camcorder is plugged in
//   or changed through update(), so a run on the same camcorder reads the same values.
// - A read fault also fails page reads of its page, a write fault page writes of its page; a page
//   fault fails SKiro_Direct_Page_Set (after which SKiro_Read_Address fails too), SKiro_Page_Read
//   and SKiro_PWrite of that page. A failed page read leaves "no byte" in the whole buffer.
// - A stuck switch reads as pressed all the time, a dead one never (UnitSwitch::reads).
// - Every write that reaches a watched byte is counted in its watch, a dropped one too.
// - A dropped-write fault lets a write of its byte, alone or in a page write, answer success
//   without storing it; the rules above are checked first.
class SimulatedUnit final : public KiroLibrary {
public:
    explicit SimulatedUnit(Clock& clock, SimulatedUnitState state = SimulatedUnitState::Blank());

    // --- Its file ---
    // Plugs in the camcorder kept in `file`: loads it, or starts a blank camcorder there when the file
    // does not exist yet. A file that cannot be read is left untouched: the unit then runs a blank
    // camcorder that is not saved, and the reason is returned (and kept in lastError()).
    bool plugIn(const std::filesystem::path& file, std::string* error = nullptr);
    const std::filesystem::path& file() const { return file_; }
    // Consulted at every Kiro_Open: the file of the camcorder that should be plugged in now (for
    // example the one of the model the technician selected). Empty: keep the current one.
    void setCamcorderSource(std::function<std::filesystem::path()> source) { source_ = std::move(source); }
    // The last failure to read or save the file; empty when all went well.
    const std::string& lastError() const { return lastError_; }

    // --- The library ---
    std::int16_t Kiro_Open(std::int16_t port) override;
    void Kiro_Close() override;
    std::int16_t SKiro_Read(std::int16_t page, std::int16_t address) override;
    std::int16_t SKiro_Get_Page() override;
    std::int16_t SKiro_Get_Address() override;
    std::int16_t SKiro_Get_Byte() override;
    std::int16_t SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) override;
    std::int16_t SKiro_Store() override;
    std::int16_t SKiro_Page_Read(std::int16_t page) override;
    std::int16_t SKiro_Get_Data(std::int16_t page, std::int16_t index) override;
    std::int16_t SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) override;
    std::int16_t SKiro_PWrite(std::int16_t page) override;
    std::int16_t SKiro_Direct_Page_Set(std::int16_t page) override;
    std::int16_t SKiro_Read_Address(std::int16_t address) override;
    std::int16_t SKiro_Version() override;
    std::int16_t NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                 std::int16_t arg4) override;
    std::int16_t NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                std::int16_t arg4) override;
    std::int16_t NKiro_Status(std::int16_t channel) override;

    // --- Control: what a test or the control window does to the unit ---
    const SimulatedUnitState& state() const { return state_; }
    // Changes anything of the state at once (memory, configuration, version, delay) and saves it;
    // the noise starts again from the seed.
    void update(const std::function<void(SimulatedUnitState&)>& change);
    bool isOpen() const { return open_; }
    bool subPagesSelected() const;
    bool writeEnabled() const;

    // False when no switch has that name. Pressing holds the switch's byte at its value.
    bool pressSwitch(const std::string& name);
    bool releaseSwitch(const std::string& name);
    void releaseAllSwitches();

    void setConnected(bool connected);
    // Fails `code` (-1 … -10) at a physical page and address, `count` times (0: until cleared).
    void injectReadFault(int page, int address, std::int16_t code, int count = 0);
    void injectWriteFault(int page, int address, std::int16_t code, int count = 0);
    // Writes of the byte answer success but leave it unchanged, `count` times (0: until cleared).
    void injectDroppedWrite(int page, int address, int count = 0);
    // The unit cannot change to `page`.
    void injectPageFault(int page, std::int16_t code = kiro::kPageNotChanged, int count = 0);
    void clearFaults();

    const std::vector<UnitKeyCommand>& keyCommands() const { return keyCommands_; }
    void clearKeyCommands() { keyCommands_.clear(); }

    // A trace of the routines called, as "SKiro_Read(0,1)=128"; off unless switched on, since the
    // switch check polls without end.
    void setTracing(bool on) { tracing_ = on; }
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

private:
    bool linkUp() const { return open_ && state_.connected; }
    void busTime();
    int physicalPage(int page) const;
    int observed(int physical, int address);
    std::optional<std::int16_t> takeFault(UnitFaultKind kind, int physical, std::optional<int> address);
    std::int16_t writeOne(int page, int address, int data);
    std::int16_t readOne(int physical, int address, std::optional<std::int16_t> fault);
    bool writable(int physical, int address) const;
    void countWrite(int physical, int address);
    void resetSession();
    void save();
    std::int16_t traced(const char* routine, std::initializer_list<int> args, std::int16_t result);

    Clock& clock_;
    SimulatedUnitState state_;
    std::filesystem::path plugged_;  // the camcorder asked for
    std::filesystem::path file_;     // where it is saved; empty when its file could not be read
    std::function<std::filesystem::path()> source_;
    std::string lastError_;

    bool open_ = false;
    struct LastRead {
        std::int16_t page = 0;
        std::int16_t address = 0;
        std::int16_t byte = kiro::kNoByte;
    } lastRead_;
    std::array<UnitPage, 16> buffers_{};
    std::optional<std::pair<int, int>> selectedPage_;  // library page, physical page
    struct PendingSet {
        int page;
        int address;
        int data;
    };
    std::optional<PendingSet> pendingSet_;
    std::set<std::pair<int, int>> activeCommands_;
    std::vector<UnitKeyCommand> keyCommands_;
    UnitNoise noise_;
    bool tracing_ = false;
    std::vector<std::string> trace_;
};

}  // namespace tovme
