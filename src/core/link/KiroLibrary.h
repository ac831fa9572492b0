#pragma once

#include <cstdint>

namespace tovme {

// Result codes of the interface unit. Every result is a 16-bit integer; bit 15 set (negative) is a
// failure, and -1 to -10 have fixed meanings that the technician is shown.
namespace kiro {
constexpr std::int16_t kMemory = -1;
constexpr std::int16_t kNotConnected = -2;
constexpr std::int16_t kWriteError = -3;
constexpr std::int16_t kReadError = -4;
constexpr std::int16_t kBusy = -5;
constexpr std::int16_t kAcknowledge = -6;
constexpr std::int16_t kDataFormat = -7;
constexpr std::int16_t kPageNotChanged = -8;
constexpr std::int16_t kAddressNotChanged = -9;
constexpr std::int16_t kDataNotChanged = -10;

// A byte the camcorder does not have: what the page buffer and SKiro_Get_Byte hold for it, and what
// SKiro_Set_Data takes to leave it out of a page write.
constexpr std::int16_t kNoByte = -1;
// What SKiro_Read and SKiro_Read_Address give when the camcorder delivered no byte: callers treat
// any result above 999 that way.
constexpr std::int16_t kNoByteRead = 0x7FFF;
}  // namespace kiro

// True when a library result reports failure (bit 15 set).
constexpr bool KiroFailed(std::int16_t result) {
    return result < 0;
}
// True when an SKiro_Read result gives no byte: a failure or a byte the camcorder did not deliver.
constexpr bool KiroReadFailed(std::int16_t result) {
    return result < 0 || result > 999;
}

// The routines of the interface-unit library, with their names and argument orders. Pages are
// 0–15 (while the sub pages are selected, 10–15 reach the EVR sub pages), addresses 0–255, data
// 0–255. Open the link before any other routine; close it when the operation ends.
//
// This is the seam where a driver for a real unit goes; SimulatedUnit is the built-in one. Both
// must pass the same contract tests.
class KiroLibrary {
public:
    virtual ~KiroLibrary() = default;

    // 0 on success, a negative code on failure; a second open without close is accepted.
    virtual std::int16_t Kiro_Open(std::int16_t port) = 0;
    virtual void Kiro_Close() = 0;

    // The byte (0–255); negative, or above 999 when the camcorder delivered no byte. Afterwards the
    // three getters report the page, address and byte of this read (byte -1: none).
    virtual std::int16_t SKiro_Read(std::int16_t page, std::int16_t address) = 0;
    virtual std::int16_t SKiro_Get_Page() = 0;
    virtual std::int16_t SKiro_Get_Address() = 0;
    virtual std::int16_t SKiro_Get_Byte() = 0;

    virtual std::int16_t SKiro_Write(std::int16_t page, std::int16_t address, std::int16_t data) = 0;
    virtual std::int16_t SKiro_Write_Only(std::int16_t page, std::int16_t address, std::int16_t data) = 0;
    // Set-and-store write: SKiro_Set latches the write, SKiro_Store makes it.
    virtual std::int16_t SKiro_Set(std::int16_t page, std::int16_t address, std::int16_t data) = 0;
    virtual std::int16_t SKiro_Store() = 0;

    // Page buffer: SKiro_Page_Read fills it from the camcorder, SKiro_Get_Data reads it (-1 where the
    // camcorder has no byte), SKiro_Set_Data fills it (-1: no byte), SKiro_PWrite writes it.
    virtual std::int16_t SKiro_Page_Read(std::int16_t page) = 0;
    virtual std::int16_t SKiro_Get_Data(std::int16_t page, std::int16_t index) = 0;
    virtual std::int16_t SKiro_Set_Data(std::int16_t page, std::int16_t index, std::int16_t data) = 0;
    virtual std::int16_t SKiro_PWrite(std::int16_t page) = 0;

    // SKiro_Read_Address reads from the page selected last by SKiro_Direct_Page_Set.
    virtual std::int16_t SKiro_Direct_Page_Set(std::int16_t page) = 0;
    virtual std::int16_t SKiro_Read_Address(std::int16_t address) = 0;

    // Firmware version: high byte major, low byte's two hex digits minor (0x0202 is 2.02).
    virtual std::int16_t SKiro_Version() = 0;

    // Key commands on the camcorder's command bus; the last two arguments are 0.
    virtual std::int16_t NKiro_Cmd_Start(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                         std::int16_t arg4) = 0;
    virtual std::int16_t NKiro_Cmd_Stop(std::int16_t command, std::int16_t subCommand, std::int16_t arg3,
                                        std::int16_t arg4) = 0;
    // Status word of the command interface (channel 3).
    virtual std::int16_t NKiro_Status(std::int16_t channel) = 0;
};

}  // namespace tovme
