/*
 * Tests reading and saving a workstation's model record through TovmeW.ini in a temporary
 * installation folder. Reading fills model, destination, TV system and port from their sections.
 * It reports 1 only when model, destination and port are all present. Saving appends those
 * sections after any already in the file, and reports 0 when the file cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/shell/ModelSettings.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::readText;
using test::writeText;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder that serves as both the installation root and the home
// of registry.ini, with fake messages and clock, so nothing outside the folder is touched.
struct ModelSettingsTest : ::testing::Test {
    test::TempFolder temp;
    test::FakeMessages messages;
    test::FakeClock clock;
    Workstation ws{Installation(temp.path(), temp.path() / "registry.ini"), messages, clock};
};

}  // namespace

TEST_F(ModelSettingsTest, NoSettingsFileMeansNoModel) {
    // Stale values show that a missing settings file clears the record rather than leaving it as
    // it was.
    ws.current.model = "LEFT-OVER";
    ws.current.port = "378";
    EXPECT_EQ(ReadModelSettings(ws), 0);
    EXPECT_EQ(ws.current.model, "");
    EXPECT_EQ(ws.current.port, "");
}

TEST_F(ModelSettingsTest, TheModelIsSetOnlyWithModelDestinationAndPort) {
    struct Case {
        const char* name;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"all four",
         "[ModelName]\r\nModel=MZT-KQ40\r\n[NT/PAL]\r\nNP=PAL\r\n[Destination]\r\nDest=J\r\n"
         "[PortAddress]\r\nPort=3BC\r\n",
         1},
        {"no system",
         "[ModelName]\r\nModel=MZT-KQ40\r\n[Destination]\r\nDest=J\r\n[PortAddress]\r\nPort=3BC\r\n", 1},
        {"no model", "[NT/PAL]\r\nNP=PAL\r\n[Destination]\r\nDest=J\r\n[PortAddress]\r\nPort=3BC\r\n", 0},
        {"empty destination",
         "[ModelName]\r\nModel=MZT-KQ40\r\n[Destination]\r\nDest=\r\n[PortAddress]\r\nPort=3BC\r\n", 0},
        {"no port", "[ModelName]\r\nModel=MZT-KQ40\r\n[Destination]\r\nDest=J\r\n", 0},
    };
    // All cases reuse one workstation, so the fields checked after the loop come from the last
    // file, the one without a port.
    for (const Case& c : cases) {
        writeText(temp.path() / "TovmeW.ini", c.text);
        EXPECT_EQ(ReadModelSettings(ws), c.expected) << c.name;
    }
    // The last file read lacks the port; the rest is still taken over.
    EXPECT_EQ(ws.current.model, "MZT-KQ40");
    EXPECT_EQ(ws.current.dest, "J");
    // Empty because the last file has no NT/PAL section, though an earlier case's file set PAL.
    EXPECT_EQ(ws.current.tvSystem, "");
}

TEST_F(ModelSettingsTest, SavedSettingsReadBackAndOtherSettingsStay) {
    writeText(temp.path() / "TovmeW.ini", "[Printer]\r\npaper=A4\r\n");
    ws.current.model = "MZT-KQ40";
    ws.current.dest = "J";
    ws.current.tvSystem = "NTSC";
    ws.current.port = "278";
    EXPECT_EQ(SaveModelSettings(ws), 1);
    // The new sections follow the existing Printer section in the order ModelName, PortAddress,
    // NT/PAL, Destination, each line ending in CRLF.
    EXPECT_EQ(readText(temp.path() / "TovmeW.ini"),
              "[Printer]\r\npaper=A4\r\n[ModelName]\r\nModel=MZT-KQ40\r\n[PortAddress]\r\nPort=278\r\n"
              "[NT/PAL]\r\nNP=NTSC\r\n[Destination]\r\nDest=J\r\n");

    // Clearing the record first proves the values come back from the file.
    ws.current = ModelRecord{};
    EXPECT_EQ(ReadModelSettings(ws), 1);
    EXPECT_EQ(ws.current.model, "MZT-KQ40");
    EXPECT_EQ(ws.current.dest, "J");
    EXPECT_EQ(ws.current.tvSystem, "NTSC");
    EXPECT_EQ(ws.current.port, "278");
}

TEST_F(ModelSettingsTest, SaveReportsAFailedWrite) {
    fs::create_directory(temp.path() / "TovmeW.ini");  // in the way of the settings file
    ws.current.model = "MZT-KQ40";
    EXPECT_EQ(SaveModelSettings(ws), 0);
}
