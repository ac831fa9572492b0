/*
 * Sets up a workstation connected to a simulated camcorder, for model SW-1. It writes the model's
 * configuration and a switch table of a chosen size for the switch check tests. Only the first
 * three table rows match switches the unit can report.
 */
#pragma once

#include "core/link/SimulatedUnit.h"
#include "core/shell/db/Database.h"
#include "core/switchcheck/SwitchTable.h"
#include "support/FileText.h"
#include "support/SwitchTableFile.h"
#include "support/TestWorkstation.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tovme::test {

// Model "SW-1" (write enable 0:01=80, key-input prohibition bit 3 of 0:1F) with `rows` switches on
// page 3, eight to an address; the first three (PLAY, STOP, REC, all at address 20) are switches of
// the simulated camcorder, the others wait for a 01 that never comes.
struct SwitchCheckGuiBench {
    TestWorkstation t;
    // The immediately invoked lambda builds the unit's state from a blank one; it sets the write
    // enable and the three switches the tests press.
    SimulatedUnit unit{t.clock, [] {
                           SimulatedUnitState s = SimulatedUnitState::Blank();
                           s.writeEnable = {{0, 0x01, 0x80}};
                           s.switches = {{"PLAY", 3, 0x20, 0x20, 0x3F, 0x21},
                                         {"STOP", 3, 0x20, 0x40, 0x5F, 0x41},
                                         {"REC", 3, 0x20, 0x60, 0x7F, 0x61}};
                           return s;
                       }()};

    explicit SwitchCheckGuiBench(int rows = 12, Language language = Language::English) {
        t.ws.link.attach(unit);
        t.ws.language = language;
        // The current model is SW-1 with destination J; its configuration file lives in the test
        // folder, and modelConfirmed skips model confirmation.
        t.ws.current = {"SW-1", "J", "NTSC", "378", {}, {}, t.folder() / "SW-1-J.cfg"};
        t.ws.modelConfirmed = true;
        // The No10 entry, 0.1F.3, names the prohibition bit described above; lines end in CRLF.
        writeText(t.ws.current.cfgPath,
                  "Version=3.0\r\nNo1,SW-1\r\nNo2,00.03\r\n0:00-FF\r\n3:00-FF\r\nNo3,\r\nNo4,1\r\n0:01:80\r\n"
                  "No10,0.1F.3\r\n");
        writeTable(rows);
    }

    void writeTable(int n) {
        const auto folder = t.ws.installation().modelRoot() / "Keychk";
        std::filesystem::create_directories(folder);
        static const char* const kNames[] = {"PLAY",   "STOP", "REC",   "ZOOM T",
                                             "ZOOM W", "MENU", "EJECT", "POWER"};
        static const char* const kRanges[] = {"20-3F", "40-5F", "60-7F"};
        std::vector<SwitchRow> rows;
        for (int i = 0; i < n; ++i) {
            char address[16];
            // Eight rows share each address: for example, i=8 gives "21" and i=44 gives "25".
            std::snprintf(address, sizeof address, "%02X", 0x20 + i / 8);
            // Rows beyond the eighth are named "KEY n" with n = i+1, so i=11 gives "KEY 12".
            rows.push_back({i + 1, "3", address, i < 3 ? kRanges[i] : "01-01",
                            i < 8 ? std::string(kNames[i]) : "KEY " + std::to_string(i + 1)});
        }
        WriteSwitchTableFile(folder / "SW-1.kch", "SW-1", rows);
    }
};

}  // namespace tovme::test
