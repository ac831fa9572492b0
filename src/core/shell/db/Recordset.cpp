/*
 * Gives a cursor over the records of a table, of a SELECT of all fields from one table, or of any
 * read-only query, with moving, reading, adding, changing, deleting, bookmarks, index order and
 * filters. Each record set fixes a vector of keys when opened: rowids for table records, row
 * numbers for a query whose rows are copied into memory. Table records are read again by rowid on
 * each move, so one deleted elsewhere is skipped and marked gone. Editing goes addNew or edit,
 * then set for each field, then update or cancelUpdate; moving ends an edit without storing it.
 */
#include "core/shell/db/Recordset.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/Catalog.h"
#include "core/shell/db/Connection.h"
#include "core/shell/db/DbError.h"
#include "core/shell/db/SqlText.h"
#include "core/shell/db/SqliteLibrary.h"

#include <optional>
#include <unordered_set>

namespace tovme {

namespace {

// Whether set() values are collected for a new record (Adding) or for the current one (Changing).
enum class Editing { None, Adding, Changing };

DbError noCurrentRecord() {
    return DbError(DbErrorKind::NoCurrentRecord, "No current record.");
}

DbError unsupported() {
    return DbError(DbErrorKind::Unsupported, "Operation is not supported for this type of object.");
}

}  // namespace

struct Recordset::State {
    std::shared_ptr<Connection> connection;
    std::string table;         // the table whose records these are; empty for a read-only query
    bool tableCursor = false;  // a whole table, which can take an index order
    std::vector<std::string> columns;
    std::vector<std::int64_t> keys;        // rowids (or row numbers of a read-only query)
    std::vector<char> gone;                // deleted since the record set was opened
    // Kept equal to the number of zeros in gone; markGone lowers it only the first time a record
    // is marked, so marking twice counts once.
    long live = 0;                         // records not gone
    std::vector<std::vector<Value>> rows;  // the rows of a read-only query
    long position = 0;                     // -1 before the first record, keys.size() past the last
    // The fields of the record at position, in column order, as last loaded.
    std::vector<Value> current;
    Editing editing = Editing::None;
    std::vector<std::optional<Value>> pending;  // per column, during addNew/edit

    long size() const { return static_cast<long>(keys.size()); }

    // Matches without regard to case and returns the first match, so "Name" finds a column "NAME".
    std::size_t column(std::string_view name) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (EqualsNoCase(columns[i], name)) return i;
        throw DbError(DbErrorKind::NoSuchField,
                      "Item not found in this collection: '" + std::string(name) + "'.");
    }

    // Loads record i into `current`; false when it no longer exists.
    bool load(long i) {
        // A record once gone stays gone and is not read again.
        if (gone[static_cast<std::size_t>(i)]) return false;
        // Query rows were copied when opened, so they show the data as it was then.
        if (table.empty()) {
            current = rows[static_cast<std::size_t>(i)];
            return true;
        }
        // Table records are read anew on each load, so changes made elsewhere on the connection
        // show up.
        Statement select(*connection, "SELECT * FROM " + QuoteIdentifier(table) + " WHERE rowid = ?");
        select.bind({Value(static_cast<long long>(keys[static_cast<std::size_t>(i)]))});
        // No row means the record was deleted elsewhere: it is marked gone so the count and later
        // moves skip it.
        if (!select.step()) {
            markGone(i);
            return false;
        }
        current.clear();
        for (int c = 0; c < select.columnCount(); ++c) current.push_back(select.value(c));
        return true;
    }

    void markGone(long i) {
        if (!gone[static_cast<std::size_t>(i)]) --live;
        gone[static_cast<std::size_t>(i)] = 1;
    }

    // Stops on the first record that still exists at or after i; when none does, position ends at
    // size(), past the last. With three keys and record 1 gone, a move from 1 lands on 2.
    void moveForwardFrom(long i) {
        endEditing();
        while (i < size() && !load(i)) ++i;
        position = i;
    }

    // Mirror of moveForwardFrom: position ends at -1, before the first, when no earlier record
    // exists.
    void moveBackwardFrom(long i) {
        endEditing();
        while (i >= 0 && !load(i)) --i;
        position = i;
    }

    // Every record set reaches this through setKeys when opened, so pending always has one slot
    // per column before field(), set() or update() index into it.
    void endEditing() {
        editing = Editing::None;
        pending.assign(columns.size(), std::nullopt);
    }

    bool onRecord() const {
        return position >= 0 && position < size() && !gone[static_cast<std::size_t>(position)];
    }

    // A deleted current record gets its own message; before the first or past the last gives the
    // general one.
    void requireRecord() const {
        if (position >= 0 && position < size() && gone[static_cast<std::size_t>(position)])
            throw DbError(DbErrorKind::NoCurrentRecord, "Record is deleted.");
        if (!onRecord()) throw noCurrentRecord();
    }

    void requireUpdatable() const {
        if (table.empty())
            throw DbError(DbErrorKind::Unsupported, "Cannot update. Database or object is read-only.");
    }

    // Resets gone and live for the new keys and moves to the first existing record, so setIndex
    // and filter start at the top.
    void setKeys(std::vector<std::int64_t> newKeys) {
        keys = std::move(newKeys);
        gone.assign(keys.size(), 0);
        live = size();
        moveForwardFrom(0);
    }

    // Takes the first column of each row as an integer.
    std::vector<std::int64_t> rowids(const std::string& sql, const std::vector<Value>& params = {}) {
        std::vector<std::int64_t> result;
        for (const Value& key : connection->column(sql, params)) result.push_back(key.integer());
        return result;
    }
};

Recordset::Recordset(std::unique_ptr<State> state) : state_(std::move(state)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset Recordset::forTable(std::shared_ptr<Connection> connection, std::string_view table) {
    auto state = std::make_unique<State>();
    state->connection = std::move(connection);
    state->table = catalog::RequireTable(*state->connection, table);
    state->tableCursor = true;
    for (const auto& field : catalog::Fields(*state->connection, state->table))
        state->columns.push_back(field.name);
    // Ascending rowids are the table's stored order.
    state->setKeys(state->rowids("SELECT rowid FROM " + QuoteIdentifier(state->table) + " ORDER BY rowid"));
    return Recordset(std::move(state));
}

Recordset Recordset::forQuery(std::shared_ptr<Connection> connection, std::string_view sql,
                              const std::vector<Value>& params) {
    auto state = std::make_unique<State>();
    state->connection = std::move(connection);
    Connection& c = *state->connection;
    // A statement read as all fields from one existing table becomes an updatable record set;
    // anything else is read once into rows and stays read-only.
    const auto selectAll = ParseSelectAllFrom(sql);
    const auto table = selectAll ? catalog::FindTable(c, selectAll->table) : std::nullopt;
    std::vector<std::int64_t> keys;
    if (table) {
        // The records of one table: keep their rowids so they can be changed.
        state->table = *table;
        // The table's rowid is put first, so the key is read from column 0 and the field names
        // start at 1.
        Statement select(c, "SELECT " + QuoteIdentifier(*table) + ".rowid, * FROM " + selectAll->tableToken +
                                selectAll->rest);
        select.bind(params);
        for (int i = 1; i < select.columnCount(); ++i) state->columns.push_back(select.columnName(i));
        while (select.step()) keys.push_back(select.value(0).integer());
    } else {
        Statement select(c, sql);
        // Only statements that return rows and change nothing are accepted here.
        if (!select.returnsRows() || !select.readOnly())
            throw DbError(DbErrorKind::Engine, "Invalid SQL statement; expected a SELECT.");
        select.bind(params);
        for (int i = 0; i < select.columnCount(); ++i) state->columns.push_back(select.columnName(i));
        while (select.step()) {
            std::vector<Value> row;
            for (int i = 0; i < select.columnCount(); ++i) row.push_back(select.value(i));
            // Row numbers 0, 1, 2 and so on serve as keys, so positions and bookmarks work as they
            // do for table records.
            keys.push_back(static_cast<std::int64_t>(state->rows.size()));
            state->rows.push_back(std::move(row));
        }
    }
    state->setKeys(std::move(keys));
    return Recordset(std::move(state));
}

bool Recordset::eof() const {
    // Also true when every record is gone, even though position may still point into keys.
    return state_->position >= state_->size() || recordCount() == 0;
}

bool Recordset::bof() const {
    return state_->position < 0 || recordCount() == 0;
}

void Recordset::moveFirst() {
    state_->moveForwardFrom(0);
}

void Recordset::moveLast() {
    // With no record left, position ends at -1, so bof() is true.
    state_->moveBackwardFrom(state_->size() - 1);
}

void Recordset::moveNext() {
    // Past the last is an error; from before the first, the move goes to the first existing
    // record.
    if (state_->position >= state_->size()) throw noCurrentRecord();
    state_->moveForwardFrom(state_->position + 1);
}

void Recordset::movePrevious() {
    if (state_->position < 0) throw noCurrentRecord();
    state_->moveBackwardFrom(state_->position - 1);
}

long Recordset::recordCount() const {
    return state_->live;
}

void Recordset::setIndex(std::string_view indexName) {
    State& s = *state_;
    // Only a whole-table cursor takes an index order; query and filtered record sets refuse.
    if (!s.tableCursor) throw unsupported();
    const std::string index = catalog::RequireIndex(*s.connection, s.table, indexName);
    std::string order;
    for (const auto& field : catalog::IndexFields(*s.connection, index))
        order += QuoteIdentifier(field) + ", ";
    // rowid as the last key orders records with equal index values by stored order; records
    // deleted since are absent from the new keys.
    s.setKeys(s.rowids("SELECT rowid FROM " + QuoteIdentifier(s.table) + " ORDER BY " + order + "rowid"));
}

const std::vector<std::string>& Recordset::fieldNames() const {
    return state_->columns;
}

Value Recordset::field(std::string_view name) const {
    const State& s = *state_;
    const std::size_t column = s.column(name);
    // An edit shows its pending value first; a new record shows Null for fields not set, and needs
    // no current record.
    if (s.editing != Editing::None && s.pending[column]) return *s.pending[column];
    if (s.editing == Editing::Adding) return Value();
    s.requireRecord();
    // A field missing from the loaded row reads as Null.
    return column < s.current.size() ? s.current[column] : Value();
}

void Recordset::addNew() {
    // Adding needs no current record; any earlier unsaved values are dropped.
    state_->requireUpdatable();
    state_->endEditing();
    state_->editing = Editing::Adding;
}

void Recordset::edit() {
    state_->requireUpdatable();
    state_->requireRecord();
    state_->endEditing();
    state_->editing = Editing::Changing;
}

void Recordset::set(std::string_view name, Value value) {
    State& s = *state_;
    if (s.editing == Editing::None)
        throw DbError(DbErrorKind::Unsupported, "Update or CancelUpdate without AddNew or Edit.");
    // Values are only collected here; nothing reaches the table before update().
    s.pending[s.column(name)] = std::move(value);
}

void Recordset::update() {
    State& s = *state_;
    if (s.editing == Editing::None)
        throw DbError(DbErrorKind::Unsupported, "Update or CancelUpdate without AddNew or Edit.");
    std::string names, marks, assignments;
    std::vector<Value> values;
    // Only fields given a value take part: with three columns and only the second set, the insert
    // names just that field.
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        if (!s.pending[i]) continue;
        names += (names.empty() ? "" : ", ") + QuoteIdentifier(s.columns[i]);
        marks += marks.empty() ? "?" : ", ?";
        assignments += (assignments.empty() ? "" : ", ") + QuoteIdentifier(s.columns[i]) + " = ?";
        values.push_back(*s.pending[i]);
    }
    const std::string table = QuoteIdentifier(s.table);
    if (s.editing == Editing::Adding) {
        // With no field set, the new record takes every field's default.
        s.connection->run(names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                        : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")",
                          values);
        // The new rowid goes to the end of keys whatever the index order; a cursor that was past
        // the last record stays past the end, now one further on.
        const bool wasPastEnd = s.position >= s.size();
        s.keys.push_back(Sqlite().sqlite3_last_insert_rowid(s.connection->handle()));
        s.gone.push_back(0);
        ++s.live;
        if (wasPastEnd) s.position = s.size();
    } else if (!values.empty()) {
        // The record's rowid is bound to the last ?, after the values of the assignments.
        values.emplace_back(static_cast<long long>(s.keys[static_cast<std::size_t>(s.position)]));
        s.connection->run("UPDATE " + table + " SET " + assignments + " WHERE rowid = ?", values);
        // Reloaded so field() shows the values as the table stored them.
        s.load(s.position);
    }
    s.endEditing();
}

void Recordset::cancelUpdate() {
    state_->endEditing();
}

void Recordset::remove() {
    State& s = *state_;
    s.requireUpdatable();
    s.requireRecord();
    s.endEditing();
    s.connection->run("DELETE FROM " + QuoteIdentifier(s.table) + " WHERE rowid = ?",
                      {Value(static_cast<long long>(s.keys[static_cast<std::size_t>(s.position)]))});
    // The position stays on the deleted record; field(), edit() and bookmark() then fail until a
    // move.
    s.markGone(s.position);
}

Bookmark Recordset::bookmark() const {
    state_->requireRecord();
    // The key is a rowid, or a row number for a read-only query.
    return Bookmark{state_->keys[static_cast<std::size_t>(state_->position)]};
}

void Recordset::moveTo(const Bookmark& bookmark) {
    State& s = *state_;
    // Linear search over keys; a key not found, or found but gone, raises the same error, with the
    // position unchanged but any edit already ended.
    for (long i = 0; i < s.size(); ++i) {
        if (s.keys[static_cast<std::size_t>(i)] == bookmark.key) {
            s.endEditing();
            if (!s.load(i)) break;
            s.position = i;
            return;
        }
    }
    throw DbError(DbErrorKind::NoCurrentRecord, "Not a valid bookmark.");
}

Recordset Recordset::filter(std::string_view condition, const std::vector<Value>& params) const {
    const State& s = *state_;
    // Only updatable record sets can be filtered, as the condition runs against the table.
    s.requireUpdatable();
    auto state = std::make_unique<State>();
    state->connection = s.connection;
    state->table = s.table;
    state->columns = s.columns;
    const auto matching = state->rowids(
        "SELECT rowid FROM " + QuoteIdentifier(s.table) + " WHERE (" + std::string(condition) + ")", params);
    // The matches are intersected with this record set's keys, so the result keeps their current
    // order and leaves out records gone here; it takes no index order of its own, since
    // tableCursor stays false.
    const std::unordered_set<std::int64_t> wanted(matching.begin(), matching.end());
    std::vector<std::int64_t> keys;
    for (std::size_t i = 0; i < s.keys.size(); ++i)
        if (!s.gone[i] && wanted.count(s.keys[i])) keys.push_back(s.keys[i]);
    state->setKeys(std::move(keys));
    return Recordset(std::move(state));
}

bool Recordset::updatable() const {
    return !state_->table.empty();
}

}  // namespace tovme
