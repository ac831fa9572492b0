/*
 * Checks that text in the database layer matches and sorts without regard to case in filters,
 * parameterised queries, updates, index order and unique indexes. Two tests build older-style
 * tables by running SQL straight through SQLite, underneath the layer. A read-only open of such a
 * file still compares by case. A normal open makes it compare without case while keeping its
 * fields, indexes, row ids, checks and lookup index. A file whose unique index already holds two
 * spellings of one key still opens and accepts new rows.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tovme;
using test::KindOfError;

namespace {

// The key is an integer and the two text fields hold 30 and 2 characters, the same sizes as the
// length checks in the older declaration.
const std::vector<FieldDef> kKeyFields = {
    {"No", FieldType::Integer, 0}, {"name", FieldType::Text, 30}, {"address", FieldType::Text, 2}};

// Moves to the first row before reading, so the names come out in the recordset's current order or
// index order.
std::vector<std::string> names(Recordset rs) {
    std::vector<std::string> result;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) result.push_back(rs["name"].text());
    return result;
}

// Runs statements on the file as it stands on disk, past the layer.
void runRaw(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    sqlite3* handle = nullptr;
    // Opened read-write without the create flag, so a missing file fails the assertion instead of
    // yielding an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const auto& sql : statements) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << error;
        // sqlite3_free accepts null, so this call is also made after statements that succeed.
        sqlite3_free(error);
    }
    sqlite3_close(handle);
}

// A table as files made before text comparison ignored case declare it.
std::string olderTable(const std::string& table) {
    // Each column has named type, range and length checks, but neither text column declares a
    // collation.
    return "CREATE TABLE \"" + table +
           "\" (\"No\" SMALLINT CONSTRAINT \"type:No\" CHECK (typeof(\"No\") IN ('integer', 'null')) "
           "CONSTRAINT \"range:No\" CHECK (\"No\" BETWEEN -32768 AND 32767), "
           "\"name\" TEXT(30) CONSTRAINT \"size:name\" CHECK (length(\"name\") <= 30), "
           "\"address\" TEXT(2) CONSTRAINT \"size:address\" CHECK (length(\"address\") <= 2))";
}

// Each test gets its own temporary folder holding X.kch; the password is the default from the
// settings, used when a test puts ";pwd=" in the connect string or opens a file explicitly.
class TextComparisonTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "X.kch";
    const std::string password = DatabaseSettings{}.password;
};

}  // namespace

TEST_F(TextComparisonTest, FiltersAndQueriesFindTextWithoutRegardToCase) {
    Database db = Database::create(file, kDatabaseLocale);
    db.createTable("Keys", kKeyFields);
    for (const char* name : {"r7", "Play", "R7 ", "STOP"})
        db.execute("INSERT INTO Keys (name, address) VALUES (?, '3a')", {name});

    Recordset table = db.openTable("Keys");
    // "R7" finds "r7" but not "R7 ": case is ignored, but a trailing blank still counts.
    EXPECT_EQ(names(table.filter("name = ?", {"R7"})), std::vector<std::string>{"r7"});
    EXPECT_EQ(names(table.filter("name IN (?, ?)", {"play", "stop"})),
              (std::vector<std::string>{"Play", "STOP"}));
    // Every row was stored with '3a', so '3A' matches all four, and name <> 'R7' drops only "r7".
    EXPECT_EQ(names(db.query("SELECT * FROM Keys WHERE address = ? AND name <> ?", {"3A", "R7"})),
              (std::vector<std::string>{"Play", "R7 ", "STOP"}));
    EXPECT_EQ(db.execute("UPDATE Keys SET address = '10' WHERE name = 'stop'"), 1);
    // Once STOP moves to '10', three rows keep '3a'.
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM Keys WHERE address = '3A'")["n"].integer(), 3);
}

// Index order follows the comparison, as in the engine the files come from: "apple", "Banana",
// "cherry", never the capitals first. Equal keys keep their stored order.
TEST_F(TextComparisonTest, IndexesOrderTextWithoutRegardToCase) {
    Database db = Database::create(file, kDatabaseLocale);
    db.createTable("Keys", kKeyFields);
    db.createIndex("Keys", {"NameSort", {"name"}});
    for (const char* name : {"cherry", "Banana", "apple", "BANANA", "Apple"})
        db.execute("INSERT INTO Keys (name) VALUES (?)", {name});
    Recordset rs = db.openTable("Keys");
    rs.setIndex("NameSort");
    // "apple" comes before "Apple" and "Banana" before "BANANA" because each was inserted first.
    EXPECT_EQ(names(std::move(rs)),
              (std::vector<std::string>{"apple", "Apple", "Banana", "BANANA", "cherry"}));
    EXPECT_EQ(names(db.query("SELECT * FROM Keys ORDER BY name, No")),
              (std::vector<std::string>{"apple", "Apple", "Banana", "BANANA", "cherry"}));

    // A unique index takes no second spelling of a key.
    db.createTable("Unique", kKeyFields);
    // The third member marks the index unique.
    db.createIndex("Unique", {"NameKey", {"name"}, true});
    db.execute("INSERT INTO [Unique] (name) VALUES ('Rec')");
    // 'REC' equals 'Rec' without case, so the engine rejects the row; KindOfError reports which
    // kind of DbError was thrown.
    EXPECT_EQ(KindOfError([&] { db.execute("INSERT INTO [Unique] (name) VALUES ('REC')"); }),
              DbErrorKind::Engine);
}

TEST_F(TextComparisonTest, FilesMadeBeforeCompareWithoutCaseOnceOpened) {
    // Closed straight away so runRaw can open the file directly.
    Database::create(file, std::string(kDatabaseLocale) + ";pwd=" + password).close();
    // Index names carry the table name as a prefix. Row 2 is deleted to leave a gap in the row
    // ids, so the check that row 4 keeps rowid 4 has a gap to cross.
    runRaw(file, {olderTable("First"), olderTable("tbl-X"),
                  "CREATE INDEX \"tbl-X!AddrSort\" ON \"tbl-X\" (\"address\")",
                  "CREATE INDEX \"lookup.tbl-X.name\" ON \"tbl-X\" (\"name\")",
                  "INSERT INTO \"tbl-X\" (No, name, address) VALUES (1, 'Play', '3a'), (2, 'gone', '00'), "
                  "(3, 'Stop', '2F'), (4, 'rec', '3A'), (5, 'Eject', '10')",
                  "DELETE FROM \"tbl-X\" WHERE No = 2"});
    // Runs at once on a read-only open: it records the fields and indexes the layer reports before
    // any change, and shows "REC" does not find "rec" there.
    const auto before = [&] {
        Database db = Database::open(file, {password, true, true});  // read-only: as it was made
        EXPECT_EQ(db.openTable("tbl-X").filter("name = ?", {"REC"}).recordCount(), 0);
        return std::make_pair(db.fields("tbl-X"), db.indexes("tbl-X"));
    }();

    // An ordinary open with only the password; after this, a lookup of "REC" finds "rec".
    Database db = Database::open(file, {password});
    EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"First", "tbl-X"}));
    EXPECT_EQ(db.fields("tbl-X"), before.first);
    // Fields and index lists must match the read-only snapshot exactly.
    EXPECT_EQ(db.indexes("tbl-X"), before.second);
    Recordset rs = db.openTable("tbl-X");
    EXPECT_EQ(names(rs.filter("name = ?", {"REC"})), std::vector<std::string>{"rec"});
    EXPECT_EQ(names(db.openTable("tbl-X")), (std::vector<std::string>{"Play", "Stop", "rec", "Eject"}));
    EXPECT_EQ(db.query("SELECT rowid AS r FROM [tbl-X] WHERE No = 4")["r"].integer(), 4);  // bookmarks hold
    // The index stored as "tbl-X!AddrSort" is reached by its short name.
    rs.setIndex("AddrSort");
    // By address: '10', '2F', then '3a' and '3A'; those last two are equal without case, so Play
    // stays ahead of rec as it was stored first.
    EXPECT_EQ(names(std::move(rs)), (std::vector<std::string>{"Eject", "Stop", "Play", "rec"}));
    // Its checks and its lookup index are still there.
    EXPECT_EQ(KindOfError([&] { db.execute("INSERT INTO [tbl-X] (address) VALUES ('ABC')"); }),
              DbErrorKind::TooLong);
    std::string plan;
    for (Recordset p = db.query("EXPLAIN QUERY PLAN SELECT * FROM [tbl-X] WHERE name = ?", {"x"}); !p.eof();
         p.moveNext())
        plan += p["detail"].text();
    // The plan must still name the prefixed lookup index, showing it survived and is still used
    // for name comparisons.
    EXPECT_NE(plan.find("lookup.tbl-X.name"), std::string::npos) << plan;
}

TEST_F(TextComparisonTest, AnOlderFileThatCannotFollowStillOpensAsItWas) {
    // Two spellings of one key under a unique index: comparing without case would make them one.
    Database::create(file, kDatabaseLocale).close();
    runRaw(file, {olderTable("Keys"), "CREATE UNIQUE INDEX \"Keys!NameKey\" ON \"Keys\" (\"name\")",
                  "INSERT INTO Keys (No, name) VALUES (1, 'Rec'), (2, 'REC')"});
    // Each visit adds a row, so the second visit also shows the first visit's insert was kept and
    // the file reopens after a write.
    std::vector<std::string> rows{"Rec", "REC"};
    for (int visit = 0; visit < 2; ++visit) {
        Database db = Database::open(file);
        EXPECT_EQ(names(db.openTable("Keys")), rows);
        // The index is still reported as unique on both visits.
        EXPECT_EQ(db.indexes("Keys"), (std::vector<IndexDef>{{"NameKey", {"name"}, true}}));
        rows.push_back("Play" + std::to_string(visit));
        db.execute("INSERT INTO Keys (No, name) VALUES (?, ?)", {3 + visit, rows.back()});
    }
    // Two original rows plus one from each visit.
    EXPECT_EQ(Database::open(file).openTable("Keys").recordCount(), 4);
}
