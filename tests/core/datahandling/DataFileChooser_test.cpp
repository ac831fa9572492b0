/*
 * Tests of DataFileChooser against a real temporary folder, with FakeMessages recording each box
 * and replying with queued answers. open() must succeed before the chooser lists, loads, saves or
 * removes anything. A chosen name sets the store's serial number and DataFilePath, while a refusal
 * shows its box and leaves both as they were.
 */
#include <gtest/gtest.h>

#include "DataFileText.h"
#include "core/datahandling/DataFileChooser.h"
#include "core/datahandling/PageStore.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

using namespace tovme;
using test::readWhole;
using test::writeWhole;

namespace {

// The refusal shared by load, save and remove for any name with a folder part; the tests compare
// the whole string, quotes and backslash included.
const char kNotPlain[] = "Please input only a file name, without \"\\\", \"/\" or \"..\".";

// A destination folder with its "Usr" folder and one data file in it.
struct DataFolder {
    // Builds J/Usr holding CAM1.dat, whose content is only its name line, so each test starts with
    // exactly one existing data file.
    DataFolder() {
        std::filesystem::create_directories(usr());
        writeWhole(usr() / "CAM1.dat", "CAM1\r\n");
    }
    std::filesystem::path path() const { return temp.path() / "J"; }
    std::filesystem::path usr() const { return path() / "Usr"; }
    test::TempFolder temp;
};

}  // namespace

TEST(DataFileChooser, OpensTheUsrFolderAndListsItsDataFiles) {
    DataFolder data;
    writeWhole(data.usr() / "OLD.DAT", "");
    writeWhole(data.usr() / "notes.txt", "");
    std::filesystem::create_directory(data.usr() / "dir.dat");
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(data.path()));
    EXPECT_EQ(chooser.folder(), data.usr());
    EXPECT_EQ(chooser.fileNames(), (std::vector<std::string>{"CAM1.dat", "OLD.DAT"}));
    EXPECT_EQ(DataFileChooser::nameOfFile("OLD.DAT"), "OLD");
}

// A missing Usr folder is created without a box, but a missing data folder fails with a critical
// box and is not created.
TEST(DataFileChooser, MakesAMissingUsrFolderButNeedsTheDataFolder) {
    test::TempFolder temp;
    std::filesystem::create_directory(temp.path() / "J");
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(temp.path() / "J"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "J" / "Usr"));
    EXPECT_TRUE(messages.boxes().empty());

    EXPECT_FALSE(chooser.open(temp.path() / "K"));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "This File Not Making.");
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "K"));
}

// An existing USR folder in another case is used as the folder, rather than a second Usr being
// made beside it.
TEST(DataFileChooser, FindsTheUsrFolderInAnyCase) {
    test::TempFolder temp;
    std::filesystem::create_directories(temp.path() / "J" / "USR");
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(temp.path() / "J"));
    EXPECT_EQ(chooser.folder(), temp.path() / "J" / "USR");
}

// The file one level above Usr must survive every refused name, checked byte for byte at the end.
TEST(DataFileChooser, NamesWithAFolderPartAreRefusedEverywhere) {
    DataFolder data;
    writeWhole(data.path() / "secret.dat", "SECRET\r\n");
    // The names cover parent steps, both slash kinds, an absolute path, "." and ".." alone and a
    // line break. The serial number starts as "KEEP" so any change made by a refusal would show,
    // and Ok is queued in case a question is asked, though the expected texts show three refusals
    // and no question.
    for (const char* name : {"../secret", "..", ".", "a/b", "..\\secret", "/etc/passwd", "two\r\nlines"}) {
        PageStore store;
        store.setSerialNo("KEEP");
        test::FakeMessages messages;
        messages.answer(MsgAnswer::Ok);
        DataFileChooser chooser(store, messages, Language::English);
        ASSERT_TRUE(chooser.open(data.path()));
        EXPECT_FALSE(chooser.chooseForLoad(name)) << name;
        EXPECT_FALSE(chooser.chooseForSave(name)) << name;
        EXPECT_FALSE(chooser.remove(name)) << name;
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{kNotPlain, kNotPlain, kNotPlain})) << name;
        EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
        EXPECT_EQ(store.SerialNo(), "KEEP") << name;
        EXPECT_TRUE(chooser.DataFilePath().empty()) << name;
    }
    EXPECT_EQ(readWhole(data.path() / "secret.dat"), "SECRET\r\n");
}

// An empty name gets one text for load and another for save and remove, shown with an information
// icon.
TEST(DataFileChooser, EmptyNamesAskForAName) {
    DataFolder data;
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(data.path()));
    EXPECT_FALSE(chooser.chooseForLoad(""));
    EXPECT_FALSE(chooser.chooseForSave(""));
    EXPECT_FALSE(chooser.remove(""));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Please Select an Input File", "Input FileName", "Input FileName"}));
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Information);
}

// A missing name is refused without touching the serial number. A match then sets the serial
// number to the typed spelling "cam1" while the path keeps the file's own spelling, and cancel()
// empties the serial number again.
TEST(DataFileChooser, LoadChoosesAnExistingFile) {
    DataFolder data;
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(data.path()));
    EXPECT_FALSE(chooser.chooseForLoad("CAM2"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The file does not exist."});
    EXPECT_EQ(store.SerialNo(), "");

    EXPECT_TRUE(chooser.chooseForLoad("cam1"));  // names match as on Windows
    EXPECT_EQ(store.SerialNo(), "cam1");
    EXPECT_EQ(chooser.DataFilePath(), data.usr() / "CAM1.dat");

    chooser.cancel();
    EXPECT_EQ(store.SerialNo(), "");
}

// Only Yes chooses an existing file. No and Cancel both refuse with a second box, and the serial
// number stays empty in both cases.
TEST(DataFileChooser, SaveAsksBeforeOverwriting) {
    struct Case {
        MsgAnswer answer;
        bool chosen;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {MsgAnswer::Yes, true, {"Can I overwrite?"}},
        {MsgAnswer::No, false, {"Can I overwrite?", "The file cannot be preserved."}},
        {MsgAnswer::Cancel, false, {"Can I overwrite?", "The file cannot be preserved."}},
    };
    for (const auto& c : cases) {
        DataFolder data;
        PageStore store;
        test::FakeMessages messages;
        messages.answer(c.answer);
        DataFileChooser chooser(store, messages, Language::English);
        ASSERT_TRUE(chooser.open(data.path()));
        EXPECT_EQ(chooser.chooseForSave("CAM1"), c.chosen);
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(store.SerialNo(), c.chosen ? "CAM1" : "");
    }
}

// A name with no file asks nothing, so no box appears even in Japanese. The path is the name with
// ".dat" added, inside the Usr folder.
TEST(DataFileChooser, SaveOfANewNameAsksNothing) {
    DataFolder data;
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::Japanese);
    ASSERT_TRUE(chooser.open(data.path()));
    EXPECT_TRUE(chooser.chooseForSave("NEW01"));
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(chooser.DataFilePath(), data.usr() / "NEW01.dat");
    EXPECT_EQ(store.SerialNo(), "NEW01");
}

// Removing asks first with OkCancel. Cancel keeps the file, and Ok deletes it and refreshes the
// list to empty. A later remove of the same name still asks before it reports that the file is
// missing, so the question comes before the existence check.
TEST(DataFileChooser, DeleteAsksAndReportsAFailure) {
    DataFolder data;
    PageStore store;
    test::FakeMessages messages;
    DataFileChooser chooser(store, messages, Language::English);
    ASSERT_TRUE(chooser.open(data.path()));

    messages.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(chooser.remove("CAM1"));
    EXPECT_TRUE(std::filesystem::exists(data.usr() / "CAM1.dat"));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, "May I delete the CAM1 file?");
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
    EXPECT_EQ(messages.boxes()[0].buttons, MsgButtons::OkCancel);

    messages.clear();
    messages.answer(MsgAnswer::Ok);
    EXPECT_TRUE(chooser.remove("CAM1"));
    EXPECT_FALSE(std::filesystem::exists(data.usr() / "CAM1.dat"));
    EXPECT_EQ(chooser.fileNames(), std::vector<std::string>{});

    messages.clear();
    messages.answer(MsgAnswer::Ok);
    EXPECT_FALSE(chooser.remove("CAM1"));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"May I delete the CAM1 file?", "The file does not exist."}));
}
