/*
 * Tests the adjustment menu screen, which shows twelve button captions per page from the open
 * model file and turns clicks into runs, edits and cut, copy and paste of buttons. The open file,
 * the page, the pressed button number and its title live in the adjustment state the menu shares
 * with the bench. A second AdjustMenu built on the same objects therefore sees what the first left
 * behind. Registry values and workstation flags choose whether New and the right-click popup are
 * offered. BeginOpen raises a guard that blocks clicks until OpenGuardEnds.
 */
#include <gtest/gtest.h>

#include "core/adjust/AdjustMenu.h"
#include "core/shell/Messages.h"
#include "core/shell/Registry.h"

#include "AdjustTestBench.h"

#include <fstream>
#include <string>
#include <vector>

using namespace tovme;
using test::Step;
using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The caption shown for a button without steps, with a space on each side.
const std::string kNone = " ---- ";

class AdjustMenuTest : public ::testing::Test, public test::AdjustTestBench {
protected:
    // The model's own file: buttons 1, 2 (stored after a row without title), 5 and 15.
    fs::path makeModelFile() {
        // Buttons 1, 2, 5 and 15 are filled; button 15 is the one that lands on page 2.
        const fs::path file = makeCurrentFile("MZT-KQ40");
        addSteps(file, "Main", 1, "Focus", {{1, "f1"}, {2, "f2"}});
        // A row without title comes first for button 2; the caption must still be Iris, taken from
        // its titled row.
        addSteps(file, "Main", 2, "", {{1, "untitled"}});
        addSteps(file, "Main", 2, "Iris", {{2, "i2"}});
        addSteps(file, "Main", 5, "Tracking", {{1, "t1"}, {2, "t2"}});
        addSteps(file, "Main", 15, "Y level", {{1, "y1"}});
        // The file is closed again in the state, so each test's Load has to find and open the
        // model's file itself.
        adjust.state.clearFile();
        return file;
    }

    void setRegistry(const std::string& create, const std::string& editorFull) {
        // The registry is a file inside the bench's installation, written anew for each case.
        Registry registry(workstation.installation().registryFile());
        registry.SetRegistry("Software\\", "TovmeW", "Version", "2.1");
        registry.SetRegistry("Software\\", "TovmeW", "Create", create);
        registry.SetRegistry("Software\\", "TovmeW", "EditorFull", editorFull);
    }

    bool hasAtWork(const fs::path& file) const { return open(file).hasTable("AtWork"); }

    AdjustMenu menu{workstation, adjust};
};

// Free function so the expectations read the same for every AdjustMenu instance a test builds.
Rows captionsOf(const AdjustMenu& menu) {
    return menu.captions();
}

}  // namespace

TEST_F(AdjustMenuTest, LoadOpensTheModelsFileOnPageOne) {
    const fs::path file = makeModelFile();
    // A stale page from an earlier visit, which Load must reset to 1 once the model's file opens.
    adjust.state.adjustPage = 4;
    menu.Load();
    EXPECT_EQ(adjust.state.adjustFilePath, file);
    EXPECT_EQ(menu.page(), 1);
    EXPECT_EQ(menu.pageText(), "Page No.1");
    EXPECT_EQ(menu.heading(), "Model'MZT-KQ40'");
    // Page 1 holds buttons 1 to 12: captions at positions 1, 2 and 5, the rest shown as the
    // placeholder.
    EXPECT_EQ(captionsOf(menu), (Rows{"Focus", "Iris", kNone, kNone, "Tracking", kNone, kNone, kNone, kNone,
                                      kNone, kNone, kNone}));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AdjustMenuTest, PagesStopAtOneAndNinetyNine) {
    makeModelFile();
    menu.Load();
    menu.Next();
    EXPECT_EQ(menu.pageText(), "Page No.2");
    // The highest button is 15: page 2 shows 13..15 and nine buttons without a title.
    Rows page2(12, kNone);
    page2[2] = "Y level";
    EXPECT_EQ(captionsOf(menu), page2);
    // Tooltips are indexed from 1 and give the button number (page − 1) × 12 + index, so index 3
    // on page 2 is 15.
    EXPECT_EQ(menu.toolTip(3), "ButtonNo.15");
    EXPECT_EQ(menu.toolTip(12), "ButtonNo.24");

    // Two steps back from page 2 stop at page 1 instead of going below it.
    menu.Prev();
    menu.Prev();
    EXPECT_EQ(menu.page(), 1);
    EXPECT_EQ(menu.caption(1), "Focus");
    EXPECT_EQ(menu.toolTip(1), "ButtonNo.1");

    for (int i = 0; i < 120; ++i) menu.Next();
    EXPECT_EQ(menu.page(), 99);
    EXPECT_EQ(menu.pageText(), "Page No.99");
    // After 120 clicks the page holds at 99, where the last button is 98 × 12 + 12 = 1188.
    EXPECT_EQ(menu.toolTip(12), "ButtonNo.1188");
    EXPECT_EQ(captionsOf(menu), Rows(12, kNone));
}

TEST_F(AdjustMenuTest, ThePageOfTheLastVisitStaysWhileNoFileOpens) {
    const fs::path file = makeModelFile();
    menu.Load();
    for (int i = 0; i < 3; ++i) menu.Next();
    EXPECT_EQ(menu.page(), 4);

    // Entering again: the model's file opens, so page 1.
    AdjustMenu again(workstation, adjust);
    // A fresh menu on the same state: the page was 4, but opening the model's file resets it to 1.
    again.Load();
    EXPECT_EQ(again.page(), 1);

    again.Next();
    again.Next();
    again.Next();
    // With the file gone, the page reached by three Next clicks stays at 4 on the next Load, and
    // the heading loses the model name.
    fs::remove(file);
    AdjustMenu withoutFile(workstation, adjust);
    withoutFile.Load();
    EXPECT_FALSE(adjust.state.isOpen());
    EXPECT_EQ(withoutFile.page(), 4);
    EXPECT_EQ(withoutFile.pageText(), "Page No.4");
    EXPECT_EQ(withoutFile.heading(), "Model:");
    EXPECT_EQ(captionsOf(withoutFile), Rows(12, kNone));
    EXPECT_TRUE(messages.boxes().empty());  // English: no question for the model name
}

TEST_F(AdjustMenuTest, JapaneseHeadingAndTheModelNameQuestion) {
    workstation.language = Language::Japanese;
    const fs::path file = makeModelFile();
    menu.Load();
    // The Japanese heading embeds the model name in its own format, different from the English
    // one.
    EXPECT_EQ(menu.heading(), "機種名： ' MZT-KQ40'");
    EXPECT_TRUE(messages.boxes().empty());

    fs::remove(file);
    AdjustMenu withoutFile(workstation, adjust);
    withoutFile.Load();
    // Without a file the heading falls back to the English form even in Japanese, and a Japanese
    // question about the model name is shown.
    EXPECT_EQ(withoutFile.heading(), "Model:");
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "機種名を設定してください");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(AdjustMenuTest, ClicksWithoutAFileOnlyAskForIt) {
    workstation.editorFlag = true;
    menu.Load();
    ASSERT_FALSE(adjust.state.isOpen());
    // Without an open file each of the three actions answers with a message; Edit has its own
    // wording.
    EXPECT_FALSE(menu.Click(3));
    EXPECT_EQ(menu.RightClick(4), AdjustMenu::RightClickResult::Nothing);
    EXPECT_FALSE(menu.Edit());
    EXPECT_EQ(messages.texts(), (Rows{"Set the model file.", "Set the model file.",
                                      "The file is not set. Set the file from the menu bar."}));
    // The right-click still records button 4 and the placeholder title, although nothing else
    // happens.
    EXPECT_EQ(adjust.state.adjustButNo, 4);
    EXPECT_EQ(adjust.state.adjustButTitle, kNone);
}

TEST_F(AdjustMenuTest, NewAndThePopupOnlyInEditorFull) {
    makeModelFile();
    struct Case {
        const char* what;
        bool registryEditor;  // Create=1, EditorFull=1 in the registry
        bool editorFlag;      // the run started in EditorFull
        bool create;
        bool newVisible;
        AdjustMenu::RightClickResult rightClick;
    };
    using R = AdjustMenu::RightClickResult;
    // Only the last case, with EditorFull in the registry and the run started in that mode, shows
    // New and opens the popup. EditorFull requested after start-up counts as plain Create.
    const Case cases[] = {
        {"Normal", false, false, false, false, R::Focus},
        {"Create", false, false, true, false, R::Focus},
        {"EditorFull asked for after start-up", true, false, true, false, R::Focus},
        {"EditorFull", true, true, true, true, R::Popup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRegistry(c.create ? "1" : "0", c.registryEditor ? "1" : "0");
        // modeFixed is set so the screen takes editorFlag as given, not from the registry just
        // written.
        workstation.modeFixed = true;
        workstation.editorFlag = c.editorFlag;
        AdjustMenu screen(workstation, adjust);
        screen.Load();
        EXPECT_EQ(screen.newVisible(), c.newVisible);
        EXPECT_EQ(screen.RightClick(1), c.rightClick);
        // In every case the right-click selects the button and records its title, whether or not a
        // popup follows.
        EXPECT_EQ(adjust.state.adjustButTitle, "Focus");
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AdjustMenuTest, CutOnFivePastedOnTwenty) {
    const fs::path file = makeModelFile();
    workstation.editorFlag = true;
    menu.Load();
    // Button 5's popup; the right-click also makes 5 the button that Cut acts on.
    ASSERT_EQ(menu.RightClick(5), AdjustMenu::RightClickResult::Popup);
    EXPECT_FALSE(menu.pastePending());
    menu.Cut();
    EXPECT_TRUE(menu.pastePending());
    EXPECT_EQ(menu.caption(5), kNone);
    // Cut removes the button's steps from the file at once, and the caption turns into the
    // placeholder.
    EXPECT_TRUE(button(file, "Main", 5).empty());

    menu.Next();
    // Position 8 on page 2 is button 12 + 8 = 20.
    ASSERT_EQ(menu.RightClick(8), AdjustMenu::RightClickResult::Popup);
    EXPECT_EQ(adjust.state.adjustButNo, 20);
    menu.Paste();
    EXPECT_FALSE(menu.pastePending());
    EXPECT_EQ(menu.caption(8), "Tracking");
    // The pasted rows keep their step numbers and comments under the new button number.
    EXPECT_EQ(button(file, "Main", 20), (Rows{"1|Tracking|t1", "2|Tracking|t2"}));

    // Shown again from the file, the pasted button keeps the caption remembered at Cut.
    menu.Prev();
    menu.Next();
    EXPECT_EQ(menu.caption(8), "Tracking");
    EXPECT_EQ(menu.caption(3), "Y level");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AdjustMenuTest, CopyKeepsTheButtonAndARunEndsThePendingPaste) {
    const fs::path file = makeModelFile();
    workstation.editorFlag = true;
    menu.Load();
    menu.RightClick(1);
    menu.Copy();
    EXPECT_TRUE(menu.pastePending());
    EXPECT_EQ(menu.caption(1), "Focus");
    // Copy leaves both the caption and the two steps of button 1 in place.
    EXPECT_EQ(button(file, "Main", 1).size(), 2u);

    // The run rebuilds the working table (here the link check fails: no model is set up).
    ASSERT_TRUE(menu.Click(2));
    bool ran = false;
    // The run callback is not called when the link check fails, yet the working table stays and
    // the pending paste is dropped.
    EXPECT_FALSE(menu.Run([&ran] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(hasAtWork(file));  // stays made after a failed link check
    EXPECT_FALSE(menu.pastePending());

    menu.RightClick(9);
    // With the paste dropped by the run, Paste on button 9 writes nothing and shows no caption.
    menu.Paste();
    EXPECT_TRUE(button(file, "Main", 9).empty());
    EXPECT_EQ(menu.caption(9), kNone);
}

TEST_F(AdjustMenuTest, EditRemembersTheCaptionAndTheEditorsTitleComesBack) {
    const fs::path file = makeModelFile();
    workstation.editorFlag = true;
    menu.Load();
    menu.RightClick(5);
    menu.Copy();
    ASSERT_TRUE(menu.Edit());
    // Entering the editor also drops the pending copy.
    EXPECT_FALSE(menu.pastePending());
    EXPECT_EQ(adjust.state.adjustButTitle, "Tracking");

    // Stands for the editor's own working table, which EditorClosed is expected to remove.
    adjust.MakeAtWork();
    // The editor hands back a new title through the shared state, and EditorClosed shows it on the
    // button.
    adjust.state.adjustButTitle = "Tracking 2";  // typed in the editor
    menu.EditorClosed();
    EXPECT_EQ(menu.caption(5), "Tracking 2");
    EXPECT_FALSE(hasAtWork(file));
}

TEST_F(AdjustMenuTest, ClicksAreIgnoredWhileAFileOpens) {
    const fs::path file = makeModelFile();
    menu.Load();
    // BeginOpen returns the settings for the open dialog: title, filter, the adjustment folder and
    // the model name as the proposed file name.
    const AdjustOpenDialog dialog = menu.BeginOpen();
    EXPECT_EQ(dialog.title, "The data base open.");
    EXPECT_EQ(dialog.filter, "TovmeW AutoTest(*.adb)");
    EXPECT_EQ(dialog.folder, adjustFolder());
    EXPECT_EQ(dialog.fileName, "MZT-KQ40");
    EXPECT_TRUE(menu.openGuard());
    EXPECT_FALSE(menu.Click(1));
    EXPECT_EQ(menu.RightClick(1), AdjustMenu::RightClickResult::Nothing);
    // An empty path is a cancelled dialog; the current file stays open.
    EXPECT_FALSE(menu.OpenFile({}));  // cancelled
    EXPECT_EQ(adjust.state.adjustFilePath, file);

    // Only OpenGuardEnds lifts the guard, so a cancelled dialog alone does not re-enable clicks.
    menu.OpenGuardEnds();
    EXPECT_TRUE(menu.Click(1));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(AdjustMenuTest, OpenAndNewShowTheNewFileOnPageOne) {
    workstation.language = Language::Japanese;
    makeModelFile();
    const fs::path other = makeCurrentFile("Camera");
    addSteps(other, "Main", 2, "Other", {{1, "o"}});
    adjust.state.clearFile();
    menu.Load();
    // Moving to page 2 first shows that opening another file returns to page 1.
    menu.Next();
    menu.BeginOpen();
    EXPECT_TRUE(menu.OpenFile(other));
    EXPECT_EQ(menu.page(), 1);
    // After Open the heading has the English form in both languages.
    EXPECT_EQ(menu.heading(), "Model'Camera'");
    EXPECT_EQ(menu.caption(2), "Other");
    // The other file has button 2 only, so button 1 shows the placeholder although the model's
    // file had Focus there.
    EXPECT_EQ(menu.caption(1), kNone);

    menu.Next();
    messages.answerInput("Fresh");
    // NewFile creates an empty file named Fresh, shows page 1 with only placeholders and confirms
    // in Japanese.
    EXPECT_TRUE(menu.NewFile());
    EXPECT_EQ(menu.heading(), "Model'Fresh'");
    EXPECT_EQ(menu.page(), 1);
    EXPECT_EQ(captionsOf(menu), Rows(12, kNone));
    EXPECT_EQ(messages.lastText(), "ﾌｧｲﾙを作成しました。");
}

TEST_F(AdjustMenuTest, AFileThatCannotBeOpenedKeepsTheCurrentOne) {
    const fs::path file = makeModelFile();
    menu.Load();
    const fs::path junk = adjustFolder() / "Junk.adb";
    { std::ofstream(junk) << "not a database"; }
    menu.BeginOpen();
    // Opening a file that is not a database fails with one Critical box, and heading, captions and
    // the open file stay as they were.
    EXPECT_FALSE(menu.OpenFile(junk));
    EXPECT_EQ(adjust.state.adjustFilePath, file);
    EXPECT_EQ(menu.heading(), "Model'MZT-KQ40'");
    EXPECT_EQ(menu.caption(1), "Focus");
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
}
