/*
 * Checks CompactInPlace and CompactDatabase on a password-protected database. SetUp fills it with
 * 2000 rows and then cuts it down to three, so most of its pages are free. The fixture compares
 * raw bytes to prove that a failed run leaves the file untouched, and reads rows back in stored
 * order to prove that rows, order, indexes, locale and password survive. The working copy beside
 * the file is named by appending BAK; the tests check that it is gone after success, replaced when
 * stale, and not left behind by refusals. FileSizeLimit imitates a full disk through the process
 * file-size limit.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Compaction.h"
#include "core/shell/db/Database.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>

using namespace tovme;
using test::KindOfError;
namespace fs = std::filesystem;

namespace {

class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Database db = Database::create(file, std::string(kDatabaseLocale) + ";pwd=" + password);
        db.createTable("Main", {{"No", FieldType::Integer, 0}, {"Comment", FieldType::Text, 75}});
        db.createIndex("Main", {"NoSort", {"No"}});
        Database::Transaction transaction(db);
        // Inserted in descending order, 2000 down to 1, so the survivors are stored as 3, 2, 1 and
        // the order check can tell stored order from sorted order.
        for (int i = 0; i < 2000; ++i)
            db.execute("INSERT INTO Main (No, Comment) VALUES (?, ?)", {2000 - i, std::string(70, 'c')});
        // Deleting all but three rows frees most pages, which lets compaction shrink the file
        // below a quarter of its size.
        db.execute("DELETE FROM Main WHERE No > 3");
        transaction.commit();
    }

    std::string bytes() const {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The three rows left, in stored order.
    std::vector<long long> storedNumbers() const {
        Database db = Database::open(file, {password});
        std::vector<long long> numbers;
        for (Recordset rs = db.openTable("Main"); !rs.eof(); rs.moveNext())
            numbers.push_back(rs["No"].integer());
        return numbers;
    }

    fs::path copy() const { return fs::path(file.string() + "BAK"); }

    test::TempFolder folder;
    fs::path file = folder.path() / "MZT-KQ40.kch";
    // The default settings' password, used both to create the file and for every later open.
    const std::string password = DatabaseSettings{}.password;
    const std::vector<long long> kRows{3, 2, 1};
};

// Lets no file grow beyond `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The previous limits are saved first so that the destructor can restore them exactly.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace

TEST_F(CompactionTest, CompactsInPlaceKeepingRowsOrderIndexesAndPassword) {
    const auto before = fs::file_size(file);
    CompactInPlace(file, password);
    // Fewer than a quarter of the bytes remain, which shows the freed pages were dropped.
    EXPECT_LT(fs::file_size(file), before / 4);
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(storedNumbers(), kRows);
    // Opening without the password fails, so the compacted file still carries it.
    EXPECT_EQ(KindOfError([&] { Database::open(file); }), DbErrorKind::WrongPassword);
    Database db = Database::open(file, {password});
    EXPECT_EQ(db.locale(), kDatabaseLocale);
    EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
}

TEST_F(CompactionTest, TheFileKeepsItsAccessRights) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    CompactInPlace(file, password);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CompactionTest, AStaleCopyFromAnEarlierAttemptIsReplaced) {
    std::ofstream(copy()) << "half a copy";
    CompactInPlace(file, password);
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_EQ(storedNumbers(), kRows);
}

TEST_F(CompactionTest, OriginalStaysWhenTheCopyCannotBeWritten) {
    // Something that is not ours blocks the copy's name.
    fs::create_directory(copy());
    std::ofstream(copy() / "keep.txt") << "x";
    const std::string original = bytes();
    // A folder with content in the copy's place makes the copy fail, and the folder and its file
    // must remain.
    EXPECT_THROW(CompactInPlace(file, password), DbError);
    EXPECT_EQ(bytes(), original);
    EXPECT_TRUE(fs::exists(copy() / "keep.txt"));
    EXPECT_EQ(storedNumbers(), kRows);
}

TEST_F(CompactionTest, OriginalStaysWhenTheDiskIsFull) {
    const std::string original = bytes();
    {
        // 4096 bytes is too small for the copy, so writing fails partway, and afterwards no
        // partial copy may remain.
        FileSizeLimit full(4096);
        EXPECT_THROW(CompactInPlace(file, password), DbError);
    }
    EXPECT_EQ(bytes(), original);
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_EQ(storedNumbers(), kRows);
}

TEST_F(CompactionTest, RefusalsLeaveTheFileAlone) {
    const std::string original = bytes();
    // A wrong password is refused, and the byte comparison below shows nothing was written.
    EXPECT_EQ(KindOfError([&] { CompactInPlace(file, "0000"); }), DbErrorKind::WrongPassword);
    {
        Database holder = Database::open(file, {password});
        // A second open handle makes the file in use, so compaction refuses.
        EXPECT_EQ(KindOfError([&] { CompactInPlace(file, password); }), DbErrorKind::InUse);
    }
    EXPECT_EQ(bytes(), original);
    EXPECT_FALSE(fs::exists(copy()));

    const fs::path foreign = folder.path() / "notes.kch";
    std::ofstream(foreign) << "not a database, but long enough to look at its header bytes......";
    // A foreign file is refused without any BAK copy being made.
    EXPECT_EQ(KindOfError([&] { CompactInPlace(foreign); }), DbErrorKind::NotOurs);
    EXPECT_FALSE(fs::exists(foreign.string() + "BAK"));
    EXPECT_EQ(KindOfError([&] { CompactInPlace(folder.path() / "missing.kch"); }), DbErrorKind::FileNotFound);
}

TEST_F(CompactionTest, CompactDatabaseNeedsAFreeTarget) {
    const fs::path target = folder.path() / "target.kch";
    std::ofstream(target) << "existing";
    // A target that already exists is refused; once it is removed, the copy succeeds and keeps the
    // table.
    EXPECT_EQ(KindOfError([&] { CompactDatabase(file, target, password); }), DbErrorKind::FileExists);
    fs::remove(target);
    CompactDatabase(file, target, password);
    EXPECT_TRUE(Database::open(target, {password}).hasTable("Main"));
}
