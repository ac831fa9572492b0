/*
 * Checks the interface-unit version check. InterfaceVersionText turns the version word into text.
 * CheckInterfaceVersion reads the version from the simulated unit, closes the link and shows one
 * box comparing it with the latest version. The benches hold the workstation, the unit with its
 * call trace and the FakeMessages that record boxes. The last test runs the same check through
 * ModelSelection for every model of the copied demo installation.
 */
#include <gtest/gtest.h>

#include "SelectionBench.h"
#include "support/DemoCopy.h"
#include "core/demo/DemoInstallation.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/model/InterfaceVersion.h"
#include "core/model/ModelPaths.h"
#include "core/model/ModelSelection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace tovme;

namespace {

// This is the only text shown when the camcorder does not answer.
const std::string kNoAnswer =
    "Communication error:There is no power supply of the camera or the communication cable is not "
    "connected.The communication address is not correct.";

// The cases show each four-bit digit written as a decimal number, with the leading zero of the
// major part dropped. For example, 0x0A0F gives 10 and then 0,15, so "10.015". A negative word
// gives empty text.
TEST(InterfaceVersionText, DigitsOfTheVersionWord) {
    const std::vector<std::pair<std::int16_t, std::string>> cases = {
        {0x0202, "2.02"},   {0x0201, "2.01"}, {0x0210, "2.10"}, {0x0300, "3.00"},
        {0x0A0F, "10.015"}, {0, "0.00"},      {-2, ""},
    };
    for (const auto& [result, text] : cases) EXPECT_EQ(InterfaceVersionText(result), text) << result;
}

// The bench with MZT-KQ40 / J / NTSC selected and saved, on the unit's port.
struct VersionBench : test::SelectionBench {
    // Selects MZT-KQ40, J and NTSC on port 378, derives the model paths and saves the same choice
    // as settings.
    VersionBench() {
        ws.current = {"MZT-KQ40", "J", "NTSC", "378", {}, {}, {}};
        ApplyModelPaths(ws.current, modelRoot());
        saveSettings("MZT-KQ40", "J", "NTSC", "378");
    }
    // True when any traced call starts with the routine name followed by "("; rfind at position 0
    // is a prefix test.
    bool called(const std::string& routine) const {
        const auto& trace = unit.trace();
        return std::any_of(trace.begin(), trace.end(),
                           [&](const std::string& call) { return call.rfind(routine + "(", 0) == 0; });
    }
};

// Lets TEST_F bodies use the bench members ws, unit and messages directly.
class InterfaceVersionTest : public ::testing::Test, protected VersionBench {};

// Only 0x0202 counts as the latest version; both older and newer units get the exchange text with
// the Exclamation icon. With the saved port changed to 278, the version text is empty, but the box
// still appears.
TEST_F(InterfaceVersionTest, Outcomes) {
    struct Case {
        std::string name;
        std::function<void(test::SelectionBench&)> setUp;
        std::string text;
        MsgIcon icon;
    };
    const std::vector<Case> cases = {
        {"latest", [](test::SelectionBench&) {}, "interface unit Version.2.02.  This is the latest version. ",
         MsgIcon::Information},
        {"older unit", [](test::SelectionBench& b) { b.unit.update([](auto& s) { s.version = 0x0201; }); },
         "interface unit Version.2.01. The latest and exchange. ", MsgIcon::Exclamation},
        {"newer unit", [](test::SelectionBench& b) { b.unit.update([](auto& s) { s.version = 0x0300; }); },
         "interface unit Version.3.00. The latest and exchange. ", MsgIcon::Exclamation},
        // The camcorder answers on the run's port, but the saved port is another one.
        {"saved port elsewhere",
         [](test::SelectionBench& b) { b.saveSettings("MZT-KQ40", "J", "NTSC", "278"); },
         "interface unit Version.. The latest and exchange. ", MsgIcon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench is built for each case, so no unit version or saved setting carries over.
        VersionBench b;
        c.setUp(b);
        CheckInterfaceVersion(b.ws);
        ASSERT_EQ(b.messages.boxes().size(), 1u);
        const auto& box = b.messages.boxes().front();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "TovmeW");
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
    }
}

// After reading, the unit is no longer open and Kiro_Close is the last traced call.
TEST_F(InterfaceVersionTest, ReadsTheVersionAndClosesTheLink) {
    CheckInterfaceVersion(ws);
    EXPECT_TRUE(called("SKiro_Version"));
    EXPECT_FALSE(unit.isOpen());
    EXPECT_EQ(unit.trace().back(), "Kiro_Close()");
}

// The communication error is the only box, and the version is never asked for.
TEST_F(InterfaceVersionTest, AnUnreachableCamcorderGivesOnlyTheCommunicationError) {
    unit.setConnected(false);
    ws.language = Language::Japanese;  // the text is English all the same
    CheckInterfaceVersion(ws);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kNoAnswer});
    EXPECT_FALSE(called("SKiro_Version"));
}

// The path names a destination folder with no file, so nothing is shown and the unit is never
// asked.
TEST_F(InterfaceVersionTest, WithoutAConfigurationFileNothingIsShown) {
    ws.current.cfgPath = modelRoot() / "MZT-KQ40" / "NTSC" / "Z" / "MZT-KQ40-Z.cfg";
    CheckInterfaceVersion(ws);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_FALSE(called("SKiro_Version"));
}

}  // namespace

namespace {

// Every model and destination of the demo installation, on the simulated camcorder made for it,
// passes the link check and reports the latest version.
TEST(InterfaceVersionOnTheDemo, EveryDemoModelAnswers) {
    test::TempFolder temp;
    test::FakeClock clock;
    test::FakeMessages messages;
    const auto root = temp.path() / "TovmeW";
    test::CopyDemoInstallation(root);
    Workstation ws(Installation(root, temp.path() / "registry.ini"), messages, clock);
    SimulatedUnit unit(clock);
    UseSimulatedUnit(unit, ws);
    ws.current.port = "378";
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    ASSERT_FALSE(screen.models().empty());
    // Counting the checks lets the final expectation fail if the loops visited no destination at
    // all.
    int checked = 0;
    for (const std::string tvSystem : {"NTSC", "PAL"}) {
        screen.ChooseTvSystem(tvSystem);
        for (const auto& model : screen.models()) {
            messages.clear();
            screen.ChooseModel(model);
            for (const auto& dest : screen.destinations()) {
                SCOPED_TRACE(model + " " + tvSystem + " " + dest);
                messages.clear();
                screen.ChooseDestination(dest);
                screen.CheckInterfaceVersion();
                EXPECT_EQ(
                    messages.texts(),
                    std::vector<std::string>{"interface unit Version.2.02.  This is the latest version. "});
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
