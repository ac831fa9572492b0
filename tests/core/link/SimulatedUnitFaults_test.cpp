#include <gtest/gtest.h>

#include "PluginBench.h"
#include "core/link/SimulatedUnit.h"
#include "core/link/SimulatedUnitFile.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <functional>
#include <memory>
#include <vector>

using namespace tovme;

namespace {

// A camcorder with one fault of each kind a training plants: a stuck and a dead switch (the dead
// one pressed), a watched byte, a write lost once, a page the unit cannot change to, and a noisy
// measured byte.
SimulatedUnitState FaultyCamcorder() {
    SimulatedUnitState s = SimulatedUnitState::Blank();
    s.switches.push_back({"REC", 0, 0x30, 0x20, 0x3F, 0x20, false, UnitSwitchFault::Stuck});
    s.switches.push_back({"MENU", 0, 0x31, 0x40, 0x5F, 0x40, true, UnitSwitchFault::Dead});
    s.setByte(0, 0x31, 0x99);
    s.watches.push_back({0, 0x10, 0});
    s.faults.push_back({UnitFaultKind::Drop, 0, 0x11, 0, 1});
    s.faults.push_back({UnitFaultKind::Page, 5, 0, kiro::kPageNotChanged, 0});
    s.setByte(0xA, 0x62, 0x80);
    s.follows.push_back({0, 0x70, 0xA, 0x62, 1.0, 0.0, 3});
    s.seed = 42;
    return s;
}

// The library's answers to one fixed sequence of calls, and the camcorder's file afterwards.
struct Answers {
    std::vector<int> results;
    SimulatedUnitState after;
};

Answers Play(KiroLibrary& kiro, const std::function<SimulatedUnitState()>& state) {
    std::vector<int> r;
    r.push_back(kiro.Kiro_Open(0x378));
    r.push_back(kiro.SKiro_Read(0, 0x30));          // stuck: reads pressed without a press
    r.push_back(kiro.SKiro_Read(0, 0x31));          // dead: the byte underneath, pressed or not
    r.push_back(kiro.SKiro_Write(0, 0x11, 0x55));   // answers success…
    r.push_back(kiro.SKiro_Read(0, 0x11));          // …but was lost
    r.push_back(kiro.SKiro_Write(0, 0x11, 0x56));   // the second write stays
    r.push_back(kiro.SKiro_Read(0, 0x11));
    r.push_back(kiro.SKiro_Write(0, 0x10, 0x07));
    r.push_back(kiro.SKiro_Write(0, 0x10, 0x07));
    r.push_back(kiro.SKiro_Page_Read(5));           // the frozen page
    r.push_back(kiro.SKiro_Direct_Page_Set(5));
    for (int i = 0; i < 6; ++i) r.push_back(kiro.SKiro_Read(0, 0x70));  // the noisy level
    kiro.Kiro_Close();
    return {r, state()};
}

}  // namespace

// The faults live in the camcorder's file, so the plugin behind the unit host plays them as the
// built-in unit does, the noise drawn the same from the same seed.
TEST(SimulatedUnitFaults, EveryPlantedFaultAnswersTheSameBuiltInAndThroughThePlugin) {
    test::FakeClock clock;
    test::TempFolder temp;
    const auto builtInFile = temp.path() / "builtin.txt";
    const auto pluginFile = temp.path() / "plugin.txt";
    ASSERT_TRUE(SaveSimulatedUnit(builtInFile, FaultyCamcorder()));
    ASSERT_TRUE(SaveSimulatedUnit(pluginFile, FaultyCamcorder()));

    SimulatedUnit unit(clock);
    ASSERT_TRUE(unit.plugIn(builtInFile));
    const Answers builtIn = Play(unit, [&] { return *LoadSimulatedUnit(builtInFile); });

    Answers plugin;
    {
        PluginUnit host(test::SimPlugin(), pluginFile.string(), test::UnitHost());
        plugin = Play(host, [&] { return *LoadSimulatedUnit(pluginFile); });
    }

    UnitNoise noise(42);
    const UnitFollow level = FaultyCamcorder().follows.front();
    std::vector<int> expected = {0, 0x20, 0x99, 0, 0x00, 0, 0x56, 0, 0, kiro::kPageNotChanged, kiro::kPageNotChanged};
    for (int i = 0; i < 6; ++i) expected.push_back(level.measure(0x80, noise.draw(3)));
    EXPECT_EQ(builtIn.results, expected);
    EXPECT_EQ(plugin.results, expected);
    EXPECT_NE(std::vector<int>(expected.end() - 6, expected.end()), std::vector<int>(6, 0x80)) << "noise drawn";

    for (const Answers* a : std::initializer_list<const Answers*>{&builtIn, &plugin}) {
        EXPECT_EQ(a->after.watches, (std::vector<UnitWatch>{{0, 0x10, 2}}));
        EXPECT_EQ(a->after.faults.size(), 1u) << "the lost write was used up, the frozen page stays";
        EXPECT_EQ(a->after.switches, FaultyCamcorder().switches);
    }
}

TEST(SimulatedUnitFaults, SwitchFaultsAndWatchesReadBackFromTheFile) {
    const SimulatedUnitState state = FaultyCamcorder();
    const std::string text = FormatSimulatedUnit(state);
    EXPECT_NE(text.find("switch 0 30 20 3F 20 released-stuck REC\n"), std::string::npos) << text;
    EXPECT_NE(text.find("switch 0 31 40 5F 40 pressed-dead MENU\n"), std::string::npos) << text;
    EXPECT_NE(text.find("watch 0 10 0\n"), std::string::npos) << text;
    EXPECT_EQ(ParseSimulatedUnit(text), state);
    std::string error;
    EXPECT_FALSE(ParseSimulatedUnit("TovmeW simulated camcorder\nswitch 0 30 20 3F 20 released-sticky REC\n", &error));
    EXPECT_EQ(error, "line 2: a switch is pressed or released, and may be -stuck or -dead");
}
