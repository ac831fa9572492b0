#include "core/shell/db/Schema.h"

#include "core/shell/db/DbError.h"

namespace tovme {

FieldType FieldTypeFromCode(int code) {
    if (code == 3) return FieldType::Integer;
    if (code == 10) return FieldType::Text;
    throw DbError(DbErrorKind::Engine, "Invalid field data type " + std::to_string(code) + ".");
}

}  // namespace tovme
