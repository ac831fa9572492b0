#include "core/shell/db/Schema.h"

#include "core/shell/db/DbError.h"

#include <charconv>

namespace tovme {

FieldType FieldTypeFromCode(int code) {
    if (code == 3) return FieldType::Integer;
    if (code == 10) return FieldType::Text;
    throw DbError(DbErrorKind::Engine, "Invalid field data type " + std::to_string(code) + ".");
}

FieldDef MakeFieldDef(std::string name, int typeCode, std::string_view sizeText) {
    FieldDef field{std::move(name), FieldTypeFromCode(typeCode), 0};
    if (field.type == FieldType::Text && !sizeText.empty()) {
        int size = 0;
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        if (ec != std::errc() || end != sizeText.data() + sizeText.size())
            throw DbError(DbErrorKind::Engine,
                          "Invalid size '" + std::string(sizeText) + "' of field '" + field.name + "'.");
        field.size = size;
    }
    return field;
}

}  // namespace tovme
