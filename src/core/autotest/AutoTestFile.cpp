/*
 * Manages one auto-test database file under the Process folder: creating it with its tables and
 * password, opening it (compaction, password, renaming tables from the older naming), and the Work
 * table a run or edit goes through. The current file is only a path and a title; every operation
 * opens the database again through openDatabase, which throws when none is open, and catches
 * DbError to show it. makeWorkTable has to come before loadButton or saveButton, which move one
 * button's steps between Work and the button table, and dropWorkTable comes after them.
 */
#include "core/autotest/AutoTestFile.h"

#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ButtonSteps.h"
#include "core/autotest/MakeTable.h"
#include "core/shell/Messages.h"
#include "core/shell/PathResolver.h"
#include "core/shell/TextGetters.h"
#include "core/shell/db/Compaction.h"
#include "core/shell/db/Database.h"

#include <algorithm>
#include <system_error>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// The heading shown while no file is open.
constexpr char kNoFileHeading[] = " ----- ";

// Gives the file the password; one that already has a password keeps it.
void protect(Database& database, const std::string& password) {
    try {
        database.newPassword("", password);
    } catch (const DbError&) {
    }
}

// Files of an earlier version name their tables after the file title. Renames that fail are
// skipped: the caller looks for MainNTB again afterwards.
void convertOlderNames(Database& database, const std::string& title) {
    // In the older naming each table's name is the file title followed by a suffix.
    const std::pair<std::string, const char*> renames[] = {{title + kOldActionSuffix, kActionTable},
                                                           {title + kOldButtonSuffix, kButtonTable}};
    for (const auto& [from, to] : renames) {
        try {
            database.renameTable(from, to);
        } catch (const DbError&) {
        }
    }
}

bool hasButtonTable(Database& database, const std::string& title) {
    // Renaming is tried only when the button table is missing under its current name.
    if (database.hasTable(kButtonTable)) return true;
    convertOlderNames(database, title);
    return database.hasTable(kButtonTable);
}

// The open dialog's file name less its last four characters (".prs").
std::string titleOf(const fs::path& file) {
    const std::string name = file.filename().string();
    // For "Tape.prs" the title is "Tape"; a name of four characters or fewer gives an empty title.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

void clearReadOnly(const fs::path& file) {
    std::error_code ignored;
    // Owner write permission is added before compaction rewrites the file; a failure here is
    // ignored.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
}

}  // namespace

AutoTestFile::AutoTestFile(const ModelDataEnv& env, fs::path processFolder)
    : env_(env), processFolder_(std::move(processFolder)) {}

std::string AutoTestFile::heading() const {
    return isOpen() ? title_ : kNoFileHeading;
}

void AutoTestFile::setCurrentButton(int buttonNo, std::string title) {
    buttonNo_ = buttonNo;
    buttonTitle_ = std::move(title);
}

void AutoTestFile::makeCurrent(const fs::path& path, std::string title) {
    path_ = path;
    title_ = std::move(title);
    actionTable_ = kActionTable;
    buttonTable_ = kButtonTable;
}

bool AutoTestFile::newFile() {
    const auto name = env_.messages.input({MenuText(env_.language, 10), MenuText(env_.language, 11), {}});
    // A cancelled prompt and an empty name are both refused with the same message.
    if (!name || name->empty()) {
        msgBox(env_.messages, MenuText(env_.language, 12), MsgButtons::Ok, MsgIcon::Exclamation,
               MenuText(env_.language, 13));
        return false;
    }
    if (!create(*name)) return false;
    msgBox(env_.messages, MenuText(env_.language, 16));
    return true;
}

bool AutoTestFile::create(const std::string& name) {
    // The name becomes part of a path: one plain name only, like one that exists already.
    if (!IsPlainName(name) || fs::exists(ResolvePath(processFolder_, name + kAutoTestExtension))) {
        msgBox(env_.messages, MenuText(env_.language, 14), MsgButtons::Ok, MsgIcon::Exclamation,
               MenuText(env_.language, 15));
        return false;
    }
    fs::path path = processFolder_ / name;
    try {
        // A false result here returns without making the file current.
        if (!MakeTable(env_, path, kActionTable, ActionListFields(), true)) return false;
        try {
            Database database = Database::open(path, OpenOptions{});
            database.createIndex(kActionTable, IndexDef{kNoSortIndex, {"No"}});
            MakeTable(database, kButtonTable, ButtonStepFields());
            database.createIndex(kButtonTable, IndexDef{kNoSortIndex, {"No"}});
            protect(database, env_.database.password);
        } catch (const DbError&) {
            // The half-made file is removed, and the error is rethrown so the outer handler shows
            // it once.
            std::error_code ignored;
            fs::remove(path, ignored);
            throw;
        }
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
    // The file becomes current only after both tables, their indexes and the password are in
    // place.
    makeCurrent(path, name);
    return true;
}

AutoTestOpen AutoTestFile::open(const fs::path& chosen) {
    const std::string title = titleOf(chosen);
    try {
        clearReadOnly(chosen);
        CompactInPlace(chosen, env_.database.password);
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        // A compaction failure returns before any member has changed.
        return AutoTestOpen::Failed;
    }
    bool loaded = false;
    try {
        Database database = Database::open(chosen, env_.openOptions());
        // The password is set before the tables are checked, even on a file that later counts as
        // not loaded.
        protect(database, env_.database.password);
        loaded = hasButtonTable(database, title);
    } catch (const DbError& error) {
        ShowDbError(env_, error);
    }
    if (!loaded) {
        // Only path_ changes, so isOpen becomes true while the title and table names keep their
        // earlier values.
        path_ = chosen;
        return AutoTestOpen::NotLoaded;
    }
    makeCurrent(chosen, title);
    return AutoTestOpen::Opened;
}

void AutoTestFile::close() {
    path_.clear();
    title_.clear();
    actionTable_.clear();
    buttonTable_.clear();
}

Database AutoTestFile::openDatabase() const {
    // Callers catch this DbError like any other database failure and show it.
    if (!isOpen()) throw DbError(DbErrorKind::FileNotFound, "No auto-test file is open.");
    return Database::open(path_, env_.openOptions());
}

bool AutoTestFile::makeWorkTable() {
    try {
        Database database = openDatabase();
        // The commit comes only after both the Work table and its index have been made.
        Database::Transaction transaction(database);
        MakeTable(database, kWorkTable, WorkFields());
        database.createIndex(kWorkTable, IndexDef{kNoSortIndex, {"No"}});
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
}

void AutoTestFile::dropWorkTable() {
    if (!isOpen()) return;
    try {
        Database database = openDatabase();
        // Errors here are swallowed, so a missing Work table is not reported.
        database.dropTable(kWorkTable);
    } catch (const DbError&) {
    }
}

bool AutoTestFile::loadButton() {
    try {
        Database database = openDatabase();
        LoadButtonIntoWork(database, buttonTable_, buttonNo_);
        return true;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
}

bool AutoTestFile::saveButton() {
    try {
        Database database = openDatabase();
        // The title SaveButtonFromWork returns, possibly shortened, replaces the current one.
        buttonTitle_ = SaveButtonFromWork(env_, database, buttonTable_, buttonNo_, buttonTitle_);
        return true;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return false;
    }
}

std::vector<std::string> AutoTestFile::buttonTitles() {
    if (!isOpen()) return {};
    try {
        Database database = openDatabase();
        if (!hasButtonTable(database, title_)) return {};
        // Size 1 keeps index 0 unused, so titles[n] belongs to ButtonNo n.
        std::vector<std::string> titles(1);
        for (Recordset steps = database.openTable(kButtonTable); !steps.eof(); steps.moveNext()) {
            const Value number = steps["ButtonNo"];
            // Rows with a null ButtonNo or one below 1 are skipped.
            if (number.isNull() || number.integer() < 1) continue;
            const auto n = static_cast<std::size_t>(number.integer());
            // Rows with ButtonNo 3 and 7 give a vector of size 8; the buttons without a row keep
            // empty titles.
            if (titles.size() <= n) titles.resize(n + 1);
            const std::string title = steps["ButtonTitle"].text();
            // A later non-empty title replaces an earlier one, and an empty title never clears
            // one.
            if (!title.empty()) titles[n] = title;
        }
        return titles;
    } catch (const DbError& error) {
        ShowDbError(env_, error);
        return {};
    }
}

}  // namespace tovme
