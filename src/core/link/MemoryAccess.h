#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/shell/Workstation.h"

namespace tovme {

// The camcorder memory as the screens use it: open and check the link, read and write single
// bytes given as hexadecimal text, switch between the normal and the sub pages, and set or clear
// the model's write-enable bytes. Everything goes through the run-wide link (Workstation::link).

// Kiro_Open on the port of the current model (hex text: "378" → 0x378). A negative code is for
// the caller to show with ShowUnitError.
std::int16_t OpenLink(Workstation& ws);

// Closes and reopens the link and proves that the camcorder answers by reading the first
// write-enable byte of the configuration file. False without a message when that file cannot be
// read; false after the communication error when the read fails (the link is then closed). True,
// with the link open, otherwise, also when the file has no write-enable bytes.
bool CheckLink(Workstation& ws);

// The byte as hex text without leading zero ("A", "FF"); "xx" when the camcorder gave no byte or
// the read failed with ReadRetry off. With ReadRetry on a failing read is tried seven times in all,
// then the communication error is shown and the last code returned as text ("-5"). "FFFF" when a
// repeated read reports no byte.
std::string ReadByte(Workstation& ws, std::string_view page, std::string_view address);

// SKiro_Write of three hex texts; sets `errorFlag` to 1 when the write fails, otherwise leaves it.
void WriteByte(Workstation& ws, std::string_view page, std::string_view address, std::string_view data,
               int& errorFlag);

// Writes `data` to the sub-page register (page, address) with the set-and-store sequence: the
// sub-page data selects the sub pages, the normal data the main pages. Each failing step shows its
// code; the sequence always runs to its end.
void SelectSubPage(Workstation& ws, int page, int address, int data);

// Writes every write-enable byte of the configuration file with its data (enable) or with 00;
// failures are not reported.
void WriteEnableEntries(Workstation& ws, bool enable);

}  // namespace tovme
