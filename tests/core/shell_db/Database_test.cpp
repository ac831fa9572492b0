/*
 * Checks how Database creates and opens files: the locale and password recorded at creation with
 * only a hash kept, password checks on open, crafted password records refused before any hashing,
 * adding and removing a password, refusing existing, missing and foreign files, exclusive and
 * read-only opening, and errors after close. DatabaseTest gives each test a fresh temporary folder
 * and file name, and makeWithPassword creates the file with the default password and closes it at
 * once. runRaw changes the file through SQLite directly, bypassing Database, to forge stored
 * records.
 */
#include <gtest/gtest.h>

#include "core/shell/db/Database.h"
#include "core/shell/db/PasswordHash.h"
#include "core/shell/db/DatabaseSettings.h"

#include "DbTestSupport.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>

using namespace tovme;
using test::KindOfError;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void makeWithPassword() {
        // Closing at once frees the file, since a later open would otherwise be refused as in use.
        Database::create(file, std::string(kDatabaseLocale) + ";pwd=" + password).close();
    }

    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "MZT-KQ40.adb";
    const std::string password = DatabaseSettings{}.password;
};

// Reads the whole file as raw bytes, so tests can search it for text that must not be stored.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs one statement on the file as it stands on disk, past the layer.
void runRaw(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* handle = nullptr;
    // Opened read-write without the create flag, so a missing file fails the assertion instead of
    // producing an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    // SQLite's message is added to any failure report, and sqlite3_free then releases it.
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(handle);
}

}  // namespace

TEST_F(DatabaseTest, PasswordSettingDefaultsTo6481) {
    EXPECT_EQ(DatabaseSettings{}.password, "6481");
}

TEST_F(DatabaseTest, CreateRecordsTheLocaleAndKeepsOnlyAHashOfThePassword) {
    // Not the all-digit default: its digits turn up by chance in the salt's and hash's hex now and
    // then, while these letters never can.
    const std::string secret = "Kq-secret-phrase";
    Database::create(file, std::string(kDatabaseLocale) + ";pwd=" + secret).close();
    Database db = Database::open(file, {secret});
    EXPECT_EQ(db.locale(), kDatabaseLocale);
    EXPECT_TRUE(db.hasPassword());
    EXPECT_TRUE(db.tableNames().empty());
    db.close();
    // The plain secret appears nowhere in the file's bytes, while the stored hash's scheme prefix
    // does.
    EXPECT_EQ(contentsOf(file).find(secret), std::string::npos);
    EXPECT_NE(contentsOf(file).find("pbkdf2-sha256$"), std::string::npos);
}

TEST_F(DatabaseTest, OpenChecksThePassword) {
    makeWithPassword();
    struct Case {
        std::string given;
        bool opens;
    };
    for (const Case& c : {Case{password, true}, Case{"6482", false}, Case{"", false},
                          Case{password + " ", false}, Case{"' OR '1'='1", false}}) {
        SCOPED_TRACE(c.given);
        if (c.opens)
            EXPECT_NO_THROW(Database::open(file, {c.given}));
        else
            try {
                Database::open(file, {c.given});
                ADD_FAILURE() << "opened";
            } catch (const DbError& error) {
                EXPECT_EQ(error.kind(), DbErrorKind::WrongPassword);
                EXPECT_STREQ(error.what(), "Not a valid password.");
            }
    }
}

// The hash parameters a file names are checked before anything is hashed: a crafted file is
// refused as damaged at once, with the right password or another one.
TEST_F(DatabaseTest, CraftedPasswordRecordIsRefusedAsDamagedAtOnce) {
    const std::string salt = "'000102030405060708090a0b0c0d0e0f'";
    const std::string hash = "'256515362f72a8a073144453b3a94357dcca8a848c3477cbefce221073a73c1a'";
    struct Case {
        const char* what;
        std::string value;  // an SQL expression for the stored record
    };
    // The good layout is scheme$rounds$salt$hash, and each case spoils one part: too many rounds,
    // a salt of 1 MB or 8 bytes, another scheme name, a missing hash, NULL, or a number.
    const Case cases[] = {
        {"huge rounds", "'pbkdf2-sha256$10000000$' || " + salt + " || '$' || " + hash},
        {"1 MB salt", "'pbkdf2-sha256$10000$' || hex(zeroblob(1048576)) || '$' || " + hash},
        {"short salt", "'pbkdf2-sha256$10000$0001020304050607$' || " + hash},
        {"unknown scheme", "'scrypt$10000$' || " + salt + " || '$' || " + hash},
        {"earlier scheme", "'sha256$10000$' || " + salt + " || '$' || " + hash},
        {"truncated", "'pbkdf2-sha256$10000$' || " + salt},
        {"no record", "NULL"},
        {"a number", "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWithPassword();
        // Forges the stored password record past the Database layer, in the key-value table where
        // the file keeps it.
        runRaw(file, "UPDATE MSysTovmeW SET value = " + c.value + " WHERE key = 'password'");
        for (const std::string& given : {password, std::string("6482")}) {
            // Comparing the count of hashes before and after shows that the refusal came before
            // any hashing, even with the right password.
            const auto hashedBefore = PasswordHashesComputed();
            try {
                Database::open(file, {given});
                ADD_FAILURE() << "opened";
            } catch (const DbError& error) {
                EXPECT_EQ(error.kind(), DbErrorKind::NotOurs);
                EXPECT_EQ(error.what(), "Unrecognized database format '" + file.string() +
                                            "': its password record is damaged.");
            }
            EXPECT_EQ(PasswordHashesComputed(), hashedBefore) << "the refused record was hashed";
        }
        // Removed so that the next case can create the file again, since create refuses an
        // existing file.
        std::filesystem::remove(file);
    }
    // The count does see a hash where there is one to check.
    makeWithPassword();
    const auto hashedBefore = PasswordHashesComputed();
    Database::open(file, {password}).close();
    // Without this check, an unchanged count above could just mean the counter never moves.
    EXPECT_GT(PasswordHashesComputed(), hashedBefore);
}

TEST_F(DatabaseTest, FileWithoutPasswordOpensWithAnyAndGetsOneFromTheEmptyText) {
    Database::create(file, kDatabaseLocale).close();
    {
        Database db = Database::open(file, {"anything"});
        EXPECT_FALSE(db.hasPassword());
        // With no password stored, the old text must be empty, so giving 1234 is refused.
        EXPECT_EQ(KindOfError([&] { db.newPassword("1234", password); }), DbErrorKind::WrongPassword);
        db.newPassword("", password);
        // Setting it from the empty text again fails: the file has one now.
        EXPECT_EQ(KindOfError([&] { db.newPassword("", password); }), DbErrorKind::WrongPassword);
    }
    // Now a password is needed, so opening with none is refused.
    EXPECT_EQ(KindOfError([&] { Database::open(file); }), DbErrorKind::WrongPassword);
    Database db = Database::open(file, {password});
    // Setting the new password to empty text removes it, so the open below needs none.
    db.newPassword(password, "");
    db.close();
    EXPECT_NO_THROW(Database::open(file));
}

TEST_F(DatabaseTest, CreateRefusesAnExistingFileAndAMissingFolder) {
    { std::ofstream(file) << "someone's notes"; }
    // Create must not overwrite: the file's earlier content is still there afterwards.
    EXPECT_EQ(KindOfError([&] { Database::create(file, kDatabaseLocale); }), DbErrorKind::FileExists);
    EXPECT_EQ(contentsOf(file), "someone's notes");
    // A missing parent folder has its own error kind, separate from a missing file.
    EXPECT_EQ(KindOfError([&] { Database::create(folder.path() / "no" / "x.adb", kDatabaseLocale); }),
              DbErrorKind::FolderNotFound);
}

TEST_F(DatabaseTest, OpenRefusesMissingAndForeignFiles) {
    EXPECT_EQ(KindOfError([&] { Database::open(file); }), DbErrorKind::FileNotFound);

    const auto text = folder.path() / "text.adb";
    std::ofstream(text) << "This is not a database at all, just some text that is long enough to read.\n";
    const auto empty = folder.path() / "empty.adb";
    std::ofstream{empty};
    // A real SQLite file of another program.
    const auto other = folder.path() / "other.adb";
    {
        Database db = Database::create(other, kDatabaseLocale);
        // A different application_id marks this as another program's SQLite file, so open must
        // refuse it as not ours.
        db.execute("PRAGMA application_id = 1");
    }
    makeWithPassword();
    // The file the layer made passes the same check that the three others fail.
    EXPECT_TRUE(IsTovmeDatabaseFile(file));
    for (const auto& path : {text, empty, other}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(IsTovmeDatabaseFile(path));
        try {
            Database::open(path);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), DbErrorKind::NotOurs);
            EXPECT_NE(std::string(error.what()).find("not a TovmeW database"), std::string::npos)
                << error.what();
        }
    }
    // Refusal leaves the foreign file's bytes as they were.
    EXPECT_EQ(contentsOf(text).substr(0, 4), "This");
}

TEST_F(DatabaseTest, ExclusiveOpenKeepsOthersOut) {
    makeWithPassword();
    {
        Database first = Database::open(file, {password});
        // While first is open, a second open is refused, even with the options that open read-only
        // below.
        EXPECT_EQ(KindOfError([&] { Database::open(file, {password}); }), DbErrorKind::InUse);
        EXPECT_EQ(KindOfError([&] { Database::open(file, {password, false, true}); }), DbErrorKind::InUse);
    }
    // Once first goes out of scope, the file opens again.
    Database again = Database::open(file, {password});
    EXPECT_TRUE(again.isOpen());
}

TEST_F(DatabaseTest, ReadOnlyOpenRefusesChanges) {
    makeWithPassword();
    {
        Database db = Database::open(file, {password});
        db.createTable("T", {{"No", FieldType::Integer, 0}});
    }
    Database db = Database::open(file, {password, false, true});
    EXPECT_EQ(KindOfError([&] { db.execute("INSERT INTO T (No) VALUES (1)"); }), DbErrorKind::ReadOnly);
    // Reads still work, and the table is empty because the insert was refused.
    EXPECT_EQ(db.openTable("T").recordCount(), 0);
}

TEST_F(DatabaseTest, ClosedDatabaseAndItsRecordsetsFailCleanly) {
    makeWithPassword();
    Database db = Database::open(file, {password});
    db.createTable("T", {{"No", FieldType::Integer, 0}});
    db.execute("INSERT INTO T (No) VALUES (1)");
    Recordset rs = db.openTable("T");
    db.close();
    EXPECT_EQ(KindOfError([&] { db.tableNames(); }), DbErrorKind::Closed);
    // moveNext alone must throw, so moveFirst is reached only if it does not.
    EXPECT_EQ(KindOfError([&] {
                  rs.moveNext();
                  rs.moveFirst();
              }),
              DbErrorKind::Closed);
    // The file is free again at once.
    EXPECT_NO_THROW(Database::open(file, {password}));
}
