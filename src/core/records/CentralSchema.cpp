/*
 * Holds the SQL of each records schema version and brings a database up to the newest.
 * ApplyCentralSchema works inside one transaction, under a transaction-scoped advisory lock. It
 * reads the version found, runs each later version's SQL in ascending order, then commits. Any
 * failing step rolls back and reports the found version as both before and after.
 */
#include "core/records/CentralSchema.h"

#include "core/records/CentralDatabase.h"
#include <iterator>

#include "core/records/CentralTexts.h"

namespace tovme {

namespace {

const char* const kSchemas[] = {
#include "embedded/schema-1.inc"
};

static_assert(std::size(kSchemas) == kCentralSchemaVersion, "one SQL file per schema version");

}  // namespace

const char* CentralSchemaSql(int version) {
    // Gives null outside 1 … kCentralSchemaVersion; version v is entry v - 1.
    if (version < 1 || version > kCentralSchemaVersion) return nullptr;
    return kSchemas[version - 1];
}

CentralSchemaResult ApplyCentralSchema(CentralDatabase& database) {
    CentralSchemaResult result;
    auto fail = [&](std::string why) {
        database.execute("ROLLBACK");
        result.after = result.before;
        result.failure = std::move(why);
        return result;
    };
    if (auto failure = database.execute("BEGIN")) return fail(failure->text);
    // Two leads running init at once: the second waits and then finds the work done.
    if (auto failure = database.execute("SELECT pg_advisory_xact_lock(7436211)")) return fail(failure->text);
    CentralFailure failure;
    const auto version = database.schemaVersion(failure);
    if (!version) return fail(failure.text);
    result.before = *version;
    // A newer schema is refused inside the transaction, so it is rolled back untouched.
    if (*version > kCentralSchemaVersion) return fail(SchemaNewerReason(*version, kCentralSchemaVersion));
    for (int v = *version + 1; v <= kCentralSchemaVersion; ++v)
        if (auto failed = database.execute(CentralSchemaSql(v))) return fail(failed->text);
    if (auto failed = database.execute("COMMIT")) return fail(failed->text);
    result.after = kCentralSchemaVersion;
    return result;
}

}  // namespace tovme
