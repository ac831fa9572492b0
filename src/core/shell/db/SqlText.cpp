#include "core/shell/db/SqlText.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/DbError.h"

#include <regex>

namespace tovme {

namespace {

// A name token: bracketed, double-quoted, or a run of characters that ends a name in SQL.
const std::string kName = R"((\[[^\]]*\]|"(?:[^"]|"")*"|[^\s\[\]();,"]+))";

std::vector<std::string> splitFields(const std::string& list) {
    std::vector<std::string> fields;
    static const std::regex field(R"(^\s*)" + kName + R"((?:\s+(ASC|DESC))?\s*$)", std::regex::icase);
    std::size_t start = 0;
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
    if (EqualsNoCase(name, kMetaTable) || (name.size() >= 7 && EqualsNoCase(name.substr(0, 7), "sqlite_")))
        refuse("the name is reserved");
}

std::string SqliteIndexName(std::string_view table, std::string_view index) {
    return std::string(table) + "!" + std::string(index);
}

std::optional<std::string> LayerIndexName(std::string_view sqliteName) {
    const auto bang = sqliteName.find('!');
    if (bang == std::string_view::npos || sqliteName.find('!', bang + 1) != std::string_view::npos)
        return std::nullopt;
    return std::string(sqliteName.substr(bang + 1));
}

std::string UnquoteName(std::string_view token) {
    if (token.size() >= 2 && token.front() == '[' && token.back() == ']')
        return std::string(token.substr(1, token.size() - 2));
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        std::string name;
        for (std::size_t i = 1; i + 1 < token.size(); ++i) {
            name += token[i];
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
    static const std::regex pattern(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+)" + kName + R"(\s+ON\s+)" + kName +
                                        R"(\s*\(([^()]*)\)\s*(WITH\s+PRIMARY\s*)?;?\s*$)",
                                    std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    CreateIndexOn result{UnquoteName(match[2].str()), UnquoteName(match[3].str()),
                         splitFields(match[4].str()), match[1].matched || match[5].matched};
    if (result.fields.empty()) return std::nullopt;
    return result;
}

std::optional<SelectAllFrom> ParseSelectAllFrom(std::string_view sql) {
    static const std::regex pattern(
        R"(^\s*SELECT\s+\*\s+FROM\s+)" + kName + R"(((?:\s+(?:WHERE|ORDER)\s[\s\S]*)?\s*;?\s*)$)",
        std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(sql.begin(), sql.end(), match, pattern)) return std::nullopt;
    return SelectAllFrom{UnquoteName(match[1].str()), match[1].str(), match[2].str()};
}

}  // namespace tovme
