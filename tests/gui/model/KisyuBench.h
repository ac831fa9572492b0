#pragma once

#include "core/link/SimulatedUnit.h"
#include "core/shell/IniFile.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <filesystem>
#include <string>

namespace tovme::test {

// A workstation over two models, DCR-100 (NTSC: J) and MZT-KQ40 (NTSC: J, U; PAL: E), beside a
// shared folder that is never a model, with a simulated unit on port 378 attached to the link.
struct KisyuBench {
    TestWorkstation t;
    Workstation& ws = t.ws;
    FakeMessages& messages = t.messages;
    SimulatedUnit unit{t.clock};

    KisyuBench() {
        addDestination("MZT-KQ40", "NTSC", "J");
        addDestination("MZT-KQ40", "NTSC", "U");
        addDestination("MZT-KQ40", "PAL", "E");
        addDestination("DCR-100", "NTSC", "J");
        std::filesystem::create_directories(ws.installation().modelRoot() / "Keychk");
        ws.link.attach(unit);
    }
    ~KisyuBench() { ws.link.detach(); }

    // A destination with a configuration file whose first write-enable byte is 0:01.
    void addDestination(const std::string& model, const std::string& tvSystem, const std::string& dest) {
        const auto folder = ws.installation().modelRoot() / model / tvSystem / dest;
        std::filesystem::create_directories(folder);
        writeText(folder / (model + "-" + dest + ".cfg"),
                  "Version=3.0\r\nNo1," + model +
                      "\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n1A:00-FF\r\n"
                      "No4,1\r\n0:01:80\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n");
    }
    std::string saved(const char* section, const char* key) const {
        return ReadIniValue(section, key, ws.installation().iniFile());
    }
};

}  // namespace tovme::test
