#include "core/records/RecordOutbox.h"

#include <algorithm>
#include <system_error>

#include "core/records/RecordPath.h"
#include "core/shell/AtomicFile.h"

namespace tovme {

namespace {

constexpr char kEntryEnding[] = ".queued";

bool isEntry(const std::filesystem::directory_entry& item) {
    const std::string name = item.path().filename().string();
    std::error_code ec;
    return !name.starts_with(".") && item.path().extension() == kEntryEnding && item.is_regular_file(ec);
}

}  // namespace

RecordOutbox::RecordOutbox(const std::filesystem::path& root)
    : records_(RecordsFolder(root)), folder_(RecordsFolder(root) / "Outbox") {}

bool RecordOutbox::add(const std::string& id, const std::filesystem::path& record, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Kept relative, so an installation folder that moves keeps its outbox.
    const std::filesystem::path relative = record.lexically_relative(records_);
    const std::filesystem::path stored =
        relative.empty() || relative.string().starts_with("..") ? record : relative;
    if (!WriteFileAtomically(folder_ / (id + kEntryEnding), stored.string())) {
        if (error) *error = "cannot write into " + folder_.string();
        return false;
    }
    return true;
}

std::vector<RecordOutbox::Entry> RecordOutbox::entries() const {
    std::vector<Entry> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!isEntry(*it)) continue;
        const auto text = ReadWholeFile(it->path());
        if (!text) continue;  // removed meanwhile by another process
        const std::filesystem::path stored(*text);
        found.push_back({it->path(), stored.is_absolute() ? stored : records_ / stored});
    }
    // The folder of the day and the time of the run come first in a record's path.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.record != b.record ? a.record < b.record : a.entry < b.entry;
    });
    return found;
}

std::size_t RecordOutbox::count() const {
    std::size_t n = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (isEntry(*it)) ++n;
    return n;
}

void RecordOutbox::remove(const Entry& entry) const {
    std::error_code ignored;
    std::filesystem::remove(entry.entry, ignored);
}

}  // namespace tovme
