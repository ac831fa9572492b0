/*
 * Builds a test bench around a simulated camcorder attached to a test workstation, for the model
 * "DX-1". The unit's state is built in a lambda before the constructor body runs, so the body can
 * attach the unit to the link and then set the current model, destination, TV system, port and
 * configuration path. The body also writes that model's configuration file and its EMG/Service
 * data file. Tests pass the shared DiagnosisState member to the forms they open.
 */
#pragma once

#include "core/diagnosis/DiagnosisScreen.h"
#include "core/link/SimulatedUnit.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <filesystem>
#include <string>

namespace tovme::test {

// Model "DX-1" (write enable 0:01=80) with a realistic self-diagnosis record in the simulated
// camcorder and its EMG/Service data file.
struct DiagnosisGuiBench {
    TestWorkstation t;
    // The lambda writes the 23 listed bytes into page 1 from address 0x10 upward, covering 0x10
    // through 0x26. It also adds one write-enable entry for page 0, address 0x01, with 0x80.
    SimulatedUnit unit{t.clock, [] {
                           SimulatedUnitState s = SimulatedUnitState::Blank();
                           s.writeEnable.push_back({0, 0x01, 0x80});
                           const int bytes[] = {0x31, 0x01, 0x02, 0x03, 0x22, 0x11, 0x11, 0x11, 0x00, 0x00,
                                                0x00, 0x00, 0x34, 0x12, 0x30, 0x12, 0x00, 0x02, 0x04, 0x16,
                                                0x99, 0x12, 0x31};
                           int a = 0x10;
                           for (int b : bytes) s.setByte(1, a++, b);
                           return s;
                       }()};
    DiagnosisState state;

    explicit DiagnosisGuiBench(Language language = Language::English) {
        t.ws.link.attach(unit);
        t.ws.language = language;
        t.ws.current.model = "DX-1";
        t.ws.current.dest = "J";
        t.ws.current.tvSystem = "NTSC";
        t.ws.current.port = "378";
        t.ws.current.cfgPath = t.folder() / "DX-1-J.cfg";
        t.ws.modelConfirmed = true;
        // The EMG subfolder is created so tests can write description files into it; the .emg data
        // file itself sits directly under SelfTest.
        std::filesystem::create_directories(selfTest() / "EMG");
        writeText(t.ws.current.cfgPath,
                  "Version=3.0\r\nNo1,DX-1\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n"
                  "1A:00-FF\r\nNo4,1\r\n0:01:80\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n");
        writeText(selfTest() / "DX-1.emg",
                  "No1\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\nNo2\r\n1,10,4\r\n1,14,4\r\n"
                  "1,18,4\r\n1,1C,2\r\n1,1E,3\r\n1,21,3\r\n1,24,3\r\nNo3\r\nA\r\n");
    }

    std::filesystem::path selfTest() const { return t.folder() / "Model" / "SelfTest"; }
};

}  // namespace tovme::test
