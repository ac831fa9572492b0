/*
 * Turns the type codes of the model-data routines and the type words of CREATE TABLE statements
 * into FieldDef values, raising a DbError for any field that is not a 16-bit integer or a text.
 * FieldDefFromSqlType maps the text words onto code 10 and hands them to MakeFieldDef, which takes
 * its type from FieldTypeFromCode and reads the size digits.
 */
#include "core/shell/db/Schema.h"

#include "core/shell/PathResolver.h"
#include "core/shell/db/DbError.h"

#include <algorithm>
#include <charconv>

namespace tovme {

FieldType FieldTypeFromCode(int code) {
    if (code == 3) return FieldType::Integer;
    if (code == 10) return FieldType::Text;
    throw DbError(DbErrorKind::Engine, "Invalid field data type " + std::to_string(code) + ".");
}

FieldDef MakeFieldDef(std::string name, int typeCode, std::string_view sizeText) {
    FieldDef field{std::move(name), FieldTypeFromCode(typeCode), 0};
    // Only a Text field reads its size; an Integer field keeps size 0 whatever sizeText holds.
    if (field.type == FieldType::Text && !sizeText.empty()) {
        int size = 0;
        // from_chars takes no blanks or '+', and a tail such as "12a" stops short of the end and
        // raises. The range is not checked here: "300" or "-5" passes and is refused later by
        // FieldDeclaration.
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        if (ec != std::errc() || end != sizeText.data() + sizeText.size())
            throw DbError(DbErrorKind::Engine,
                          "Invalid size '" + std::string(sizeText) + "' of field '" + field.name + "'.");
        field.size = size;
    }
    return field;
}

FieldDef FieldDefFromSqlType(std::string name, std::string_view type, std::string_view sizeText) {
    const auto is = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view word) { return EqualsNoCase(type, word); });
    };
    // An integer word with a size, such as SMALLINT(5), is not taken here and falls through to the
    // error.
    if (is({"SHORT", "SMALLINT", "INTEGER2"}) && sizeText.empty())
        return {std::move(name), FieldType::Integer, 0};
    if (is({"TEXT", "CHAR", "VARCHAR", "CHARACTER", "STRING", "ALPHANUMERIC"}))
        return MakeFieldDef(std::move(name), 10, sizeText);
    throw DbError(DbErrorKind::Engine, "Syntax error in field definition: field '" + name + "' of type '" +
                                           std::string(type) +
                                           (sizeText.empty() ? "" : "(" + std::string(sizeText) + ")") +
                                           "' is not a 16-bit integer or a text.");
}

}  // namespace tovme
