/*
 * Checks the switch-check screen against a simulated unit. Entering loads the model's .kch table
 * from the Keychk folder, confirms the model and reports failures. Polling reads one byte per
 * address group and lights each row whose range holds that byte, either latched or live. Toggling
 * key-input prohibition writes its bit between write-enable writes and leaves everything closed if
 * a write fails. Leaving always writes the release and closes the link.
 */
#include "core/switchcheck/SwitchCheck.h"

#include "core/demo/DemoInstallation.h"
#include "core/demo/DemoModels.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/Database.h"
#include "support/DemoCopy.h"
#include "support/FileText.h"
#include "support/SwitchTableFile.h"
#include "support/TestWorkstation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tovme::test {
namespace {

// Model "SW-1": write enable 0:01=80 and 0:02=40, key-input prohibition bit 3 of 0:1F; its
// switches on page 3.
class SwitchCheckTest : public ::testing::Test {
protected:
    // The model is marked confirmed, so Enter asks about it only when a test clears that flag.
    SwitchCheckTest() {
        t.ws.link.attach(unit);
        t.ws.current = {"SW-1", "J", "NTSC", "378", {}, {}, t.folder() / "SW-1-J.cfg"};
        t.ws.modelConfirmed = true;
        writeText(t.ws.current.cfgPath,
                  "Version=3.0\r\nNo1,SW-1\r\nNo2,00.03\r\n0:00-FF\r\n3:00-FF\r\nNo3,\r\nNo4,2\r\n0:01:80\r\n"
                  "0:02:40\r\nNo10,0.1F.3\r\n");
    }

    // The write-enable entries match the cfg's, and the switches sit on page 3 at 0x10 and 0x11,
    // as in the standard table; each one's sixth value is the byte it reads when pressed.
    static SimulatedUnitState camcorder() {
        SimulatedUnitState s = SimulatedUnitState::Blank();
        s.writeEnable = {{0, 0x01, 0x80}, {0, 0x02, 0x40}};
        s.switches = {{"PLAY", 3, 0x10, 0x20, 0x3F, 0x21},
                      {"STOP", 3, 0x10, 0x40, 0x5F, 0x5F},
                      {"REC", 3, 0x11, 0x01, 0x01, 0x01}};
        return s;
    }

    void writeTable(const std::vector<SwitchRow>& rows) {
        const auto folder = t.ws.installation().modelRoot() / "Keychk";
        std::filesystem::create_directories(folder);
        WriteSwitchTableFile(folder / "SW-1.kch", "SW-1", rows);
    }

    void writeStandardTable() {
        writeTable({{1, "3", "10", "20-3F", "PLAY   "},
                    {2, "3", "10", "40-5F", "STOP"},
                    {3, "3", "11", "01-01", "REC"}});
    }

    // `n` rows, eight to an address, named K0, K1, ...
    static std::vector<SwitchRow> rowsOf(int n) {
        std::vector<SwitchRow> rows;
        for (int i = 0; i < n; ++i) {
            char address[16];
            // Eight rows share each address, starting at 0x20; for example i = 9 gives "21".
            std::snprintf(address, sizeof address, "%02X", 0x20 + i / 8);
            rows.push_back({i + 1, "3", address, "01-01", "K" + std::to_string(i)});
        }
        return rows;
    }

    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        for (const std::string& call : unit.trace())
            if (call.rfind("SKiro_Write(", 0) == 0) result.push_back(call);
        return result;
    }

    // Declared first because unit, state and check are built from its clock and workstation, and
    // members are built in declaration order.
    TestWorkstation t;
    SimulatedUnit unit{t.clock, camcorder()};
    SwitchCheckState state;
    SwitchCheck check{t.ws, state};
};

TEST_F(SwitchCheckTest, ScreensIndicatorsAndNamesFollowTheRowCount) {
    struct Case {
        int rows;
        int screens;
        int lastScreenNames;
    };
    // At 44 names a screen, 44 rows give an empty second screen, 100 give 44 + 44 + 12, and 128
    // give 44 + 44 + 40.
    for (const Case c : {Case{44, 2, 0}, Case{45, 2, 1}, Case{100, 3, 12}, Case{128, 3, 40}}) {
        SCOPED_TRACE(c.rows);
        // Each case starts from a newly written file.
        std::filesystem::remove(t.ws.installation().modelRoot() / "Keychk" / "SW-1.kch");
        writeTable(rowsOf(c.rows));
        ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
        EXPECT_EQ(check.screenCount(), c.screens);
        EXPECT_EQ(check.indicator(c.screens), std::to_string(c.screens) + "/" + std::to_string(c.screens));
        EXPECT_EQ(check.indicator(1), "1/" + std::to_string(c.screens));
        int named = 0;
        for (int label = 0; label < kSwitchLabelsPerScreen; ++label)
            named += check.name(c.screens, label).empty() ? 0 : 1;
        EXPECT_EQ(named, c.lastScreenNames);
        EXPECT_EQ(check.name(1, 43), "K43");
        if (c.rows > 44) {
            EXPECT_EQ(check.name(2, 0), "K44");
        }
        // Leaving between cases lets the next Enter load its own table.
        check.Leave();
    }
    EXPECT_TRUE(t.messages.boxes().empty());
}

TEST_F(SwitchCheckTest, EntryAsksForTheModelOnceAndShowsTheHeading) {
    writeStandardTable();
    t.ws.modelConfirmed = false;
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    // The second Enter does not ask again; the confirmation is remembered.
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Is it in SW-1?"});
    EXPECT_EQ(check.heading(), "SW-1-J");
    EXPECT_EQ(check.name(1, 0), "PLAY");  // trailing blanks removed
    // Entry starts in latched mode, not live.
    EXPECT_FALSE(check.live());
}

TEST_F(SwitchCheckTest, EntryFailuresShowTheirTextAndReturnToTheMenu) {
    // No table at all, in both languages.
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::BackToMenu);
    t.ws.language = Language::Japanese;
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::BackToMenu);
    t.ws.language = Language::English;
    // An empty table is treated the same.
    writeTable({});
    // A table with no rows shows the same text as a missing one.
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::BackToMenu);
    EXPECT_EQ(t.messages.texts(),
              (std::vector<std::string>{"The Model no Supported.", "ﾌｧｲﾙ(*.kch)が見つかりません。",
                                        "The Model no Supported."}));
    EXPECT_EQ(t.messages.boxes().back().icon, MsgIcon::Exclamation);
    t.messages.clear();

    std::filesystem::remove(t.ws.installation().modelRoot() / "Keychk" / "SW-1.kch");
    // Rows on two pages give the page fault, since the list reads only one page.
    writeTable({{1, "3", "10", "20-3F", "PLAY"}, {2, "4", "11", "01-01", "REC"}});
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::BackToMenu);
    EXPECT_EQ(t.messages.lastText(),
              "The mistake is found in the input of the page.Try to input the data base again correctly.");
    t.messages.clear();

    std::filesystem::remove(t.ws.installation().modelRoot() / "Keychk" / "SW-1.kch");
    writeStandardTable();
    // A failed read during entry gives the communication error and returns to the menu.
    unit.injectReadFault(0, 0x00, kiro::kReadError);
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::BackToMenu);
    EXPECT_EQ(t.messages.lastText(),
              "Communication error.There is no power supply of the camera or the communication cable is not "
              "connected. The communication address is not correct.");
}

TEST_F(SwitchCheckTest, LatchingKeepsAPressedSwitchUntilColorsClear) {
    writeStandardTable();
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    EXPECT_FALSE(check.litRow(0));
    unit.pressSwitch("PLAY");
    // On these passes Poll reports true when a lit row changes, and false when a release leaves
    // latched rows as they were.
    EXPECT_TRUE(check.Poll());
    EXPECT_TRUE(check.litRow(0));
    // STOP is at the same address, but PLAY's byte 0x21 is outside STOP's 40–5F.
    EXPECT_FALSE(check.litRow(1));  // same address, other range
    unit.releaseSwitch("PLAY");
    unit.pressSwitch("STOP");
    check.Poll();
    EXPECT_TRUE(check.litRow(0));
    EXPECT_TRUE(check.litRow(1));
    EXPECT_FALSE(check.litRow(2));
    unit.releaseAllSwitches();
    EXPECT_FALSE(check.Poll());
    check.ClearColors();
    EXPECT_FALSE(check.litRow(0));
    EXPECT_FALSE(check.litRow(1));
}

TEST_F(SwitchCheckTest, LiveShowsOnlyTheSwitchesHeldNow) {
    writeStandardTable();
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    // Switches to live mode.
    check.CycleMemory();
    EXPECT_TRUE(check.live());
    unit.pressSwitch("REC");
    check.Poll();
    EXPECT_TRUE(check.litRow(2));
    unit.releaseSwitch("REC");
    EXPECT_TRUE(check.Poll());
    EXPECT_FALSE(check.litRow(2));
    check.CycleMemory();
    EXPECT_FALSE(check.live());
}

TEST_F(SwitchCheckTest, APollPassReadsOneBytePerGroupAndAFailedReadIsNeverPressed) {
    writeStandardTable();
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    unit.setTracing(true);
    check.CycleMemory();
    unit.pressSwitch("REC");
    unit.injectReadFault(3, 0x11, kiro::kReadError);
    check.Poll();
    // One page set, then one read per group: address 16 (0x10) and address 17 (0x11), the second
    // failing with -4.
    EXPECT_EQ(unit.trace(),
              (std::vector<std::string>{"SKiro_Direct_Page_Set(3)=0", "SKiro_Read_Address(16)=0",
                                        "SKiro_Read_Address(17)=-4"}));
    EXPECT_FALSE(check.litRow(2));
    // Values are indexed by group; the failed group holds -1, and no range reads it as pressed.
    EXPECT_EQ(check.values()[1], -1);
    unit.clearFaults();
    check.Poll();
    EXPECT_TRUE(check.litRow(2));
}

TEST_F(SwitchCheckTest, ProhibitionSetThenReleasedWritesTheWholeByteBetweenTheEnableEntries) {
    writeStandardTable();
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    unit.setTracing(true);
    check.ToggleProhibition();
    EXPECT_TRUE(state.prohibited);
    EXPECT_EQ(unit.state().byteAt(0, 0x1F), 0x08);
    check.ToggleProhibition();
    EXPECT_FALSE(state.prohibited);
    EXPECT_EQ(unit.state().byteAt(0, 0x1F), 0x00);
    // Set: enable bytes 128 and 64, bit 3 (8) at 0x1F, enable bytes cleared. The release repeats
    // this with 0 at 0x1F.
    EXPECT_EQ(writes(), (std::vector<std::string>{"SKiro_Write(0,1,128)=0", "SKiro_Write(0,2,64)=0",
                                                  "SKiro_Write(0,31,8)=0", "SKiro_Write(0,1,0)=0",
                                                  "SKiro_Write(0,2,0)=0", "SKiro_Write(0,1,128)=0",
                                                  "SKiro_Write(0,2,64)=0", "SKiro_Write(0,31,0)=0",
                                                  "SKiro_Write(0,1,0)=0", "SKiro_Write(0,2,0)=0"}));
}

TEST_F(SwitchCheckTest, AFailedWriteLeavesTheStateAndTheEnableBytesClosed) {
    // At the key-input prohibition byte, and at the second write-enable entry.
    for (const int address : {0x1F, 0x02}) {
        SCOPED_TRACE(address);
        // Each case starts from a fresh model folder.
        std::filesystem::remove_all(t.ws.installation().modelRoot());
        writeStandardTable();
        ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
        // The fault fires once, on the first write to that address.
        unit.injectWriteFault(0, address, kiro::kWriteError, 1);
        unit.setTracing(true);
        unit.clearTrace();
        check.ToggleProhibition();
        EXPECT_FALSE(state.prohibited);
        EXPECT_EQ(unit.state().byteAt(0, 0x1F), 0x00);
        EXPECT_EQ(unit.state().byteAt(0, 0x01), 0x00);
        EXPECT_EQ(unit.state().byteAt(0, 0x02), 0x00);
        const auto w = writes();
        // The prohibition value never reaches the unit, and no message box is shown.
        EXPECT_EQ(std::count(w.begin(), w.end(), "SKiro_Write(0,31,8)=0"), 0);
        EXPECT_TRUE(t.messages.boxes().empty());
        unit.clearFaults();
    }
}

// A folder named like the compacted copy, with something inside, makes compaction fail. Enter must
// show that same error text with a critical icon and still load all three switches.
TEST_F(SwitchCheckTest, AFileThatCannotBeCompactedIsToldAndStillChecked) {
    writeStandardTable();
    const auto file = t.ws.installation().modelRoot() / "Keychk" / "SW-1.kch";
    // In the way of the compacted copy: a folder that cannot simply be removed.
    std::filesystem::create_directories(file.string() + "BAK/inside");
    std::string reason;
    try {
        CompactInPlace(file, t.ws.database.password);
    } catch (const DbError& error) {
        reason = error.what();
    }
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(check.Enter(), SwitchCheckEntry::Started);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{reason});
    EXPECT_EQ(t.messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(check.switchCount(), 3);
}

TEST_F(SwitchCheckTest, ABitOutsideZeroToSevenIsToldAndSetsNothing) {
    struct Case {
        Language language;
        std::string text;
    };
    for (const Case& c : {Case{Language::English, "The operation prohibition cannot be set: the line "
                                                  "\"No10,0.1F.8\" of SW-1-J.cfg names no bit 0 to 7."},
                          Case{Language::Japanese, "操作禁止を設定できません。SW-1-J.cfg の行 \"No10,0.1F.8\" "
                                                   "のビットが 0～7 ではありません。"}}) {
        t.ws.language = c.language;
        t.messages.clear();
        writeText(t.ws.current.cfgPath,
                  "Version=3.0\r\nNo1,SW-1\r\nNo2,00.03\r\n0:00-FF\r\n3:00-FF\r\nNo3,\r\nNo4,2\r\n"
                  "0:01:80\r\n0:02:40\r\nNo10,0.1f.8\r\n");
        std::filesystem::remove_all(t.ws.installation().modelRoot());
        writeStandardTable();
        ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
        unit.setTracing(true);
        unit.clearTrace();
        check.ToggleProhibition();
        EXPECT_EQ(t.messages.texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(t.messages.boxes().back().icon, MsgIcon::Exclamation);
        EXPECT_FALSE(state.prohibited);
        // With no valid bit, nothing is written at all.
        EXPECT_TRUE(writes().empty());
        // Leaving still writes the release, as for any model with the byte.
        check.Leave();
        EXPECT_EQ(writes(), (std::vector<std::string>{"SKiro_Write(0,1,128)=0", "SKiro_Write(0,2,64)=0",
                                                      "SKiro_Write(0,31,0)=0", "SKiro_Write(0,1,0)=0",
                                                      "SKiro_Write(0,2,0)=0"}));
        // Leave closes the link, so it is reopened before the next case enters.
        unit.Kiro_Open(0x378);
    }
}

TEST_F(SwitchCheckTest, ToMenuAsksAndLeavingAlwaysWritesTheRelease) {
    writeStandardTable();
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    // The answer is queued before asking; No keeps the screen open.
    t.messages.answer(MsgAnswer::No);
    EXPECT_FALSE(check.AskToMenu());
    EXPECT_EQ(t.messages.lastText(), "Can I return to menu screen?");
    EXPECT_EQ(t.messages.boxes().back().buttons, MsgButtons::YesNo);
    t.messages.answer(MsgAnswer::Yes);
    EXPECT_TRUE(check.AskToMenu());

    // Released: the release is written all the same; then the link is closed.
    unit.update([](SimulatedUnitState& s) { s.setByte(0, 0x1F, 0x08); });
    unit.setTracing(true);
    check.Leave();
    EXPECT_EQ(unit.state().byteAt(0, 0x1F), 0x00);
    EXPECT_FALSE(unit.isOpen());
    const auto w = writes();
    EXPECT_NE(std::find(w.begin(), w.end(), "SKiro_Write(0,31,0)=0"), w.end());

    // Set: leaving releases it.
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    check.ToggleProhibition();
    ASSERT_TRUE(state.prohibited);
    check.Leave();
    EXPECT_FALSE(state.prohibited);
    EXPECT_EQ(unit.state().byteAt(0, 0x1F), 0x00);
}

// Uses the demo installation and the first demo model. No row may be lit before a press, and each
// press must light exactly its own row.
TEST(DemoSwitchCheck, TheDemoCamcorderShowsNoSwitchUntilOneIsPressed) {
    TestWorkstation t;
    CopyDemoInstallation(t.folder());
    SimulatedUnit unit(t.clock);
    UseSimulatedUnit(unit, t.ws);
    const DemoModel& model = DemoModels().front();
    t.ws.current = {model.config.model,
                    model.systems.front().destinations.front(),
                    model.systems.front().tvSystem,
                    "378",
                    {},
                    {},
                    {}};
    // Fills in the model's file paths, which were left empty above.
    ApplyModelPaths(t.ws.current, t.ws.installation().modelRoot());
    t.ws.modelConfirmed = true;
    SwitchCheckState state;
    SwitchCheck check(t.ws, state);
    ASSERT_EQ(check.Enter(), SwitchCheckEntry::Started);
    // Live mode lets each release clear its row; in latched mode rows would pile up and the
    // one-lit-row check would fail.
    check.CycleMemory();
    for (int r = 0; r < check.switchCount(); ++r)
        EXPECT_FALSE(check.litRow(r)) << check.list().switches[r].name;
    for (int r = 0; r < check.switchCount(); ++r) {
        const std::string& name = check.list().switches[static_cast<std::size_t>(r)].name;
        ASSERT_TRUE(unit.pressSwitch(name)) << name;
        check.Poll();
        EXPECT_TRUE(check.litRow(r)) << name;
        // The counter i advances once per entry, so litRow is asked for each row index in turn.
        EXPECT_EQ(std::count_if(check.list().switches.begin(), check.list().switches.end(),
                                [&, i = 0](const SwitchEntry&) mutable { return check.litRow(i++); }),
                  1)
            << name;
        unit.releaseSwitch(name);
    }
    check.Leave();
    EXPECT_TRUE(t.messages.boxes().empty());
}

// Bits 0 to 7 give 1 << n, for example "3" gives 0x08; "8" and empty text give 0.
TEST(ProhibitionMask, BitNumbersGiveTheirMaskAndAnythingElseNone) {
    EXPECT_EQ(ProhibitionMask("0"), 0x01);
    EXPECT_EQ(ProhibitionMask("3"), 0x08);
    EXPECT_EQ(ProhibitionMask("7"), 0x80);
    EXPECT_EQ(ProhibitionMask("8"), 0);
    EXPECT_EQ(ProhibitionMask(""), 0);
}

}  // namespace
}  // namespace tovme::test
