/*
 * Tests the text file that stores a simulated camcorder. FormatSimulatedUnit and
 * ParseSimulatedUnit must round-trip every field, and the text must show readable lines. Switch
 * names with blanks, quotes and escapes must come back unchanged, and each parse error must name
 * its line. The later tests use SaveSimulatedUnit, LoadSimulatedUnit and SimulatedUnit::plugIn.
 * Writes and injected faults must outlast a restart, and a damaged file must stay untouched while
 * a blank camcorder runs. A camcorder source callback must pick the file again at each Kiro_Open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SimulatedBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/SimulatedUnitFile.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so line ends are compared exactly as written.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every field is moved away from its bench value, so a field the format drops or rounds would make
// the states differ.
TEST(SimulatedUnitFile, EverythingSurvivesTheRoundTrip) {
    SimulatedUnitState state = test::SimulatedBench::camcorder();
    state.switches[1].pressed = true;
    state.switches[0].name = "REC START";  // names may hold blanks
    state.connected = false;
    state.version = 0x0105;
    state.port = 0x3BC;
    state.delayMs = 12;
    state.faults = {{UnitFaultKind::Read, 3, 0x20, -4, 0},
                    {UnitFaultKind::Write, 0x1A, 0xFF, -10, 3},
                    {UnitFaultKind::Page, 5, 0, -8, 1},
                    {UnitFaultKind::Drop, 0x1B, 0x3C, 0, 0}};
    // The largest 32-bit unsigned value, so a seed must not pass through a signed or narrower
    // type.
    state.seed = 4294967295u;
    // A tiny gain, a fractional negative offset and an offset above a byte check that numbers are
    // written with enough digits to read back equal.
    state.follows = {{0, 0x70, 0xA, 0x62, 0.5, 64, 2},
                     {0x1A, 0x00, 3, 0xFF, -0.1, -12.375, 0},
                     {0, 0x71, 0, 0x71, 1e-7, 65536, 255}};
    state.keyEffects = {{0x18, 0x34, UnitKeyEffectKind::Sets, 0, 0x72, 0x01},
                        {0xFF, 0x00, UnitKeyEffectKind::Holds, 0x1A, 0xFF, 0xFF}};
    std::string error;
    const auto parsed = ParseSimulatedUnit(FormatSimulatedUnit(state), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, state);
}

// camcorder() sets neither version nor seed, so "version 0202" and "seed 1" come from the Blank
// state. A drop fault is written without a code, so "fault drop 3 20 4" has one field fewer than
// the read fault.
TEST(SimulatedUnitFile, TextIsReadable) {
    SimulatedUnitState state = test::SimulatedBench::camcorder();
    state.faults = {{UnitFaultKind::Read, 0x1A, 0x07, -4, 2}, {UnitFaultKind::Drop, 3, 0x20, 0, 4}};
    state.follows = {{0, 0x70, 0xA, 0x62, 0.5, 64, 2}, {0x1A, 0x10, 0, 0x05, -1.25, 300, 0}};
    state.keyEffects = {{0x18, 0x34, UnitKeyEffectKind::Sets, 0, 0x72, 0x01}};
    const std::string text = FormatSimulatedUnit(state);
    // Row 00 of page 1A shows FF - address from the bench. The row of dashes is page 5's F0 to FF,
    // the bytes the bench leaves absent. In a switch line the two bytes before the pressed value
    // are its range, as the range error in MistakesNameTheirLine shows.
    for (const char* line :
         {"TovmeW simulated camcorder\n", "version 0202\n", "port 378\n", "connected yes\n",
          "sub-page-register 0 10 01 00\n", "write-enable 0 01 80\n", "write-enable 0 02 40\n",
          "switch 1 30 20 3F 28 released REC\n", "fault read 1A 07 -4 2\n", "fault drop 3 20 4\n",
          "page 1A\n", "00: FF FE FD FC FB FA F9 F8 F7 F6 F5 F4 F3 F2 F1 F0\n",
          "F0: -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n", "seed 1\n",
          "follow 0 70 from A 62 gain 0.5 offset 64 noise 2\n",
          "follow 1A 10 from 0 05 gain -1.25 offset 300 noise 0\n", "key 18 34 sets 0 72 01\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Names with inner blanks, a backslash or a leading # are written bare. Empty names, and names
// with edge blanks, tabs, quotes or CR/LF, are quoted with backslash escapes. Inside quotes a
// backslash doubles, as in the " A\\B\r\n" case.
TEST(SimulatedUnitFile, EverySwitchNameReadsBackAsItWasWritten) {
    struct Case {
        std::string name;
        const char* line;  // as the file shows it
    };
    const Case cases[] = {
        {"REC", "released REC\n"},
        {"REC PAUSE", "released REC PAUSE\n"},
        {"", "released \"\"\n"},
        {" EJECT", "released \" EJECT\"\n"},
        {"EJECT  ", "released \"EJECT  \"\n"},
        {"\tTAB", "released \"\\tTAB\"\n"},
        {"\"Q\" KEY", "released \"\\\"Q\\\" KEY\"\n"},
        {"A\\B", "released A\\B\n"},
        {" A\\B\r\n", "released \" A\\\\B\\r\\n\"\n"},
        {"# ZOOM", "released # ZOOM\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SimulatedUnitState state = SimulatedUnitState::Blank();
        state.switches = {{c.name, 0, 0x30, 0x20, 0x3F, 0x28}, {"PLAY", 0, 0x31, 0x00, 0x00, 0x00}};
        const std::string text = FormatSimulatedUnit(state);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        std::string error;
        const auto parsed = ParseSimulatedUnit(text, &error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->switches, state.switches);
    }
}

TEST(SimulatedUnitFile, AQuotedSwitchNameMustEndWithItsQuote) {
    for (const auto& [line, error] : std::vector<std::pair<std::string, std::string>>{
             {"switch 0 30 20 3F 28 released \"REC", "line 2: the quoted switch name does not end"},
             {"switch 0 30 20 3F 28 released \"REC\" PLAY", "line 2: text after the quoted switch name"},
             {"switch 0 30 20 3F 28 released \"R\\qC\"", "line 2: unknown escape in the switch name"}}) {
        SCOPED_TRACE(line);
        std::string why;
        EXPECT_FALSE(ParseSimulatedUnit("TovmeW simulated camcorder\n" + line + "\n", &why));
        EXPECT_EQ(why, error);
    }
}

// Found by fuzzing: a port of four digits came back as its last three after a save.
TEST(SimulatedUnitFile, EveryPortSurvivesASave) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "camcorder.txt";
    struct Case {
        std::int16_t port;
        const char* line;
    };
    const Case cases[] = {{0x378, "port 378\n"},
                          {0x000, "port 000\n"},
                          {0x3787, "port 3787\n"},
                          {0x1000, "port 1000\n"},
                          {static_cast<std::int16_t>(0xFFFF), "port FFFF\n"}};
    for (const auto& c : cases) {
        SimulatedUnitState state = SimulatedUnitState::Blank();
        state.port = c.port;
        ASSERT_TRUE(SaveSimulatedUnit(file, state));
        EXPECT_NE(readText(file).find(c.line), std::string::npos) << c.line;
        std::string error;
        const auto loaded = LoadSimulatedUnit(file, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->port, c.port) << c.line;
    }
}

// One message covers a follow line with a missing field and one with a wrong keyword.
constexpr char kFollowForm[] =
    "line 2: a follow line reads: follow <page> <address> from <page> <address> gain <g> offset <o> "
    "noise <n>";
constexpr char kKeyForm[] =
    "line 2: a key line reads: key <command> <sub-command> sets|holds <page> <address> <value>";

TEST(SimulatedUnitFile, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the file is empty"},
        {"Version=3.0\n", "line 1: this is not a simulated camcorder file"},
        {"TovmeW simulated camcorder\n00: 00\n", "line 2: memory row outside a page"},
        {"TovmeW simulated camcorder\npage 10\n", "line 2: no such page \"10\""},
        {"TovmeW simulated camcorder\npage 0\n05: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n",
         "line 3: row \"05:\" is not a multiple of 10"},
        {"TovmeW simulated camcorder\npage 0\n00: 00 00\n", "line 3: a memory row holds 16 bytes"},
        {"TovmeW simulated camcorder\n# note\npage 0\npage 0\n", "line 4: page 0 is listed twice"},
        {"TovmeW simulated camcorder\nfault read 0 10 -11 always\n", "line 2: bad code \"-11\""},
        {"TovmeW simulated camcorder\nswitch 0 30 20 3F 40 pressed REC\n",
         "line 2: the switch value lies outside its range"},
        {"TovmeW simulated camcorder\nwrite-enable 0 1 80\n", "line 2: bad address \"1\""},
        {"TovmeW simulated camcorder\nbattery low\n", "line 2: unknown entry \"battery\""},
        {"TovmeW simulated camcorder\nport 37870\n", "line 2: bad port \"37870\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 0.5 offset 64\n", kFollowForm},
        {"TovmeW simulated camcorder\nfollow 0 70 to A 62 gain 0.5 offset 64 noise 2\n", kFollowForm},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 1/2 offset 64 noise 2\n",
         "line 2: bad gain \"1/2\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain nan offset 64 noise 2\n",
         "line 2: bad gain \"nan\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 1 offset 0x40 noise 2\n",
         "line 2: bad offset \"0x40\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 1 offset 0 noise -1\n",
         "line 2: bad noise \"-1\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 1 offset 0 noise 1.5\n",
         "line 2: bad noise \"1.5\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from 10 62 gain 1 offset 0 noise 0\n",
         "line 2: no such page \"10\""},
        {"TovmeW simulated camcorder\nfollow 0 70 from A 62 gain 1 offset 0 noise 0\n"
         "follow 0 70 from A 63 gain 1 offset 0 noise 0\n",
         "line 3: byte 0:70 already follows another byte"},
        {"TovmeW simulated camcorder\nseed -1\n", "line 2: bad seed \"-1\""},
        {"TovmeW simulated camcorder\nkey 18 34 presses 0 72 01\n", kKeyForm},
        {"TovmeW simulated camcorder\nkey 18 34 sets 0 72\n", kKeyForm},
        {"TovmeW simulated camcorder\nkey 18 134 sets 0 72 01\n", "line 2: bad sub-command \"134\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSimulatedUnit(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// plugIn on a path whose folder does not exist yet creates the folder and a blank camcorder file
// at once.
TEST(SimulatedUnitFile, WritesSurviveARestart) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "Simulator" / "MZT-KQ40_NTSC_J.txt";
    {
        test::FakeClock clock;
        SimulatedUnit unit(clock);
        ASSERT_TRUE(unit.plugIn(file));
        EXPECT_TRUE(fs::exists(file)) << "a new camcorder is written at once";
        ASSERT_EQ(unit.Kiro_Open(0x378), 0);
        // A blank camcorder takes this write without any write-enable step.
        ASSERT_EQ(unit.SKiro_Write(2, 0x34, 0xAB), 0);
        unit.injectReadFault(4, 0x00, kiro::kReadError);
    }
    // After the unit is destroyed, the folder holds the camcorder file and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    test::FakeClock clock;
    SimulatedUnit unit(clock);
    ASSERT_TRUE(unit.plugIn(file));
    ASSERT_EQ(unit.Kiro_Open(0x378), 0);
    EXPECT_EQ(unit.SKiro_Read(2, 0x34), 0xAB);
    // Both the written byte and the injected read fault are back after the restart, so the fault
    // is stored in the file as well.
    EXPECT_EQ(unit.SKiro_Read(4, 0x00), kiro::kReadError);
}

TEST(SimulatedUnitFile, DamagedFileIsNeverOverwritten) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "camcorder.txt";
    std::ofstream(file) << "TovmeW simulated camcorder\nversion 0202\npage 0\n00: 00 zz 00 00 00 00 00 00 00 "
                           "00 00 00 00 00 00 00\n";
    const std::string before = readText(file);

    test::FakeClock clock;
    SimulatedUnit unit(clock);
    std::string error;
    EXPECT_FALSE(unit.plugIn(file, &error));
    // Errors from plugIn are prefixed with the file path, and lastError keeps the same text.
    EXPECT_EQ(error, file.string() + ", line 4: bad byte \"zz\"");
    EXPECT_EQ(unit.lastError(), error);
    ASSERT_EQ(unit.Kiro_Open(0x378), 0) << "a blank camcorder runs instead";
    EXPECT_EQ(unit.SKiro_Write(0, 0, 0x12), 0);
    // The unit still opens and accepts a write, yet the damaged file stays byte for byte as it
    // was.
    EXPECT_EQ(readText(file), before);
}

// The source callback is asked again at each Kiro_Open, so changing the captured path between a
// close and an open swaps camcorders.
TEST(SimulatedUnitFile, CamcorderFollowsItsSourceAtOpen) {
    test::TempFolder temp;
    test::FakeClock clock;
    ASSERT_TRUE(SaveSimulatedUnit(temp.path() / "a.txt", test::SimulatedBench::camcorder()));
    fs::path wanted = temp.path() / "a.txt";
    SimulatedUnit unit(clock);
    unit.setCamcorderSource([&] { return wanted; });
    ASSERT_EQ(unit.Kiro_Open(0x378), 0);
    EXPECT_EQ(unit.file(), temp.path() / "a.txt");
    // a.txt holds the bench camcorder, where A:01 is (10 * 16 + 1) & 0xFF = 0xA1.
    EXPECT_EQ(unit.SKiro_Read(0xA, 0x01), 0xA1);

    wanted = temp.path() / "b.txt";
    unit.Kiro_Close();
    ASSERT_EQ(unit.Kiro_Open(0x378), 0);
    // b.txt does not exist, so a blank camcorder is created, reads 00 and is written out.
    EXPECT_EQ(unit.SKiro_Read(0xA, 0x01), 0x00) << "a new, blank camcorder";
    EXPECT_TRUE(fs::exists(temp.path() / "b.txt"));
}

}  // namespace
