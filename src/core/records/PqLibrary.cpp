/*
 * Loads libpq.so.5 into one static table on the first Pq() call.
 */
#include "core/records/PqLibrary.h"

namespace tovme {

const PqLibrary& Pq() {
    static const PqLibrary table = LoadTable<PqLibrary>("libpq.so.5");
    return table;
}

}  // namespace tovme
