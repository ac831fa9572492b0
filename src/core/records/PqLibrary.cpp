#include "core/records/PqLibrary.h"

#include "core/shell/SharedLibrary.h"

namespace tovme {

const PqLibrary& Pq() {
    static const PqLibrary table = [] {
        static SharedLibrary library("libpq.so.5");
        PqLibrary pq;
#define TOVME_PQ_BIND(name) library.bind(pq.name, #name);
        TOVME_PQ_FUNCTIONS(TOVME_PQ_BIND)
#undef TOVME_PQ_BIND
        pq.usable = library.usable();
        pq.reason = library.reason();
        return pq;
    }();
    return table;
}

}  // namespace tovme
