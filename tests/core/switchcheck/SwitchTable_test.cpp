/*
 * Tests reading a model's switch-check table file. The reader must return the rows in stored order
 * without changing the file, and must tell missing files, empty tables and readable ones apart.
 * The file is found by model name whatever the case of its folder, and names that leave the folder
 * are refused. LoadSwitchList, the check's loader, compacts the file and clears read-only before
 * use, and reports each table it cannot use in one exclamation box in the user's language.
 */
#include <gtest/gtest.h>

#include "core/switchcheck/SwitchList.h"
#include "core/switchcheck/SwitchTable.h"

#include "SwitchFixtures.h"
#include "support/FileText.h"

using namespace tovme;
namespace fs = std::filesystem;

namespace {

using SwitchTableTest = test::SwitchFixture;

// The rows are stored out of No order (3, 1, 2), so a reader that sorted them would fail the first
// test.
const std::vector<SwitchRow> kRows{
    {3, "0", "41", "00-1F", "STOP"}, {1, "0", "40", "20-3F", "PLAY"}, {2, "0", "41", "40-5F", "REC 'PROOF'"}};

}  // namespace

// Reading twice gives the same rows, and the file still has no password afterwards, so reading
// leaves the file unchanged.
TEST_F(SwitchTableTest, TheReaderTakesTheRowsInStoredOrderAndWritesNothing) {
    const fs::path path = writeTable("MZT-KQ40", kRows);
    const auto read = ReadSwitchTable(path, "MZT-KQ40", env.database.password);
    ASSERT_EQ(read.status, SwitchTableRead::Status::Read);
    EXPECT_EQ(read.rows, kRows);
    EXPECT_EQ(ReadSwitchTable(path, "MZT-KQ40", env.database.password).rows, kRows);
    EXPECT_FALSE(Database::open(path, {}).hasPassword());
}

// A missing file, a text file, an empty table, a good table and a name with ".." each map to one
// status; the text file and the escaping name both count as Missing. A copy renamed to another
// model holds only the old model's table, so it is Missing too.
TEST_F(SwitchTableTest, MissingFilesTablesAndRowsAreToldApart) {
    writeTable("Empty", {});
    writeTable("Other", kRows);
    test::writeText(keychk / "Text.kch", "not a database, only some text that is long enough");
    struct Case {
        std::string model;
        SwitchTableRead::Status status;
    };
    const Case cases[] = {
        {"Nowhere", SwitchTableRead::Status::Missing},  {"Text", SwitchTableRead::Status::Missing},
        {"Empty", SwitchTableRead::Status::Empty},      {"Other", SwitchTableRead::Status::Read},
        {"../Model", SwitchTableRead::Status::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(ReadSwitchTable(SwitchCheckPath(modelRoot, c.model), c.model, "6481").status, c.status);
    }
    // A file whose table belongs to another model.
    fs::copy_file(keychk / "Other.kch", keychk / "Renamed.kch");
    EXPECT_EQ(ReadSwitchTable(keychk / "Renamed.kch", "Renamed", "6481").status,
              SwitchTableRead::Status::Missing);
}

// Three thousand rows with no No are added and then deleted again, which leaves the file much
// larger. Loading must shrink it below a quarter of that size, give the owner write permission
// back, and leave no .kchBAK backup behind.
TEST_F(SwitchTableTest, OpeningForTheCheckCompactsTheFileAndClearsReadOnly) {
    const fs::path path = writeTable("MZT-RX22", kRows);
    {
        Database database = Database::open(path, {});
        Database::Transaction transaction(database);
        Recordset rows = database.openTable("tbl-MZT-RX22");
        for (int i = 0; i < 3000; ++i) {
            rows.addNew();
            rows.set("name", std::string(30, 'x'));
            rows.update();
        }
        database.execute("DELETE FROM \"tbl-MZT-RX22\" WHERE No IS NULL");
        transaction.commit();
    }
    const auto before = fs::file_size(path);
    // Removing write permission for everyone makes the file read-only, so the permission check
    // below shows that loading cleared it.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const auto list = LoadSwitchList(env, path, "MZT-RX22");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->switches.size(), 3u);
    EXPECT_LT(fs::file_size(path), before / 4);
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(fs::exists(keychk / "MZT-RX22.kchBAK"));
}

// A missing table and an empty table give the same English text. Nine identical rows read but fail
// the list build, which gives the input-mistake text. env.language selects the language of each
// box.
TEST_F(SwitchTableTest, TheCheckShowsWhyATableCannotBeUsed) {
    writeTable("Empty", {});
    std::vector<SwitchRow> nine(9, SwitchRow{1, "0", "40", "00-0F", "KEY"});
    writeTable("Nine", nine);
    struct Case {
        std::string model;
        Language language;
        std::string text;
    };
    const Case cases[] = {
        {"Nowhere", Language::English, "The Model no Supported."},
        {"Nowhere", Language::Japanese, "ﾌｧｲﾙ(*.kch)が見つかりません。"},
        {"Empty", Language::English, "The Model no Supported."},
        {"Nine", Language::English,
         "The mistake is found in the input of the data.Try to input the data base again correctly."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        messages.clear();
        env.language = c.language;
        EXPECT_FALSE(LoadSwitchList(env, SwitchCheckPath(modelRoot, c.model), c.model).has_value());
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
    }
}

// After the folder is renamed to upper case, SwitchCheckPath still returns a path through that
// folder, while a name starting with "../" gives an empty path.
TEST_F(SwitchTableTest, TheFileIsFoundWithoutRegardToCase) {
    fs::rename(keychk, modelRoot / "KEYCHK");
    keychk = modelRoot / "KEYCHK";
    writeTable("VZ-HC5", kRows);
    EXPECT_EQ(SwitchCheckPath(modelRoot, "VZ-HC5"), keychk / "VZ-HC5.kch");
    EXPECT_EQ(SwitchCheckPath(modelRoot, "../VZ-HC5"), fs::path());
}
