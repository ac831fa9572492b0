/*
 * Checks the main menu's start and end. LoadMainMenu first asks InstanceCheck whether another copy
 * is running. If so, it shows one message in the language of Language.dat and returns false before
 * any link call. Otherwise it reads the language and saved model, builds the configuration path,
 * and closes then reopens the link. The remaining cases cover ModelLine, ModelIsSet,
 * WarnModelNotSet, UnloadMainMenu and LoadTestMenu.
 */
#include "core/shell/MainMenu.h"
#include "core/link/SimulatedUnit.h"
#include "support/TestWorkstation.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace tovme;

namespace {

// Answers the instance question with a fixed value and counts how often it was asked.
class FakeInstance final : public InstanceCheck {
public:
    explicit FakeInstance(bool another) : another_(another) {}
    bool anotherInstanceRunning() override {
        ++asked;
        return another_;
    }
    int asked = 0;

private:
    bool another_;
};

// A workstation whose link goes to a simulated unit that records every call.
struct LinkedWorkstation : test::TestWorkstation {
    // The simulated unit shares the workstation's clock. Tracing records each library call as text
    // starting with the function name and '(', which calls() and firstCall() rely on.
    SimulatedUnit unit{clock};
    LinkedWorkstation() {
        unit.setTracing(true);
        ws.link.attach(unit);
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> names;
        // Cutting at '(' keeps just the function name; an entry without '(' has find return npos
        // and is kept whole.
        for (const auto& call : unit.trace()) names.push_back(call.substr(0, call.find('(')));
        return names;
    }
    std::string firstCall(const std::string& name) const {
        const auto& trace = unit.trace();
        const auto found = std::find_if(trace.begin(), trace.end(), [&](const std::string& call) {
            // Matching the name plus '(' at position 0 keeps a call whose name merely starts with
            // the same letters from matching.
            return call.rfind(name + "(", 0) == 0;
        });
        return found == trace.end() ? std::string() : *found;
    }
};

}  // namespace

TEST(MainMenu, LoadReadsTheLanguageAndTheSavedModel) {
    test::TestWorkstation t;
    t.writeLanguageFile("Font=1\r\nVersion=3.0\r\n");
    t.saveModel("MZT-KQ40", "J", "NTSC", "378");
    FakeInstance instance(false);
    EXPECT_TRUE(LoadMainMenu(t.ws, instance));
    EXPECT_EQ(t.ws.language, Language::Japanese);
    EXPECT_EQ(t.ws.languageFileTail, "Version=3.0");
    EXPECT_EQ(t.ws.current.model, "MZT-KQ40");
    EXPECT_EQ(t.ws.current.port, "378");
    // The path is folder/Model/<model>/<system>/<destination>/<model>-<destination>.cfg.
    EXPECT_EQ(t.ws.current.cfgPath, t.folder() / "Model" / "MZT-KQ40" / "NTSC" / "J" / "MZT-KQ40-J.cfg");
    EXPECT_TRUE(t.messages.boxes().empty());
}

TEST(MainMenu, WithoutASavedModelThereIsNoConfigurationPath) {
    test::TestWorkstation t;
    // Model, destination and system are saved, but with an empty port no configuration path is
    // built.
    t.saveModel("MZT-KQ40", "J", "NTSC", "");
    FakeInstance instance(false);
    EXPECT_TRUE(LoadMainMenu(t.ws, instance));
    EXPECT_TRUE(t.ws.current.cfgPath.empty());
}

TEST(MainMenu, ASecondStartIsToldInTheLanguageOfLanguageDat) {
    struct Case {
        const char* languageFile;
        const char* text;
    };
    // The message language comes from the file read during the check, not from the workstation's
    // default.
    for (const Case c : {Case{"Font=1\r\nVersion=3.0\r\n", "既に起動されています"},
                         Case{"Font=2\r\nVersion=3.0\r\n", "TovmeW is already running."}}) {
        test::TestWorkstation t;
        t.writeLanguageFile(c.languageFile);
        FakeInstance instance(true);
        EXPECT_FALSE(LoadMainMenu(t.ws, instance));
        ASSERT_EQ(t.messages.boxes().size(), 1u);
        EXPECT_EQ(t.messages.lastText(), c.text);
        EXPECT_EQ(t.messages.boxes().front().captions, std::vector<std::string>{"OK"});
    }
}

TEST(MainMenu, ALanguageLineEndingInAnotherCharacterKeepsTheLanguage) {
    test::TestWorkstation t;
    t.ws.language = Language::Japanese;
    t.writeLanguageFile("Font=3\r\nVersion=3.0\r\n");
    FakeInstance instance(false);
    LoadMainMenu(t.ws, instance);
    EXPECT_EQ(t.ws.language, Language::Japanese);
}

TEST(MainMenu, TheModelLineShowsTheSavedModelOrAsksForOne) {
    test::TestWorkstation t;
    t.ws.language = Language::English;
    EXPECT_EQ(ModelLine(t.ws), "*** Select the model. *** ");
    t.ws.language = Language::Japanese;
    EXPECT_EQ(ModelLine(t.ws), "※初めに機種を選択して下さい。");
    // The line shows model/destination/system, so an empty system leaves the last part empty,
    // while an empty port makes the model count as unset.
    t.saveModel("MZT-KQ40", "J", "", "378");  // the system is not required
    EXPECT_EQ(ModelLine(t.ws), "*** MZT-KQ40/J/ ***");
    t.saveModel("MZT-KQ40", "U2", "PAL", "");  // without a port the model is not set
    EXPECT_EQ(ModelLine(t.ws), "※初めに機種を選択して下さい。");
    t.saveModel("DCR-X", "E32", "PAL", "3BC");
    EXPECT_EQ(ModelLine(t.ws), "*** DCR-X/E32/PAL ***");
}

TEST(MainMenu, TheModelLineLeavesTheRunsModelAlone) {
    test::TestWorkstation t;
    t.saveModel("SAVED", "J", "NTSC", "378");
    t.ws.current.model = "CHOSEN";
    t.ws.current.dest = "U2";
    ModelLine(t.ws);
    EXPECT_EQ(t.ws.current.model, "CHOSEN");
    EXPECT_EQ(t.ws.current.dest, "U2");
}

TEST(MainMenu, TheModelIsSetWithNameDestinationAndPort) {
    test::TestWorkstation t;
    EXPECT_FALSE(ModelIsSet(t.ws));
    // Name, destination and port are filled and the system is empty, which ModelIsSet accepts;
    // clearing the port alone makes it false.
    t.ws.current = {"MZT-KQ40", "J", "", "378", {}, {}, {}};
    EXPECT_TRUE(ModelIsSet(t.ws));
    t.ws.current.port.clear();
    EXPECT_FALSE(ModelIsSet(t.ws));
}

TEST(MainMenu, TheWarningAsksForTheModelInTheCurrentLanguage) {
    test::TestWorkstation t;
    WarnModelNotSet(t.ws);
    t.ws.language = Language::Japanese;
    WarnModelNotSet(t.ws);
    // The first warning uses the workstation's default English; the parentheses keep the commas in
    // the brace list from splitting the macro's arguments.
    EXPECT_EQ(t.messages.texts(), (std::vector<std::string>{"Set the model from *Model selection menu.",
                                                            "■選択ﾒﾆｭｰより機種の設定を行って下さい。"}));
    EXPECT_EQ(t.messages.boxes().front().icon, MsgIcon::Exclamation);
}

TEST(MainMenu, EndingTheProgramForgetsTheConfirmation) {
    test::TestWorkstation t;
    t.ws.modelConfirmed = true;
    UnloadMainMenu(t.ws);
    EXPECT_FALSE(t.ws.modelConfirmed);
}

TEST(MainMenu, LoadClosesAndReopensTheLinkOnThePortHeldSoFar) {
    LinkedWorkstation t;
    t.saveModel("MZT-KQ40", "J", "NTSC", "378");
    FakeInstance instance(false);
    ASSERT_TRUE(LoadMainMenu(t.ws, instance));
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"Kiro_Close", "Kiro_Open"}));
    // The link is reopened before the saved port reaches ws.current, so the open call gets port 0
    // rather than 0x378.
    EXPECT_EQ(t.firstCall("Kiro_Open").rfind("Kiro_Open(0)", 0), 0u);  // no port yet at the first start
    EXPECT_TRUE(t.messages.boxes().empty());                           // the result is not tested
}

TEST(MainMenu, ASecondStartEndsBeforeTouchingTheLink) {
    LinkedWorkstation t;
    FakeInstance instance(true);
    EXPECT_FALSE(LoadMainMenu(t.ws, instance));
    EXPECT_TRUE(t.unit.trace().empty());
}

TEST(MainMenu, EndingTheProgramClosesTheLink) {
    LinkedWorkstation t;
    t.ws.current.port = "378";
    // The link is opened directly through its library, so UnloadMainMenu finds an open link to
    // close.
    t.ws.link.library().Kiro_Open(0x378);
    UnloadMainMenu(t.ws);
    EXPECT_FALSE(t.unit.isOpen());
}

TEST(MainMenu, TheTestMenuOpensTheLinkAndReportsAUnitThatDoesNotAnswer) {
    LinkedWorkstation t;
    t.ws.current.port = "378";
    // With a connected unit LoadTestMenu returns 0 and shows nothing. Once the unit is
    // disconnected it returns -2 and shows the unit-error text for code -2.
    EXPECT_EQ(LoadTestMenu(t.ws), 0);
    EXPECT_TRUE(t.unit.isOpen());
    EXPECT_TRUE(t.messages.boxes().empty());

    t.unit.setConnected(false);
    EXPECT_EQ(LoadTestMenu(t.ws), -2);
    EXPECT_EQ(t.messages.texts(),
              std::vector<std::string>{
                  "When beginning to communicate, AC of PIC does not become LOW.Unit is not connected."});
}
