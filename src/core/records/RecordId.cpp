#include "core/records/RecordId.h"

#include <uuid/uuid.h>

namespace tovme {

namespace {

std::string text(const uuid_t id) {
    char out[37];
    uuid_unparse_lower(id, out);
    return out;
}

// The namespace of derived record ids (a fixed random UUID of this program's own).
constexpr char kRecordNamespace[] = "5b0f8a56-3c1e-4d2a-9f6e-2a7c4e1d9b30";

}  // namespace

std::string NewRecordId() {
    uuid_t id;
    uuid_generate_random(id);
    return text(id);
}

std::string DerivedRecordId(std::string_view content) {
    uuid_t ns, id;
    uuid_parse(kRecordNamespace, ns);
    uuid_generate_sha1(id, ns, content.data(), content.size());
    return text(id);
}

bool IsRecordId(std::string_view text) {
    if (text.size() != 36) return false;
    const std::string copy(text);
    uuid_t id;
    return uuid_parse(copy.c_str(), id) == 0;
}

}  // namespace tovme
