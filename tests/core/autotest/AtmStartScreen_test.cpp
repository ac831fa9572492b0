/*
 * Drives AtmStartScreen, which shows twelve button captions per page and keeps the page number in
 * an int the test owns. makeFile builds a file through New, with one saved work step per button
 * and an action list, then reloads the screen. The tests check captions, tooltips and page limits,
 * when editor buttons show, and what Click, Edit, Run and the open dialog do with or without a
 * file.
 */
#include <gtest/gtest.h>

#include "core/autotest/ActionList.h"
#include "core/autotest/AtmStartScreen.h"
#include "core/autotest/AutoTestTables.h"
#include "core/shell/OperatingModeRule.h"
#include "core/shell/db/Database.h"
#include "support/TestWorkstation.h"

#include "AutoTestFixtures.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// The text shown for the heading and every caption when no file or button title is set.
const std::string kNone = " ----- ";

class AtmStartScreenTest : public ::testing::Test {
protected:
    // The process folder is created first, so New has somewhere to make its file.
    AtmStartScreenTest() { fs::create_directories(ProcessFolder(t.ws.installation().modelRoot())); }

    // A file "Deck" made through New, with the given button titles (button number, title) saved
    // one step each, and the given actions.
    void makeFile(const std::vector<std::pair<int, std::string>>& buttons, bool withActions = true) {
        // The name is queued before NewFile shows its input box; messages are cleared afterwards
        // so each test sees only its own.
        t.messages.answerInput("Deck");
        ASSERT_TRUE(screen.NewFile());
        t.messages.clear();
        AutoTestFile& file = screen.file();
        if (withActions) {
            Database database = file.openDatabase();
            AddAction(database, file.actionTable(), VcrCommand("34", "PLAY"));
        }
        for (const auto& [number, title] : buttons) {
            file.setCurrentButton(number, title);
            // Each button gets a fresh work table holding one VCR step. The step is saved to the
            // button table and the work table dropped. The inner scope closes the database before
            // saveButton.
            ASSERT_TRUE(file.makeWorkTable());
            {
                Database database = file.openDatabase();
                test::AddWorkSteps(database, {{1, "VCR", "PLAY", "N", "1", "34"}});
            }
            ASSERT_TRUE(file.saveButton());
            file.dropWorkTable();
        }
        // Without this reload the screen would not show the newly saved titles.
        screen.Reload();
    }

    test::TestWorkstation t;
    // Declared before `screen`, which is built on it and changes it on Prev, Next and Open; a
    // later screen built on the same int starts on that page.
    int page = 1;
    AtmStartScreen screen{t.ws, page};
};

}  // namespace

TEST_F(AtmStartScreenTest, LoadConfirmsTheModelAndShowsNoFile) {
    t.ws.modelConfirmed = false;
    page = 3;
    AtmStartScreen again(t.ws, page);
    again.Load();
    EXPECT_TRUE(t.ws.modelConfirmed);
    EXPECT_EQ(again.heading(), kNone);
    EXPECT_EQ(again.captions(), std::vector<std::string>(12, kNone));
    EXPECT_EQ(again.pageText(), "PAGE3");
    // On page 3 the first position is button (3 - 1) * 12 + 1 = 25.
    EXPECT_EQ(again.toolTip(1), "ButtonNo.25");
}

TEST_F(AtmStartScreenTest, NewAndKiroCodeShowOnlyInEditorFull) {
    struct Case {
        const char* create;
        const char* editorFull;
        bool visible;
    };
    for (const Case& c : {Case{"0", "0", false}, Case{"1", "0", false}, Case{"1", "1", true}}) {
        t.setRegistry("2.1", c.create, c.editorFull);
        // The mode flags are reset each case so DecideOperatingMode decides anew; only create "1"
        // with editorFull "1" shows the buttons.
        t.ws.modeFixed = false;
        t.ws.editorFlag = false;
        DecideOperatingMode(t.ws);
        screen.Load();
        EXPECT_EQ(screen.editorButtonsVisible(), c.visible) << c.create << c.editorFull;
    }
}

TEST_F(AtmStartScreenTest, PagesStopAtOneAndNinetyNineAndOutlastTheScreen) {
    screen.Prev();
    EXPECT_EQ(page, 1);
    // 120 Next calls stop at 99.
    for (int i = 0; i < 120; ++i) screen.Next();
    EXPECT_EQ(page, 99);
    EXPECT_EQ(screen.pageText(), "PAGE99");
    AtmStartScreen later(t.ws, page);
    later.Load();
    EXPECT_EQ(later.page(), 99);
}

TEST_F(AtmStartScreenTest, PageTwoOfAFileUpToButtonFourteenShowsTwoTitles) {
    makeFile({{1, "Play"}, {13, "Rewind"}, {14, "Eject"}, {3, "Stop"}});
    EXPECT_EQ(screen.heading(), "Deck");
    EXPECT_EQ(screen.caption(1), "Play");
    EXPECT_EQ(screen.caption(2), kNone);
    EXPECT_EQ(screen.caption(3), "Stop");
    screen.Next();
    std::vector<std::string> expected(12, kNone);
    // Buttons 13 and 14 fill positions 1 and 2 of page 2.
    expected[0] = "Rewind";
    expected[1] = "Eject";
    EXPECT_EQ(screen.captions(), expected);
    EXPECT_EQ(screen.toolTip(2), "ButtonNo.14");
}

TEST_F(AtmStartScreenTest, WithoutAFileTheButtonsAndKiroCodeSayWhatIsMissing) {
    screen.Load();
    EXPECT_EQ(screen.Click(4, false), AtmStartScreen::ClickResult::Nothing);
    EXPECT_EQ(screen.Click(4, true), AtmStartScreen::ClickResult::Nothing);
    EXPECT_FALSE(screen.KiroCode());
    EXPECT_EQ(t.messages.texts(),
              (std::vector<std::string>{"Set the model file.", "Set the model file.",
                                        "The file is not set. Set the file from the menu bar."}));
    // The click still selects button 4 even though nothing opens.
    EXPECT_EQ(screen.file().buttonNo(), 4);
}

TEST_F(AtmStartScreenTest, JapaneseTextsComeFromTheStringTable) {
    t.ws.language = Language::Japanese;
    screen.Load();
    screen.Click(1, false);
    EXPECT_EQ(t.messages.lastText(), "機種ﾌｧｲﾙが設定されていません。設定して下さい。");
    EXPECT_EQ(screen.pageText(), "PAGE1");
    EXPECT_EQ(screen.BeginOpen().title, "ﾃﾞｰﾀﾍﾞｰｽを開く");
}

TEST_F(AtmStartScreenTest, EditNeedsAnActionList) {
    makeFile({{2, "Play"}}, false);
    // Popup is offered, but Edit refuses with an exclamation box because no action list was made.
    EXPECT_EQ(screen.Click(2, true), AtmStartScreen::ClickResult::Popup);
    EXPECT_FALSE(screen.Edit());
    ASSERT_EQ(t.messages.boxes().size(), 1u);
    EXPECT_EQ(t.messages.boxes()[0].text,
              "The data of Action List is a unmaking. Make Action List previously.");
    EXPECT_EQ(t.messages.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(AtmStartScreenTest, EditTakesTheCaptionAsTitleAndShowsTheEditedTitleAfterwards) {
    makeFile({{2, "Play"}});
    ASSERT_EQ(screen.Click(2, true), AtmStartScreen::ClickResult::Popup);
    ASSERT_TRUE(screen.Edit());
    EXPECT_EQ(screen.file().buttonNo(), 2);
    EXPECT_EQ(screen.file().buttonTitle(), "Play");
    screen.file().setCurrentButton(2, "Play 5 s");
    screen.EditorClosed();
    EXPECT_EQ(screen.caption(2), "Play 5 s");
    EXPECT_TRUE(t.messages.boxes().empty());
}

TEST_F(AtmStartScreenTest, ARunNeedsACamcorderThatAnswers) {
    makeFile({{1, "Play"}});
    ASSERT_EQ(screen.Click(1, false), AtmStartScreen::ClickResult::Run);
    bool ran = false;
    // No model is selected: the link check cannot read its configuration file.
    EXPECT_FALSE(screen.Run([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(AtmStartScreenTest, OpenDescribesTheDialogAndOpensTheChosenFileOnPageOne) {
    makeFile({{1, "Play"}});
    const fs::path path = screen.file().path();
    screen.Exit();
    EXPECT_FALSE(screen.file().isOpen());
    page = 5;
    const AtmOpenDialog dialog = screen.BeginOpen();
    EXPECT_EQ(dialog.title, "The data base open.");
    EXPECT_EQ(dialog.filter, "TovmeW AutoTest(*.prs)");
    EXPECT_EQ(dialog.folder, ProcessFolder(t.ws.installation().modelRoot()));
    EXPECT_EQ(dialog.fileName, "");
    // An empty path opens nothing and keeps page 5; a good path resets the page to 1.
    EXPECT_FALSE(screen.OpenFile({}));
    EXPECT_EQ(page, 5);
    ASSERT_TRUE(screen.OpenFile(path));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(screen.heading(), "Deck");
    EXPECT_EQ(screen.caption(1), "Play");
    EXPECT_EQ(screen.BeginOpen().fileName, "Deck");
}
