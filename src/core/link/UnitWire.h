#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tovme::unitwire {

// What the workstation and the unit host (tovmew-unithost) say to each other over their socket
// pair: one fixed-size message per call and one per answer, in the byte order of the machine (both
// ends run on it). The host's end of the pair is its file descriptor 3.
//
//   host → workstation, once, at start:   Hello
//   workstation → host, per call:         Call
//   host → workstation, per call:         Answer (sequence and routine of the call)
//
// Closing the socket ends the host: it closes the plugin and exits.

// The routines, in the order of the plugin table.
enum class Routine : std::uint16_t {
    Kiro_Open,
    Kiro_Close,
    SKiro_Read,
    SKiro_Get_Page,
    SKiro_Get_Address,
    SKiro_Get_Byte,
    SKiro_Write,
    SKiro_Write_Only,
    SKiro_Set,
    SKiro_Store,
    SKiro_Page_Read,
    SKiro_Get_Data,
    SKiro_Set_Data,
    SKiro_PWrite,
    SKiro_Direct_Page_Set,
    SKiro_Read_Address,
    SKiro_Version,
    NKiro_Cmd_Start,
    NKiro_Cmd_Stop,
    NKiro_Status,
};
constexpr std::size_t kRoutineCount = 20;

constexpr std::array<std::string_view, kRoutineCount> kRoutineNames = {
    "Kiro_Open",        "Kiro_Close",         "SKiro_Read",       "SKiro_Get_Page",
    "SKiro_Get_Address", "SKiro_Get_Byte",    "SKiro_Write",      "SKiro_Write_Only",
    "SKiro_Set",        "SKiro_Store",        "SKiro_Page_Read",  "SKiro_Get_Data",
    "SKiro_Set_Data",   "SKiro_PWrite",       "SKiro_Direct_Page_Set", "SKiro_Read_Address",
    "SKiro_Version",    "NKiro_Cmd_Start",    "NKiro_Cmd_Stop",   "NKiro_Status",
};

constexpr std::string_view RoutineName(Routine routine) {
    return kRoutineNames[static_cast<std::size_t>(routine)];
}

struct Call {
    std::uint32_t sequence = 0;
    std::uint16_t routine = 0;
    std::int16_t args[4] = {0, 0, 0, 0};
    std::uint16_t reserved = 0;
};
static_assert(sizeof(Call) == 16);

struct Answer {
    std::uint32_t sequence = 0;
    std::uint16_t routine = 0;
    std::int16_t result = 0;
};
static_assert(sizeof(Answer) == 8);

// How loading the plugin went.
enum class HelloStatus : std::uint32_t {
    Ready,
    NoSuchFile,
    NotAPlugin,      // cannot be loaded, or no entry function
    OtherAbi,        // abi holds the plugin's version
    RoutineMissing,  // detail names the routine
    Refused,         // the entry function gave no table for these parameters
};

constexpr std::uint32_t kHelloMagic = 0x48555654;  // "TVUH"

struct Hello {
    std::uint32_t magic = kHelloMagic;
    HelloStatus status = HelloStatus::Ready;
    std::uint32_t hostAbi = 0;  // the plugin interface version the host speaks
    std::uint32_t abi = 0;      // the one the plugin speaks
    char name[64] = {};
    char version[32] = {};
    char detail[64] = {};
};
static_assert(sizeof(Hello) == 176);

// The host's end of the socket pair.
constexpr int kHostFd = 3;

}  // namespace tovme::unitwire
