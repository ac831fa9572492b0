#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/SimulatedUnitState.h"

namespace tovme {

// The simulated camcorder's file: plain text that a person can read and edit.
//
//   TovmeW simulated camcorder
//   # Numbers are hexadecimal, except fault codes, counts, the delay, the seed and the gain, offset
//   # and noise of a follow line; -- is a byte the camcorder does not have.
//   version 0202
//   port 378
//   delay-ms 0
//   connected yes
//   sub-page-register 0 10 01 00          page address sub-page-data normal-data
//   write-enable 0 01 80                  page address data (one line per entry)
//   switch 0 30 20 3F 28 released REC     page address lower upper value state name
//   switch 0 30 40 5F 40 released " A "   a name that is empty, has blanks at either end or a
//                                         line break is quoted, with \" \\ \t \n \r
//   switch 0 31 60 7F 60 released-stuck MENU  a stuck switch reads as pressed all the time; one
//                                         that is -dead never does
//   watch A 64 0                          page address writes: every write that reaches the byte
//                                         is counted (decimal)
//   fault read 0 10 -4 always             read|write page address code always|count
//   fault page 5 -8 3                     page code always|count
//   fault drop 0 10 always                page address always|count: the write answers success
//                                         but the byte keeps its value
//   seed 1                                of the noise of the follow lines (decimal)
//   follow 0 70 from A 62 gain 0.5 offset 64 noise 2
//   key 18 34 sets 0 72 01                command sub-command sets|holds page address value
//   page 0
//   00: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F
//   ...
//   page 1A
//   ...
//
// Pages are 0–F and the sub pages 1A–1F; rows missing from a page have no bytes.
//
// A follow line makes a measured byte (page 0, address 70 above) follow an adjustment byte (A:62):
// every read of 0:70 gives round(0.5 × A:62 + 64) plus a whole number drawn from −2…+2, kept within
// 00–FF (the rule is UnitFollow's). Gain and offset are decimal and may be fractional or negative;
// noise is a whole number 0–255, drawn from a generator that starts at the seed, so the same file
// reads the same values. A byte follows at most one other.
//
// A key line says what a key command (NKiro_Cmd_Start command, sub-command; hexadecimal as
// everything else, so category 24 is 18) does: "sets" stores the value when the command starts and
// it stays; "holds" makes the byte read as the value only while the command is held.
std::string FormatSimulatedUnit(const SimulatedUnitState& state);

// Reads the text; on a mistake gives nullopt and "line N: what is wrong" in `error`.
std::optional<SimulatedUnitState> ParseSimulatedUnit(std::string_view text, std::string* error = nullptr);

std::optional<SimulatedUnitState> LoadSimulatedUnit(const std::filesystem::path& file,
                                                    std::string* error = nullptr);

// Writes the file atomically, so a crash leaves either the old or the new camcorder, never half of
// one. Creates missing folders.
bool SaveSimulatedUnit(const std::filesystem::path& file, const SimulatedUnitState& state,
                       std::string* error = nullptr);

}  // namespace tovme
