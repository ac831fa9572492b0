/*
 * Checks how switch-table rows become simulated switches on a unit, and how a unit state is set so
 * that no switch reads pressed at rest.
 */
#include "core/switchcheck/SimulatedSwitches.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace tovme::test {
namespace {

TEST(SimulatedSwitches, RowsBecomeSwitchesThatReadInsideTheirRange) {
    const auto switches = SimulatedSwitchesFor({{1, "3", "A0", "1C-37", "REW   "},
                                                {2, "3", "A0", "zz-37", "BAD RANGE"},
                                                {3, "3", "A1", "40-20", "UPSIDE DOWN"},
                                                {4, "X", "A1", "00-00", "BAD PAGE"}});
    // Only the first row survives: the second's range is not hex, the third's lower bound is above
    // its upper, and the fourth's page is not a number.
    ASSERT_EQ(switches.size(), 1u);
    // The trailing blanks are trimmed from the name; this switch reads 0x1C once pressed.
    EXPECT_EQ(switches[0], (UnitSwitch{"REW", 3, 0xA0, 0x1C, 0x37, 0x1C, false}));

    FakeClock clock;
    SimulatedUnit unit(clock);
    ASSERT_EQ(unit.Kiro_Open(0x378), 0);
    EXPECT_EQ(AddMissingSwitches(unit, switches), 1);
    // The second call finds the switch already there and adds none.
    EXPECT_EQ(AddMissingSwitches(unit, switches), 0);
    ASSERT_TRUE(unit.pressSwitch("REW"));
    EXPECT_EQ(unit.SKiro_Read(3, 0xA0), 0x1C);
}

TEST(SimulatedSwitches, AtRestNoSwitchReadsPressed) {
    SimulatedUnitState state = SimulatedUnitState::Blank();
    state.setByte(3, 0xA0, 0x10);  // inside REW's range before
    const SimulatedUnitState resting = WithRestingSwitches(state, {{"REW", 3, 0xA0, 0x00, 0x1B, 0x00},
                                                                   {"FF", 3, 0xA0, 0xE0, 0xFF, 0xE0},
                                                                   {"PLAY", 3, 0xA1, 0x00, 0x1B, 0x00}});
    EXPECT_EQ(resting.switches.size(), 3u);
    // 0x10 was inside REW's 00–1B; 0xDF sits above that and below FF's E0–FF, so neither switch
    // reads pressed.
    EXPECT_EQ(resting.byteAt(3, 0xA0), 0xDF);
    // 0xFF is outside PLAY's 00–1B.
    EXPECT_EQ(resting.byteAt(3, 0xA1), 0xFF);
}

}  // namespace
}  // namespace tovme::test
