/*
 * Checks the camcorder built from a parsed model configuration, the file each model's camcorder is
 * kept in, and the swap of camcorders when the workstation's selected model changes.
 * SimulatedCamcorderFor turns a ModelConfig into a SimulatedUnitState, and SimulatedCamcorderFile
 * maps a ModelRecord to a path under a root folder. At each CheckLink, the unit handed to the
 * workstation by UseSimulatedUnit gets the file of the model selected at that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LinkBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelConfig.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Lines end in CRLF, and the tests swap the model name for another to get a second model with the
// same layout.
const char kConfig[] =
    "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01\r\n0:00-FF\r\n1:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n1A:00-FF\r\n"
    "No4,2\r\n0:01:80\r\n2:02:40\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n";

// A failed parse is reported, but its config is still returned, so the test goes on and also shows
// the mismatches that follow from it.
ModelConfig Parsed(const std::string& text) {
    const auto read = ParseModelConfig(text);
    EXPECT_EQ(read.status, ModelConfigRead::Status::Read);
    return read.config;
}

TEST(SimulatedCamcorder, MatchesTheModelConfiguration) {
    const SimulatedUnitState state = SimulatedCamcorderFor(Parsed(kConfig));
    for (int page : {0x0, 0x1, 0xA, 0x1A}) EXPECT_NE(state.byteAt(page, 0x80), -1) << page;
    for (int page : {0x3, 0x9, 0xB, 0x1B}) EXPECT_EQ(state.byteAt(page, 0x80), -1) << page;
    EXPECT_EQ(state.writeEnable, (std::vector<UnitEnableByte>{{0, 0x01, 0x80}, {2, 0x02, 0x40}}));
    EXPECT_EQ(state.byteAt(0, 0x01), 0x00) << "writing starts disabled";
    // Byte 2:02 exists only because a write-enable entry names it, and its neighbour 2:03 stays
    // absent.
    EXPECT_EQ(state.byteAt(2, 0x02), 0x00) << "on a page the model does not list";
    EXPECT_EQ(state.byteAt(2, 0x03), -1);
    EXPECT_EQ(state.subPage, (UnitSubPageRegister{0, 0x10, 0x01, 0x00}));
    EXPECT_EQ(state.byteAt(0, 0x10), 0x00);
    EXPECT_EQ(state.byteAt(0, 0x1F) & 0x08, 0) << "keys not prohibited";

    // Building twice from the same text gives equal states, while changing only the model name
    // changes the page bytes.
    EXPECT_EQ(SimulatedCamcorderFor(Parsed(kConfig)), state) << "the same model, the same bytes";
    std::string other = kConfig;
    other.replace(other.find("MZT-KQ40"), 8, "MZT-KQ50");
    EXPECT_NE(SimulatedCamcorderFor(Parsed(other)).pages, state.pages);
}

// Files are named <model>_<tvSystem>_<dest>.txt in the root's Simulator folder. Records with empty
// fields, or with ".." or "../../x" in a field, get Camcorder.txt there instead.
TEST(SimulatedCamcorder, FileNames) {
    const fs::path root = "/inst";
    struct Case {
        std::string model, tvSystem, dest;
        const char* file;
    };
    const std::vector<Case> cases = {
        {"MZT-KQ40", "NTSC", "J", "/inst/Simulator/MZT-KQ40_NTSC_J.txt"},
        {"MZT-KQ40", "PAL", "CEE", "/inst/Simulator/MZT-KQ40_PAL_CEE.txt"},
        {"", "", "", "/inst/Simulator/Camcorder.txt"},
        {"..", "NTSC", "J", "/inst/Simulator/Camcorder.txt"},
        {"MZT", "NTSC", "../../x", "/inst/Simulator/Camcorder.txt"},
    };
    for (const auto& c : cases) {
        ModelRecord record;
        record.model = c.model;
        record.tvSystem = c.tvSystem;
        record.dest = c.dest;
        EXPECT_EQ(SimulatedCamcorderFile(root, record), fs::path(c.file)) << c.file;
    }
}

TEST(SimulatedCamcorder, TheSelectedModelsCamcorderIsPluggedInAtOpen) {
    test::LinkBench bench;
    auto& ws = bench.ws;
    SimulatedUnit unit(bench.bench.clock, SimulatedUnitState{});
    UseSimulatedUnit(unit, ws);
    const auto selectModel = [&](const std::string& model) {
        ws.current.model = model;
        ws.current.dest = "J";
        ws.current.tvSystem = "NTSC";
        ws.current.cfgPath = bench.temp.path() / (model + "-J.cfg");
        std::string text = kConfig;
        text.replace(text.find("MZT-KQ40"), 8, model);
        // Written in binary so the CRLF line ends reach the file unchanged.
        std::ofstream(ws.current.cfgPath, std::ios::binary) << text;
    };

    selectModel("MZT-KQ40");
    ASSERT_TRUE(CheckLink(ws));
    EXPECT_EQ(unit.file(), bench.temp.path() / "Simulator" / "MZT-KQ40_NTSC_J.txt");
    WriteEnableEntries(ws, true);
    int flag = 0;
    // Writing C4 to 1:00 between turning the write-enable entries on and off must leave the error
    // flag at 0.
    WriteByte(ws, "1", "00", "C4", flag);
    WriteEnableEntries(ws, false);
    EXPECT_EQ(flag, 0);

    selectModel("MZT-KQ50");
    ASSERT_TRUE(CheckLink(ws));
    EXPECT_EQ(unit.file(), bench.temp.path() / "Simulator" / "MZT-KQ50_NTSC_J.txt");

    selectModel("MZT-KQ40");
    ASSERT_TRUE(CheckLink(ws));
    // Selecting the first model again plugs its file back in, and that file still holds the byte
    // written before the second model was selected.
    EXPECT_EQ(ReadByte(ws, "1", "00"), "C4") << "the first camcorder kept what was written";
}

}  // namespace
