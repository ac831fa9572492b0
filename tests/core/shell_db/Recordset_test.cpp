/*
 * Exercises the Recordset cursor over a four-row table. It covers walking in stored or index
 * order, moving past either end, editing, deleting and adding while walking, bookmarks, filtered
 * child cursors, read-only query results, the forms openRecordset accepts, and transactions. The
 * fixture creates tbl-X with two indexes and adds its rows through a cursor's addNew, set and
 * update in that order, so stored order is Play, Stop, Rec, Eject. setIndex, filter and edits act
 * on the cursor they are called on, while rows deleted through db disappear from cursors that are
 * already open.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::KindOfError;

namespace {

// The switch-check table: rows entered in one order, sorted by the maker through indexes.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text sizes are the longest values update accepts; No is the only integer field.
        db.createTable("tbl-X", {{"No", FieldType::Integer, 0},
                                 {"page", FieldType::Text, 1},
                                 {"address", FieldType::Text, 2},
                                 {"data", FieldType::Text, 5},
                                 {"name", FieldType::Text, 30}});
        db.createIndex("tbl-X", {"AddrSort", {"address"}});
        db.createIndex("tbl-X", {"NoSort", {"No"}});
        Recordset rs = db.openTable("tbl-X");
        const Row rows[] = {{3, "3A", "Play"}, {1, "2F", "Stop"}, {2, "3A", "Rec"}, {4, "10", "Eject"}};
        for (const auto& row : rows) {
            rs.addNew();
            rs.set("No", row.no);
            rs.set("page", "0");
            rs.set("address", row.address);
            rs.set("data", "20-3F");
            rs.set("name", row.name);
            // update stores the new row, and the next pass starts a fresh one with addNew.
            rs.update();
        }
    }

    struct Row {
        int no;
        const char* address;
        const char* name;
    };

    static std::vector<std::string> names(Recordset& rs) {
        std::vector<std::string> result;
        // Starts again from the first row, so the same cursor can be listed after each setIndex.
        // "Name" finds the field called name because field names are matched regardless of case.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) result.push_back(rs["Name"].text());
        return result;
    }

    test::TempFolder folder;
    Database db = Database::create(folder.path() / "X.kch", kDatabaseLocale);
};

}  // namespace

TEST_F(RecordsetTest, WalksInStoredOrderOrInAnIndexOrder) {
    Recordset rs = db.openTable("tbl-X");
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Play", "Stop", "Rec", "Eject"}));
    rs.setIndex("NoSort");
    // By No the rows run Stop 1, Rec 2, Play 3, Eject 4.
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Stop", "Rec", "Play", "Eject"}));
    // Equal keys keep their stored order.
    rs.setIndex("addrsort");
    // Addresses compare as text, so "10" (Eject) comes before "2F" (Stop), which comes before
    // "3A". The index name is matched regardless of case.
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Eject", "Stop", "Play", "Rec"}));
    EXPECT_EQ(KindOfError([&] { rs.setIndex("DataSort"); }), DbErrorKind::NoSuchIndex);
    // An index order is a property of a whole-table cursor only.
    Recordset query = db.query("SELECT * FROM [tbl-X]");
    EXPECT_EQ(KindOfError([&] { query.setIndex("NoSort"); }), DbErrorKind::Unsupported);
}

TEST_F(RecordsetTest, NavigationEndsAndCounts) {
    Recordset rs = db.openTable("tbl-X");
    EXPECT_FALSE(rs.bof());
    rs.moveLast();
    EXPECT_EQ(rs["name"].text(), "Eject");
    rs.movePrevious();
    EXPECT_EQ(rs["name"].text(), "Rec");
    rs.moveNext();
    rs.moveNext();
    // Two steps forward from Rec pass Eject and land past the end.
    EXPECT_TRUE(rs.eof());
    // At eof there is no record to read, and stepping further is an error, not a no-op.
    EXPECT_EQ(KindOfError([&] { rs.field("name"); }), DbErrorKind::NoCurrentRecord);
    EXPECT_EQ(KindOfError([&] { rs.moveNext(); }), DbErrorKind::NoCurrentRecord);
    rs.moveFirst();
    rs.movePrevious();
    // Stepping back from the first row reaches bof; a second step back is refused, just like
    // moveNext at eof.
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(KindOfError([&] { rs.movePrevious(); }), DbErrorKind::NoCurrentRecord);
    EXPECT_EQ(KindOfError([&] {
                  rs.moveFirst();
                  rs.field("Nothing");
              }),
              DbErrorKind::NoSuchField);

    Recordset empty = db.query("SELECT * FROM [tbl-X] WHERE No > 100");
    EXPECT_TRUE(empty.eof());
    // An empty result is at both ends at once.
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);
    empty.moveFirst();  // harmless on an empty set
    EXPECT_TRUE(empty.eof());
}

TEST_F(RecordsetTest, EditDeleteAndAddWhileWalking) {
    Recordset rs = db.openTable("tbl-X");
    rs.setIndex("AddrSort");
    int no = 0;
    for (; !rs.eof(); rs.moveNext()) {
        rs.edit();
        // Walking in address order numbers Eject 1, Stop 2, Play 3, Rec 4. Changing No does not
        // disturb the walk, because the index being followed is on address.
        rs.set("no", ++no);
        EXPECT_EQ(rs["No"].integer(), no);  // the value as it will be stored
        rs.update();
    }
    rs.moveFirst();
    rs.moveNext();  // Stop
    rs.remove();
    EXPECT_EQ(KindOfError([&] { rs.field("name"); }), DbErrorKind::NoCurrentRecord);
    // After a removal, the next step lands on the row that followed in index order, Play.
    rs.moveNext();
    EXPECT_EQ(rs["name"].text(), "Play");
    rs.addNew();
    rs.set("No", 9);
    rs.set("name", "Zoom");
    rs.update();
    EXPECT_EQ(rs["name"].text(), "Play");  // the current record stays current
    // The added row counts at once: three rows left after the removal, plus Zoom, gives 4.
    EXPECT_EQ(rs.recordCount(), 4);

    Recordset stored = db.openTable("tbl-X");
    // A fresh cursor walks in stored order: Stop is gone, Zoom comes last, and the numbers are
    // those handed out in address order.
    EXPECT_EQ(names(stored), (std::vector<std::string>{"Play", "Rec", "Eject", "Zoom"}));
    std::vector<long long> numbers;
    for (stored.moveFirst(); !stored.eof(); stored.moveNext()) numbers.push_back(stored["No"].integer());
    EXPECT_EQ(numbers, (std::vector<long long>{3, 4, 1, 9}));

    // A cancelled change stores nothing.
    stored.moveFirst();
    stored.edit();
    stored.set("name", "Changed");
    stored.cancelUpdate();
    EXPECT_EQ(db.openTable("tbl-X")["name"].text(), "Play");
    // After cancelUpdate no edit or addNew is open, so set is refused.
    EXPECT_EQ(KindOfError([&] { stored.set("name", "x"); }), DbErrorKind::Unsupported);
}

TEST_F(RecordsetTest, RecordsDeletedElsewhereAreSteppedOver) {
    Recordset rs = db.openTable("tbl-X");
    // The delete runs after rs was opened but before rs has moved.
    db.execute("DELETE FROM [tbl-X] WHERE name = ?", {"Stop"});
    EXPECT_EQ(names(rs), (std::vector<std::string>{"Play", "Rec", "Eject"}));
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(RecordsetTest, BookmarksReturnToTheirRecord) {
    Recordset rs = db.openTable("tbl-X");
    rs.moveNext();
    rs.moveNext();
    // Two steps from Play reach Rec, the third row in stored order.
    const Bookmark rec = rs.bookmark();
    rs.moveLast();
    rs.moveTo(rec);
    EXPECT_EQ(rs["name"].text(), "Rec");
    rs.remove();
    // A bookmark to a removed row leads nowhere.
    EXPECT_EQ(KindOfError([&] { rs.moveTo(rec); }), DbErrorKind::NoCurrentRecord);
}

TEST_F(RecordsetTest, FiltersBindValuesWithQuotes) {
    // A name with quotes is a value like any other.
    const std::string quoted = "Rec 'A' \"B\" --";
    // The value is bound, so its quotes and dashes reach the table unchanged.
    db.execute("UPDATE [tbl-X] SET name = ? WHERE name = 'Rec'", {quoted});
    Recordset rs = db.openTable("tbl-X");
    rs.setIndex("NoSort");
    // filter makes a child cursor over the parent's rows that meet the condition, with the values
    // bound to the ? marks.
    Recordset only = rs.filter("name = ?", {quoted});
    EXPECT_EQ(only.recordCount(), 1);
    EXPECT_EQ(only["name"].text(), quoted);
    Recordset group = rs.filter("address = ? AND No >= ?", {"3A", 1});
    // Both rows have address 3A; under NoSort the renamed Rec (No 2) comes before Play (No 3).
    EXPECT_EQ(names(group), (std::vector<std::string>{quoted, "Play"}));  // in the parent's order
    group.moveFirst();
    group.edit();
    group.set("data", "00-00");
    // An edit through the filtered cursor is written to the table, as the query below reads back.
    group.update();
    EXPECT_EQ(db.query("SELECT data FROM [tbl-X] WHERE name = ?", {quoted})["data"].text(), "00-00");

    // A lookup value that would break SQL if pasted matches nothing and harms nothing.
    Recordset none = rs.filter("name = ?", {"x' OR '1'='1"});
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_EQ(db.openTable("tbl-X").recordCount(), 4);
}

TEST_F(RecordsetTest, QueriesOverSeveralTablesOrComputedColumnsAreReadOnly) {
    Recordset rs = db.query("SELECT DISTINCT address FROM [tbl-X] ORDER BY address");
    // DISTINCT rows stand for no single stored row, so the cursor cannot be edited.
    EXPECT_FALSE(rs.updatable());
    std::vector<std::string> addresses;
    for (; !rs.eof(); rs.moveNext()) addresses.push_back(rs["Address"].text());
    EXPECT_EQ(addresses, (std::vector<std::string>{"10", "2F", "3A"}));
    rs.moveFirst();
    EXPECT_EQ(KindOfError([&] { rs.edit(); }), DbErrorKind::Unsupported);
    // query takes only statements that return rows; the DELETE is refused and removes nothing.
    EXPECT_EQ(KindOfError([&] { db.query("DELETE FROM [tbl-X]"); }), DbErrorKind::Engine);
    EXPECT_EQ(db.openTable("tbl-X").recordCount(), 4);
}

TEST_F(RecordsetTest, OpenRecordsetTakesATableNameOrASelect) {
    EXPECT_EQ(db.openRecordset("tbl-X").recordCount(), 4);
    EXPECT_EQ(db.openRecordset("[tbl-X]").recordCount(), 4);
    // A leading blank and a lower-case select are still read as a query; the row with No = 1 is
    // Stop.
    EXPECT_EQ(db.openRecordset(" select * from [tbl-X] where No = 1")["name"].text(), "Stop");
}

TEST_F(RecordsetTest, TransactionsStoreAllOrNothing) {
    {
        Database::Transaction transaction(db);
        // The transaction leaves scope without commit, so the delete is undone.
        db.execute("DELETE FROM [tbl-X]");
    }
    EXPECT_EQ(db.openTable("tbl-X").recordCount(), 4);
    {
        Database::Transaction transaction(db);
        db.execute("DELETE FROM [tbl-X] WHERE No = 1");
        // Only commit keeps the change: one row of four is removed.
        transaction.commit();
    }
    EXPECT_EQ(db.openTable("tbl-X").recordCount(), 3);
}
