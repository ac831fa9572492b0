#pragma once

#include <filesystem>
#include <string>

#include "core/diagnosis/DiagnosisScreen.h"
#include "core/link/SimulatedUnit.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

namespace tovme::test {

// A workstation on model "DX-1" (write enable 0:01=80) with the simulated camcorder on the link and
// the model's EMG/Service data file written from `items` (seven "page,address,count" lines).
struct DiagnosisBench {
    TestWorkstation t;
    SimulatedUnit unit{t.clock, [] {
                           SimulatedUnitState s = SimulatedUnitState::Blank();
                           s.writeEnable.push_back({0, 0x01, 0x80});
                           return s;
                       }()};
    DiagnosisState state;

    DiagnosisBench() {
        t.ws.link.attach(unit);
        t.ws.current.model = "DX-1";
        t.ws.current.dest = "J";
        t.ws.current.tvSystem = "NTSC";
        t.ws.current.port = "378";
        t.ws.current.cfgPath = t.folder() / "DX-1-J.cfg";
        t.ws.modelConfirmed = true;
        std::filesystem::create_directories(selfTest() / "EMG");
        writeText(t.ws.current.cfgPath,
                  "Version=3.0\r\nNo1,DX-1\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n"
                  "1A:00-FF\r\nNo4,1\r\n0:01:80\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n");
    }

    std::filesystem::path selfTest() const { return t.folder() / "Model" / "SelfTest"; }

    void writeEmg(const std::string& items, const std::string& deck = "A") {
        writeText(selfTest() / "DX-1.emg",
                  "No1\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\n-,-,-\r\nNo2\r\n" + items + "No3\r\n" + deck + "\r\n");
    }

    // Bytes from `address` on in page `page`.
    void setBytes(int page, int address, std::initializer_list<int> bytes) {
        unit.update([&](SimulatedUnitState& s) {
            int a = address;
            for (int b : bytes) s.setByte(page, a++, b);
        });
    }
};

// The seven items of the usual test file: codes at 1:10, 1:14, 1:18 (4 bytes each), ejects 1:20
// (2), head hours 1:24 (`hoursCount`), dew date 1:28 (3), power-on date 1:2C (3).
inline std::string StandardItems(const std::string& hoursCount = "3") {
    return "1,10,4\r\n1,14,4\r\n1,18,4\r\n1,20,2\r\n1,24," + hoursCount + "\r\n1,28,3\r\n1,2C,3\r\n";
}

}  // namespace tovme::test
