/*
 * Checks AutoTestFile, which keeps an autotest as a password-protected ".prs" database in the
 * process folder, holding the action table MainNT and the button-step table MainNTB. New asks for
 * a name and refuses empty, cancelled, taken or path-like names. Open renames tables of the older
 * per-title naming, compacts the file, clears read-only and adds the password. It leaves files
 * that are not autotests or not databases untouched. Further tests cover where the password comes
 * from, how button titles are gathered, and how buttons map to twelve-per-page positions.
 */
#include <gtest/gtest.h>

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/shell/db/Database.h"

#include "AutoTestFixtures.h"
#include "support/FakeClock.h"
#include "support/FileText.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

using AutoTestFileTest = test::AutoTestFixture;

// Opens the file directly with the given password, without AutoTestFile, and lists its tables.
std::vector<std::string> tableNames(const fs::path& path, const std::string& password) {
    return Database::open(path, {password}).tableNames();
}

}  // namespace

TEST_F(AutoTestFileTest, NewAsksForTheNameAndMakesAProtectedFileWithBothTables) {
    AutoTestFile file(env, process);
    EXPECT_EQ(file.heading(), " ----- ");
    messages.answerInput("MZT-KQ40 line");
    ASSERT_TRUE(file.newFile());

    ASSERT_EQ(messages.inputBoxes().size(), 1u);
    EXPECT_EQ(messages.inputBoxes()[0].prompt, "Please input the name data base.");
    EXPECT_EQ(messages.inputBoxes()[0].title, "Title of new file");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The file was made."});

    const fs::path path = process / "MZT-KQ40 line.prs";
    EXPECT_EQ(file.path(), path);
    EXPECT_EQ(file.heading(), "MZT-KQ40 line");
    EXPECT_EQ(file.actionTable(), "MainNT");
    EXPECT_EQ(file.buttonTable(), "MainNTB");

    // Opening without a password throws, which shows the new file is protected.
    EXPECT_THROW(Database::open(path, {""}), DbError);
    Database database = openFile(path);
    EXPECT_EQ(database.tableNames(), (std::vector<std::string>{"MainNT", "MainNTB"}));
    EXPECT_EQ(database.fields("MainNTB").size(), 12u);
    // Page is made without a size: the engine's default width.
    EXPECT_EQ(database.fields("MainNTB")[7], (FieldDef{"Page", FieldType::Text, kDefaultTextSize}));
    for (const char* table : {"MainNT", "MainNTB"})
        EXPECT_EQ(database.indexes(table), (std::vector<IndexDef>{{"NoSort", {"No"}, false}})) << table;
}

TEST_F(AutoTestFileTest, NewWithoutANameOrWithATakenOneMakesNothing) {
    test::writeText(process / "Taken.prs", "kept");
    test::writeText(process / "Upper.PRS", "kept");
    struct Case {
        std::optional<std::string> answer;
        std::string text;
        std::string title;
    };
    const std::string exists = "The file already exists. Put the file name again again.";
    // Cancel and an empty name fail as uninput. A taken name fails even when only the case differs
    // ("upper" against Upper.PRS). Names with path parts get the same exists message.
    const Case cases[] = {
        {std::nullopt, "The file was failed.", "Data uninput or Cancel"},
        {"", "The file was failed.", "Data uninput or Cancel"},
        {"Taken", exists, "File name input error"},
        {"upper", exists, "File name input error"},
        {"../Escaped", exists, "File name input error"},
        {"sub/name", exists, "File name input error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)"));
        messages.clear();
        AutoTestFile file(env, process);
        messages.answerInput(c.answer);
        EXPECT_FALSE(file.newFile());
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].title, c.title);
        EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(test::readText(process / "Taken.prs"), "kept");
    // Nothing was added or overwritten: the folder still holds its two files, and no file escaped
    // to the folder above.
    EXPECT_EQ(std::distance(fs::directory_iterator(process), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(temp.path() / "Model" / "Escaped.prs"));
}

TEST_F(AutoTestFileTest, OpeningAFileOfTheOlderNamingRenamesItsTablesAndKeepsTheRows) {
    const fs::path path = process / "RX22.prs";
    {
        Database database = Database::create(path, kDatabaseLocale);
        MakeTable(database, "RX22NT", ActionListFields());
        MakeTable(database, "RX22NTB", ButtonStepFields());
        // In the older layout, tables are named after the file title (RX22NT, RX22NTB), and these
        // steps belong to button 3 titled "Play test".
        test::AddWorkSteps(database,
                           {{1, "VTR", "PLAY", "N", "10", "34"}, {2, "VCR", "STOP", "N", "2", "30"}},
                           "RX22NTB", 3, "Play test");
        Recordset actions = database.openTable("RX22NT");
        actions.addNew();
        actions.set("No", 1);
        actions.set("Action", "PLAY");
        actions.update();
    }
    AutoTestFile file(env, process);
    ASSERT_EQ(file.open(path), AutoTestOpen::Opened);
    EXPECT_EQ(file.title(), "RX22");
    EXPECT_TRUE(messages.boxes().empty());

    // After opening, both tables carry the Main names with their rows in order, and the file has a
    // password.
    Database database = openFile(path);
    EXPECT_TRUE(database.hasPassword());
    EXPECT_EQ(database.tableNames(), (std::vector<std::string>{"MainNT", "MainNTB"}));
    EXPECT_EQ(test::Column(database, "MainNTB", "Action"), (std::vector<std::string>{"PLAY", "STOP"}));
    EXPECT_EQ(test::Column(database, "MainNTB", "Mode"), (std::vector<std::string>{"VTR", "VCR"}));
    EXPECT_EQ(test::Column(database, "MainNT", "Action"), std::vector<std::string>{"PLAY"});
}

TEST_F(AutoTestFileTest, OpeningCompactsProtectsAndClearsTheReadOnlyAttribute) {
    const fs::path path = process / "Big.prs";
    {
        Database database = Database::create(path, kDatabaseLocale);
        MakeTable(database, "MainNT", ActionListFields());
        MakeTable(database, "MainNTB", ButtonStepFields());
        Database::Transaction transaction(database);
        Recordset rows = database.openTable("MainNT");
        // 2000 rows written and then deleted in one transaction leave a file much larger than its
        // data.
        for (int i = 0; i < 2000; ++i) {
            rows.addNew();
            rows.set("No", i % 30000);
            rows.set("Action", std::string(40, 'x'));
            rows.update();
        }
        database.execute("DELETE FROM MainNT");
        transaction.commit();
    }
    const auto before = fs::file_size(path);
    // Write permission is removed so the open has to restore it.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    AutoTestFile file(env, process);
    ASSERT_EQ(file.open(path), AutoTestOpen::Opened);
    // Compacting must shrink the file below a quarter of its size, leave no .prsBAK behind, and
    // protect the file again.
    EXPECT_LT(fs::file_size(path), before / 4);
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(process / "Big.prsBAK"));
    EXPECT_THROW(Database::open(path, {""}), DbError);
    EXPECT_NO_THROW(openFile(path));
}

TEST_F(AutoTestFileTest, AFileWithNeitherTableSetBecomesCurrentButIsNotLoaded) {
    AutoTestFile file = makeFile("First");
    const fs::path other = process / "Other.prs";
    {
        Database database = Database::create(other, kDatabaseLocale);
        database.createTable("Something", {{"No", FieldType::Integer, 0}});
    }
    // A database holding neither table becomes the current path, but the heading stays "First" and
    // its tables are not changed.
    EXPECT_EQ(file.open(other), AutoTestOpen::NotLoaded);
    EXPECT_EQ(file.path(), other);
    EXPECT_EQ(file.heading(), "First");
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(tableNames(other, env.database.password), std::vector<std::string>{"Something"});
}

TEST_F(AutoTestFileTest, AFileThatIsNoDatabaseIsRefusedWithTheEngineErrorAndNothingChanges) {
    AutoTestFile file = makeFile("First");
    const fs::path path = process / "Text.prs";
    test::writeText(path, "not a database at all, but long enough to look like a file header");
    // A file that is not a database is refused with a critical box; the current file stays
    // First.prs and the bad file's text is kept.
    EXPECT_EQ(file.open(path), AutoTestOpen::Failed);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(file.path(), process / "First.prs");
    EXPECT_EQ(test::readText(path), "not a database at all, but long enough to look like a file header");
}

TEST_F(AutoTestFileTest, AFileWithAnotherPasswordIsNotOpened) {
    const fs::path path = process / "Foreign.prs";
    Database::create(path, std::string(kDatabaseLocale) + ";pwd=other").close();
    AutoTestFile file(env, process);
    // A file protected with another password fails with the password message and leaves nothing
    // open.
    EXPECT_EQ(file.open(path), AutoTestOpen::Failed);
    EXPECT_EQ(messages.lastText(), "Not a valid password.");
    EXPECT_FALSE(file.isOpen());
}

TEST_F(AutoTestFileTest, ThePasswordComesFromTheWorkstationsSettings) {
    test::FakeClock clock;
    Workstation workstation(Installation(temp.path(), temp.path() / "registry.ini"), messages, clock);
    // A fresh Workstation supplies a default password, but create uses whatever the setting holds
    // at that time, so the default no longer opens the file.
    EXPECT_EQ(workstation.database.password, "6481");
    workstation.database.password = "site-secret";
    AutoTestFile file(ModelDataEnvOf(workstation), process);
    ASSERT_TRUE(file.create("Site"));
    EXPECT_THROW(Database::open(file.path(), {"6481"}), DbError);
    EXPECT_NO_THROW(Database::open(file.path(), {"site-secret"}));
}

TEST_F(AutoTestFileTest, ButtonTitlesTakeTheLastNonEmptyTitleOfEachButton) {
    AutoTestFile file = makeFile("Titles");
    {
        Database database = openFile(file.path());
        test::AddWorkSteps(database, {{1, "VCR", "PLAY", "N", "1", "34"}}, "MainNTB", 2, "Play");
        test::AddWorkSteps(database, {{2, "VCR", "STOP", "N", "1", "30"}}, "MainNTB", 2, "");
        test::AddWorkSteps(database, {{1, "Cam", "ZOOM", "N", "1", "0A"}}, "MainNTB", 14, "Zoom");
        test::AddWorkSteps(database, {{2, "Cam", "ZOOM", "N", "1", "0A"}}, "MainNTB", 14, "Zoom 2");
    }
    // Titles are indexed by button number, so button 14 needs 15 entries. Button 2's later empty
    // title leaves "Play", button 14's later "Zoom 2" wins, and button 1, which has no steps,
    // stays empty.
    const auto titles = file.buttonTitles();
    ASSERT_EQ(titles.size(), 15u);
    EXPECT_EQ(titles[2], "Play");
    EXPECT_EQ(titles[14], "Zoom 2");
    EXPECT_EQ(titles[1], "");
}

TEST(ButtonPlacement, TwelveButtonsToAPage) {
    struct Case {
        int button, page, position;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{12, 1, 12}, Case{13, 2, 1}, Case{14, 2, 2}, Case{1188, 99, 12}}) {
        EXPECT_EQ(ButtonPage(c.button), c.page) << c.button;
        EXPECT_EQ(ButtonPosition(c.button), c.position) << c.button;
        EXPECT_EQ(FirstButtonOfPage(c.page) + c.position - 1, c.button);
    }
}
