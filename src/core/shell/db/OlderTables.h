#pragma once

namespace tovme {

class Connection;

// Files made before text was compared without regard to case hold tables whose text fields
// compare with case. Each such table is made again with today's declarations (same name, fields,
// records with their stored order and positions, indexes). A table that cannot follow (a unique
// index holding two spellings of one key, a value its field no longer takes, a field of another
// type) stays exactly as it was; so does everything when the file cannot be written.
void UpgradeOlderTables(Connection& connection);

}  // namespace tovme
