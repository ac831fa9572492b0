/*
 * Tests MakeTable, which puts a table either in a new .prs file (last argument true) or in an
 * existing file (false), and rewrites the path argument to the file it used. A refused file name
 * or a missing Model folder shows exactly one message box and leaves the disk unchanged. A table
 * the database refuses throws DbError, and a file made for it is removed.
 */
#include <gtest/gtest.h>

#include "core/autotest/AutoTestTables.h"
#include "core/autotest/MakeTable.h"
#include "core/shell/db/Database.h"

#include "AutoTestFixtures.h"
#include "support/FileText.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

using MakeTableTest = test::AutoTestFixture;

// Two fields for tests where the field set does not matter.
const std::vector<TableField> kTwoFields{{"No", 3, ""}, {"Name", 10, "30"}};

}  // namespace

// ".prs" is appended to the new file's name. The file has no password, uses kDatabaseLocale, and
// keeps the fields in list order with their sizes.
TEST_F(MakeTableTest, CreateFileMakesAPrsFileWithTheFieldsInListOrder) {
    fs::path path = process / "KQ40 test";
    ASSERT_TRUE(MakeTable(env, path, kActionTable, ActionListFields(), true));
    EXPECT_EQ(path, process / "KQ40 test.prs");

    Database database = Database::open(path, {});
    EXPECT_FALSE(database.hasPassword());
    EXPECT_EQ(database.locale(), kDatabaseLocale);
    EXPECT_EQ(database.fields(kActionTable), (std::vector<FieldDef>{{"No", FieldType::Integer, 0},
                                                                    {"Page", FieldType::Text, 1},
                                                                    {"Time", FieldType::Text, 4},
                                                                    {"Data", FieldType::Text, 2},
                                                                    {"Action", FieldType::Text, 40},
                                                                    {"Mode", FieldType::Text, 15},
                                                                    {"ModeNo", FieldType::Integer, 0}}));
    EXPECT_TRUE(messages.boxes().empty());
}

// An existing name and a missing folder each give one box with its own text, title and icon. The
// existing file keeps its contents, and the missing folder is not created.
TEST_F(MakeTableTest, CreationFailuresShowTheirBoxAndLeaveNothingBehind) {
    test::writeText(process / "Taken.prs", "a technician's file");
    struct Case {
        fs::path path;
        std::string text;
        std::string title;
        MsgIcon icon;
    };
    const Case cases[] = {
        {process / "Taken", "The file already exists. Put the file name again again.",
         "File name input error", MsgIcon::Exclamation},
        {temp.path() / "NoSuchFolder" / "New",
         "There is no Model data.  \r\nPlease put the Model data, and start up TovmeW again. ", "TovmeW",
         MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        messages.clear();
        fs::path path = c.path;
        EXPECT_FALSE(MakeTable(env, path, kActionTable, ActionListFields(), true));
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].title, c.title);
        EXPECT_EQ(messages.boxes()[0].icon, c.icon);
    }
    EXPECT_EQ(test::readText(process / "Taken.prs"), "a technician's file");
    EXPECT_FALSE(fs::exists(temp.path() / "NoSuchFolder"));
}

// After the DbError, the new file made for the table is gone, so Process is empty again.
TEST_F(MakeTableTest, ATableThatCannotBeMadeTakesItsNewFileWithIt) {
    fs::path path = process / "Bad";
    EXPECT_THROW(MakeTable(env, path, "MainNT", {{"No", 4, ""}}, true), DbError);
    EXPECT_TRUE(fs::is_empty(process));
}

// An existing file keeps a .kch or .prs ending, matched regardless of case as Old.PRS shows. Any
// other name gets .prs appended, so Other.mdb becomes Other.mdb.prs.
TEST_F(MakeTableTest, AnExistingFileGetsPrsAppendedUnlessItEndsInKchOrPrs) {
    struct Case {
        std::string given;
        std::string opened;
    };
    for (const Case& c :
         {Case{"Plain", "Plain.prs"}, Case{"Keys.kch", "Keys.kch"}, Case{"Test.prs", "Test.prs"},
          Case{"Old.PRS", "Old.PRS"}, Case{"Other.mdb", "Other.mdb.prs"}}) {
        SCOPED_TRACE(c.given);
        // Each case first creates the file MakeTable is expected to open.
        Database::create(process / c.opened, kDatabaseLocale).close();
        fs::path path = process / c.given;
        ASSERT_TRUE(MakeTable(env, path, "Made", kTwoFields, false));
        EXPECT_EQ(path, process / c.opened);
        EXPECT_TRUE(Database::open(process / c.opened, {}).hasTable("Made"));
    }
}

// A leftover work table, even named "work" in lower case, is replaced by an empty one. Any other
// existing table makes MakeTable throw, and the work table stays in the file.
TEST_F(MakeTableTest, AWorkTableLeftBehindIsReplacedButNoOtherTable) {
    fs::path path = process / "Left";
    ASSERT_TRUE(MakeTable(env, path, kWorkTable, WorkFields(), true));
    {
        Database database = Database::open(path, {});
        test::AddWorkSteps(database, {{1, "VCR", "PLAY", "N", "5", "34"}});
        database.createTable("Steps", {{"No", FieldType::Integer, 0}});
    }
    ASSERT_TRUE(MakeTable(env, path, "work", WorkFields(), false));
    Database database = Database::open(path, {});
    EXPECT_EQ(database.openTable(kWorkTable).recordCount(), 0);
    database.close();

    EXPECT_THROW(MakeTable(env, path, "Steps", kTwoFields, false), DbError);
    EXPECT_TRUE(Database::open(path, {}).hasTable(kWorkTable));
}
