#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovme {

// The records still to be sent to the central database: <root>/Records/Outbox/, one small file
// per record, named after its id and holding the record's path inside the records folder. Several
// processes may use it at once (the workstation, the command line): adding and removing are single
// file operations, and a record sent twice is stored once by the server.
//
// A run only appends: its entry is written without forcing it onto the disk (the record itself
// already is), so a power cut may lose it or leave it empty. The sender makes up for that: the mark
// file ".settled" holds a moment before which every record either has an entry on the disk or was
// acknowledged by the server, and the records written since that moment that were acknowledged
// (settle). recover() queues again every other record written since that moment that has no
// entry. Should one be queued again that the server has, the server stores it once.
class RecordOutbox {
public:
    struct Entry {
        std::filesystem::path entry;   // the outbox file
        std::filesystem::path record;  // the record it stands for
    };
    using Time = std::filesystem::file_time_type;

    explicit RecordOutbox(const std::filesystem::path& root);

    const std::filesystem::path& folder() const { return folder_; }

    // Queues `record` (a file under the records folder) under `id`, without syncing. False with
    // `error` set when the entry cannot be written.
    bool add(const std::string& id, const std::filesystem::path& record, std::string* error = nullptr) const;
    // The entries, oldest record first.
    std::vector<Entry> entries() const;
    std::size_t count() const;
    // Done with: the server has the record, or it can never be sent. Not synced: an entry that
    // comes back after a power cut only sends its record again.
    void remove(const Entry& entry) const;

    // Queues again, durably, the records written since the mark that have no entry (lost with a
    // power cut); the number queued. Without a mark (an outbox of an older program, whose
    // entries were synced one by one) sets it to now.
    std::size_t recover() const;
    // After a push that listed the entries at `listed` and is done with the records `done` (the
    // server has them, or they can never be sent): forces the entries still waiting onto the disk
    // and moves the mark to shortly before `listed`.
    void settle(Time listed, const std::vector<std::filesystem::path>& done = {}) const;

    // How long after its record's file an entry is written at the latest; the mark keeps this
    // much behind, so a record whose entry was still being written is looked at again.
    static constexpr std::chrono::seconds kEntryDelay{60};

private:
    struct Mark {
        Time time;
        std::vector<std::filesystem::path> done;  // stored as in entries
    };
    std::optional<Mark> readMark() const;
    void writeMark(const Mark& mark) const;
    std::filesystem::path stored(const std::filesystem::path& record) const;
    std::filesystem::path resolved(const std::filesystem::path& stored) const;

    std::filesystem::path records_;
    std::filesystem::path folder_;
};

}  // namespace tovme
