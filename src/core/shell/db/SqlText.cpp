/*
 * Quotes names, checks them, and recognises by regular expressions the few statements of the
 * engine's dialect that need rewriting. Each parser returns nullopt unless the whole text matches,
 * so the caller can pass anything else to SQLite as it stands. A layer index is stored under
 * "<table>!<index>"; CheckObjectName forbids '!' in names, so LayerIndexName can split the name at
 * its single '!'. FieldDeclaration gives every table column the same named CHECK constraints.
 */
#include "core/shell/db/SqlText.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/DbError.h"

#include <regex>

namespace tovme {

namespace {

// A name token: bracketed, double-quoted, or a run of characters that ends a name in SQL.
const std::string kName = R"((\[[^\]]*\]|"(?:[^"]|"")*"|[^\s\[\]();,"]+))";

// Returns the names of a CREATE INDEX field list, or an empty list when any part is not a single
// name with an optional ASC, or asks for DESC. For example, "[A], B ASC" gives {"A", "B"}.
std::vector<std::string> splitFields(const std::string& list) {
    std::vector<std::string> fields;
    static const std::regex field(R"(^\s*)" + kName + R"((?:\s+(ASC|DESC))?\s*$)", std::regex::icase);
    std::size_t start = 0;
    // The <= takes in the part after the last comma; a trailing comma, or an empty list, leaves an
    // empty part that fails the match and empties the result.
    while (start <= list.size()) {
        auto comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::smatch match;
        const std::string part = list.substr(start, comma - start);
        if (!std::regex_match(part, match, field)) return {};
        if (match[2].matched && EqualsNoCase(match[2].str(), "DESC")) return {};
        fields.push_back(UnquoteName(match[1].str()));
        start = comma + 1;
    }
    return fields;
}

}  // namespace

// Each quote inside is doubled: a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void CheckObjectName(std::string_view name, const char* what) {
    auto refuse = [&](const std::string& why) {
        throw DbError(DbErrorKind::BadName,
                      "'" + std::string(name) + "' is not a valid " + what + " name: " + why + ".");
    };
    if (name.empty() || name.size() > 64) refuse("it must have 1 to 64 characters");
    if (name.front() == ' ') refuse("it begins with a blank");
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 32) refuse("it holds a control character");
        if (c == '.' || c == '!' || c == '`' || c == '[' || c == ']') refuse("it holds . ! ` [ or ]");
    }
    // The layer's own table and names starting with "sqlite_" are refused in any letter case.
    if (EqualsNoCase(name, kMetaTable) || (name.size() >= 7 && EqualsNoCase(name.substr(0, 7), "sqlite_")))
        refuse("the name is reserved");
}

// For example, table "Parts" and index "ByNo" give "Parts!ByNo".
std::string SqliteIndexName(std::string_view table, std::string_view index) {
    return std::string(table) + "!" + std::string(index);
}

// Exactly one '!' is required: "Parts!ByNo" gives "ByNo", while "a!b!c" or a name without '!'
// gives nullopt.
std::optional<std::string> LayerIndexName(std::string_view sqliteName) {
    const auto bang = sqliteName.find('!');
    if (bang == std::string_view::npos || sqliteName.find('!', bang + 1) != std::string_view::npos)
        return std::nullopt;
    return std::string(sqliteName.substr(bang + 1));
}

// Brackets are removed with nothing else changed; in a double-quoted name each doubled quote
// becomes one, so "a""b" gives a"b.
std::string UnquoteName(std::string_view token) {
    if (token.size() >= 2 && token.front() == '[' && token.back() == ']')
        return std::string(token.substr(1, token.size() - 2));
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        std::string name;
        for (std::size_t i = 1; i + 1 < token.size(); ++i) {
            name += token[i];
            // Skips the second quote of a doubled pair.
            if (token[i] == '"') ++i;
        }
        return name;
    }
    return std::string(token);
}

std::optional<DropIndexOn> ParseDropIndexOn(std::string_view sql) {
    static const std::regex pattern(R"(^\s*DROP\s+INDEX\s+)" + kName + R"(\s+ON\s+)" + kName + R"(\s*;?\s*$)",
                                    std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    return DropIndexOn{UnquoteName(match[1].str()), UnquoteName(match[2].str())};
}

std::optional<CreateIndexOn> ParseCreateIndexOn(std::string_view sql) {
    // The field list may hold no parentheses; the index counts as unique when it says UNIQUE or
    // WITH PRIMARY.
    static const std::regex pattern(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+)" + kName + R"(\s+ON\s+)" + kName +
                                        R"(\s*\(([^()]*)\)\s*(WITH\s+PRIMARY\s*)?;?\s*$)",
                                    std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    CreateIndexOn result{UnquoteName(match[2].str()), UnquoteName(match[3].str()),
                         splitFields(match[4].str()), match[1].matched || match[5].matched};
    // An empty list means splitFields refused the field list, so the whole statement is left to
    // SQLite.
    if (result.fields.empty()) return std::nullopt;
    return result;
}

std::optional<CreateTableOn> ParseCreateTable(std::string_view sql) {
    static const std::regex pattern(R"(^\s*CREATE\s+TABLE\s+)" + kName + R"(\s*\(([\s\S]*)\)\s*;?\s*$)",
                                    std::regex::icase);
    static const std::regex column(R"(^\s*)" + kName +
                                   R"(\s+([A-Za-z][A-Za-z0-9]*)\s*(?:\(\s*([0-9]+)\s*\))?\s*$)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    CreateTableOn result{UnquoteName(match[1].str()), {}};
    // The columns are separated by the commas outside brackets, quotes and parentheses.
    const std::string list = match[2].str();
    // Starts with one empty part, so the first column has somewhere to go.
    std::vector<std::string> parts(1);
    char closing = 0;
    int depth = 0;
    // While closing is set (inside brackets or quotes), commas and parentheses are plain
    // characters; a doubled quote closes and reopens, so it stays inside the name.
    for (char c : list) {
        if (closing) {
            if (c == closing) closing = 0;
        } else if (c == '[') {
            closing = ']';
        } else if (c == '"') {
            closing = '"';
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    for (const auto& part : parts) {
        std::smatch field;
        // A column that is more than "name type[(digits)]", such as one with NOT NULL, makes the
        // whole statement unparsed.
        if (!std::regex_match(part, field, column)) return std::nullopt;
        result.columns.push_back({UnquoteName(field[1].str()), field[2].str(), field[3].str()});
    }
    return result;
}

// Also true for forms ParseCreateTable refuses, so a caller can tell a table statement it cannot
// parse from any other statement; \b stops "CREATE TABLEX" from matching.
bool IsCreateTable(std::string_view sql) {
    static const std::regex pattern(R"(^\s*CREATE\s+(?:(?:TEMP|TEMPORARY|VIRTUAL)\s+)?TABLE\b)",
                                    std::regex::icase);
    return std::regex_search(sql.begin(), sql.end(), pattern);
}

// For example {"Name", Text, 20} gives "Name" TEXT(20) COLLATE NOCASE with the check
// length("Name") <= 20; an Integer is SMALLINT with one check for an integer or null type and one
// for the range -32768..32767.
std::string FieldDeclaration(const FieldDef& field) {
    const std::string name = QuoteIdentifier(field.name);
    if (field.type == FieldType::Integer)
        return name + " SMALLINT CONSTRAINT " + QuoteIdentifier("type:" + field.name) + " CHECK (typeof(" +
               name + ") IN ('integer', 'null')) CONSTRAINT " + QuoteIdentifier("range:" + field.name) +
               " CHECK (" + name + " BETWEEN -32768 AND 32767)";
    // A negative size or one over 255 is refused here, since MakeFieldDef lets it through.
    if (field.size < 0 || field.size > kDefaultTextSize)
        throw DbError(DbErrorKind::Engine,
                      "Invalid size " + std::to_string(field.size) + " of field '" + field.name + "'.");
    const int size = field.size == 0 ? kDefaultTextSize : field.size;
    return name + " TEXT(" + std::to_string(size) + ") COLLATE NOCASE CONSTRAINT " +
           QuoteIdentifier("size:" + field.name) + " CHECK (length(" + name + ") <= " + std::to_string(size) +
           ")";
}

// Only WHERE or ORDER may follow the name. "SELECT * FROM [Parts] WHERE No > 3" gives table
// "Parts", tableToken "[Parts]" as written and rest " WHERE No > 3" with its leading blank.
std::optional<SelectAllFrom> ParseSelectAllFrom(std::string_view sql) {
    static const std::regex pattern(
        R"(^\s*SELECT\s+\*\s+FROM\s+)" + kName + R"(((?:\s+(?:WHERE|ORDER)\s[\s\S]*)?\s*;?\s*)$)",
        std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    return SelectAllFrom{UnquoteName(match[1].str()), match[1].str(), match[2].str()};
}

}  // namespace tovme
