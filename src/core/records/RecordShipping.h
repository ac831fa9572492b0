#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/records/CentralDatabase.h"

namespace tovme {

class RecordOutbox;

// Told of each batch as it is shipped (tests arrange a server that stops at a chosen moment).
class ShipHooks {
public:
    virtual ~ShipHooks() = default;
    // Before batch `index` (0, 1, …) is sent.
    virtual void beforeBatch(int index) {}
    // The server has stored batch `index`; its entries are still in the outbox.
    virtual void acknowledged(int index) {}
};

struct ShipOptions {
    std::size_t batchSize = 250;  // records per INSERT
    ShipHooks* hooks = nullptr;
    // Look first for records whose entries a power cut lost (RecordOutbox::recover): once per
    // program run is enough.
    bool recover = true;
};

// What one push did.
struct ShipReport {
    std::size_t stored = 0;        // new on the server
    std::size_t alreadyThere = 0;  // the server had them (sent before, the answer lost)
    struct Dropped {
        std::filesystem::path record;
        std::string reason;
    };
    std::vector<Dropped> dropped;  // taken out of the outbox: they can never be sent
    std::size_t waiting = 0;       // left in the outbox
    std::size_t recovered = 0;     // queued again: their entries were lost
    std::optional<CentralFailure> failure;  // why the push stopped early
};

// Sends every record of the outbox to the central database `central`, in batches, and removes
// each batch's entries once the server has acknowledged it; the next batch is read from the disk
// while the server stores one. Stops at the first failure; what was
// not acknowledged stays in the outbox. A record that is gone or is no record is dropped from the
// outbox and reported; one the server refuses as data too (sent alone).
ShipReport ShipOutbox(const RecordOutbox& outbox, const std::string& central, const ShipOptions& options = {});

// How long the shipper waits after its `failures`-th failure in a row (1, 2, …): doubling from
// 5 seconds up to 5 minutes.
std::chrono::seconds RetryDelay(int failures);

}  // namespace tovme
