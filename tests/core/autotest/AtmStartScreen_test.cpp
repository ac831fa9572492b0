#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoTestFixtures.h"
#include "core/autotest/ActionList.h"
#include "core/autotest/AtmRun.h"
#include "core/autotest/AtmStartScreen.h"
#include "core/link/SimulatedUnit.h"
#include "support/TestWorkstation.h"

using namespace tovme;

namespace {

struct NoView final : AtmRunView {
    void showStep(int, const AtmStep&) override {}
    void showCountdown(const std::string&) override {}
    void repaint() override {}
};

// The AutoTest screen over a fresh installation with a Process folder and a simulated camcorder.
class AtmStartScreenTest : public ::testing::Test {
protected:
    AtmStartScreenTest() : unit(t.clock) {
        std::filesystem::create_directories(t.ws.installation().modelRoot() / "Process");
        t.ws.link.attach(unit);
        t.ws.current.port = "378";
    }

    // "Deck" made through New, with button steps (No, title, page, address, data) in MainNTB.
    void makeFile(AtmStartScreen& screen) {
        t.messages.answerInput("Deck");
        screen.NewFile();
        t.messages.clear();
    }
    void addButton(AtmStartScreen& screen, int buttonNo, const std::string& title,
                   const std::vector<test::Step>& steps) {
        Database database = screen.file().openDatabase();
        test::AddWorkSteps(database, steps, "MainNTB", buttonNo, title);
    }
    std::vector<std::string> captions(const AtmStartScreen& screen) const {
        std::vector<std::string> all;
        for (int i = 1; i <= 12; ++i) all.push_back(screen.caption(i));
        return all;
    }

    test::TestWorkstation t;
    SimulatedUnit unit;
};

const std::string kNone = AtmStartScreen::kNoTitle;

TEST_F(AtmStartScreenTest, LoadShowsNoFileAndTheKeptPage) {
    t.ws.modelConfirmed = false;
    AtmStartScreen screen(t.ws, 3);
    screen.Load();
    EXPECT_TRUE(t.ws.modelConfirmed);
    EXPECT_EQ(screen.heading(), kNone);
    EXPECT_EQ(captions(screen), std::vector<std::string>(12, kNone));
    EXPECT_EQ(screen.pageCaption(), "PAGE3");
    EXPECT_EQ(screen.tooltip(1), "ButtonNo.25");
    EXPECT_FALSE(screen.editorControlsVisible());
    t.ws.operatingMode = OperatingMode::EditorFull;
    EXPECT_TRUE(screen.editorControlsVisible());
}

TEST_F(AtmStartScreenTest, PagesStayWithin1And99) {
    AtmStartScreen first(t.ws);
    first.Prev();
    EXPECT_EQ(first.page(), 1);
    AtmStartScreen last(t.ws, 99);
    last.Next();
    EXPECT_EQ(last.page(), 99);
    EXPECT_EQ(last.buttonNo(12), 1188);
    last.Prev();
    EXPECT_EQ(last.pageCaption(), "PAGE98");
}

TEST_F(AtmStartScreenTest, WithoutAFileButtonsAndEditorsSaySo) {
    AtmStartScreen screen(t.ws);
    screen.Load();
    EXPECT_FALSE(screen.ButtonClicked(4));
    EXPECT_FALSE(screen.CanEditButton());
    EXPECT_FALSE(screen.CanEditActions());
    EXPECT_EQ(t.messages.texts(),
              (std::vector<std::string>{"Set the model file.",
                                        "The file is not set. Set the file from the menu bar.",
                                        "The file is not set. Set the file from the menu bar."}));
}

TEST_F(AtmStartScreenTest, ButtonsShowTheTitlesOfTheirPage) {
    AtmStartScreen screen(t.ws, 4);
    screen.Load();
    makeFile(screen);
    EXPECT_EQ(screen.heading(), "Deck");
    EXPECT_EQ(screen.page(), 1) << "a new file starts on page 1";
    addButton(screen, 14, "Eject", {{1, "VCR", "EJECT", "N", "1", "0C"}});
    addButton(screen, 3, "Play", {{1, "VCR", "PLAY", "N", "1", "01"}});
    screen.Reload();
    std::vector<std::string> page1(12, kNone);
    page1[2] = "Play";
    EXPECT_EQ(captions(screen), page1);
    screen.Next();
    std::vector<std::string> page2(12, kNone);
    page2[1] = "Eject";
    EXPECT_EQ(captions(screen), page2);
    EXPECT_EQ(screen.pageCaption(), "PAGE2");
}

TEST_F(AtmStartScreenTest, TheButtonEditorNeedsAnActionList) {
    AtmStartScreen screen(t.ws);
    screen.Load();
    makeFile(screen);
    ASSERT_TRUE(screen.ButtonClicked(1));
    EXPECT_FALSE(screen.CanEditButton());
    ASSERT_EQ(t.messages.boxes().size(), 1u);
    EXPECT_EQ(t.messages.lastText(), "The data of Action List is a unmaking. Make Action List previously.");
    EXPECT_EQ(t.messages.boxes()[0].icon, MsgIcon::Exclamation);
    {
        Database database = screen.file().openDatabase();
        AddAction(database, screen.file().actionTable(), VcrCommand("01", "PLAY"));
    }
    EXPECT_TRUE(screen.CanEditButton());
    EXPECT_TRUE(screen.CanEditActions());
}

TEST_F(AtmStartScreenTest, ARunGoesThroughWorkInStepNumberOrderAndWorkIsDroppedAfterwards) {
    AtmStartScreen screen(t.ws);
    screen.Load();
    makeFile(screen);
    // Stored out of order, with a gap: the run renumbers and runs 1, 2, 3.
    addButton(screen, 2, "Memory",
              {{7, "", "Second", "3", "11", "22"},
               {2, "", "First", "3", "10", "11"},
               {9, "VCR", "PLAY", "N", "2", "01"}});
    addButton(screen, 3, "Other", {{1, "", "Other", "3", "12", "33"}});
    screen.Reload();
    ASSERT_TRUE(screen.ButtonClicked(2));
    EXPECT_EQ(screen.file().buttonNo(), 2);
    EXPECT_EQ(screen.file().buttonTitle(), "Memory");

    // The link check needs the model's configuration file; without one the run does not start.
    EXPECT_FALSE(screen.PrepareRun());
    EXPECT_TRUE(t.messages.boxes().empty());
    t.ws.current.cfgPath = t.root.path() / "MZT-KQ40-J.cfg";
    std::ofstream(t.ws.current.cfgPath, std::ios::binary)
        << "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01\r\n0:00-FF\r\n3:00-FF\r\nNo4,1\r\n0:01:80\r\n";
    ASSERT_TRUE(screen.PrepareRun());

    NoView view;
    AtmRun run(t.ws, t.clock, view);
    EXPECT_TRUE(run.Open(screen.file()));
    ASSERT_EQ(run.steps().size(), 3u);
    EXPECT_EQ(run.steps()[0].action, "First");
    EXPECT_EQ(run.steps()[2].no, 3);
    EXPECT_EQ(run.buttonCaption(), "Memory");
    EXPECT_EQ(run.Run().result, RunResult::Completed);
    EXPECT_EQ(unit.state().byteAt(3, 0x10), 0x11);
    EXPECT_EQ(unit.state().byteAt(3, 0x11), 0x22);
    EXPECT_EQ(unit.state().byteAt(3, 0x12), 0x00);
    EXPECT_EQ(unit.keyCommands().size(), 2u);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{AtmRun::kEndText});
    EXPECT_EQ(t.messages.boxes().back().title, "Memory");

    screen.RunClosed();
    Database database = screen.file().openDatabase();
    EXPECT_FALSE(database.hasTable("Work"));
}

}  // namespace
