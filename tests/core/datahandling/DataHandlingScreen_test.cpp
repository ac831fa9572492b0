/*
 * Tests of DataHandlingScreen on a demo installation in a temporary folder, with a SimulatedUnit
 * as the camcorder, a FakeClock and FakeMessages. The fixture builds the Workstation and opens the
 * demo copy on the unit, and open() runs Load and StartUpSelection in the window's order. The
 * tests drive model, TV system and destination choices, cell entry, Read and Write through
 * ScreenView, and Unload. They check the lists, tab captions, the shared page store, ini values
 * and boxes.
 */
#include <gtest/gtest.h>

#include "core/datahandling/Cell.h"
#include "core/datahandling/DataHandlingScreen.h"
#include "core/datahandling/PageStore.h"
#include "core/link/MemoryAccess.h"
#include "core/link/SimulatedCamcorder.h"
#include "core/link/SimulatedUnit.h"
#include "core/shell/IniFile.h"
#include "core/shell/MainMenu.h"
#include "core/shell/ModelSettings.h"
#include "core/shell/StringTable.h"
#include "support/DemoCopy.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

using namespace tovme;

namespace {

// Box texts compared as whole strings, including their odd spacing.
const char kNotSupported[] = "This Model is Not Supported, or does not Exist.";
const char kCommunicationError[] =
    "Communication error:There is no power supply of the camera or the communication cable is not "
    "connected.The communication address is not correct.";

// A screen-side view that records only what READ and WRITE add to the transfer's view.
class ScreenView final : public DataScreenView {
public:
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void selectTab(int) override {}
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    void setStatus(const std::string& text) override { status = text; }
    void setStatusVisible(bool) override {}
    void Set_Picture(int) override {}
    // Counts turn-ons minus turn-offs, so 0 after a run means each hourglass shown was also taken
    // away.
    void setHourglass(bool on) override { hourglass += on ? 1 : -1; }
    void repaint() override {}
    void setActivity(const std::string& word) override { activities.push_back(word); }
    // Starts true, so a run that turns redraw off must turn it back on for the test to pass.
    void setGridRedraw(bool on) override { redraw = on; }

    bool progressVisible = false;
    std::string status;
    int hourglass = 0;
    std::vector<std::string> activities;
    bool redraw = true;
};

// The demo installation (saved model MZT-KQ40, NTSC, J) with its simulated camcorders.
class DataHandlingScreenTest : public ::testing::Test {
protected:
    // The installation root and registry file both lie inside temp. Members are built in
    // declaration order, so temp, messages and clock exist before ws, and ws before unit and
    // screen use it.
    DataHandlingScreenTest()
        : ws(Installation(temp.path() / "TovmeW", temp.path() / "registry.ini"), messages, clock) {
        test::OpenDemoCopy(ws, unit);
    }

    const std::filesystem::path& root() const { return ws.installation().root(); }
    // Reads one value from the installation's ini file, which is how the tests see what Unload
    // wrote.
    std::string saved(const char* section, const char* key) const {
        return ReadIniValue(section, key, ws.installation().iniFile());
    }
    // Load and the start-up selection, as the window runs them.
    void open() {
        ASSERT_TRUE(screen.Load());
        screen.StartUpSelection();
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (int tab = 0; tab < screen.pages().TabCount(); ++tab)
            result.push_back(screen.pages().caption(tab));
        return result;
    }

    test::TempFolder temp;
    test::FakeMessages messages;
    test::FakeClock clock;
    Workstation ws;
    SimulatedUnit unit{clock};
    DataHandlingScreen screen{ws};
    ScreenView view;
};

// Values placed in the store before open() show that opening empties the shared pages. The lists
// come from the demo folders, the captions name each page in hex without a leading zero, and the
// unit is left open.
TEST_F(DataHandlingScreenTest, OpensOnTheSavedModelWithAnEmptyStore) {
    ws.pageStore().setRead(0, 0x00, Cell::byte(0x12));
    ws.pageStore().setRead(0x1A, 0x00, Cell::byte(0x34));
    open();

    EXPECT_EQ(screen.models(), (std::vector<std::string>{"MZT-KQ40", "MZT-RX22", "VZ-HC5"}));
    EXPECT_EQ(screen.model(), "MZT-KQ40");
    EXPECT_EQ(screen.tvSystems(), (std::vector<std::string>{"NTSC", "PAL"}));
    EXPECT_EQ(screen.tvSystem(), "NTSC");
    EXPECT_EQ(screen.destinations(), (std::vector<std::string>{"CA2", "J", "U2"}));
    EXPECT_EQ(screen.destination(), "J");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Pg:0", "Pg:1", "Pg:5", "Pg:A", "Pg:B", "Pg:1A"}));
    EXPECT_TRUE(ws.pageStore().pageEmpty(0));
    EXPECT_TRUE(ws.pageStore().pageEmpty(0x1A));
    EXPECT_TRUE(screen.informationShown());
    EXPECT_EQ(screen.information(), test::readText(root() / "Model" / "MZT-KQ40" / "MZT-KQ40-2.dat"));
    EXPECT_EQ(screen.DataFolder(), root() / "Model" / "MZT-KQ40" / "NTSC" / "J");
    EXPECT_EQ(ws.current.cfgPath, root() / "Model" / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg");
    EXPECT_TRUE(unit.isOpen());
    EXPECT_TRUE(messages.boxes().empty());
}

// The link is opened first, then the unit is disconnected, so Load fails with the localized link
// text and leaves the lists empty. Unload afterwards must keep the saved model, system and
// destination as they were.
TEST_F(DataHandlingScreenTest, ALinkThatDoesNotOpenLeavesTheListsEmptyAndTheSettingsAlone) {
    OpenLink(ws);  // the camcorder of the saved model is plugged in
    unit.setConnected(false);
    EXPECT_FALSE(screen.Load());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{LocalText(ws.language, 1101)});
    EXPECT_TRUE(screen.models().empty());

    screen.Unload();
    EXPECT_EQ(saved(kModelSection, kModelKey), "MZT-KQ40");
    EXPECT_EQ(saved(kTvSystemSection, kTvSystemKey), "NTSC");
    EXPECT_EQ(saved(kDestSection, kDestKey), "J");
}

// A new model selects its first TV system and first destination, updates ws.current along with its
// configuration path, and empties the store. Changing the system then moves to that system's first
// destination.
TEST_F(DataHandlingScreenTest, AnotherModelBringsItsListsPagesAndAnEmptyStore) {
    open();
    ws.pageStore().setRead(0, 0x00, Cell::byte(0x12));
    screen.ChooseModel("MZT-RX22");

    EXPECT_EQ(screen.tvSystems(), (std::vector<std::string>{"NTSC", "PAL"}));
    EXPECT_EQ(screen.tvSystem(), "NTSC");
    EXPECT_EQ(screen.destinations(), (std::vector<std::string>{"HK1", "J", "U2"}));
    EXPECT_EQ(screen.destination(), "HK1");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Pg:0", "Pg:1", "Pg:2", "Pg:3", "Pg:A", "Pg:C", "Pg:D"}));
    EXPECT_EQ(ws.current.model, "MZT-RX22");
    EXPECT_EQ(ws.current.dest, "HK1");
    EXPECT_EQ(ws.current.cfgPath, root() / "Model" / "MZT-RX22" / "NTSC" / "HK1" / "MZT-RX22-HK1.cfg");
    EXPECT_TRUE(ws.pageStore().pageEmpty(0)) << "pages of another model are never shown as this one's";
    EXPECT_TRUE(messages.boxes().empty());

    screen.ChooseTvSystem("PAL");
    EXPECT_EQ(screen.destinations(), (std::vector<std::string>{"CEE", "CEH", "JE9"}));
    EXPECT_EQ(ws.current.tvSystem, "PAL");
    EXPECT_EQ(ws.current.dest, "CEE");
}

// VZ-HC5 has no PAL destinations, so PAL is refused with an icon-less box and NTSC stays selected
// with its tabs. EMPTY-1 has only an empty NTSC folder: PAL is tried once and also fails, leaving
// PAL selected with no destinations and no tabs.
TEST_F(DataHandlingScreenTest, ASystemWithoutDestinationsIsReportedAndTheOtherIsTriedOnce) {
    open();
    screen.ChooseModel("VZ-HC5");
    ASSERT_TRUE(messages.boxes().empty());

    screen.ChooseTvSystem("PAL");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kNotSupported});
    EXPECT_EQ(messages.boxes().front().icon, MsgIcon::None);
    EXPECT_EQ(screen.tvSystem(), "NTSC");
    EXPECT_EQ(screen.destinations(), (std::vector<std::string>{"J", "U2"}));
    EXPECT_EQ(screen.pages().TabCount(), 7);

    // Neither system has destinations: one retry, then the lists stay empty.
    std::filesystem::create_directories(root() / "Model" / "EMPTY-1" / "NTSC");
    messages.clear();
    clock.advance(std::chrono::seconds(1));
    screen.ChooseModel("EMPTY-1");
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{kNotSupported, kNotSupported}))
        << "the retry's box, then the page list's warning";
    EXPECT_EQ(screen.tvSystem(), "PAL");
    EXPECT_TRUE(screen.destinations().empty());
    EXPECT_EQ(screen.pages().TabCount(), 0);
}

// The English information comes from the -2 file. In Japanese the screen looks for the -1 file,
// and since it was removed the text falls back to "No Infomation", spelled exactly as shown.
TEST_F(DataHandlingScreenTest, TheInformationTextFollowsModelAndLanguage) {
    test::writeText(root() / "Model" / "MZT-RX22" / "MZT-RX22-2.dat", "MZT-RX22: three EVR pages.\r\n");
    std::filesystem::remove(root() / "Model" / "MZT-RX22" / "MZT-RX22-1.dat");
    open();
    screen.ChooseModel("MZT-RX22");
    EXPECT_EQ(screen.information(), "MZT-RX22: three EVR pages.\r\n");

    ws.language = Language::Japanese;
    screen.ChooseDestination("J");
    EXPECT_EQ(screen.information(), "No Infomation") << "there is no MZT-RX22-1.dat";
}

// DataChanged stores only a two-character cell text. Retyping the stored value is not an edit,
// "xx" is refused as an entry, and an empty box clears the cell.
TEST_F(DataHandlingScreenTest, TheDataBoxStoresTwoCharactersAndEnter) {
    open();
    PageStore& store = ws.pageStore();
    store.setRead(0, 0x40, Cell::byte(0x3C));
    store.setRead(0, 0x41, Cell::byte(0x10));

    screen.DataChanged("0", "40", "3");
    EXPECT_EQ(store.value(0, 0x40).text(), "3C") << "one character is not an entry yet";
    screen.DataChanged("0", "40", "3C");
    EXPECT_FALSE(store.edited(0, 0x40)) << "the value the store holds";
    screen.DataChanged("0", "41", "3C");
    EXPECT_EQ(store.value(0, 0x41).text(), "3C");
    EXPECT_TRUE(store.edited(0, 0x41));
    screen.DataChanged("1A", "41", "xx");
    EXPECT_TRUE(store.value(0x1A, 0x41).isEmpty()) << "\"xx\" is what a read shows, not an entry";
    screen.DataChanged("0", "41", "");
    EXPECT_TRUE(store.value(0, 0x41).isEmpty());

    struct Enter {
        const char* typed;
        const char* box;
        const char* stored;
    };
    // DataEntered returns the text the box should show. Each row works on cell 5:10, so each one
    // starts from the row before; "-1" typed after "XX" leaves "XX" and "xx". "A" is padded to
    // "0A", and both "" and "0" become "00".
    for (const Enter& e : std::vector<Enter>{{"XX", "XX", "xx"},
                                             {"-1", "XX", "xx"},
                                             {"A", "0A", "0A"},
                                             {"", "00", "00"},
                                             {"0", "00", "00"},
                                             {"F3", "F3", "F3"}}) {
        EXPECT_EQ(screen.DataEntered("5", "10", e.typed), e.box) << e.typed;
        EXPECT_EQ(store.value(5, 0x10).text(), e.stored) << e.typed;
        EXPECT_EQ(store.value(5, 0x10).toByte().has_value(), std::string(e.stored) != "xx") << e.typed;
    }
}

// Restore gives back the value last read and clears the edited flag. Where nothing was read it
// returns "" and leaves the cell empty.
TEST_F(DataHandlingScreenTest, RestoreBringsBackWhatWasReadOrNothing) {
    open();
    PageStore& store = ws.pageStore();
    store.setRead(0, 0x40, Cell::byte(0x3C));
    screen.DataChanged("0", "40", "77");
    EXPECT_EQ(screen.Restore("0", "40"), "3C");
    EXPECT_EQ(store.value(0, 0x40).text(), "3C");
    EXPECT_FALSE(store.edited(0, 0x40));

    screen.DataChanged("0", "50", "77");
    EXPECT_EQ(screen.Restore("0", "50"), "");
    EXPECT_TRUE(store.value(0, 0x50).isEmpty());
    EXPECT_FALSE(store.edited(0, 0x50));
}

// A Read locks the screen until Timer3Tick, and while locked both Read and Write return Ignored.
// The trace shows six page reads, one per tab of the saved model, and the view ends with its
// hourglass, progress and redraw restored.
TEST_F(DataHandlingScreenTest, ReadIsLockedUntilTheNextTimerTick) {
    open();
    unit.setTracing(true);
    const TransferRequest all{TransferMode::AllPages, "0", "00", ""};
    EXPECT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::Ran);
    EXPECT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::Ignored);
    EXPECT_EQ(screen.Write(all, view), DataHandlingScreen::RunResult::Ignored);
    int pageReads = 0;
    // rfind with position 0 matches only at the start, so this counts the calls whose text begins
    // with the page-read name.
    for (const auto& call : unit.trace()) pageReads += call.rfind("SKiro_Page_Read(", 0) == 0;
    EXPECT_EQ(pageReads, 6);
    EXPECT_EQ(view.activities, (std::vector<std::string>{"Reading", ""}));
    EXPECT_EQ(view.hourglass, 0);
    EXPECT_FALSE(view.progressVisible);
    EXPECT_TRUE(view.redraw);
    EXPECT_FALSE(ws.pageStore().pageEmpty(0x1A));

    screen.Timer3Tick();
    EXPECT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::Ran);
    EXPECT_TRUE(messages.boxes().empty());
}

// With no link, both Read and Write stop at the check with the communication box. The store keeps
// its value and the screen is not left locked.
TEST_F(DataHandlingScreenTest, ReadAndWriteStopAtTheLinkCheck) {
    open();
    ws.pageStore().setRead(0, 0x00, Cell::byte(0x12));
    unit.setConnected(false);
    const TransferRequest all{TransferMode::AllPages, "0", "00", ""};
    EXPECT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::NoLink);
    EXPECT_EQ(screen.Write(all, view), DataHandlingScreen::RunResult::NoLink);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{kCommunicationError, kCommunicationError}));
    EXPECT_EQ(ws.pageStore().value(0, 0x00), Cell::byte(0x12)) << "the grids keep their content";
    EXPECT_FALSE(screen.locked());
}

// A read followed by a tick unlocks the screen for the write. A clean write shows one completion
// box, stores the typed byte on the unit and leaves write enable off. With an injected fault on
// page 5, the write shows the page's failure and then a list of the pages written, beginning with
// 0 and 1.
TEST_F(DataHandlingScreenTest, WriteReportsCompletionOnlyWhenEverythingWasWritten) {
    open();
    const TransferRequest all{TransferMode::AllPages, "0", "00", ""};
    ASSERT_EQ(screen.Read(all, view), DataHandlingScreen::RunResult::Ran);
    screen.Timer3Tick();
    screen.DataChanged("5", "20", "3C");

    EXPECT_EQ(screen.Write(all, view), DataHandlingScreen::RunResult::Ran);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "Data Write Completed.");
    EXPECT_EQ(messages.boxes()[0].title, "Data Write");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(unit.state().byteAt(5, 0x20), 0x3C);
    EXPECT_FALSE(unit.writeEnabled()) << "the write-enable bytes are cleared again";
    EXPECT_EQ(view.activities, (std::vector<std::string>{"Reading", "", "Writing", ""}));

    screen.Timer3Tick();
    messages.clear();
    unit.injectWriteFault(5, 0x00, -3);
    EXPECT_EQ(screen.Write(all, view), DataHandlingScreen::RunResult::Ran);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0], "Communication Failed.\nPage 5");
    EXPECT_EQ(messages.texts()[1].rfind("Not every page was written.\nWritten: 0, 1, ", 0), 0u);
}

// ws.current.model is changed on purpose to show that Unload saves and restores the screen's own
// choices, not what ws.current held, and also saves the port.
TEST_F(DataHandlingScreenTest, ClosingWritesTheScreensModelAndMakesItCurrent) {
    open();
    screen.ChooseModel("MZT-RX22");
    screen.ChooseTvSystem("PAL");
    screen.ChooseDestination("JE9");
    ws.current.model = "something else";  // what a configuration's own spelling could leave

    screen.Unload();
    EXPECT_FALSE(unit.isOpen());
    EXPECT_EQ(saved(kModelSection, kModelKey), "MZT-RX22");
    EXPECT_EQ(saved(kTvSystemSection, kTvSystemKey), "PAL");
    EXPECT_EQ(saved(kDestSection, kDestKey), "JE9");
    EXPECT_EQ(saved(kPortSection, kPortKey), "378");
    EXPECT_EQ(ws.current.model, "MZT-RX22");
    EXPECT_EQ(ws.current.tvSystem, "PAL");
    EXPECT_EQ(ws.current.dest, "JE9");
    EXPECT_EQ(ws.current.cfgPath, root() / "Model" / "MZT-RX22" / "PAL" / "JE9" / "MZT-RX22-JE9.cfg");
}

// Removing the ini file before opening shows that Unload writes the run's model and port, so the
// menu line and ModelIsSet work from the fresh file.
TEST_F(DataHandlingScreenTest, AfterClosingTheMenuLineShowsTheRunsModel) {
    // A fresh installation whose model selection was closed by its window control: the run has a
    // model and a port, the settings file has neither.
    ASSERT_TRUE(std::filesystem::remove(ws.installation().iniFile()));
    ws.current.port = "378";
    open();
    screen.ChooseModel("MZT-RX22");
    screen.Unload();
    EXPECT_EQ(ModelLine(ws), "*** MZT-RX22/HK1/NTSC ***");
    EXPECT_EQ(saved(kPortSection, kPortKey), "378");
    EXPECT_TRUE(ModelIsSet(ws));
}

// Answers are used in queue order, so No refuses and Yes agrees; both asks show the critical YesNo
// warning.
TEST_F(DataHandlingScreenTest, ToMenuAsksFirst) {
    messages.answer(MsgAnswer::No);
    messages.answer(MsgAnswer::Yes);
    EXPECT_FALSE(screen.ConfirmToMenu());
    EXPECT_TRUE(screen.ConfirmToMenu());
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, "All Unsaved Data will be Lost. Do you want to continue?");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::YesNo);
}

// The register fields are shown as decimal numbers, one per CR LF line; for example the sub
// address appears as 16.
TEST_F(DataHandlingScreenTest, Command1ShowsTheSubPageRegisterInDecimal) {
    open();
    EXPECT_EQ(screen.SubPageRegisterText(),
              "Sub Page: 0\r\nSub Addr: 16\r\nSub Page Data: 1\r\nNormal Mode Data: 0");
}

}  // namespace
