/*
 * Checks the hidden lookup index that ensureLookupIndex builds over a table's fields. The fixture
 * fills a fresh database with a 120-row table whose only listed index is NoSort on No. Each test
 * then asks for a lookup index and watches its effect in three places: the engine's query plan,
 * indexes(), and a raw count of index entries in sqlite_schema. Together they show the index
 * serves ButNo searches, stays out of the listed indexes, is made at most once, follows its table
 * through rename and compaction, and is refused for unknown tables or fields.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

using namespace tovme;
using test::KindOfError;

namespace {

const std::vector<FieldDef> kStepFields = {
    {"ButNo", FieldType::Integer, 0}, {"No", FieldType::Integer, 0}, {"Comment", FieldType::Text, 75}};

class LookupIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.createTable("MZT-KQ40", kStepFields);
        // NoSort leads with No, so it cannot serve a search on ButNo.
        db.createIndex("MZT-KQ40", {"NoSort", {"No"}});
        // Rows go in button by button, with No 1, 2, 3 for each, 120 in all, so stored order keeps
        // each button's rows together in No order.
        for (int button = 1; button <= 40; ++button)
            for (int no = 1; no <= 3; ++no)
                db.execute("INSERT INTO [MZT-KQ40] (ButNo, No, Comment) VALUES (?, ?, 'c')", {button, no});
    }

    // How the engine finds the rows of one button in `table`.
    static std::string plan(Database& database, const std::string& table) {
        // Each plan row's detail is joined with ';', so one find for "INDEX" covers the whole
        // plan. The button 7 is bound as a parameter.
        std::string details;
        for (Recordset rs =
                 database.query("EXPLAIN QUERY PLAN SELECT * FROM [" + table + "] WHERE ButNo = ?", {7});
             !rs.eof(); rs.moveNext())
            details += rs["detail"].text() + ";";
        return details;
    }

    long indexCount() {
        // Counts every index the engine holds, listed or hidden, so a lookup index shows up here
        // even though indexes() leaves it out.
        return static_cast<long>(
            db.query("SELECT count(*) AS n FROM sqlite_schema WHERE type = 'index'")["n"].integer());
    }

    test::TempFolder folder;
    // folder is declared first, so it exists before db creates its file inside it.
    Database db = Database::create(folder.path() / "MZT-KQ40.adb", kDatabaseLocale);
};

}  // namespace

TEST_F(LookupIndexTest, ServesLookupsWithoutShowingAmongTheIndexes) {
    // Before any lookup index, no index serves ButNo, so the plan names none.
    EXPECT_EQ(plan(db, "MZT-KQ40").find("INDEX"), std::string::npos);
    // Table and field names are matched regardless of case.
    db.ensureLookupIndex("mzt-kq40", {"butno"});
    EXPECT_NE(plan(db, "MZT-KQ40").find("USING INDEX"), std::string::npos) << plan(db, "MZT-KQ40");
    EXPECT_EQ(db.indexes("MZT-KQ40"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
    // The hidden index cannot be reached through dropIndex under that name.
    EXPECT_EQ(KindOfError([&] { db.dropIndex("MZT-KQ40", "lookup.MZT-KQ40.butno"); }),
              DbErrorKind::NoSuchIndex);

    // The rows found through it are those of the button, in stored order.
    std::vector<long long> numbers;
    for (Recordset rs = db.query("SELECT * FROM [MZT-KQ40] WHERE ButNo = ? ORDER BY rowid", {7}); !rs.eof();
         rs.moveNext())
        numbers.push_back(rs["ButNo"].integer() * 10 + rs["No"].integer());
    EXPECT_EQ(numbers, (std::vector<long long>{71, 72, 73}));
}

TEST_F(LookupIndexTest, IsMadeOnceAndNotWhereAnIndexServesAlready) {
    const long before = indexCount();
    db.ensureLookupIndex("MZT-KQ40", {"No"});  // NoSort serves
    EXPECT_EQ(indexCount(), before);
    db.ensureLookupIndex("MZT-KQ40", {"ButNo"});
    // Asking again with the field in another case finds the index already made, so ButNo adds just
    // one.
    db.ensureLookupIndex("MZT-KQ40", {"BUTNO"});
    EXPECT_EQ(indexCount(), before + 1);
}

TEST_F(LookupIndexTest, StaysWithItsTableThroughRenameAndCompaction) {
    db.ensureLookupIndex("MZT-KQ40", {"ButNo"});
    db.renameTable("MZT-KQ40", "Main");
    EXPECT_NE(plan(db, "Main").find("USING INDEX"), std::string::npos);
    EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));

    // A new table under the old name gets an index of its own, not the one that moved.
    db.createTable("MZT-KQ40", kStepFields);
    db.ensureLookupIndex("MZT-KQ40", {"ButNo"});
    EXPECT_NE(plan(db, "MZT-KQ40").find("USING INDEX"), std::string::npos);
    // The new table's lookup index is hidden as well, so its list of indexes stays empty.
    EXPECT_TRUE(db.indexes("MZT-KQ40").empty());

    const auto copy = folder.path() / "copy.adb";
    // The compacted copy still holds the hidden index, as the plan over the reopened copy shows.
    db.compactInto(copy);
    Database compacted = Database::open(copy);
    EXPECT_NE(plan(compacted, "Main").find("USING INDEX"), std::string::npos);
    EXPECT_EQ(compacted.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
}

TEST_F(LookupIndexTest, RefusesMissingTablesAndFields) {
    const long before = indexCount();
    // Neither refusal leaves an index behind, as the count below confirms.
    EXPECT_EQ(KindOfError([&] { db.ensureLookupIndex("Nothing", {"ButNo"}); }), DbErrorKind::NoSuchTable);
    EXPECT_EQ(KindOfError([&] { db.ensureLookupIndex("MZT-KQ40", {"BNo"}); }), DbErrorKind::NoSuchField);
    EXPECT_EQ(indexCount(), before);
}
