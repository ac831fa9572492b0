/*
 * Tests how the adjustment object creates, opens, converts and prepares its step databases in the
 * bench's adjustment folder. Each test answers the fake message service ahead of time and then
 * calls NewFile, OpenFile, OpenAtEntry or MakeAdjustTable. It then checks the message boxes shown
 * and the state fields that name the open file, table, title and page. The database itself is
 * checked after reopening it with the bench's open helper. A file counts as protected when opening
 * it without a password fails with WrongPassword.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/adjust/MdlAutoAdjust.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/DatabaseSettings.h"

#include "AdjustTestBench.h"

using namespace tovme;
using Rows = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Combines the gtest fixture with the shared adjustment bench, which supplies the folder, the fake
// messages, the workstation and the adjustment object under test.
class AdjustFilesTest : public ::testing::Test, public test::AdjustTestBench {
protected:
    // A file of an earlier version: no password, its step table named after the file title, and
    // room to compact.
    fs::path makeOlderFile(const std::string& title) {
        // The file is created directly in the adjustment folder under the given title with the
        // .adb extension, the place OpenAtEntry and OpenFile look.
        const fs::path path = adjustFolder() / (title + ".adb");
        // Created without a password, unlike the files NewFile makes, so opening it must also add
        // protection.
        Database db = Database::create(path, kDatabaseLocale);
        db.createTable(title, AdjustStepFields());
        db.createIndex(title, {"NoSort", {"No"}});
        // All 1500 inserts and the delete share one transaction, which keeps the setup fast; after
        // the commit the file holds space from about 105,000 comment characters that compaction
        // can reclaim.
        Database::Transaction transaction(db);
        for (int i = 0; i < 1500; ++i)
            db.execute("INSERT INTO [" + title + "] (ButNo, ButtonTitle, No, Comment) VALUES (99, 'x', 1, ?)",
                       {std::string(70, 'c')});
        // Removing every filler row leaves only free space, so the steps added afterwards are the
        // file's only content.
        db.execute("DELETE FROM [" + title + "] WHERE ButNo = 99");
        transaction.commit();
        db.close();
        // Two steps of button 2, which the conversion tests expect to survive the renaming of the
        // table to Main.
        addSteps(path, title, 2, "Zoom", {{1, "a"}, {2, "b"}});
        return path;
    }

    std::string bytesOf(const fs::path& path) {
        // Binary mode so the file's exact bytes are compared, with no line-ending translation.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST_F(AdjustFilesTest, NewFileMakesAProtectedFileWithMainAndItsIndex) {
    // The answer is queued before NewFile runs, because NewFile asks for the name through a modal
    // input box.
    messages.answerInput("MZT-NEW");
    EXPECT_TRUE(adjust.NewFile());
    ASSERT_EQ(messages.inputBoxes().size(), 1u);
    EXPECT_EQ(messages.inputBoxes()[0].prompt, "Please input the name data base.");
    EXPECT_EQ(messages.inputBoxes()[0].title, "Title of new file");
    EXPECT_EQ(messages.texts(), Rows{"The file was made."});

    const fs::path path = adjustFolder() / "MZT-NEW.adb";
    EXPECT_EQ(adjust.state.adjustFilePath, path);
    EXPECT_EQ(adjust.state.adjustTable, "Main");
    EXPECT_EQ(adjust.state.adjustTitle, "MZT-NEW");
    EXPECT_EQ(adjust.state.adjustPage, 1);

    // WrongPassword on an open without a password shows that NewFile protected the file.
    EXPECT_EQ(test::KindOfErrorOpen(path), DbErrorKind::WrongPassword);
    Database db = open(path);
    EXPECT_EQ(db.tableNames(), Rows{"Main"});
    EXPECT_EQ(db.fields("Main"), AdjustStepFields());
    EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
    EXPECT_EQ(db.locale(), kDatabaseLocale);
}

TEST_F(AdjustFilesTest, NewFileInJapaneseAsksWithTheSamePrompt) {
    // Only the language changes: the prompt stays English while the title and the result box
    // follow the language.
    workstation.language = Language::Japanese;
    // A nullopt answer stands for pressing Cancel in the input box.
    messages.answerInput(std::nullopt);
    EXPECT_FALSE(adjust.NewFile());
    EXPECT_EQ(messages.inputBoxes()[0].prompt, "Please input the name data base.");
    EXPECT_EQ(messages.inputBoxes()[0].title, "新規ﾌｧｲﾙのﾀｲﾄﾙ");
    EXPECT_EQ(messages.boxes()[0].text, "ﾌｧｲﾙは作成されませんでした。");
}

TEST_F(AdjustFilesTest, NewFileRefusals) {
    // An existing file whose name the later cases try to reuse; its bytes are checked at the end
    // to prove no case overwrote it.
    std::ofstream(adjustFolder() / "MZT-KQ40.adb") << "an existing file";
    struct Case {
        std::optional<std::string> answer;
        std::string text, title;
    };
    // Cancel and an empty name share one message. An existing name is refused whatever its letter
    // case. A name that climbs out of the folder gets the same refusal as an existing file.
    const Case cases[] = {
        {std::nullopt, "The file was failed.", "Data uninput or Cancel"},
        {"", "The file was failed.", "Data uninput or Cancel"},
        {"MZT-KQ40", "The file already exists. Put the file name again again.", "File name input error"},
        {"mzt-kq40", "The file already exists. Put the file name again again.", "File name input error"},
        {"../escape", "The file already exists. Put the file name again again.", "File name input error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)"));
        // Messages are cleared for each case so each one is checked to show exactly one box.
        messages.clear();
        messages.answerInput(c.answer);
        EXPECT_FALSE(adjust.NewFile());
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].title, c.title);
        EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(bytesOf(adjustFolder() / "MZT-KQ40.adb"), "an existing file");
    // Checks that the parent-folder name created nothing in the folder above the adjustment
    // folder.
    EXPECT_FALSE(fs::exists(folder.path() / "Model" / "escape.adb"));
    EXPECT_FALSE(adjust.state.isOpen());
}

TEST_F(AdjustFilesTest, NewFileWithoutTheFolderShowsTheCreationFailure) {
    // With the adjustment folder gone the database cannot be created, and NewFile reports that
    // with the same text it uses for an existing name.
    fs::remove_all(adjustFolder());
    messages.answerInput("MZT-NEW");
    EXPECT_FALSE(adjust.NewFile());
    EXPECT_EQ(messages.texts(), Rows{"The file already exists. Put the file name again again."});
    EXPECT_FALSE(adjust.state.isOpen());
}

TEST_F(AdjustFilesTest, OpenFileConvertsAnOlderFile) {
    const fs::path path = makeOlderFile("MZT-OLD");
    // The older file is made read-only first; opening it must still succeed and leave it writable
    // again.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto before = fs::file_size(path);
    EXPECT_TRUE(adjust.OpenFile(path));
    EXPECT_EQ(adjust.state.adjustFilePath, path);
    EXPECT_EQ(adjust.state.adjustTable, "Main");
    EXPECT_EQ(adjust.state.adjustTitle, "MZT-OLD");
    EXPECT_EQ(adjust.state.adjustPage, 1);

    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    // The filler rows left most of the file as free space, so a converted file below a quarter of
    // its old size shows that it was compacted.
    EXPECT_LT(fs::file_size(path), before / 4);
    // Compaction works through a copy named with BAK added to the path, and that copy must be gone
    // afterwards.
    EXPECT_FALSE(fs::exists(path.string() + "BAK"));
    EXPECT_EQ(test::KindOfErrorOpen(path), DbErrorKind::WrongPassword);
    Database db = open(path);
    EXPECT_EQ(db.tableNames(), Rows{"Main"});
    EXPECT_EQ(db.indexes("Main"), (std::vector<IndexDef>{{"NoSort", {"No"}}}));
    db.close();
    // The steps stored under the old table name now read back from Main, numbered, titled and
    // commented as they were.
    EXPECT_EQ(button(path, "Main", 2), (Rows{"1|Zoom|a", "2|Zoom|b"}));

    // Opening it again changes nothing more.
    EXPECT_TRUE(adjust.OpenFile(path));
    EXPECT_EQ(button(path, "Main", 2).size(), 2u);
}

TEST_F(AdjustFilesTest, OpenFileTellsWhyTheFileCouldNotBeCompacted) {
    const fs::path path = makeOlderFile("MZT-OLD");
    // The same BAK name that compaction writes its copy to.
    const fs::path copy = path.string() + "BAK";
    // In the way of the compacted copy: a folder that cannot simply be removed.
    fs::create_directories(copy / "inside");
    std::string reason;
    // The expected text is taken from CompactInPlace itself, so the test does not depend on how
    // the database layer words the error.
    try {
        CompactInPlace(path, "");
    } catch (const DbError& error) {
        reason = error.what();
    }
    ASSERT_FALSE(reason.empty());

    // A failed compaction is only reported: the file stays open in its uncompacted form.
    EXPECT_TRUE(adjust.OpenFile(path)) << "the file as it was can still be used";
    EXPECT_EQ(messages.texts(), Rows{reason});
    EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.boxes()[0].title, "TovmeW");
}

TEST_F(AdjustFilesTest, OpenFileLeavesTheCompactedCopyOfAFileInUseAlone) {
    const fs::path path = makeCurrentFile("MZT-KQ40");
    const fs::path copy = path.string() + "BAK";
    // A second open handle stands for another program compacting the file; together with the
    // half-written copy, OpenFile must fail rather than remove that copy.
    Database elsewhere = open(path);  // compacting it now, its copy half written
    std::ofstream(copy) << "half a copy";
    EXPECT_THROW(adjust.OpenFile(path), DbError);
    EXPECT_TRUE(fs::exists(copy));
}

TEST_F(AdjustFilesTest, OpenFileThatCannotBeUsedKeepsTheCurrentFile) {
    const fs::path current = makeCurrentFile("MZT-KQ40");
    adjust.state.adjustPage = 3;
    const fs::path foreign = adjustFolder() / "notes.adb";
    std::ofstream(foreign) << "These are notes, not adjustment steps; long enough to be read.";
    const fs::path noSteps = adjustFolder() / "empty.adb";
    {
        Database db = Database::create(noSteps, kDatabaseLocale);
        db.createTable("Other", AdjustStepFields());
    }
    // A file that is not a database at all fails as NotOurs, and a database without a step table
    // fails as NoSuchTable; each error is thrown to the caller.
    for (const auto& [path, kind] :
         {std::pair{foreign, DbErrorKind::NotOurs}, std::pair{noSteps, DbErrorKind::NoSuchTable}}) {
        SCOPED_TRACE(path.string());
        try {
            adjust.OpenFile(path);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.kind(), kind);
        }
        // After either failure the previous file and page remain, so a bad choice in the open
        // dialog loses nothing.
        EXPECT_EQ(adjust.state.adjustFilePath, current);
        EXPECT_EQ(adjust.state.adjustPage, 3);
    }
    // An empty path is how a cancelled open dialog arrives; it returns false without a message or
    // a change.
    EXPECT_FALSE(adjust.OpenFile({}));  // a cancelled dialog
    EXPECT_EQ(adjust.state.adjustFilePath, current);
}

TEST_F(AdjustFilesTest, OpenAtEntryFindsTheModelsFile) {
    struct Case {
        const char* what;
        std::string table;  // the step table the file holds; empty: no file
        bool opens;
    };
    // A file whose table is Main or is named after the model opens. A database whose only table is
    // another name does not open, and neither does a missing file.
    const Case cases[] = {{"converted file", "Main", true},
                          {"older file", "MZT-KQ40", true},
                          {"file without steps", "Other", false},
                          {"no file", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = adjustFolder() / "MZT-KQ40.adb";
        fs::remove(path);
        if (!c.table.empty()) {
            // The password is passed as a suffix of the locale argument, so these files are
            // protected like those NewFile makes.
            Database db = Database::create(path, std::string(kDatabaseLocale) + ";pwd=6481");
            db.createTable(c.table, AdjustStepFields());
        }
        // Page 4 and a foreign path are set beforehand to show that a successful entry resets both
        // while a failed one leaves the page and clears the file.
        adjust.state.adjustPage = 4;
        adjust.state.adjustFilePath = "/somewhere/else.adb";
        EXPECT_EQ(adjust.OpenAtEntry(), c.opens);
        if (c.opens) {
            EXPECT_EQ(adjust.state.adjustFilePath, path);
            EXPECT_EQ(adjust.state.adjustTable, c.table);
            EXPECT_EQ(adjust.state.adjustTitle, "MZT-KQ40");
            EXPECT_EQ(adjust.state.adjustPage, 1);
        } else {
            EXPECT_FALSE(adjust.state.isOpen());
            EXPECT_EQ(adjust.state.adjustTitle, "");
            EXPECT_EQ(adjust.state.adjustPage, 4);
        }
    }
}

TEST_F(AdjustFilesTest, OpenAtEntryMatchesTheFileNameWithoutCase) {
    // Lower-case model name with an upper-case extension; OpenAtEntry must still find it.
    const fs::path path = adjustFolder() / "mzt-kq40.ADB";
    Database::create(path, std::string(kDatabaseLocale) + ";pwd=6481")
        .createTable("Main", AdjustStepFields());
    EXPECT_TRUE(adjust.OpenAtEntry());
    EXPECT_EQ(adjust.state.adjustFilePath, path);
}

TEST_F(AdjustFilesTest, MakeAdjustTableReplacesALeftOverWorkingTable) {
    const fs::path path = makeCurrentFile("MZT-KQ40");
    fillAtWork({{1, "left over"}});
    // The path is given without its extension, and MakeAdjustTable completes it in place to the
    // .adb file.
    fs::path again = adjustFolder() / "MZT-KQ40";
    EXPECT_TRUE(adjust.MakeAdjustTable(again, "AtWork", AdjustStepFields(), false));
    EXPECT_EQ(again, path);
    // The working table left from an earlier run had one row; it is replaced by an empty table
    // with the step fields.
    EXPECT_EQ(open(path).openTable("AtWork").recordCount(), 0);
    EXPECT_EQ(open(path).fields("AtWork"), AdjustStepFields());
}

TEST_F(AdjustFilesTest, ThePasswordIsASetting) {
    // Files made after the password setting changes use it, so the default password no longer
    // opens them.
    workstation.database.password = "site-2024";
    const fs::path path = makeCurrentFile("MZT-KQ40");
    EXPECT_EQ(test::KindOfErrorOpen(path, "6481"), DbErrorKind::WrongPassword);
    EXPECT_NO_THROW(Database::open(path, {"site-2024"}));
}
