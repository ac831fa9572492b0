/*
 * Checks that SyncBatch::Defer reports true while any SyncBatch is alive and false again only once
 * the outermost nested batch has ended. It also checks that a database created and written inside
 * a batch keeps no journal file on disk, yet still has its committed rows after the batch ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/shell/AtomicFile.h"
#include "core/shell/SyncBatch.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
namespace fs = std::filesystem;

TEST(SyncBatch, DefersSyncingUntilTheOutermostBatchEnds) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "TovmeW.ini";
    // Outside any batch nothing is deferred, so this false is the baseline for the checks inside.
    EXPECT_FALSE(SyncBatch::Defer(file));
    {
        SyncBatch outer;
        {
            SyncBatch inner;
            EXPECT_TRUE(SyncBatch::Defer(file));
        }
        // The inner batch has ended but the outer one still lives, so deferral must go on.
        EXPECT_TRUE(SyncBatch::Defer(file));
        // The content check after the batch shows that a write made while syncing was deferred
        // still reached the file.
        EXPECT_TRUE(WriteFileAtomically(file, "[ModelName]\r\nModel=MZT-KQ40\r\n"));
    }
    EXPECT_FALSE(SyncBatch::Defer(file));
    EXPECT_EQ(test::readText(file), "[ModelName]\r\nModel=MZT-KQ40\r\n");
}

// In a batch a database keeps its rollback journal in memory: no journal file comes and goes
// beside it with every change, and what was committed is there when the batch has ended.
TEST(SyncBatch, ADatabaseWrittenInABatchKeepsNoJournalOnDiskAndKeepsItsRows) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "MZT-KQ40.kch";
    const fs::path journal = temp.path() / "MZT-KQ40.kch-journal";
    {
        SyncBatch batch;
        Database db = Database::create(file, kDatabaseLocale);
        db.createTable("Main", {{"No", FieldType::Integer, 0}});
        Database::Transaction transaction(db);
        for (int no = 1; no <= 3; ++no) db.execute("INSERT INTO Main (No) VALUES (?)", {no});
        // Checked while the transaction is still open, when a journal would otherwise sit beside
        // the file.
        EXPECT_FALSE(fs::exists(journal));
        transaction.commit();
    }
    Database db = Database::open(file);
    long long rows = 0;
    for (Recordset rs = db.openTable("Main"); !rs.eof(); rs.moveNext()) rows += rs["No"].integer();
    // Rows 1, 2 and 3 sum to 6, so this checks that all three rows survived and that their values
    // are intact.
    EXPECT_EQ(rows, 6);
}
