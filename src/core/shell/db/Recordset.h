#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/db/Value.h"

namespace tovme {

class Connection;

// A saved position in a record set; moving to it returns to that record.
struct Bookmark {
    std::int64_t key = 0;
    bool operator==(const Bookmark&) const = default;
};

// A cursor over records: a whole table in stored order (or an index's order), a filtered part
// of one, or the rows of a query. Records of one table can be added, changed and deleted through
// it; a query over several tables or with computed columns is read-only.
//
// The cursor holds the keys of its records from the moment it is opened. Records it adds are
// appended to its end; records deleted through it or elsewhere are stepped over.
class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    // Position. A fresh record set stands on its first record; eof() is true past the last one
    // and bof() before the first, both when it is empty.
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();      // raises NoCurrentRecord at eof
    void movePrevious();  // raises NoCurrentRecord at bof
    // The number of records it holds (those deleted since it opened not counted).
    long recordCount() const;

    // Walks the table in the order of one of its indexes, from the first record. Table cursors only.
    void setIndex(std::string_view indexName);

    const std::vector<std::string>& fieldNames() const;
    // A field of the current record (during addNew/edit: the value as it will be stored).
    // Names match without regard to case.
    Value field(std::string_view name) const;
    Value operator[](std::string_view name) const { return field(name); }

    // addNew() or edit(), then set() fields, then update() stores the record; cancelUpdate()
    // drops the changes. After update() the record that was current stays current.
    void addNew();
    void edit();
    void set(std::string_view name, Value value);
    void update();
    void cancelUpdate();
    // Deletes the current record; the position stays on the gap until the next move.
    void remove();

    Bookmark bookmark() const;
    void moveTo(const Bookmark& bookmark);

    // A record set of those records of this one that meet `condition` (an SQL expression over
    // the fields, with ? for each value in `params`), in this one's order.
    Recordset filter(std::string_view condition, const std::vector<Value>& params = {}) const;

    bool updatable() const;

private:
    friend class Database;
    struct State;
    explicit Recordset(std::unique_ptr<State> state);
    static Recordset forTable(std::shared_ptr<Connection> connection, std::string_view table);
    static Recordset forQuery(std::shared_ptr<Connection> connection, std::string_view sql,
                              const std::vector<Value>& params);
    std::unique_ptr<State> state_;
};

}  // namespace tovme
