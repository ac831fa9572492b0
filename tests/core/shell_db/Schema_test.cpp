/*
 * Checks the schema side of Database: creating, listing, renaming and dropping tables and indexes,
 * and how field types and sizes are recorded. It also checks how values are tested against their
 * fields on update and in action statements, and how CREATE TABLE statements passed to execute
 * become the same kind of table the layer makes itself. Each test starts from an empty database in
 * a temporary folder. Names of tables, fields and indexes match regardless of case, index names
 * need only be unique within their table, and odd names are quoted, never pasted into SQL. Errors
 * are seen through the DbErrorKind that KindOfError reports.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

#include <algorithm>

using namespace tovme;
using test::KindOfError;

namespace {

class SchemaTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // folder comes first, so its directory exists before db creates its file there.
    Database db = Database::create(folder.path() / "x.prs", kDatabaseLocale);
};

// Wide is given size 0, so it takes the default size. The other text sizes are the longest values
// each field accepts.
const std::vector<FieldDef> kWorkFields = {
    {"BNo", FieldType::Integer, 0}, {"No", FieldType::Integer, 0}, {"ButtonTitle", FieldType::Text, 30},
    {"Page", FieldType::Text, 1},   {"Mode", FieldType::Text, 15}, {"Wide", FieldType::Text, 0}};

}  // namespace

TEST_F(SchemaTest, TablesKeepTheirFieldsInOrderWithTypesAndSizes) {
    db.createTable("MainNTB", kWorkFields);
    // hasTable finds the table under a name in any case.
    EXPECT_TRUE(db.hasTable("mainntb"));
    auto expected = kWorkFields;
    // The expected list is the given one with Wide's size 0 replaced by the default.
    expected.back().size = kDefaultTextSize;  // made without a size: the engine's default
    EXPECT_EQ(db.fields("MainNTB"), expected);
    EXPECT_EQ(db.tableNames(), std::vector<std::string>{"MainNTB"});
    // A name that differs only in case counts as the same table.
    EXPECT_EQ(KindOfError([&] { db.createTable("MAINNTB", kWorkFields); }), DbErrorKind::TableExists);
}

TEST_F(SchemaTest, FieldTypeCodes) {
    EXPECT_EQ(FieldTypeFromCode(3), FieldType::Integer);
    EXPECT_EQ(FieldTypeFromCode(10), FieldType::Text);
    // A code other than these two is refused, not mapped to some default type.
    EXPECT_EQ(KindOfError([] { FieldTypeFromCode(4); }), DbErrorKind::Engine);
    EXPECT_EQ(MakeFieldDef("Mask", 10, "4"), (FieldDef{"Mask", FieldType::Text, 4}));
    // An empty size text gives size 0.
    EXPECT_EQ(MakeFieldDef("Page", 10, ""), (FieldDef{"Page", FieldType::Text, 0}));
    EXPECT_EQ(MakeFieldDef("No", 3, ""), (FieldDef{"No", FieldType::Integer, 0}));
    // The size text must be all digits; "4x" is refused, not read as 4.
    EXPECT_EQ(KindOfError([] { MakeFieldDef("Mask", 10, "4x"); }), DbErrorKind::Engine);
}

TEST_F(SchemaTest, ValuesAreCheckedAgainstTheirFields) {
    db.createTable("Work", kWorkFields);
    struct Case {
        const char* field;
        Value value;
        std::optional<DbErrorKind> error;
    };
    // Text sizes count characters, so the 30 full-width characters below pass even though their
    // encoding takes more bytes. Wide, with the default size, takes 255 but not 256. No takes
    // -32768 to 32767, text that reads as a number, and a null.
    const Case cases[] = {
        {"ButtonTitle", std::string(30, 'x'), std::nullopt},
        {"ButtonTitle", std::string(31, 'x'), DbErrorKind::TooLong},
        {"ButtonTitle", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ１２３４",
         std::nullopt},  // 30 characters
        {"Page", "A", std::nullopt},
        {"Page", "AB", DbErrorKind::TooLong},
        {"Wide", std::string(255, 'w'), std::nullopt},
        {"Wide", std::string(256, 'w'), DbErrorKind::TooLong},
        {"No", 32767, std::nullopt},
        {"No", -32768, std::nullopt},
        {"No", 32768, DbErrorKind::Overflow},
        {"No", "12", std::nullopt},  // a number in text is taken as the number
        {"No", "twelve", DbErrorKind::TypeMismatch},
        {"No", Value(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.text());
        Recordset rs = db.openTable("Work");
        // Every passing case adds a row, so the count is read again for each case.
        const long before = rs.recordCount();
        rs.addNew();
        // The value is checked only at update; set takes it as given.
        rs.set(c.field, c.value);
        if (c.error) {
            EXPECT_EQ(KindOfError([&] { rs.update(); }), *c.error);
            // cancelUpdate drops the refused new row, so nothing is stored.
            rs.cancelUpdate();
            EXPECT_EQ(db.openTable("Work").recordCount(), before);
            // Action statements meet the same checks.
            EXPECT_EQ(KindOfError([&] {
                          // The field name is pasted but the value is bound, so execute meets the
                          // same value update did.
                          db.execute("INSERT INTO Work (" + std::string(c.field) + ") VALUES (?)", {c.value});
                      }),
                      *c.error);
        } else {
            EXPECT_NO_THROW(rs.update());
            EXPECT_EQ(db.openTable("Work").recordCount(), before + 1);
        }
    }
}

TEST_F(SchemaTest, IndexNamesArePerTable) {
    for (const char* table : {"MainNT", "MainNTB", "Work"}) {
        db.createTable(table, kWorkFields);
        // The same index name in each of the three tables is accepted.
        db.createIndex(table, {"NoSort", {"No"}});
    }
    // The third member marks the index unique.
    db.createIndex("MainNTB", {"BNoSort", {"BNo"}, true});
    // BNoSort is listed first though it was made second, so the list is not in creation order.
    EXPECT_EQ(db.indexes("MainNTB"),
              (std::vector<IndexDef>{{"BNoSort", {"BNo"}, true}, {"NoSort", {"No"}, false}}));
    // Index names clash within a table regardless of case, whatever their columns.
    EXPECT_EQ(KindOfError([&] { db.createIndex("MainNT", {"nosort", {"BNo"}}); }), DbErrorKind::IndexExists);
    EXPECT_EQ(KindOfError([&] { db.createIndex("Nothing", {"NoSort", {"No"}}); }), DbErrorKind::NoSuchTable);

    // The engine's statement names the index by its table.
    db.execute("DROP INDEX NoSort ON MainNTB");
    // Only MainNTB's NoSort is gone; the other two tables keep theirs.
    EXPECT_EQ(db.indexes("MainNTB"), (std::vector<IndexDef>{{"BNoSort", {"BNo"}, true}}));
    EXPECT_EQ(db.indexes("MainNT").size(), 1u);
    EXPECT_EQ(db.indexes("Work").size(), 1u);
    // A second drop finds nothing to drop.
    EXPECT_EQ(KindOfError([&] { db.execute("DROP INDEX NoSort ON MainNTB"); }), DbErrorKind::NoSuchIndex);
    // Column names read the same with or without brackets, and the index keeps its columns in the
    // order written.
    db.execute("CREATE INDEX ButtonNoSort ON [MainNTB] ([BNo], No)");
    EXPECT_EQ(db.indexes("MainNTB").front(), (IndexDef{"BNoSort", {"BNo"}, true}));
    EXPECT_EQ(db.indexes("MainNTB").back(), (IndexDef{"ButtonNoSort", {"BNo", "No"}, false}));
    // Both the table and the index are found regardless of case.
    db.dropIndex("mainntb", "BUTTONNOSORT");
    EXPECT_EQ(db.indexes("MainNTB").size(), 1u);
}

TEST_F(SchemaTest, RenameCarriesRowsAndIndexes) {
    db.createTable("MZT-KQ40", kWorkFields);
    db.createIndex("MZT-KQ40", {"NoSort", {"No"}});
    db.execute("INSERT INTO [MZT-KQ40] (No, ButtonTitle) VALUES (1, 'Focus')");
    db.renameTable("MZT-KQ40", "Main");
    EXPECT_EQ(db.tableNames(), std::vector<std::string>{"Main"});
    EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
    // The row inserted before the rename reads back under the new name.
    EXPECT_EQ(db.openTable("Main").field("ButtonTitle").text(), "Focus");
    // The old name is free for a new table with an index of the same name.
    db.createTable("MZT-KQ40", kWorkFields);
    EXPECT_NO_THROW(db.createIndex("MZT-KQ40", {"NoSort", {"No"}}));

    db.renameTable("Main", "MAIN");  // only the letters' case changes
    auto tables = db.tableNames();
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"MAIN", "MZT-KQ40"}));
    // The index follows the table through the case-only rename.
    EXPECT_EQ(db.indexes("MAIN").size(), 1u);

    // Renaming onto another table's name, in any case, is refused.
    EXPECT_EQ(KindOfError([&] { db.renameTable("MAIN", "mzt-kq40"); }), DbErrorKind::TableExists);
    EXPECT_EQ(KindOfError([&] { db.renameTable("Nothing", "Else"); }), DbErrorKind::NoSuchTable);
}

TEST_F(SchemaTest, DropTableByCallAndByStatement) {
    db.createTable("AtWork", kWorkFields);
    db.createTable("Work", kWorkFields);
    // The call finds the table regardless of case; the statement drops Work by its bracketed name.
    db.dropTable("atwork");
    db.execute("DROP TABLE [Work]");
    EXPECT_TRUE(db.tableNames().empty());
    EXPECT_EQ(KindOfError([&] { db.dropTable("AtWork"); }), DbErrorKind::NoSuchTable);
    // The statement form reports the same kind of error as the call.
    EXPECT_EQ(KindOfError([&] { db.execute("DROP TABLE [AtWork]"); }), DbErrorKind::NoSuchTable);
    EXPECT_EQ(KindOfError([&] { db.openTable("AtWork"); }), DbErrorKind::NoSuchTable);
}

TEST_F(SchemaTest, NamesAreQuotedNeverPasted) {
    // Names with quotes and blanks are plain names; unusable ones are refused before any SQL runs.
    const std::string odd = "tbl-O'Brien \"x\"; DROP TABLE Keep";
    db.createTable("Keep", kWorkFields);
    db.createTable(odd, kWorkFields);
    db.createIndex(odd, {"No Sort'", {"No"}});
    // Each step treats the odd name as an ordinary name; the semicolon and DROP TABLE inside it
    // never run, so Keep survives.
    db.renameTable(odd, odd + "2");
    auto tables = db.tableNames();
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"Keep", odd + "2"}));
    // Each of these is refused with BadName and makes no table, so two tables remain.
    for (const char* bad : {"", " lead", "a.b", "a!b", "a[b]", "a`b", "MSysTovmeW", "sqlite_x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(KindOfError([&] { db.createTable(bad, kWorkFields); }), DbErrorKind::BadName);
    }
    EXPECT_EQ(db.tableNames().size(), 2u);
}

TEST_F(SchemaTest, StatementsOfTheModelDataRunAsWritten) {
    // SHORT fields come out as Integer and TEXT fields as Text; the trailing blank is accepted.
    db.execute(
        "CREATE TABLE [AtWork] ([ButNo] SHORT,[ButtonTitle] TEXT,[No] SHORT,[Page] TEXT,[Addr] TEXT,[Data] "
        "TEXT,"
        "[Mask] TEXT,[Action] TEXT,[Wait] SHORT,[Ok] SHORT,[Ng] SHORT,[Times] SHORT,[Interval] SHORT,"
        "[Comment] TEXT) ");
    // Rows go in with No 3, 1, 2, so a 1, 2, 3 result shows the ORDER BY took effect.
    for (int no : {3, 1, 2}) db.execute("INSERT INTO AtWork (ButNo, No, Comment) VALUES (5, ?, 'c')", {no});
    const auto fields = db.fields("AtWork");
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[0].type, FieldType::Integer);
    EXPECT_EQ(fields[13].type, FieldType::Text);

    for (const char* sql : {"SELECT * FROM [AtWork] ORDER By [AtWork].[No] ASC;",
                            "SELECT * FROM Atwork ORDER By [AtWork].[No] ASC;"}) {
        SCOPED_TRACE(sql);
        Recordset rs = db.query(sql);
        EXPECT_TRUE(rs.updatable());
        EXPECT_EQ(rs.fieldNames().size(), 14u);
        std::vector<long long> order;
        for (; !rs.eof(); rs.moveNext()) order.push_back(rs["no"].integer());
        EXPECT_EQ(order, (std::vector<long long>{1, 2, 3}));
    }
    // execute returns the number of rows changed: No 2 and No 3 are removed, leaving one row.
    EXPECT_EQ(db.execute("DELETE FROM [AtWork] WHERE [No] > ?", {1}), 2);
    // execute is for action statements, so a SELECT is refused.
    EXPECT_EQ(KindOfError([&] { db.execute("SELECT * FROM AtWork"); }), DbErrorKind::Engine);
    // One statement per call: a second one after the first is refused, nothing runs.
    EXPECT_EQ(KindOfError([&] { db.execute("DELETE FROM AtWork; DROP TABLE AtWork"); }), DbErrorKind::Engine);
    // The table and its one row remain, so neither statement ran.
    EXPECT_TRUE(db.hasTable("AtWork"));
    EXPECT_EQ(db.openTable("AtWork").recordCount(), 1);
}

TEST_F(SchemaTest, TablesMadeByAStatementAreMadeAsByTheLayer) {
    // SHORT and smallint both give Integer, plain TEXT gives the default size, and TEXT(1) gives
    // size 1.
    db.execute(
        "CREATE TABLE [AtWork] ([ButNo] SHORT,[ButtonTitle] TEXT,[No] smallint,[Page] TEXT(1),"
        "[Wait] SHORT,[Comment] Text) ");
    db.createTable("Made", {{"ButNo", FieldType::Integer, 0},
                            {"ButtonTitle", FieldType::Text, 0},
                            {"No", FieldType::Integer, 0},
                            {"Page", FieldType::Text, 1},
                            {"Wait", FieldType::Integer, 0},
                            {"Comment", FieldType::Text, 0}});
    // The table made by statement reads back with the same field list as the one made by call.
    EXPECT_EQ(db.fields("AtWork"), db.fields("Made"));
    EXPECT_EQ(db.fields("AtWork")[1], (FieldDef{"ButtonTitle", FieldType::Text, kDefaultTextSize}));

    struct Case {
        const char* field;
        Value value;
        std::optional<DbErrorKind> error;
    };
    // Each case runs against both tables, so the checks must act alike however the table was made.
    // -32769 is one below the smallest accepted value, and 2.5 is refused even though it is a
    // number.
    const Case cases[] = {
        {"Wait", 40000, DbErrorKind::Overflow},
        {"Wait", -32769, DbErrorKind::Overflow},
        {"Wait", "abc", DbErrorKind::TypeMismatch},
        {"Wait", 2.5, DbErrorKind::TypeMismatch},
        {"Wait", "120", std::nullopt},
        {"Page", "AB", DbErrorKind::TooLong},
        {"Comment", std::string(256, 'c'), DbErrorKind::TooLong},
        {"Comment", std::string(255, 'c'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.text());
        for (const char* table : {"AtWork", "Made"}) {
            Recordset rs = db.openTable(table);
            rs.addNew();
            rs.set(c.field, c.value);
            if (c.error)
                EXPECT_EQ(KindOfError([&] { rs.update(); }), *c.error) << table;
            else
                EXPECT_NO_THROW(rs.update()) << table;
        }
    }
    // Only the Wait "120" and the 255-character Comment cases pass, one row each per table. Wait's
    // row was added first, so the first row holds 120, taken from text.
    EXPECT_EQ(db.openTable("AtWork").recordCount(), 2);
    EXPECT_EQ(db.openTable("AtWork")["Wait"].integer(), 120);
    // CREATE TABLE on an existing name, in another case, gives the same error as createTable.
    EXPECT_EQ(KindOfError([&] { db.execute("CREATE TABLE atwork ([No] SHORT)"); }), DbErrorKind::TableExists);
}

TEST_F(SchemaTest, ATableStatementTheLayerCannotMakeAsItsOwnIsRefused) {
    struct Case {
        const char* sql;
        DbErrorKind error;
    };
    // Besides the type and size noted, a primary key, a temporary table and a table made from a
    // SELECT are refused as Engine errors. Two fields whose names differ only in case, or a dot in
    // the table name, give BadName.
    const Case cases[] = {
        {"CREATE TABLE T ([No] LONG)", DbErrorKind::Engine},         // no 32-bit integers here
        {"CREATE TABLE T ([Memo] TEXT(300))", DbErrorKind::Engine},  // beyond the longest text
        {"CREATE TABLE T ([No] SHORT PRIMARY KEY)", DbErrorKind::Engine},
        {"CREATE TEMP TABLE T ([No] SHORT)", DbErrorKind::Engine},
        {"CREATE TABLE T AS SELECT 1 AS x", DbErrorKind::Engine},
        {"CREATE TABLE T ([No] SHORT, [no] TEXT)", DbErrorKind::BadName},
        {"CREATE TABLE [a.b] ([No] SHORT)", DbErrorKind::BadName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(KindOfError([&] { db.execute(c.sql); }), c.error);
    }
    // No refused statement left a table behind.
    EXPECT_TRUE(db.tableNames().empty());
    // Lower-case keywords, a trailing semicolon, blanks in names, char(5) and Integer2 are all
    // accepted.
    db.execute("create table [Odd Name] ([f 1] char(5), [Count] Integer2);");
    // char(5) becomes Text of size 5 and Integer2 becomes Integer; the table is found under its
    // name in lower case.
    EXPECT_EQ(db.fields("odd name"),
              (std::vector<FieldDef>{{"f 1", FieldType::Text, 5}, {"Count", FieldType::Integer, 0}}));
}
