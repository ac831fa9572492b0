/*
 * Tests ModelSettingEditor, which edits one model's .cfg settings: model name, ticked pages,
 * write-permission entries, sub-page record and key-input bit. It also tests DestinationChoice,
 * which writes that file into one folder per system and destination, and ClsDirFind, which lists
 * folders. Add and Change edit the entry list, and ValidateSettings checks the settings in a fixed
 * order. Save writes in place only for an opened file that was read completely; otherwise it turns
 * to the save-as window, which writes through DestinationChoice. Open and Leave ask first when
 * ticked pages are unsaved.
 */
#include <gtest/gtest.h>

#include "core/datahandling/LoadPageList.h"
#include "core/datahandling/NotSupportedWarning.h"
#include "core/datahandling/PageList.h"
#include "core/datahandling/PageStore.h"
#include "core/editors/ClsDirFind.h"
#include "core/editors/DestinationChoice.h"
#include "core/editors/ModelSettingEditor.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

namespace {

struct Bench {
    test::TestWorkstation t;
    ModelSettingEditor editor{t.ws};
    int saveAsShown = 0;
    // Counts how often the save-as window is asked for, so tests can check when Save, Open and
    // Leave turn to it.
    ModelSettingEditor::SaveAsWindow saveAs = [this] { ++saveAsShown; };

    fs::path modelRoot() const { return t.ws.installation().modelRoot(); }
    void addEntry(const std::string& page, const std::string& address, const std::string& data) {
        editor.entryPage = page;
        editor.entryAddress = address;
        editor.entryData = data;
        // Add accepts only after a rearm, so the helper rearms before each entry.
        editor.RearmAdd();
        ASSERT_EQ(editor.Add(), ModelSettingEditor::AddResult::Added);
    }
    // Pages 0, 1, 5, A, B and 1A with their sub-page record, two entries, the key-input bit.
    void fillSixPages(const std::string& model = "MZT-KQ40") {
        editor.modelName = model;
        // Boxes 0 to 15 are pages 0 to F, and box 16 is the sub page 1A, which the file lists
        // under No3 instead of No2.
        for (int box : {0, 1, 5, 10, 11, 16}) editor.pages[static_cast<std::size_t>(box)] = true;
        editor.subPage = {"00", "10", "01", "00"};
        editor.keyPage = "0";
        editor.keyAddress = "1F";
        editor.keyBit = "3";
        addEntry("0", "01", "80");
        addEntry("a", "1f", "0c");
    }
    std::vector<int> ticked() const {
        std::vector<int> boxes;
        for (int box = 0; box < kPageBoxCount; ++box)
            if (editor.pages[static_cast<std::size_t>(box)]) boxes.push_back(box);
        return boxes;
    }
};

// The expected file for fillSixPages. Main pages go under No2 and sub pages under No3, each page
// with a 00-FF range line. The entry count and the entries, in upper case, go under No4, the
// sub-page record under No5, and the key-input page, address and bit under No10.
constexpr char kSixPagesFile[] =
    "Version=3.0\r\nNo1,MZT-KQ40\r\nNo2,00.01.05\r\n0:00-FF\r\n1:00-FF\r\n5:00-FF\r\nNo3,0A.0B.1A\r\n"
    "0A:00-FF\r\n0B:00-FF\r\n1A:00-FF\r\nNo4,2\r\n0:01:80\r\nA:1F:0C\r\nNo5,00,10,01:00\r\nNo10,0.1F.3\r\n";

}  // namespace

TEST(ModelSettingEditor, AddIsGuardedUntilANewPageOrAddress) {
    Bench b;
    b.addEntry("0", "01", "80");
    b.editor.entryPage = "0";
    b.editor.entryAddress = "02";
    b.editor.entryData = "80";
    // Without RearmAdd the second Add beeps and adds nothing, even though the address is new.
    EXPECT_EQ(b.editor.Add(), ModelSettingEditor::AddResult::Beep);
    EXPECT_EQ(b.editor.entries, Texts{"0:01:80"});
    b.editor.RearmAdd();
    EXPECT_EQ(b.editor.Add(), ModelSettingEditor::AddResult::Added);
    EXPECT_EQ(b.editor.entries, (Texts{"0:01:80", "0:02:80"}));
    // A successful Add clears the three entry fields and moves the focus to Text3, with no message
    // box.
    EXPECT_TRUE(b.editor.entryPage.empty() && b.editor.entryAddress.empty() && b.editor.entryData.empty());
    EXPECT_EQ(b.editor.focus, SetCfgFocus::Text3);
    EXPECT_TRUE(b.t.messages.boxes().empty());
}

TEST(ModelSettingEditor, AddRefusesWhatTheReadersCannotTake) {
    const struct {
        const char *page, *address, *data;
    } cases[] = {{"", "01", "80"}, {"0", "1", "80"}, {"0", "01", "8"}, {"G", "01", "80"}, {"0", "0Z", "80"}};
    // Each refused case has an empty field, a field of the wrong length or a non-hex digit. The
    // page must be one digit, and the address and data two each.
    for (const auto& c : cases) {
        Bench b;
        b.editor.entryPage = c.page;
        b.editor.entryAddress = c.address;
        b.editor.entryData = c.data;
        EXPECT_EQ(b.editor.Add(), ModelSettingEditor::AddResult::Warned);
        EXPECT_EQ(b.t.messages.texts(), Texts{"Data is not correctly input."});
        EXPECT_TRUE(b.editor.entries.empty());
    }
}

TEST(ModelSettingEditor, ChangeAndDelete) {
    Bench b;
    // With an empty list, Change and Delete both warn and return false, each with its own text.
    EXPECT_FALSE(b.editor.Change());
    EXPECT_FALSE(b.editor.Delete());
    EXPECT_EQ(b.t.messages.texts(), (Texts{"Please select the data which wants to change from the list. ",
                                           "Please select the data which wants to delete from the list. "}));
    b.addEntry("0", "01", "80");
    b.addEntry("1", "02", "81");
    b.addEntry("2", "03", "82");
    // With entries but none selected, Change warns as Delete does and takes nothing out.
    b.editor.selected = -1;
    EXPECT_FALSE(b.editor.Change());
    EXPECT_EQ(b.editor.entries, (Texts{"0:01:80", "1:02:81", "2:03:82"}));
    EXPECT_EQ(b.t.messages.lastText(), "Please select the data which wants to change from the list. ");
    b.editor.selected = 1;
    // Change takes the selected entry out of the list and puts its page, address and data back
    // into the entry fields.
    ASSERT_TRUE(b.editor.Change());
    EXPECT_EQ(b.editor.entries, (Texts{"0:01:80", "2:03:82"}));
    EXPECT_EQ(b.editor.entryPage + b.editor.entryAddress + b.editor.entryData, "10281");
    // The changed entry is added at the end, which is why "1:02:81" now follows "2:03:82".
    EXPECT_EQ(b.editor.Add(), ModelSettingEditor::AddResult::Added);  // Change re-arms Add
    b.editor.selected = 0;
    ASSERT_TRUE(b.editor.Delete());
    EXPECT_EQ(b.editor.entries, (Texts{"2:03:82", "1:02:81"}));
}

TEST(ModelSettingEditor, ValidateSettingsInOrder) {
    Bench b;
    b.t.ws.language = Language::Japanese;
    // With no model name, validation stops at once. The title comes in the current language and
    // the focus goes to the model-name field.
    EXPECT_EQ(b.editor.ValidateSettings(), 0);
    EXPECT_EQ(b.t.messages.boxes().back().title, "機種名の入力");
    EXPECT_EQ(b.editor.focus, SetCfgFocus::ModelName);
    b.t.ws.language = Language::English;
    b.editor.modelName = "M";
    b.editor.pages[16] = true;  // a sub page alone does not count
    EXPECT_EQ(b.editor.ValidateSettings(), 0);
    b.editor.pages[3] = true;
    // With page 3 ticked, validation gets further and fails on the missing write-enable entry.
    // Each failure returns 0 and shows one box.
    EXPECT_EQ(b.editor.ValidateSettings(), 0);
    // Each text keeps the language that was in force when its box was shown, so the first one is
    // Japanese.
    EXPECT_EQ(b.t.messages.texts(), (Texts{"機種名を入力して下さい。",
                                           "Check the use page, and input the range of the use address.",
                                           "Write enable is not input."}));
    b.addEntry("0", "01", "80");
    // The write permission's page must be ticked too (the model-data checker finds it otherwise).
    b.editor.pages[0] = true;
    // A return of 1 means the settings passed.
    EXPECT_EQ(b.editor.ValidateSettings(), 1);
}

TEST(ModelSettingEditor, SubPageInfoFollowsTheSubPageBoxes) {
    Bench b;
    EXPECT_FALSE(b.editor.SubPageInfoVisible());
    b.editor.pages[16] = true;
    b.editor.pages[21] = true;
    // The info stays visible while any sub-page box is ticked, not only box 16.
    EXPECT_TRUE(b.editor.SubPageInfoVisible());
    b.editor.pages[16] = false;
    EXPECT_TRUE(b.editor.SubPageInfoVisible());
    b.editor.pages[21] = false;
    EXPECT_FALSE(b.editor.SubPageInfoVisible());
}

// The editor's file for pages 0, 1, 5, A, B and 1A opens again with the same settings, and the
// data handling screen's page list shows exactly those tabs.
TEST(ModelSettingEditor, RoundTripThroughTheSaveAsWindowAndOpen) {
    Bench b;
    b.fillSixPages();
    DestinationChoice choice(b.editor);
    // Load shows the model name in label4.
    choice.Load();
    EXPECT_EQ(choice.label4, "MZT-KQ40");
    choice.ntsc[0] = true;  // J
    // Ok writes the file to modelRoot/model/system/destination/model-destination.cfg and makes a
    // Usr folder beside it.
    ASSERT_TRUE(choice.Ok());
    EXPECT_EQ(b.t.messages.texts(), Texts{"File was made."});
    const fs::path cfg = b.modelRoot() / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg";
    EXPECT_EQ(test::readText(cfg), kSixPagesFile);
    EXPECT_TRUE(fs::is_directory(cfg.parent_path() / "Usr"));

    ModelSettingEditor reopened(b.t.ws);
    // Opening restores every field and sets label3 to name the system and the destination.
    reopened.OpenFile(cfg);
    Bench view;  // only for ticked()
    view.editor.pages = reopened.pages;
    EXPECT_EQ(view.ticked(), (std::vector<int>{0, 1, 5, 10, 11, 16}));
    EXPECT_EQ(reopened.entries, (Texts{"0:01:80", "A:1F:0C"}));
    EXPECT_EQ(reopened.subPage, (std::array<std::string, 4>{"00", "10", "01", "00"}));
    EXPECT_EQ(reopened.keyPage + "." + reopened.keyAddress + "." + reopened.keyBit, "0.1F.3");
    EXPECT_EQ(reopened.modelName, "MZT-KQ40");
    EXPECT_EQ(reopened.label3, "(System :NTSC ,  Dest:J)");
    EXPECT_TRUE(reopened.SubPageInfoVisible());

    PageList pages;
    PageStore store;
    NotSupportedWarning warning;
    // LoadPageList makes one tab per page in file order: the main pages first, then the sub pages.
    ASSERT_TRUE(LoadPageList(cfg, pages, store, warning, b.t.messages, b.t.clock).found);
    Texts captions;
    for (int tab = 0; tab < pages.TabCount(); ++tab) captions.push_back(pages.caption(tab));
    EXPECT_EQ(captions, (Texts{"Pg:0", "Pg:1", "Pg:5", "Pg:A", "Pg:B", "Pg:1A"}));
}

// Open, then Save: the file stays byte for byte, the sub-page record and a count of 10 or more
// included.
TEST(ModelSettingEditor, OpenThenSaveKeepsTheFile) {
    Bench b;
    std::string twelve =
        "Version=3.0\r\nNo1,DCR-12\r\nNo2,00\r\n0:00-FF\r\nNo3,0A.1A\r\n0A:00-FF\r\n1A:00-FF\r\nNo4,12\r\n";
    // The entries 0:00:FF to 0:0B:FF make a count of 12, written with two digits, and a No10 with
    // no key input is "..".
    for (char digit : std::string("0123456789AB")) twelve += std::string("0:0") + digit + ":FF\r\n";
    twelve += "No5,0F,A0,01:00\r\nNo10,..\r\n";
    for (const std::string& text : {std::string(kSixPagesFile), twelve}) {
        const std::string model = text == twelve ? "DCR-12" : "MZT-KQ40";
        const fs::path cfg = b.modelRoot() / model / "PAL" / "E32" / (model + "-E32.cfg");
        fs::create_directories(cfg.parent_path());
        test::writeText(cfg, text);
        // Save of an opened file writes in place without the save-as window.
        b.editor.OpenFile(cfg);
        EXPECT_EQ(b.editor.entries.size(), text == twelve ? 12u : 2u);
        b.editor.Save(b.saveAs);
        EXPECT_EQ(b.saveAsShown, 0);
        EXPECT_EQ(b.t.messages.lastText(), "File was updated.");
        // The rewritten file equals the original byte for byte.
        EXPECT_EQ(test::readText(cfg), text);
    }
}

TEST(ModelSettingEditor, AFileThatIsNotReadCompletelyIsNeverReplaced) {
    Bench b;
    const fs::path cfg = b.modelRoot() / "M" / "NTSC" / "J" / "M-J.cfg";
    fs::create_directories(cfg.parent_path());
    // No4 announces two entries but only one follows, and there is no No3 or No5. The editor keeps
    // what it could read.
    const std::string damaged =
        "Version=3.0\r\nNo1,M\r\nNo2,00\r\n0:00-FF\r\nNo4,2\r\n0:01:80\r\nNo10,0.1F.3\r\n";
    test::writeText(cfg, damaged);
    b.editor.OpenFile(cfg);
    EXPECT_EQ(b.t.messages.lastText(),
              "Part of this file could not be read. It will not be replaced by this editor.");
    EXPECT_EQ(b.editor.entries, Texts{"0:01:80"});
    // Saving the partly read file leaves it as it was.
    b.editor.Save(b.saveAs);
    DestinationChoice choice(b.editor);
    choice.Load();
    EXPECT_TRUE(choice.ntsc[0]);  // J exists beside the opened file
    // Ok refuses as well, even with J ticked, and the file stays unchanged.
    EXPECT_FALSE(choice.Ok());
    EXPECT_EQ(test::readText(cfg), damaged);
    EXPECT_EQ(b.t.messages.lastText(),
              "Part of this file could not be read when it was opened, so it is not replaced.");
}

TEST(ModelSettingEditor, OpenAsksFirstWhenPagesAreTicked) {
    const struct {
        MsgAnswer answer;
        int saveAs;
        bool chooserAsked;
    } cases[] = {{MsgAnswer::Yes, 1, true}, {MsgAnswer::No, 0, true}, {MsgAnswer::Cancel, 0, false}};
    // Yes shows the save-as window and then the file chooser, No goes straight to the chooser, and
    // Cancel does neither. The chooser returns no path, so Open returns false each time.
    for (const auto& c : cases) {
        Bench b;
        b.editor.pages[2] = true;
        b.t.messages.answer(c.answer);
        bool asked = false;
        EXPECT_FALSE(b.editor.Open(b.saveAs, [&asked] {
            asked = true;
            return std::optional<fs::path>();
        }));
        EXPECT_EQ(b.t.messages.texts(), Texts{"Can I overwrite?"});
        EXPECT_EQ(b.t.messages.boxes()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(b.saveAsShown, c.saveAs);
        EXPECT_EQ(asked, c.chooserAsked);
        EXPECT_TRUE(b.editor.pages[2]);  // a cancelled dialog changes nothing
    }
}

TEST(ModelSettingEditor, SaveGoesToSaveAsForAnotherModel) {
    Bench b;
    // NEW-1 has no opened file, so Save turns to the save-as window.
    b.fillSixPages("NEW-1");
    b.editor.Save(b.saveAs);
    EXPECT_EQ(b.saveAsShown, 1);
    // A sub-page field holding one space counts as blank and stops CmdSave with a critical box
    // before the save-as window opens.
    b.editor.subPage[2] = " ";
    b.editor.CmdSave(b.saveAs);
    EXPECT_EQ(b.saveAsShown, 1);
    EXPECT_EQ(b.t.messages.boxes().back().text, "You must Provide ALL Sub Page Data");
    EXPECT_EQ(b.t.messages.boxes().back().title, "Sub Page Data Missing");
    EXPECT_EQ(b.t.messages.boxes().back().icon, MsgIcon::Critical);
    b.editor.subPage[2] = "1";
    b.editor.CmdSave(b.saveAs);
    EXPECT_EQ(b.saveAsShown, 2);
}

TEST(ModelSettingEditor, DataClearKeepsTheSubPageRecordAndTheOpenedFile) {
    Bench b;
    b.fillSixPages();
    b.editor.label3 = "(System :NTSC ,  Dest:J)";
    // DataClear empties the model name, the entries, the key input and the page boxes, but keeps
    // sub-page box 16, the sub-page record and label3.
    b.editor.DataClear();
    EXPECT_TRUE(b.editor.modelName.empty() && b.editor.entries.empty() && b.editor.keyAddress.empty());
    EXPECT_EQ(b.ticked(), std::vector<int>{16});
    EXPECT_EQ(b.editor.subPage[1], "10");
    EXPECT_FALSE(b.editor.label3.empty());
}

TEST(ModelSettingEditor, Leave) {
    {
        Bench b;
        // With no page ticked there is nothing to lose, so Leave closes without asking.
        EXPECT_TRUE(b.editor.Leave(b.saveAs));
        EXPECT_TRUE(b.t.messages.boxes().empty());
    }
    // Yes closes the editor only when the save-as window wrote the settings.
    const struct {
        MsgAnswer answer;
        bool valid;
        bool written;  // what the save-as window does: write the settings, or be cancelled
        bool closes;
        int saveAs;
    } cases[] = {{MsgAnswer::No, false, false, true, 0},
                 {MsgAnswer::Cancel, true, false, false, 0},
                 {MsgAnswer::Yes, false, false, false, 0},
                 {MsgAnswer::Yes, true, true, true, 1},
                 {MsgAnswer::Yes, true, false, false, 1}};
    // No closes even with invalid settings. Yes without valid settings stays open and never shows
    // the save-as window. Yes with valid settings shows that window and closes only if the window
    // wrote the file.
    for (const auto& c : cases) {
        Bench b;
        b.editor.pages[0] = true;
        if (c.valid) {
            b.editor.modelName = "M";
            b.addEntry("0", "01", "80");
        }
        // This save-as window either writes the settings to NTSC J through DestinationChoice or
        // returns as if cancelled.
        const auto saveAs = [&] {
            ++b.saveAsShown;
            if (!c.written) return;
            DestinationChoice choice(b.editor);
            choice.Load();
            choice.ntsc[0] = true;
            EXPECT_TRUE(choice.Ok());
        };
        b.t.messages.answer(c.answer);
        EXPECT_EQ(b.editor.Leave(saveAs), c.closes);
        EXPECT_EQ(b.t.messages.texts().front(), "Can I overwrite?");
        EXPECT_EQ(b.saveAsShown, c.saveAs);
    }
}

// Settings just written or opened are not lost by leaving: no question; a change brings it back.
TEST(ModelSettingEditor, LeaveAsksOnlyAboutUnsavedSettings) {
    Bench b;
    b.fillSixPages();
    DestinationChoice choice(b.editor);
    choice.Load();
    choice.ntsc[0] = true;
    ASSERT_TRUE(choice.Ok());
    // Writing the file through DestinationChoice clears the unsaved state.
    EXPECT_FALSE(b.editor.Unsaved());
    EXPECT_TRUE(b.editor.Leave(b.saveAs));
    EXPECT_EQ(b.t.messages.texts(), Texts{"File was made."});

    // Ticking a page counts as a change, so Leave asks again, and Cancel keeps the editor open.
    b.editor.pages[2] = true;
    b.t.messages.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(b.editor.Leave(b.saveAs));
    EXPECT_EQ(b.t.messages.lastText(), "Can I overwrite?");

    ModelSettingEditor reopened(b.t.ws);
    reopened.OpenFile(b.modelRoot() / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg");
    EXPECT_FALSE(reopened.Unsaved());
    EXPECT_TRUE(reopened.Leave(b.saveAs));
    // The reopened editor asked nothing: the only texts are "File was made." and the earlier
    // question.
    EXPECT_EQ(b.t.messages.texts().size(), 2u);
}

// A model name names a folder and files and is shown whole: at most 32 characters, said when refused.
TEST(ModelSettingEditor, AModelNameHasAtMost32Characters) {
    const struct {
        Language language;
        std::string name;
        int valid;
        Texts texts;
    } cases[] = {{Language::English, std::string(32, 'W'), 1, {}},
                 {Language::English, std::string(33, 'W'), 0, {"A model name has at most 32 characters."}},
                 {Language::Japanese, "機" + std::string(31, 'W'), 1, {}},
                 {Language::Japanese, std::string(33, 'W'), 0, {"機種名は32文字までです。"}}};
    // The Japanese name is one character plus 31, which makes 32 characters but more than 32
    // bytes, so the limit counts characters. A refused name shows its message in the current
    // language and puts the focus on the model-name field.
    for (const auto& c : cases) {
        Bench b;
        b.t.ws.language = c.language;
        b.editor.modelName = c.name;
        b.editor.pages[0] = true;
        b.addEntry("0", "01", "80");
        EXPECT_EQ(b.editor.ValidateSettings(), c.valid) << c.name;
        EXPECT_EQ(b.t.messages.texts(), c.texts);
        if (!c.valid) {
            EXPECT_EQ(b.editor.focus, SetCfgFocus::ModelName);
        }
    }
}

TEST(DestinationChoice, WritesEveryChosenDestination) {
    Bench b;
    b.editor.modelName = "M";
    b.editor.pages[0] = true;
    b.addEntry("0", "01", "80");
    DestinationChoice choice(b.editor);
    choice.Load();
    // With no destination ticked, Ok warns and makes no folder at all.
    EXPECT_FALSE(choice.Ok());
    EXPECT_EQ(b.t.messages.texts(), Texts{"Specify the destination."});
    EXPECT_EQ(b.t.messages.boxes()[0].title, "Specification the destination");
    EXPECT_FALSE(fs::exists(b.modelRoot() / "M"));

    choice.ntsc[0] = true;
    // The free code "ZZ" is written under NTSC, as the loop below checks, though PAL is selected
    // afterwards.
    choice.freeCodes[1] = "ZZ";
    choice.SelectSystem("PAL");
    choice.pal[2] = true;  // CEE
    ASSERT_TRUE(choice.Ok());
    for (const auto& [system, dest] :
         std::vector<std::pair<std::string, std::string>>{{"NTSC", "J"}, {"NTSC", "ZZ"}, {"PAL", "CEE"}}) {
        const fs::path folder = b.modelRoot() / "M" / system / dest;
        EXPECT_TRUE(fs::is_regular_file(folder / ("M-" + dest + ".cfg"))) << folder;
        EXPECT_TRUE(fs::is_directory(folder / "Usr"));
        EXPECT_TRUE(fs::is_empty(folder / "Usr"));
    }
}

TEST(DestinationChoice, RefusesNamesThatAreNotOnePlainFolderBeforeMakingAnything) {
    const struct {
        const char* model;
        const char* freeCode;
    } cases[] = {{"../M", "ZZ"}, {"M,1", "ZZ"}, {"M", ".."}, {"M", "A/B"}};
    // Each name is refused with one box whose text mentions a plain folder name. The model root is
    // never created.
    for (const auto& c : cases) {
        Bench b;
        b.editor.modelName = c.model;
        b.editor.pages[0] = true;
        b.addEntry("0", "01", "80");
        DestinationChoice choice(b.editor);
        choice.Load();
        choice.ntsc[0] = true;
        choice.freeCodes[0] = c.freeCode;
        EXPECT_FALSE(choice.Ok());
        ASSERT_EQ(b.t.messages.boxes().size(), 1u);
        EXPECT_NE(b.t.messages.lastText().find("plain folder name"), std::string::npos);
        EXPECT_FALSE(fs::exists(b.modelRoot())) << c.model << " " << c.freeCode;
    }
}

TEST(DestinationChoice, PrefillsFromTheFoldersOfAnOpenedFile) {
    Bench b;
    for (const char* dest : {"J", "cn5", "XX1", "XX2", "XX3", "XX4", "XX5"})
        fs::create_directories(b.modelRoot() / "M" / "NTSC" / dest);
    b.editor.modelName = "M";
    DestinationChoice choice(b.editor);
    choice.Load();  // no file opened: nothing ticked
    EXPECT_EQ(choice.ntsc, (std::array<bool, 8>{}));
    b.editor.label3 = "(System :NTSC ,  Dest:J)";
    // Load ticks boxes for the folders found beside the opened destination: J as box 0 and one
    // more as box 6.
    choice.Load();
    EXPECT_EQ(choice.ntsc, (std::array<bool, 8>{true, false, false, false, false, false, true, false}));
    // The XX folders go into the free codes, but only four of the five, so freeCodes[4] stays
    // empty. Which four is not fixed, so the codes are sorted and only their prefix is checked.
    Texts free(choice.freeCodes.begin(), choice.freeCodes.begin() + 4);
    std::sort(free.begin(), free.end());
    EXPECT_EQ(free.size(), 4u);
    EXPECT_TRUE(std::all_of(free.begin(), free.end(),
                            [](const std::string& code) { return code.rfind("XX", 0) == 0; }));
    EXPECT_TRUE(choice.freeCodes[4].empty());
}

TEST(ClsDirFind, ListsTheStartFolderAndItsSubfolders) {
    test::TempFolder temp;
    fs::create_directories(temp.path() / "A" / "deep");
    fs::create_directories(temp.path() / "B");
    test::writeText(temp.path() / "file.txt", "x");
    ClsDirFind find;
    find.Execute();  // no start folder: nothing
    EXPECT_EQ(find.PathValue, 0);
    find.DirParh = temp.path();
    find.Execute();
    // The default depth counts 2. HierarchyValue 1 reaches one level further, where only A/deep
    // lies, so the count grows to 3.
    EXPECT_EQ(find.PathValue, 2);
    EXPECT_EQ(find.Paths().front(), temp.path());
    find.HierarchyValue = 1;
    find.Execute();
    EXPECT_EQ(find.PathValue, 3);
    find.DirParh = temp.path() / "missing";
    find.Execute();
    // A start folder that does not exist gives -1, unlike the 0 for no start folder.
    EXPECT_EQ(find.PathValue, -1);
}
