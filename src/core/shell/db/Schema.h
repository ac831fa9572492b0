#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovme {

// The two field types of the model databases: a 16-bit signed integer and a text of limited size.
enum class FieldType { Integer, Text };

// The field type of a type code as the model-data routines pass it (3 Integer, 10 Text);
// another code raises a DbError.
FieldType FieldTypeFromCode(int code);

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text: the most characters it holds, 1..255; 0 = the engine's default of 255

    bool operator==(const FieldDef&) const = default;
};

// An index of one table, ascending on its fields. Its name is unique within its table only.
struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool unique = false;  // a primary index is unique as well

    bool operator==(const IndexDef&) const = default;
};

// A field as the model-data routines list it: name, type code (3 Integer, 10 Text) and size text
// (empty for Integer fields and for Text of the default size).
FieldDef MakeFieldDef(std::string name, int typeCode, std::string_view sizeText);

// A field as a CREATE TABLE statement declares it: SHORT, SMALLINT and INTEGER2 are Integer; TEXT,
// CHAR, VARCHAR, CHARACTER, STRING and ALPHANUMERIC are Text, of `sizeText` characters (empty: the
// default). Any other type raises a DbError: the model databases hold no other kind of field.
FieldDef FieldDefFromSqlType(std::string name, std::string_view type, std::string_view sizeText);

// The longest text a Text field takes when it was made without a size.
inline constexpr int kDefaultTextSize = 255;

}  // namespace tovme
