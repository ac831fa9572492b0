#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tovme {

// The records still to be sent to the central database: <root>/Records/Outbox/, one small file
// per record, named after its id and holding the record's path inside the records folder. Several
// processes may use it at once (the workstation, the command line): adding and removing are single
// file operations, and a record sent twice is stored once by the server.
class RecordOutbox {
public:
    struct Entry {
        std::filesystem::path entry;   // the outbox file
        std::filesystem::path record;  // the record it stands for
    };

    explicit RecordOutbox(const std::filesystem::path& root);

    const std::filesystem::path& folder() const { return folder_; }

    // Queues `record` (a file under the records folder) under `id`. False with `error` set when
    // the entry cannot be written.
    bool add(const std::string& id, const std::filesystem::path& record, std::string* error = nullptr);
    // The entries, oldest record first.
    std::vector<Entry> entries() const;
    std::size_t count() const;
    // Done with: the server has the record, or it can never be sent.
    void remove(const Entry& entry) const;

private:
    std::filesystem::path records_;
    std::filesystem::path folder_;
};

}  // namespace tovme
