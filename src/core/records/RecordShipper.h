#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tovme {

// Sends the outbox to the central database on a thread of its own for as long as it lives (the
// whole program run): at once when a record is queued, again with a growing delay while the
// server is away, and once a minute besides (records queued by other processes). Nothing of it
// ever waits for the caller, nor the caller for it: even a record's outbox entry is written on
// its thread (a file made in the same folder tree as the record costs a run a millisecond and
// more at the next sync), and its first push looks for records whose entries were lost
// (RecordOutbox::recover). Even the setting is judged there first, as that opens libpq: only a
// status or refusal asked for in the first moments waits for that judgement.
class RecordShipper {
public:
    struct Status {
        std::size_t waiting = 0;  // records in the outbox
        std::string lastError;    // why the last push failed; empty when it went well
        int pushes = 0;           // pushes done
    };
    // Called on the shipper's thread after each push.
    using Listener = std::function<void(const Status&)>;

    RecordShipper(std::filesystem::path root, std::string central, Listener listener = {});
    ~RecordShipper();
    RecordShipper(const RecordShipper&) = delete;
    RecordShipper& operator=(const RecordShipper&) = delete;

    // A record was queued: ship it now (unless the server is being waited for).
    void wake();
    // Puts `record` into the outbox under `id`, on the shipper's thread, and ships it. Entries not
    // yet written when the shipper ends are written then.
    void queue(std::string id, std::filesystem::path record);
    Status status() const;
    // The message for the technician when the central database refuses the records (or the
    // setting is unusable), once per shipper; nullopt at every other call.
    std::optional<std::string> takeRefusal();

private:
    // Judges the setting (an unusable one sends nothing, the records wait) and tells the waiters.
    bool judgeSetting();
    void waitForJudgement(std::unique_lock<std::mutex>& lock) const;
    void loop();
    // Writes the entries handed over by queue(); called with the mutex held, returns with it held.
    void writeEntries(std::unique_lock<std::mutex>& lock);

    std::filesystem::path root_;
    std::string central_;
    Listener listener_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    mutable std::condition_variable judgement_;
    std::optional<bool> usable_;  // whether the setting can be used, once judged
    bool woken_ = false;
    bool stopping_ = false;
    Status status_;
    std::optional<std::string> refusal_;
    bool refusalGiven_ = false;
    std::vector<std::pair<std::string, std::filesystem::path>> pending_;
    std::thread thread_;
};

}  // namespace tovme
