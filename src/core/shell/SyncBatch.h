#pragma once

#include <filesystem>

namespace tovme {

// While a SyncBatch lives, the files this process saves (atomic saves, databases made or opened
// for writing) are not forced onto the disk write by write: each is synced once, with its folder,
// when the batch ends. For many small files made whole from nothing, such as the demo
// installation, where hundreds of syncs would cost seconds; a crash while the batch is open can
// leave one of its files damaged or missing. Batches nest; the outermost one syncs.
class SyncBatch {
public:
    SyncBatch();
    ~SyncBatch();
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;

    // True when a batch is open: `file` is then synced at its end and the caller need not sync it.
    static bool Defer(const std::filesystem::path& file);
};

}  // namespace tovme
