#pragma once

#include <stdexcept>
#include <string>

namespace tovme {

// What went wrong, for callers that react to one failure and show their own message for the rest.
enum class DbErrorKind {
    Engine,          // anything else the engine reports
    FileNotFound,    // no database at that path
    FolderNotFound,  // the folder of a database to be made does not exist
    FileExists,      // a database to be made is already there
    NotOurs,         // not a TovmeW database (another program's file, or no database at all)
    WrongPassword,
    InUse,     // another user holds the file exclusively
    ReadOnly,  // a change to a database opened read-only
    NoSuchTable,
    TableExists,
    NoSuchIndex,
    IndexExists,
    NoSuchField,
    BadName,       // a table, field or index name the engine does not accept
    TooLong,       // a text longer than its field's size
    TypeMismatch,  // a value that is not a whole number in an Integer field
    Overflow,      // a number outside a 16-bit Integer field
    NoCurrentRecord,
    Closed,       // the database was closed
    Unsupported,  // an operation this kind of record set does not offer
};

// An engine error raised to the caller, as the engine raised them; the caller decides what the
// technician sees.
class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    DbErrorKind kind() const { return kind_; }

private:
    DbErrorKind kind_;
};

}  // namespace tovme
