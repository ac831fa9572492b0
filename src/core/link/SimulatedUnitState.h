#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

// Physical pages of the simulated camcorder: 0–15 are the main pages (RAM 0–9, EVR A–F); the EVR
// sub pages 1A–1F are 0x1A–0x1F, which is where library pages 10–15 lead while the sub pages are
// selected.
constexpr int kUnitSubPageOffset = 0x10;
constexpr bool IsUnitMainPage(int page) {
    return page >= 0 && page <= 15;
}
constexpr bool IsUnitSubPage(int page) {
    return page >= 0x1A && page <= 0x1F;
}
constexpr bool IsUnitPage(int page) {
    return IsUnitMainPage(page) || IsUnitSubPage(page);
}

// One page of memory; -1 (kiro::kNoByte) where the camcorder has no byte.
using UnitPage = std::array<std::int16_t, 256>;

// The model's sub-page register: writing subData to (page, address) of the main pages selects the
// sub pages, normalData the main pages again.
struct UnitSubPageRegister {
    int page = 0;
    int address = 0;
    int subData = 0;
    int normalData = 0;
    bool operator==(const UnitSubPageRegister&) const = default;
};

// A write-enable byte: writes elsewhere are refused until every entry holds its data.
struct UnitEnableByte {
    int page = 0;  // main page
    int address = 0;
    int data = 0;
    bool operator==(const UnitEnableByte&) const = default;
};

// A switch that is broken: a stuck one reads as pressed whether pressed or not, a dead one never
// reads as pressed.
enum class UnitSwitchFault { None, Stuck, Dead };

// A switch of the camcorder: while pressed, its byte reads as `value` (inside lower..upper); the
// memory underneath is left alone, so releasing it shows the byte as it was.
struct UnitSwitch {
    std::string name;
    int page = 0;  // physical page
    int address = 0;
    int lower = 0;
    int upper = 0;
    int value = 0;
    bool pressed = false;
    UnitSwitchFault fault = UnitSwitchFault::None;
    bool operator==(const UnitSwitch&) const = default;

    // Whether the camcorder sees the switch pressed, its fault included.
    bool reads() const { return fault == UnitSwitchFault::Stuck || (pressed && fault != UnitSwitchFault::Dead); }
};

enum class UnitFaultKind {
    Read,   // reads of the byte (and page reads of its page) fail with the code
    Write,  // writes of the byte (and page writes of its page) fail with the code
    Page,   // the unit cannot change to the page: page selection, page reads and page writes fail
    // A write of the byte (single or in a page write) answers success but is not stored, as a
    // worn cell or a lost latch does: only reading back shows it.
    Drop,
};

struct UnitFault {
    UnitFaultKind kind = UnitFaultKind::Read;
    int page = 0;            // physical page
    int address = 0;         // unused for UnitFaultKind::Page
    std::int16_t code = -4;  // -1 … -10; unused for UnitFaultKind::Drop
    int remaining = 0;       // how many more calls fail; 0: every call
    bool operator==(const UnitFault&) const = default;
};

// A measured byte that follows an adjustment byte, as a level the camcorder measures follows the
// setting that drives it. Every read of the measured byte gives
//   clamp(round(gain × source + offset) + draw, 0, 255)
// where source is the stored adjustment byte, round takes halves away from zero and draw is a
// whole number from −noise…+noise, drawn anew for each read. What is written to the measured byte
// is kept underneath, as with a switch; the rule decides what reads give.
struct UnitFollow {
    int page = 0;  // physical page of the measured byte
    int address = 0;
    int sourcePage = 0;  // physical page of the adjustment byte
    int sourceAddress = 0;
    double gain = 1.0;
    double offset = 0.0;
    int noise = 0;  // 0 … 255
    bool operator==(const UnitFollow&) const = default;

    // The value read for a source byte and one noise draw.
    int measure(int source, int draw) const;
};

// The noise of the measured bytes: a small generator of its own (splitmix64), so that the same seed
// gives the same draws on every machine and a test can count on them.
class UnitNoise {
public:
    explicit UnitNoise(std::uint64_t seed = 1) : state_(seed) {}
    // A whole number from −range…+range; 0 without drawing when range is 0.
    int draw(int range);

private:
    std::uint64_t state_;
};

// A byte whose writes are counted: every write that reaches it (alone or in a page write, stored or
// lost by a dropped-write fault) adds one, so a training can tell afterwards whether it was written.
struct UnitWatch {
    int page = 0;  // physical page
    int address = 0;
    int writes = 0;
    bool operator==(const UnitWatch&) const = default;
};

// What a key command does to the camcorder's memory.
enum class UnitKeyEffectKind {
    Sets,   // NKiro_Cmd_Start stores the value in the byte, and it stays (a mode the key selects)
    Holds,  // the byte reads as the value while the command is held, like a pressed switch
};

struct UnitKeyEffect {
    int command = 0;  // as NKiro_Cmd_Start receives them
    int subCommand = 0;
    UnitKeyEffectKind kind = UnitKeyEffectKind::Sets;
    int page = 0;  // physical page
    int address = 0;
    int value = 0;
    bool operator==(const UnitKeyEffect&) const = default;
};

// Everything the simulated unit and its camcorder keep between runs.
struct SimulatedUnitState {
    std::map<int, UnitPage> pages;  // by physical page; a page not listed has no bytes at all
    std::optional<UnitSubPageRegister> subPage;
    std::vector<UnitEnableByte> writeEnable;
    std::vector<UnitSwitch> switches;
    bool connected = true;  // false: the unit does not answer (Kiro_Open and all after it fail)
    std::vector<UnitFault> faults;
    std::int16_t version = 0x0202;
    std::int16_t port = 0x378;  // the port the unit answers on
    int delayMs = 0;            // bus time of every call
    std::vector<UnitFollow> follows;
    std::uint32_t seed = 1;  // of the noise of the measured bytes
    std::vector<UnitKeyEffect> keyEffects;
    std::vector<UnitWatch> watches;
    bool operator==(const SimulatedUnitState&) const = default;

    // A camcorder with the main pages 0–F, every byte 00, and nothing else configured.
    static SimulatedUnitState Blank();

    // The byte at a physical page and address, ignoring switches; -1 when there is none.
    int byteAt(int page, int address) const;
    // Sets a byte (-1: make it absent); a page not yet listed is added with no other bytes.
    void setByte(int page, int address, int value);
};

}  // namespace tovme
