/*
 * Runs a fixed series of calls on the link's library and records each one as a UnitTestStep: open
 * on the current port, the version, a page 0 read with a count of absent bytes, and the status
 * word, then close. Step turns a failing result into the code plus its localized text, so each
 * step's detail holds either its finding or the failure.
 */
#include "core/link/UnitSelfTest.h"

#include "core/link/KiroLibrary.h"
#include "core/model/InterfaceVersion.h"
#include "core/shell/HexText.h"
#include "core/shell/StringTable.h"
#include "core/shell/Workstation.h"

#include <algorithm>
#include <cstdio>

namespace tovme {

namespace {

// "-2 Unit not connected": the code and, for -1 … -10, the unit's own text.
std::string FailureText(const Workstation& ws, int code) {
    std::string text = std::to_string(code);
    // Codes -1 to -10 map to string-table entries 1100 to 1109; for example, -2 gives entry 1101.
    if (code <= -1 && code >= -10) text += " " + LocalText(ws.language, 1100 + (-code - 1));
    return text;
}

UnitTestStep Step(const Workstation& ws, std::string name, int result, std::string found) {
    if (KiroFailed(static_cast<std::int16_t>(result))) return {std::move(name), false, FailureText(ws, result)};
    return {std::move(name), true, std::move(found)};
}

}  // namespace

bool UnitSelfTest::ok() const {
    return std::all_of(steps.begin(), steps.end(), [](const UnitTestStep& s) { return s.ok; });
}

UnitSelfTest RunUnitSelfTest(Workstation& ws) {
    KiroLibrary& kiro = ws.link.library();
    UnitSelfTest test;
    // An empty current port falls back to "378", which is read as hex text like a saved port.
    const std::string port = ws.current.port.empty() ? "378" : ws.current.port;
    test.steps.push_back(Step(ws, "open port " + port, kiro.Kiro_Open(static_cast<std::int16_t>(HexToLong(port))), ""));

    const std::int16_t version = kiro.SKiro_Version();
    test.steps.push_back(Step(ws, "version", version, InterfaceVersionText(version)));

    const std::int16_t read = kiro.SKiro_Page_Read(0);
    int absent = 0;
    // When the page read fails, Step replaces the finding with the failure text, so the bytes are
    // not scanned.
    if (!KiroFailed(read))
        for (int index = 0; index < 256; ++index)
            if (kiro.SKiro_Get_Data(0, static_cast<std::int16_t>(index)) == kiro::kNoByte) ++absent;
    test.steps.push_back(
        Step(ws, "read page 0", read, std::to_string(256 - absent) + " bytes, " + std::to_string(absent) + " absent"));

    const std::int16_t status = kiro.NKiro_Status(3);
    char word[8];
    // The status is shown as its raw 16-bit pattern, so -1 shows as FFFF, while Step still judges
    // the signed value with KiroFailed.
    std::snprintf(word, sizeof word, "%04X", static_cast<unsigned>(static_cast<std::uint16_t>(status)));
    test.steps.push_back(Step(ws, "status", status, word));

    // Close is called whatever the open step found.
    kiro.Kiro_Close();
    return test;
}

}  // namespace tovme
