/*
 * Tests the start-up sequence run by Main against a temporary installation, fake message boxes and
 * fake screens that only log their calls. Before any splash, Main offers the demo installation for
 * a missing or empty folder and ends if there is no Model folder. Once the splash is up, it
 * decides the operating mode, checks the version stamp in Language.dat and may ask to run the
 * conversion. Each run ends in ShowMenu or End, and start-up also removes temporaries left by
 * killed saves.
 */
#include "core/shell/StartUp.h"
#include "core/shell/FirstRun.h"
#include "support/FileText.h"
#include "support/TestWorkstation.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace tovme;

namespace {

// Logs each screen call in order; runConversion returns conversionContinues so a test can have the
// conversion end the program.
class FakeScreens final : public StartUpScreens {
public:
    void showSplash() override { log.push_back("splash"); }
    void closeSplash() override { log.push_back("splash closed"); }
    bool runConversion() override {
        log.push_back("conversion");
        return conversionContinues;
    }
    std::vector<std::string> log;
    bool conversionContinues = true;
};

// Builds a current installation by default: a Model folder and a Language.dat stamped 3.0. A null
// languageFile leaves Language.dat out, and another modelFolder name leaves Model missing or spelt
// differently.
struct Fixture : test::TestWorkstation {
    FakeScreens screens;
    explicit Fixture(const char* languageFile = "Font=2\r\nVersion=3.0\r\n",
                     const char* modelFolder = "Model") {
        std::filesystem::create_directories(folder() / modelFolder);
        if (languageFile) writeLanguageFile(languageFile);
    }
};

// Lines in message texts are separated by a bare carriage return, doubled here for a blank line.
const char kUpdateQuestion[] =
    "Your Configuration Files Need to be Updated Before Running This Version of TovmeW.\r\r"
    "Do you like to update files now?";

}  // namespace

TEST(StartUp, ACurrentInstallationGoesStraightToTheMenu) {
    Fixture f;
    // Both flags are set beforehand to show that Main clears them.
    f.ws.modelConfirmed = true;
    f.ws.editorFlag = true;
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu);
    EXPECT_EQ(f.screens.log, (std::vector<std::string>{"splash", "splash closed"}));
    EXPECT_TRUE(f.messages.boxes().empty());
    EXPECT_FALSE(f.ws.modelConfirmed);
    EXPECT_FALSE(f.ws.editorFlag);  // cleared, then decided afresh: no registry means Normal
    EXPECT_EQ(f.ws.operatingMode, OperatingMode::Normal);
    EXPECT_TRUE(f.ws.modeFixed);
}

TEST(StartUp, TheModeIsDecidedWhileTheSplashShows) {
    Fixture f;
    f.setRegistry("2.1", "1", "1");
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu);
    EXPECT_EQ(f.ws.operatingMode, OperatingMode::EditorFull);
    EXPECT_TRUE(f.ws.editorFlag);
}

TEST(StartUp, WithoutAModelFolderTheProgramEnds) {
    // Only a Data folder exists, so the Model check fails before the splash is shown and only the
    // critical box appears.
    Fixture f("Font=2\r\nVersion=3.0\r\n", "Data");
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::End);
    EXPECT_TRUE(f.screens.log.empty());
    ASSERT_EQ(f.messages.boxes().size(), 1u);
    const auto& box = f.messages.boxes().front();
    EXPECT_EQ(box.text, "There is no Model data. You MUST install models first. The program will end. ");
    EXPECT_EQ(box.title, "TovmeW");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
}

TEST(StartUp, AModelFolderSpelledInAnotherCaseIsFound) {
    // Reaching the menu shows the Model folder is matched without regard to case.
    Fixture f("Font=2\r\nVersion=3.0\r\n", "MODEL");
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu);
}

TEST(StartUp, AnOldOrMissingStampAsksForTheUpdate) {
    // Stamps 2.1 and 2.5 and a missing Version line all count as out of date.
    for (const char* file : {"Font=2\r\nVersion=2.1\r\n", "Font=2\r\nVersion=2.5\r\n", "Font=2\r\n"}) {
        Fixture f(file);
        f.messages.answer(MsgAnswer::Yes);
        EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu) << file;
        // Answering Yes runs the conversion, which here lets start-up go on to the menu.
        EXPECT_EQ(f.screens.log.back(), "conversion") << file;
        ASSERT_EQ(f.messages.boxes().size(), 1u) << file;
        const auto& box = f.messages.boxes().front();
        EXPECT_EQ(box.text, kUpdateQuestion);
        EXPECT_EQ(box.title, "Files Not Updated");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.captions, (std::vector<std::string>{"Yes", "No"}));
    }
}

TEST(StartUp, AStampRoundingToThreePasses) {
    // 2.6 passes like 3.0 and the Font value does not matter. Neither file is rewritten and no box
    // is shown.
    for (const char* file : {"Font=2\r\nVersion=2.6\r\n", "Font=1\r\nVersion=3.0\r\n"}) {
        Fixture f(file);
        EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu) << file;
        EXPECT_TRUE(f.messages.boxes().empty()) << file;
        EXPECT_EQ(test::readText(f.ws.installation().languageFile()), file);  // left as it is
    }
}

TEST(StartUp, RefusingTheUpdateEndsTheProgramWithAHint) {
    Fixture f("Font=2\r\nVersion=2.1\r\n");
    f.messages.answer(MsgAnswer::No);
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::End);
    // The update question, then the hint; the splash was already closed when the program ended.
    ASSERT_EQ(f.messages.boxes().size(), 2u);
    const auto& hint = f.messages.boxes().back();
    EXPECT_EQ(
        hint.text,
        "You can update the files manually by executing the program ConvertFiles.exe at any time later.");
    EXPECT_EQ(hint.title, "Update Files Manually");
    EXPECT_EQ(hint.icon, MsgIcon::Information);
    EXPECT_EQ(f.screens.log.back(), "splash closed");
}

TEST(StartUp, EndingTheProgramInsideTheConversionEndsStartUp) {
    Fixture f("Font=2\r\nVersion=2.1\r\n");
    f.messages.answer(MsgAnswer::Yes);
    f.screens.conversionContinues = false;
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::End);
}

TEST(StartUp, AnUnreadableStampEndsTheProgram) {
    // Language.dat is not written while the Model folder exists, so only the stamp check fails.
    Fixture f(nullptr);
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::End);
    ASSERT_EQ(f.messages.boxes().size(), 1u);
    const auto& box = f.messages.boxes().front();
    EXPECT_EQ(box.text, "Unable to check program version. A required file might be missing.");
    EXPECT_EQ(box.title, "Missing or corrupted file");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
}

// Saves killed before their rename leave temporaries beside the installation's own files; start-up
// removes those of ended processes, even when it then ends for another reason. Model files are
// left to their next save.
TEST(StartUp, RemovesWhatKilledSavesLeftBesideTheInstallationsOwnFiles) {
    // NoModel leaves the Model folder missing, so start-up ends early yet must still have removed
    // the temporaries.
    for (const char* modelFolder : {"Model", "NoModel"}) {
        Fixture f("Font=2\r\nVersion=3.0\r\n", modelFolder);
        // The child exits at once and is reaped, so its pid names a process that has ended.
        const pid_t ended = ::fork();
        if (ended == 0) ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        // A temporary's name is the target file name followed by .tmp., the pid and .0.
        const std::string tail = ".tmp." + std::to_string(ended) + ".0";
        const auto& installation = f.ws.installation();
        const std::filesystem::path simulator = installation.root() / "Simulator";
        std::filesystem::create_directories(simulator);
        std::filesystem::create_directories(installation.registryFile().parent_path());
        // Temporaries of TovmeW.ini, Language.dat, the registry store and a simulator .txt file
        // are expected to go.
        const std::vector<std::filesystem::path> removed = {
            installation.iniFile().string() + tail, installation.languageFile().string() + tail,
            installation.registryFile().string() + tail, simulator / ("MZT-KQ40_PAL_E32.txt" + tail)};
        // Temporaries of a simulator file that is not .txt, of another root .ini and of a model
        // file must stay.
        const std::vector<std::filesystem::path> kept = {simulator / ("notes.doc" + tail),
                                                         installation.root() / ("Other.ini" + tail),
                                                         installation.modelRoot() / ("M-J.cfg" + tail)};
        for (const auto& file : removed) test::writeText(file, "half a save");
        for (const auto& file : kept) {
            std::filesystem::create_directories(file.parent_path());
            test::writeText(file, "not ours to remove here");
        }
        // The result is not checked, since removal must happen whichever way start-up ends.
        Main(f.ws, f.screens);
        for (const auto& file : removed) EXPECT_FALSE(std::filesystem::exists(file)) << file;
        for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

namespace {

// Builds the expected demo question for an installation root, which appears twice: once in the
// offer and once in the command.
std::string demoQuestion(const std::filesystem::path& root) {
    return "There is no installation folder at " + root.string() +
           " yet.\r\rCreate the demo installation there now? It holds three demo models, each with a "
           "simulated camcorder, to try the workstation on.\r\rNo ends the program. The demo "
           "installation can also be created later with the command\r    tovmew-demo " +
           root.string();
}

}  // namespace

TEST(StartUp, OnlyAMissingOrEmptyInstallationFolderIsNew) {
    test::TestWorkstation t;
    const auto& installation = t.ws.installation();
    EXPECT_TRUE(IsNewInstallationFolder(installation));  // made empty
    test::writeText(t.folder() / "notes.txt", "a technician's own file");
    // Any entry, even a file that is not the program's, makes the folder no longer new.
    EXPECT_FALSE(IsNewInstallationFolder(installation));
    std::filesystem::remove_all(t.folder());
    EXPECT_TRUE(IsNewInstallationFolder(installation));
    // A plain file at the folder's path is not new either, so the demo is never offered over it.
    test::writeText(t.folder(), "a file where the folder belongs");
    EXPECT_FALSE(IsNewInstallationFolder(installation));
}

// The first start after installing the program: the demo installation is offered and, taken,
// start-up carries on into it.
TEST(StartUp, ANewInstallationFolderIsOfferedTheDemoInstallation) {
    Fixture f(nullptr, "Model");
    // Removing the whole folder leaves nothing of the fixture's installation, so start-up sees a
    // new folder.
    std::filesystem::remove_all(f.folder());
    f.messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::ShowMenu);
    ASSERT_EQ(f.messages.boxes().size(), 1u);
    const auto& box = f.messages.boxes().front();
    EXPECT_EQ(box.text, demoQuestion(f.folder()));
    EXPECT_EQ(box.title, "TovmeW");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.captions, (std::vector<std::string>{"Yes", "No"}));
    // Yes, the first button, is the default.
    EXPECT_EQ(box.defaultButton, 0);
    // The splash comes after the demo is made, showing that start-up carries on into the new
    // folder.
    EXPECT_EQ(f.screens.log, (std::vector<std::string>{"splash", "splash closed"}));
    EXPECT_TRUE(std::filesystem::is_directory(f.ws.installation().modelRoot()));
    EXPECT_TRUE(std::filesystem::exists(f.ws.installation().iniFile()));
}

TEST(StartUp, DecliningTheDemoInstallationEndsTheProgramAndMakesNothing) {
    // Covers both a missing folder and an existing empty one.
    for (const bool folderMissing : {true, false}) {
        Fixture f(nullptr, "Model");
        std::filesystem::remove_all(f.folder());
        if (!folderMissing) std::filesystem::create_directories(f.folder());
        f.messages.answer(MsgAnswer::No);
        EXPECT_EQ(Main(f.ws, f.screens), StartUpResult::End);
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{demoQuestion(f.folder())});
        EXPECT_TRUE(f.screens.log.empty());
        // The folder is left as found: still missing, or still there and empty.
        EXPECT_EQ(std::filesystem::exists(f.folder()), !folderMissing);
        EXPECT_FALSE(std::filesystem::exists(f.ws.installation().modelRoot()));
    }
}

TEST(StartUp, ADemoInstallationThatCannotBeMadeIsReportedAndEndsTheProgram) {
    test::TestWorkstation t;
    // A file named blocked sits where the root's parent folder must be, so making the root fails
    // with Not a directory.
    test::writeText(t.root.path() / "blocked", "a file where a folder is needed");
    const auto root = t.root.path() / "blocked" / "TovmeW";
    // Built directly because the root differs from the fixture's folder, while the fixture's fakes
    // are reused.
    Workstation ws{Installation(root, t.root.path() / "config" / "registry.ini"), t.messages, t.clock};
    FakeScreens screens;
    t.messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(Main(ws, screens), StartUpResult::End);
    ASSERT_EQ(t.messages.boxes().size(), 2u);
    const auto& box = t.messages.boxes().back();
    // The report names the root twice: where the demo was to go, and the folder that could not be
    // made, followed by the system's error text.
    EXPECT_EQ(box.text, "The demo installation could not be created in " + root.string() + ":\rcannot make " +
                            root.string() + ": Not a directory");
    EXPECT_EQ(box.title, "TovmeW");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(screens.log.empty());
}
