/*
 * Tests SimulatedUnit's Kiro calls against the bench camcorder. The calls cover connection and
 * port, injected read, write, dropped-write and page faults, the sub-page register and the
 * write-enable entries. They also cover absent bytes, held switches, measured bytes that follow a
 * source with seeded noise, key commands and their log, the version and the bus delay. Each test
 * starts with the unit opened on port 378 and writing disabled, and untouched bytes read (page *
 * 16 + address) & 0xFF. update() changes the camcorder state mid-test, and state() shows the
 * stored bytes and remaining faults.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SimulatedBench.h"
#include "core/link/KiroLibrary.h"
#include "core/link/SimulatedUnit.h"
#include "support/FakeClock.h"

using namespace tovme;
using namespace std::chrono_literals;

namespace {

class SimulatedUnitTest : public ::testing::Test {
protected:
    // Opening in SetUp means every test starts connected and open, with both enable entries still
    // 00.
    void SetUp() override { ASSERT_EQ(unit.Kiro_Open(0x378), 0); }
    // Writes the two values the bench's write-enable entries ask for. The entries themselves take
    // writes while writing is disabled.
    void enable() {
        ASSERT_EQ(unit.SKiro_Write(0, 0x01, 0x80), 0);
        ASSERT_EQ(unit.SKiro_Write(0, 0x02, 0x40), 0);
    }

    test::SimulatedBench bench;
    // Declared after bench, so it binds to a unit that is already built.
    SimulatedUnit& unit = bench.unit;
};

// Pulling the cable makes the next call fail even though the unit was open, and a later Kiro_Open
// then fails and leaves it closed. Every call after that returns kNotConnected, and key commands
// are not logged. The failed page read leaves no buffer behind.
TEST_F(SimulatedUnitTest, NotConnectedFailsOpenAndEverythingAfterIt) {
    unit.setConnected(false);
    EXPECT_EQ(unit.SKiro_Read(0, 0), kiro::kNotConnected) << "pulling the cable while open";
    EXPECT_EQ(unit.Kiro_Open(0x378), kiro::kNotConnected);
    EXPECT_FALSE(unit.isOpen());
    EXPECT_EQ(unit.SKiro_Version(), kiro::kNotConnected);
    EXPECT_EQ(unit.NKiro_Cmd_Start(40, 1, 0, 0), kiro::kNotConnected);
    EXPECT_TRUE(unit.keyCommands().empty());
    EXPECT_EQ(unit.SKiro_Page_Read(0), kiro::kNotConnected);
    EXPECT_EQ(unit.SKiro_Get_Data(0, 5), kiro::kNoByte) << "a failed page read leaves no byte";

    unit.setConnected(true);
    // Connection alone is not enough: only the bench port 378 opens.
    EXPECT_EQ(unit.Kiro_Open(0x3BC), kiro::kNotConnected) << "the unit sits on 378";
    EXPECT_EQ(unit.Kiro_Open(0x378), 0);
    EXPECT_EQ(unit.SKiro_Read(0, 0x05), 0x05);
}

TEST_F(SimulatedUnitTest, ReadFaultsGiveTheirCodeWhereverTheByteIsRead) {
    // Covers codes -1 to -10, the same range the file format accepts. clearFaults leaves only the
    // fault of the current round.
    for (std::int16_t code = -1; code >= -10; --code) {
        SCOPED_TRACE(code);
        unit.clearFaults();
        unit.injectReadFault(3, 0x20, code);
        EXPECT_EQ(unit.SKiro_Read(3, 0x20), code);
        EXPECT_EQ(unit.SKiro_Get_Byte(), kiro::kNoByte);
        // 3:21 is (48 + 33) & 0xFF = 0x51.
        EXPECT_EQ(unit.SKiro_Read(3, 0x21), 0x51) << "its neighbour reads";
        ASSERT_EQ(unit.SKiro_Direct_Page_Set(3), 0);
        EXPECT_EQ(unit.SKiro_Read_Address(0x20), code);
        // The fault reaches the byte by page and address too, and a page read that meets it fails
        // whole, so even 3:21 has no buffered byte.
        EXPECT_EQ(unit.SKiro_Page_Read(3), code);
        EXPECT_EQ(unit.SKiro_Get_Data(3, 0x21), kiro::kNoByte);
    }
}

// Each write route reaches byte 3:20. For SKiro_PWrite, the page buffer also holds 99 at 3:00,
// which stays 0x30 because the failed page write stores nothing.
TEST_F(SimulatedUnitTest, WriteFaultsFailEveryWriteRoutineAndChangeNothing) {
    enable();
    const std::vector<std::pair<std::string, std::function<std::int16_t()>>> writes = {
        {"SKiro_Write", [&] { return unit.SKiro_Write(3, 0x20, 0x99); }},
        {"SKiro_Write_Only", [&] { return unit.SKiro_Write_Only(3, 0x20, 0x99); }},
        {"SKiro_Store",
         [&] {
             EXPECT_EQ(unit.SKiro_Set(3, 0x20, 0x99), 0);
             return unit.SKiro_Store();
         }},
        {"SKiro_PWrite",
         [&] {
             EXPECT_EQ(unit.SKiro_Set_Data(3, 0x00, 0x99), 0);
             return unit.SKiro_PWrite(3);
         }},
    };
    for (const auto& [name, write] : writes) {
        unit.clearFaults();
        unit.injectWriteFault(3, 0x20, kiro::kDataNotChanged);
        EXPECT_EQ(write(), kiro::kDataNotChanged) << name;
        EXPECT_EQ(unit.state().byteAt(3, 0x20), 0x50) << name;
        EXPECT_EQ(unit.state().byteAt(3, 0x00), 0x30) << name;
    }
}

// A drop with count 1 is used up by the first write that reaches the byte. The call still answers
// 0, and 3:20 keeps 0x50 (3 * 16 + 32).
TEST_F(SimulatedUnitTest, DroppedWriteAnswersSuccessButKeepsTheByte) {
    enable();
    const std::vector<std::pair<std::string, std::function<std::int16_t()>>> writes = {
        {"SKiro_Write", [&] { return unit.SKiro_Write(3, 0x20, 0x99); }},
        {"SKiro_Write_Only", [&] { return unit.SKiro_Write_Only(3, 0x20, 0x99); }},
        {"SKiro_Store",
         [&] {
             EXPECT_EQ(unit.SKiro_Set(3, 0x20, 0x99), 0);
             return unit.SKiro_Store();
         }},
        {"SKiro_PWrite",
         [&] {
             EXPECT_EQ(unit.SKiro_Set_Data(3, 0x20, 0x99), 0);
             EXPECT_EQ(unit.SKiro_Set_Data(3, 0x21, 0x98), 0);
             return unit.SKiro_PWrite(3);
         }},
    };
    for (const auto& [name, write] : writes) {
        unit.clearFaults();
        unit.injectDroppedWrite(3, 0x20, 1);
        EXPECT_EQ(write(), 0) << name;
        EXPECT_EQ(unit.SKiro_Read(3, 0x20), 0x50) << name;
        EXPECT_TRUE(unit.state().faults.empty()) << name;
        // Only the faulty byte is lost; the next write of it is stored.
        if (name == "SKiro_PWrite") {
            // On the page write only the faulty byte is lost, and 3:21 takes 98.
            EXPECT_EQ(unit.state().byteAt(3, 0x21), 0x98);
        }
        EXPECT_EQ(unit.SKiro_Write(3, 0x20, 0x99), 0) << name;
        EXPECT_EQ(unit.SKiro_Read(3, 0x20), 0x99) << name;
        // Puts 50 back so the next write route starts from the same byte.
        EXPECT_EQ(unit.SKiro_Write(3, 0x20, 0x50), 0) << name;
    }
}

// Without enable() the write fails with kWriteError and the drop stays in the list, so the
// write-enable check comes before the drop and a refused write uses up no count.
TEST_F(SimulatedUnitTest, DroppedWriteStillObeysTheWriteEnableRule) {
    unit.injectDroppedWrite(3, 0x20);
    EXPECT_EQ(unit.SKiro_Write(3, 0x20, 0x99), kiro::kWriteError);
    EXPECT_EQ(unit.state().faults.size(), 1u);
}

TEST_F(SimulatedUnitTest, CountedFaultFailsThatManyTimesThenGoes) {
    // With count 2, each failing read lowers remaining by one, and the fault leaves the list when
    // it reaches zero.
    unit.injectReadFault(3, 0x20, kiro::kBusy, 2);
    EXPECT_EQ(unit.SKiro_Read(3, 0x20), kiro::kBusy);
    EXPECT_EQ(unit.state().faults.at(0).remaining, 1);
    EXPECT_EQ(unit.SKiro_Read(3, 0x20), kiro::kBusy);
    EXPECT_TRUE(unit.state().faults.empty());
    EXPECT_EQ(unit.SKiro_Read(3, 0x20), 0x50);
}

// enable() shows that the page write fails because of the page fault, not the enable rule.
TEST_F(SimulatedUnitTest, PageThatDoesNotChange) {
    enable();
    unit.injectPageFault(5);
    EXPECT_EQ(unit.SKiro_Direct_Page_Set(5), kiro::kPageNotChanged);
    // A failed page change does not fall back to reading the page selected before.
    EXPECT_EQ(unit.SKiro_Read_Address(0x00), kiro::kPageNotChanged) << "not the page selected before";
    EXPECT_EQ(unit.SKiro_Page_Read(5), kiro::kPageNotChanged);
    EXPECT_EQ(unit.SKiro_Get_Data(5, 0), kiro::kNoByte);
    // Filling the buffer needs no page change, but writing it back does, so 5:00 keeps 0x50.
    EXPECT_EQ(unit.SKiro_Set_Data(5, 0, 0x77), 0);
    EXPECT_EQ(unit.SKiro_PWrite(5), kiro::kPageNotChanged);
    EXPECT_EQ(unit.state().byteAt(5, 0), 0x50);
    EXPECT_EQ(unit.SKiro_Read(5, 0x01), 0x51) << "byte reads name their page themselves";
    EXPECT_EQ(unit.SKiro_Direct_Page_Set(4), 0);
    EXPECT_EQ(unit.SKiro_Read_Address(0x01), 0x41);
}

// Tracing is turned on so the first recorded call can be checked at the end.
TEST_F(SimulatedUnitTest, SubPagesFollowTheRegister) {
    unit.setTracing(true);
    // The sequence the workstation uses: write enable, then set-and-store of the register. The
    // register takes it while writing is still disabled (the second enable byte is 00).
    ASSERT_EQ(unit.SKiro_Write_Only(0, 1, 0x80), 0);
    // Only the first entry is written, so writing stays disabled, yet the register at 0:10 still
    // takes a set and a store.
    EXPECT_EQ(unit.SKiro_Set(0, 0x10, 0x01), 0) << "setting only latches";
    EXPECT_FALSE(unit.subPagesSelected());
    ASSERT_EQ(unit.SKiro_Store(), 0);
    EXPECT_TRUE(unit.subPagesSelected());
    EXPECT_FALSE(unit.writeEnabled());
    EXPECT_EQ(unit.SKiro_Write(0, 0x11, 0x01), kiro::kWriteError) << "the byte beside it stays locked";
    // With sub pages selected, page A reads sub page 1A, whose byte 00 is FF - 00. Page B has no
    // 1B here, and page 9 stays as it was.
    EXPECT_EQ(unit.SKiro_Read(0xA, 0x00), 0xFF) << "sub page 1A";
    EXPECT_EQ(unit.SKiro_Read(0xB, 0x00), kiro::kNoByteRead) << "this camcorder has no 1B";
    EXPECT_EQ(unit.SKiro_Read(0x9, 0x00), 0x90) << "RAM pages stay";
    ASSERT_EQ(unit.SKiro_Page_Read(0xA), 0);
    // The page buffer is filled from the sub page too: 1A:0F is FF - 0F = F0.
    EXPECT_EQ(unit.SKiro_Get_Data(0xA, 0x0F), 0xF0);

    ASSERT_EQ(unit.SKiro_Set(0, 0x10, 0x00), 0);
    ASSERT_EQ(unit.SKiro_Store(), 0);
    EXPECT_FALSE(unit.subPagesSelected());
    // With the register back at 00, page A again reads its main byte, 10 * 16 = 0xA0.
    EXPECT_EQ(unit.SKiro_Read(0xA, 0x00), 0xA0);
    // Trace entries show the call name, decimal arguments and result.
    EXPECT_EQ(unit.trace().front(), "SKiro_Write_Only(0,1,128)=0");
    // The earlier store used up the latched value, so a store with nothing set fails.
    EXPECT_EQ(unit.SKiro_Store(), kiro::kDataFormat) << "a store without a set";
}

// Both entries must hold their exact values. 0x41 fails although it has bit 0x40 set, and
// SKiro_Write and SKiro_PWrite follow the same rule.
TEST_F(SimulatedUnitTest, WriteEnableNeedsEveryEntry) {
    struct Case {
        int first, second;
        std::int16_t expected;
    };
    for (const Case& c :
         {Case{0x00, 0x00, kiro::kWriteError}, Case{0x80, 0x00, kiro::kWriteError},
          Case{0x00, 0x40, kiro::kWriteError}, Case{0x80, 0x41, kiro::kWriteError}, Case{0x80, 0x40, 0}}) {
        SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.second));
        ASSERT_EQ(unit.SKiro_Write(0, 0x01, static_cast<std::int16_t>(c.first)), 0)
            << "entries are always writable";
        ASSERT_EQ(unit.SKiro_Write(0, 0x02, static_cast<std::int16_t>(c.second)), 0);
        EXPECT_EQ(unit.SKiro_Write(3, 0x20, 0x66), c.expected);
        // Filling the buffer touches only the library's buffer, so it answers 0 whatever the
        // enable state.
        EXPECT_EQ(unit.SKiro_Set_Data(3, 0x21, 0x66), 0);
        EXPECT_EQ(unit.SKiro_PWrite(3), c.expected);
    }
}

// Page 5 bytes F0 to FF are absent on the bench camcorder.
TEST_F(SimulatedUnitTest, AbsentBytes) {
    enable();
    EXPECT_EQ(unit.SKiro_Read(5, 0xF3), kiro::kNoByteRead);
    EXPECT_EQ(unit.SKiro_Write(5, 0xF3, 0x12), kiro::kWriteError);
    // A page with absent bytes still reads as a whole, and only the absent bytes are missing from
    // the buffer.
    EXPECT_EQ(unit.SKiro_Page_Read(5), 0);
    EXPECT_EQ(unit.SKiro_Get_Data(5, 0xF3), kiro::kNoByte);
    // Writing the page back as read leaves the missing bytes missing.
    for (int a = 0; a < 256; ++a) ASSERT_EQ(unit.SKiro_Set_Data(5, a, (a + 1) & 0xFF), 0);
    EXPECT_EQ(unit.SKiro_PWrite(5), 0);
    // The page write succeeds and stores the bytes that exist, such as 5:10 = (0x10 + 1) = 0x11,
    // while 5:F3 stays absent.
    EXPECT_EQ(unit.state().byteAt(5, 0xF3), kiro::kNoByte);
    EXPECT_EQ(unit.state().byteAt(5, 0x10), 0x11);
}

TEST_F(SimulatedUnitTest, PressedSwitchHoldsItsByte) {
    enable();
    // Before any press, 1:30 reads stored memory, 16 + 48 = 0x40.
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x40);
    ASSERT_TRUE(unit.pressSwitch("REC"));
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x28);
    ASSERT_EQ(unit.SKiro_Direct_Page_Set(1), 0);
    EXPECT_EQ(unit.SKiro_Read_Address(0x30), 0x28);
    ASSERT_TRUE(unit.pressSwitch("PLAY"));
    // With REC (28) and PLAY (50) both pressed on 1:30, the one listed later in the camcorder
    // wins.
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x50) << "the last listed of two pressed switches";
    ASSERT_TRUE(unit.releaseSwitch("PLAY"));
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x28);
    ASSERT_EQ(unit.SKiro_Write(1, 0x30, 0x07), 0) << "the memory under a held switch";
    // The write goes to the memory under the switch, and reads keep showing 28 until the switch is
    // released.
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x28);
    unit.releaseAllSwitches();
    EXPECT_EQ(unit.SKiro_Read(1, 0x30), 0x07);
    // An unknown switch name returns false.
    EXPECT_FALSE(unit.pressSwitch("EJECT"));
}

// A measured byte 3:40 that follows the adjustment byte A:62.
UnitFollow levelRule(double gain, double offset, int noise) {
    return UnitFollow{3, 0x40, 0xA, 0x62, gain, offset, noise};
}

TEST_F(SimulatedUnitTest, MeasuredByteIsGainTimesSourcePlusOffsetRoundedAndClamped) {
    struct Case {
        double gain, offset;
        int source, expected;
    };
    const Case cases[] = {
        {1, 0, 0x40, 0x40}, {0.5, 64, 0x80, 0x80},    {0.5, 64, 0x00, 0x40}, {0.5, 0, 3, 2},
        {0.5, 0, 5, 3},     {-0.75, 224, 0x80, 0x80}, {-0.5, 0, 3, 0},       {-1, 0, 5, 0},
        {2, 0, 200, 255},   {1.5, -32, 0xAA, 0xDF},   {0, 0x33, 0xFF, 0x33}, {0.25, 16, 0xFF, 80},
    };
    enable();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gain) + " x " + std::to_string(c.source) + " + " +
                     std::to_string(c.offset));
        // Each case replaces the follow list, so only this one rule applies.
        unit.update([&](SimulatedUnitState& s) { s.follows = {levelRule(c.gain, c.offset, 0)}; });
        // The source A:62 is set with a plain write after enable().
        ASSERT_EQ(unit.SKiro_Write_Only(0xA, 0x62, static_cast<std::int16_t>(c.source)), 0);
        EXPECT_EQ(unit.SKiro_Read(3, 0x40), c.expected);
        EXPECT_EQ(unit.SKiro_Get_Byte(), c.expected);
        ASSERT_EQ(unit.SKiro_Direct_Page_Set(3), 0);
        EXPECT_EQ(unit.SKiro_Read_Address(0x40), c.expected);
        ASSERT_EQ(unit.SKiro_Page_Read(3), 0);
        EXPECT_EQ(unit.SKiro_Get_Data(3, 0x40), c.expected);
        // 3:41 is 48 + 65 = 0x71.
        EXPECT_EQ(unit.SKiro_Get_Data(3, 0x41), 0x71) << "its neighbour is stored memory";
    }
}

// Gain 1 and offset 1 on a source that starts at (160 + 98) & 0xFF = 02, so the measured byte
// reads 03.
TEST_F(SimulatedUnitTest, MeasuredByteFollowsTheStoredSourceOnly) {
    enable();
    unit.update([](SimulatedUnitState& s) {
        s.follows = {levelRule(1, 1, 0), UnitFollow{5, 0x10, 5, 0xF0, 1, 0, 0}};
        s.switches.push_back({"LEVEL", 3, 0x40, 0x00, 0xFF, 0x99, false});
    });
    // A write to the measured byte stores 07 underneath, while reads keep giving the measured
    // value.
    ASSERT_EQ(unit.SKiro_Write(3, 0x40, 0x07), 0) << "the stored byte underneath takes writes";
    EXPECT_EQ(unit.state().byteAt(3, 0x40), 0x07);
    EXPECT_EQ(unit.SKiro_Read(3, 0x40), 0x03) << "A:62 holds 02";
    ASSERT_EQ(unit.SKiro_Write(0xA, 0x62, 0x10), 0);
    EXPECT_EQ(unit.SKiro_Read(3, 0x40), 0x11) << "read anew from the current source";
    ASSERT_TRUE(unit.pressSwitch("LEVEL"));
    EXPECT_EQ(unit.SKiro_Read(3, 0x40), 0x99) << "a pressed switch comes first";
    // 5:10 follows 5:F0, which is absent, so the measured read finds no byte.
    EXPECT_EQ(unit.SKiro_Read(5, 0x10), kiro::kNoByteRead) << "its source is a byte the camcorder lacks";
    unit.update([](SimulatedUnitState& s) { s.follows.clear(); });
    unit.releaseAllSwitches();
    // With the follow rule removed and the switch released, the stored 07 shows again.
    EXPECT_EQ(unit.SKiro_Read(3, 0x40), 0x07);
}

// Noise n adds a whole number from -n to n before clamping. Each update restarts the draws from
// the seed, so the same seed gives the same 200 values and seed 8 gives others.
TEST_F(SimulatedUnitTest, NoiseStaysWithinItsRangeAndRepeatsForTheSameSeed) {
    enable();
    const auto reads = [](SimulatedUnit& u, std::uint32_t seed, int centre, int noise) {
        u.update([&](SimulatedUnitState& s) {
            s.seed = seed;
            s.follows = {levelRule(1, 0, noise)};
        });
        EXPECT_EQ(u.SKiro_Write_Only(0xA, 0x62, static_cast<std::int16_t>(centre)), 0);
        std::vector<int> values;
        for (int i = 0; i < 200; ++i) values.push_back(u.SKiro_Read(3, 0x40));
        return values;
    };
    const std::vector<int> first = reads(unit, 7, 0x80, 2);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0x7E, 0x7F, 0x80, 0x81, 0x82}));
    EXPECT_EQ(reads(unit, 7, 0x80, 2), first) << "a change starts the draws again";
    EXPECT_NE(reads(unit, 8, 0x80, 2), first);
    const std::vector<int> top = reads(unit, 7, 0xFE, 3);
    // At 0xFE with noise 3 the draws reach FB to 101, and clamping turns the top ones into FF.
    EXPECT_EQ(std::set<int>(top.begin(), top.end()), (std::set<int>{0xFB, 0xFC, 0xFD, 0xFE, 0xFF}))
        << "clamped after the draw";

    test::FakeClock clock;
    // A second unit built from a copy of this state, with its own clock, draws the same sequence.
    SimulatedUnit other(clock, unit.state());
    ASSERT_EQ(other.Kiro_Open(0x378), 0);
    EXPECT_EQ(reads(other, 7, 0xFE, 3), top) << "another unit with the same camcorder reads the same";
}

// Key effects act while writing is disabled. A Sets effect changes the stored byte at start and
// keeps it after stop. A Holds effect shows its value only while the command runs, and the stored
// byte stays as it was.
TEST_F(SimulatedUnitTest, KeyCommandsSetOrHoldBytes) {
    unit.update([](SimulatedUnitState& s) {
        s.keyEffects = {{0x18, 0x34, UnitKeyEffectKind::Sets, 1, 0x72, 0x01},
                        {0x28, 0x33, UnitKeyEffectKind::Holds, 1, 0x73, 0x5A},
                        {0x18, 0x30, UnitKeyEffectKind::Sets, 5, 0xF0, 0x01}};
    });
    ASSERT_FALSE(unit.writeEnabled());
    ASSERT_EQ(unit.NKiro_Cmd_Start(0x18, 0x34, 0, 0), 0);
    EXPECT_EQ(unit.SKiro_Read(1, 0x72), 0x01) << "the camcorder changes its own mode byte";
    ASSERT_EQ(unit.NKiro_Cmd_Stop(0x18, 0x34, 0, 0), 0);
    EXPECT_EQ(unit.SKiro_Read(1, 0x72), 0x01) << "and keeps it";
    EXPECT_EQ(unit.state().byteAt(1, 0x72), 0x01);

    ASSERT_EQ(unit.NKiro_Cmd_Start(0x28, 0x34, 0, 0), 0);
    // 28/34 has no effect listed, so 1:73 reads its stored (16 + 0x73) = 0x83.
    EXPECT_EQ(unit.SKiro_Read(1, 0x73), 0x83) << "another command";
    ASSERT_EQ(unit.NKiro_Cmd_Start(0x28, 0x33, 0, 0), 0);
    EXPECT_EQ(unit.SKiro_Read(1, 0x73), 0x5A);
    ASSERT_EQ(unit.NKiro_Cmd_Stop(0x28, 0x33, 0, 0), 0);
    EXPECT_EQ(unit.SKiro_Read(1, 0x73), 0x83);
    EXPECT_EQ(unit.state().byteAt(1, 0x73), 0x83);

    ASSERT_EQ(unit.NKiro_Cmd_Start(0x18, 0x30, 0, 0), 0);
    // 5:F0 is absent, so the Sets effect does not create it.
    EXPECT_EQ(unit.state().byteAt(5, 0xF0), kiro::kNoByte) << "no byte is made where there is none";
}

// NKiro_Status(3) reads 1 while a key command runs and 0 otherwise. Status 2 and sub-command 256
// are refused with kDataFormat, and the refused start is not logged.
TEST_F(SimulatedUnitTest, KeyCommandsAreRecordedWithTheirTimes) {
    EXPECT_EQ(unit.NKiro_Status(3), 0);
    ASSERT_EQ(unit.NKiro_Cmd_Start(40, 0x2A, 0, 0), 0);
    EXPECT_EQ(unit.NKiro_Status(3), 1);
    bench.clock.advance(3s);
    ASSERT_EQ(unit.NKiro_Cmd_Stop(40, 0x2A, 0, 0), 0);
    EXPECT_EQ(unit.NKiro_Status(3), 0);
    EXPECT_EQ(unit.NKiro_Status(2), kiro::kDataFormat);
    EXPECT_EQ(unit.NKiro_Cmd_Start(24, 256, 0, 0), kiro::kDataFormat);

    const auto& log = unit.keyCommands();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].start);
    EXPECT_FALSE(log[1].start);
    EXPECT_EQ(log[1].command, 40);
    EXPECT_EQ(log[1].subCommand, 0x2A);
    // Each log entry holds the steady time and a wall time from the fake clock, so the 3 s advance
    // appears in both.
    EXPECT_EQ(log[1].steady - log[0].steady, 3s);
    EXPECT_EQ(log[0].time.hour, 10);
    EXPECT_EQ(log[1].time.second, 3);
}

// Each call that uses the bus waits delayMs. Version, Read and Page_Read make three calls, so 3 *
// 5 = 15 ms, while Get_Data adds nothing.
TEST_F(SimulatedUnitTest, VersionAndBusDelayPerCall) {
    EXPECT_EQ(unit.SKiro_Version(), 0x0202);
    unit.update([](SimulatedUnitState& s) {
        s.version = 0x0310;
        s.delayMs = 5;
    });
    const auto before = bench.clock.slept();
    EXPECT_EQ(unit.SKiro_Version(), 0x0310);
    unit.SKiro_Read(0, 0);
    unit.SKiro_Page_Read(0);
    unit.SKiro_Get_Data(0, 0);  // the library's own buffer: no bus time
    EXPECT_EQ(bench.clock.slept() - before, 15ms);
}

}  // namespace
