/*
 * Drives the ModelSelection screen against a SelectionBench, which supplies a model folder tree, a
 * settings file, a message recorder and a simulated unit. Load lists the models and destinations
 * and fills ws.current. LoadSavedSettings, the Choose calls and SetPort change the controls and
 * ws.current together. ToMenu opens the link, saves the settings and the language file, and
 * confirms the model. Close keeps the choice for this run only. Each test calls Load first, then
 * makes its choices, then calls ToMenu or Close.
 */
#include <gtest/gtest.h>

#include "SelectionBench.h"
#include "core/model/ModelSelection.h"
#include "core/shell/IniFile.h"
#include "core/shell/ModelSettings.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace tovme;
namespace fs = std::filesystem;

namespace {

// Message texts are compared exactly, spelling and spacing included.
const std::string kNotSupported = "This Model is Not Supported, or does not Exist.";
const std::string kNotConnected =
    "When beginning to communicate, AC of PIC does not become LOW.Unit is not connected.";

using Strings = std::vector<std::string>;

// The tests below show the bench data: DCR-100 has only NTSC J, and MZT-KQ40 has NTSC J and U and
// PAL E.
class ModelSelectionTest : public ::testing::Test, protected test::SelectionBench {
protected:
    // The path the screen should produce, spelled in the case given.
    fs::path cfg(const std::string& model, const std::string& tv, const std::string& dest) const {
        return modelRoot() / model / tv / dest / (model + "-" + dest + ".cfg");
    }
    // Reads back what the screen wrote to the settings file.
    std::string saved(const char* section, const char* key) const {
        return ReadIniValue(section, key, ini());
    }
};

TEST_F(ModelSelectionTest, LoadListsTheModelsAndTakesTheFirstWithItsNtscDestinations) {
    // Starts from non-default state (a pending read retry, PAL and Japanese) to show which of
    // these Load resets.
    ws.link.readRetry = true;
    ws.current.tvSystem = "PAL";
    ws.language = Language::Japanese;
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());

    EXPECT_EQ(screen.models(), (Strings{"DCR-100", "MZT-KQ40"}));
    EXPECT_EQ(screen.model(), "DCR-100");
    EXPECT_EQ(screen.destinations(), (Strings{"J"}));
    EXPECT_EQ(screen.destination(), "J");
    // The port list has a fixed order, and its first entry is selected.
    EXPECT_EQ(screen.ports(), (Strings{"378", "3BC", "278"}));
    EXPECT_EQ(screen.port(), "378");
    // Load switched the system to NTSC and cleared the read retry, but kept the language.
    EXPECT_EQ(screen.tvSystem(), "NTSC");
    EXPECT_EQ(screen.language(), Language::Japanese);
    EXPECT_FALSE(screen.loading());
    EXPECT_FALSE(ws.link.readRetry);

    EXPECT_EQ(ws.current.model, "DCR-100");
    EXPECT_EQ(ws.current.dest, "J");
    EXPECT_EQ(ws.current.tvSystem, "NTSC");
    EXPECT_EQ(ws.current.modelFolder, modelRoot() / "DCR-100");
    EXPECT_EQ(ws.current.destFolder, modelRoot() / "DCR-100" / "NTSC" / "J");
    EXPECT_EQ(ws.current.cfgPath, cfg("DCR-100", "NTSC", "J"));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ModelSelectionTest, LoadDoesNotWarnAboutAFirstModelWithoutNtscDestinations) {
    // AAA-1 sorts before the bench models and has only a PAL destination.
    addDestination("AAA-1", "PAL", "E");
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    EXPECT_EQ(screen.model(), "AAA-1");
    EXPECT_EQ(screen.destination(), "");
    EXPECT_TRUE(ws.current.cfgPath.empty());
    // Unlike ChooseModel, Load stays silent when the first model has no NTSC destination.
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ModelSelectionTest, WithoutAModelFolderTheProgramMustEnd) {
    fs::remove_all(modelRoot());
    ModelSelection screen(ws);
    // Load returns false after its single critical box, so the caller can end the program.
    EXPECT_FALSE(screen.Load());
    ASSERT_EQ(messages.boxes().size(), 1u);
    const auto& box = messages.boxes().front();
    EXPECT_EQ(box.text,
              "There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. ");
    EXPECT_EQ(box.title, "TovmeW");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
}

TEST_F(ModelSelectionTest, SavedSettingsGoIntoTheControlsAndTheRun) {
    struct Case {
        std::string name;
        Strings saved;  // model, dest, system, port; empty: nothing saved
        std::string model, dest, tvSystem, port;
        Strings destinations;
        Strings messages;
    };
    // A saved model or system without destinations still shows as saved, with an empty destination
    // list and one not-supported message. In the PAL case, the saved J stays selected although it
    // is not listed.
    const std::vector<Case> cases = {
        {"nothing saved", {}, "DCR-100", "J", "NTSC", "378", {"J"}, {}},
        {"saved port 3BC", {"DCR-100", "J", "NTSC", "3BC"}, "DCR-100", "J", "NTSC", "3BC", {"J"}, {}},
        {"second destination",
         {"MZT-KQ40", "U", "NTSC", "378"},
         "MZT-KQ40",
         "U",
         "NTSC",
         "378",
         {"J", "U"},
         {}},
        {"PAL", {"MZT-KQ40", "E", "PAL", "278"}, "MZT-KQ40", "E", "PAL", "278", {"E"}, {}},
        {"model gone", {"OLD-1", "", "NTSC", "378"}, "OLD-1", "", "NTSC", "378", {}, {kNotSupported}},
        {"PAL of an NTSC-only model",
         {"DCR-100", "J", "PAL", "378"},
         "DCR-100",
         "J",
         "PAL",
         "378",
         {},
         {kNotSupported}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own bench, so one case's saved settings do not leak into the next.
        test::SelectionBench b;
        // The values are saved before the screen loads, and LoadSavedSettings then moves the
        // controls to them.
        if (!c.saved.empty()) b.saveSettings(c.saved[0], c.saved[1], c.saved[2], c.saved[3]);
        ModelSelection screen(b.ws);
        ASSERT_TRUE(screen.Load());
        screen.LoadSavedSettings();
        EXPECT_EQ(screen.model(), c.model);
        EXPECT_EQ(screen.destination(), c.dest);
        EXPECT_EQ(screen.tvSystem(), c.tvSystem);
        EXPECT_EQ(screen.port(), c.port);
        EXPECT_EQ(screen.destinations(), c.destinations);
        EXPECT_EQ(b.messages.texts(), c.messages);
        // The run works on what the screen shows.
        EXPECT_EQ(b.ws.current.model, c.model);
        EXPECT_EQ(b.ws.current.dest, c.dest);
        EXPECT_EQ(b.ws.current.tvSystem, c.tvSystem);
    }
}

TEST_F(ModelSelectionTest, SwitchingToAPalSystemWithoutDestinationsWarnsOnce) {
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.ChooseModel("MZT-KQ40");
    // PAL of MZT-KQ40 has E, which is chosen without a message.
    screen.ChooseTvSystem("PAL");
    EXPECT_EQ(screen.destination(), "E");
    EXPECT_EQ(ws.current.cfgPath, cfg("MZT-KQ40", "PAL", "E"));
    EXPECT_TRUE(messages.boxes().empty());

    // DCR-100 has no PAL destinations, so there is one warning and the list and destination are
    // empty. The run keeps the model and system but has no cfg path.
    screen.ChooseModel("DCR-100");
    EXPECT_EQ(messages.texts(), (Strings{kNotSupported}));
    EXPECT_EQ(messages.boxes().front().buttons, MsgButtons::Ok);
    EXPECT_TRUE(screen.destinations().empty());
    EXPECT_EQ(screen.destination(), "");
    EXPECT_EQ(ws.current.model, "DCR-100");
    EXPECT_EQ(ws.current.dest, "");
    EXPECT_EQ(ws.current.tvSystem, "PAL");
    EXPECT_TRUE(ws.current.cfgPath.empty());

    messages.clear();
    // Switching back to NTSC picks J silently and restores the cfg path.
    screen.ChooseTvSystem("NTSC");
    EXPECT_EQ(screen.destination(), "J");
    EXPECT_EQ(ws.current.cfgPath, cfg("DCR-100", "NTSC", "J"));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ModelSelectionTest, ChoosingADestinationMovesTheRunToIt) {
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.ChooseModel("MZT-KQ40");
    EXPECT_EQ(screen.destination(), "J");
    screen.ChooseDestination("U");
    EXPECT_EQ(ws.current.dest, "U");
    EXPECT_EQ(ws.current.destFolder, modelRoot() / "MZT-KQ40" / "NTSC" / "U");
    EXPECT_EQ(ws.current.cfgPath, cfg("MZT-KQ40", "NTSC", "U"));
}

TEST_F(ModelSelectionTest, NamesFromTheSettingsFileNeverLeaveTheModelFolder) {
    fs::create_directories(temp.path() / "NTSC" / "X");
    // The saved model is '..', which is refused as a name. So no destination list is built and no
    // folder or cfg path is set.
    saveSettings("..", "X", "NTSC", "378");
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.LoadSavedSettings();
    EXPECT_TRUE(screen.destinations().empty());
    EXPECT_TRUE(ws.current.cfgPath.empty());
    EXPECT_TRUE(ws.current.destFolder.empty());
}

TEST_F(ModelSelectionTest, ToMenuSavesTheChoiceAndConfirmsTheModel) {
    ws.current.port = "378";
    ws.languageFileTail = "Version=3.0";
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.ChooseModel("MZT-KQ40");
    screen.ChooseTvSystem("PAL");
    screen.ChooseLanguage(Language::Japanese);
    // ToMenu opens the unit, saves all four settings and confirms the model. PAL E comes from the
    // earlier system switch.
    ASSERT_TRUE(screen.ToMenu());

    EXPECT_TRUE(unit.isOpen());
    EXPECT_TRUE(ws.modelConfirmed);
    EXPECT_EQ(ws.language, Language::Japanese);
    // Japanese writes Font=1, followed by languageFileTail.
    EXPECT_EQ(test::ReadBytes(ws.installation().languageFile()), "Font=1\r\nVersion=3.0\r\n");
    EXPECT_EQ(saved(kModelSection, kModelKey), "MZT-KQ40");
    EXPECT_EQ(saved(kDestSection, kDestKey), "E");
    EXPECT_EQ(saved(kTvSystemSection, kTvSystemKey), "PAL");
    EXPECT_EQ(saved(kPortSection, kPortKey), "378");
    EXPECT_EQ(ws.current.cfgPath, cfg("MZT-KQ40", "PAL", "E"));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ModelSelectionTest, ToMenuTellsWhenTheChoiceCannotBeSaved) {
    struct Case {
        Language language;
        std::string text;
    };
    // The settings path appears inside the expected message as a string.
    const std::string file = ini().string();
    for (const Case& c : {Case{Language::English, "The model chosen could not be saved in " + file +
                                                      ".\nThe next start of the program will begin with the "
                                                      "model saved before."},
                          Case{Language::Japanese, "機種の選択を " + file +
                                                       " に保存できませんでした。\n次に起動したときは前の機種になります。"}}) {
        messages.clear();
        // The folder is recreated on each pass, so both languages meet the same blocking folder.
        fs::remove_all(ini());
        fs::create_directories(ini());  // in the way of the file
        ws.current.port = "378";
        ModelSelection screen(ws);
        ASSERT_TRUE(screen.Load());
        screen.ChooseLanguage(c.language);
        screen.ChooseModel("MZT-KQ40");
        // A failed save only warns: ToMenu still succeeds and the model is confirmed.
        ASSERT_TRUE(screen.ToMenu());
        EXPECT_EQ(messages.texts(), Strings{c.text});
        EXPECT_EQ(messages.boxes().back().icon, MsgIcon::Exclamation);
        EXPECT_EQ(ws.current.model, "MZT-KQ40") << "the choice holds for this run";
        EXPECT_TRUE(ws.modelConfirmed);
    }
}

TEST_F(ModelSelectionTest, ToMenuOpensTheLinkOnTheChosenPort) {
    // The simulated unit answers only on 3BC, so success shows that ToMenu used the port set on
    // the screen, not ws.current.port.
    unit.update([](SimulatedUnitState& s) { s.port = 0x3BC; });
    ws.current.port = "378";  // where the unit was before it moved
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.SetPort("3BC");
    ASSERT_TRUE(screen.ToMenu());
    EXPECT_TRUE(unit.isOpen());
    EXPECT_EQ(ws.current.port, "3BC");
    EXPECT_EQ(saved(kPortSection, kPortKey), "3BC");
}

TEST_F(ModelSelectionTest, ToMenuStaysWhenTheUnitDoesNotAnswer) {
    saveSettings("DCR-100", "J", "NTSC", "378");
    // With no unit answering, ToMenu fails and shows the connection error.
    unit.setConnected(false);
    ws.current.port = "378";
    ws.language = Language::English;
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.ChooseModel("MZT-KQ40");
    screen.SetPort("278");
    EXPECT_FALSE(screen.ToMenu());

    EXPECT_EQ(messages.texts(), (Strings{kNotConnected}));
    EXPECT_FALSE(ws.modelConfirmed);
    // Nothing changes: the port, the saved settings and the language file stay as they were before
    // the call.
    EXPECT_EQ(ws.current.port, "378");
    EXPECT_EQ(saved(kModelSection, kModelKey), "DCR-100");
    EXPECT_EQ(saved(kPortSection, kPortKey), "378");
    EXPECT_FALSE(fs::exists(ws.installation().languageFile()));
}

TEST_F(ModelSelectionTest, ClosingKeepsTheChoiceForThisRunOnly) {
    saveSettings("DCR-100", "J", "NTSC", "378");
    ws.current.port = "378";
    ws.language = Language::English;
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    screen.LoadSavedSettings();
    screen.ChooseModel("MZT-KQ40");
    screen.ChooseDestination("U");
    // Close returns true when the unit answers. The choice reaches ws.current but not the settings
    // file, and the model stays unconfirmed.
    ASSERT_TRUE(screen.Close());

    EXPECT_EQ(ws.current.model, "MZT-KQ40");
    EXPECT_EQ(ws.current.dest, "U");
    EXPECT_FALSE(ws.modelConfirmed);
    EXPECT_EQ(saved(kModelSection, kModelKey), "DCR-100");
    EXPECT_EQ(saved(kDestSection, kDestKey), "J");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ModelSelectionTest, ClosingReportsAUnitThatDoesNotAnswer) {
    unit.setConnected(false);
    ws.current.port = "378";
    ws.language = Language::Japanese;
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    // Close also checks the unit. With it disconnected, Close returns false and shows the
    // connection error in the chosen language.
    EXPECT_FALSE(screen.Close());
    EXPECT_EQ(messages.texts(),
              (Strings{"通信開始時にPICのACがLOWになりません。（ﾕﾆｯﾄが接続されてません。）"}));
}

TEST_F(ModelSelectionTest, ALanguageClickRewritesLanguageDatAtOnce) {
    ws.languageFileTail = "Version=3.0";
    ws.language = Language::Japanese;
    ModelSelection screen(ws);
    ASSERT_TRUE(screen.Load());
    // The click alone rewrites the language file, without ToMenu. English writes Font=2 before the
    // tail.
    screen.ChooseLanguage(Language::English);
    EXPECT_EQ(ws.language, Language::English);
    EXPECT_EQ(screen.language(), Language::English);
    EXPECT_EQ(test::ReadBytes(ws.installation().languageFile()), "Font=2\r\nVersion=3.0\r\n");
}

}  // namespace
