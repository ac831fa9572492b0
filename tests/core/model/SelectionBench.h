#pragma once

#include "ModelFixtures.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/IniFile.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/Workstation.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace tovme::test {

// An installation with two models and a simulated unit on port 378 that answers version 2.02:
//   DCR-100   NTSC: J
//   MZT-KQ40  NTSC: J, U   PAL: E
// beside the shared folders that are never models and a stray file.
class SelectionBench {
public:
    SelectionBench()
        : unit(clock),
          ws(Installation(temp.path() / "TovmeW", temp.path() / "registry.ini"), messages, clock) {
        for (const char* shared : {"Process", "Keychk", "SelfTest", "AutoAdj"})
            std::filesystem::create_directories(modelRoot() / shared);
        addDestination("MZT-KQ40", "NTSC", "J");
        addDestination("MZT-KQ40", "NTSC", "U");
        addDestination("MZT-KQ40", "PAL", "E");
        addDestination("DCR-100", "NTSC", "J");
        WriteBytes(modelRoot() / "notes.txt", "not a model");
        ws.link.attach(unit);
        unit.setTracing(true);
    }

    std::filesystem::path modelRoot() const { return ws.installation().modelRoot(); }
    std::filesystem::path ini() const { return ws.installation().iniFile(); }

    // A destination folder with a configuration file whose first write-enable byte is 0:01.
    void addDestination(const std::string& model, const std::string& tvSystem, const std::string& dest) {
        WriteBytes(modelRoot() / model / tvSystem / dest / (model + "-" + dest + ".cfg"),
                   "Version=3.0\r\nNo1," + model +
                       "\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n"
                       "0A:00-FF\r\n1A:00-FF\r\nNo4,1\r\n0:01:80\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n");
    }

    void saveSettings(const std::string& model, const std::string& dest, const std::string& tvSystem,
                      const std::string& port) {
        WriteIniValue(kModelSection, kModelKey, ini(), model);
        WriteIniValue(kDestSection, kDestKey, ini(), dest);
        WriteIniValue(kTvSystemSection, kTvSystemKey, ini(), tvSystem);
        WriteIniValue(kPortSection, kPortKey, ini(), port);
    }

    TempFolder temp;
    FakeClock clock;
    SimulatedUnit unit;
    FakeMessages messages;
    Workstation ws;
};

}  // namespace tovme::test
