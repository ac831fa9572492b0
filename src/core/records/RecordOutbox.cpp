/*
 * Keeps the queue of records still to be sent to the central database, one small entry file per
 * record holding the record's path, relative to the records folder when it lies inside it. add()
 * writes entries without syncing; entries() and count() list them and remove() deletes one. A mark
 * file holds a time and the records already done since that time. settle() syncs the entries newer
 * than the mark and moves it forward. recover() clears stale files and queues again each record
 * written at or after the mark that has neither an entry nor a place in the done list.
 */
#include "core/records/RecordOutbox.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "core/records/CentralRecord.h"
#include "core/records/RecordPath.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/WriteAll.h"
#include "core/shell/db/FileSync.h"

namespace tovme {

namespace {

// Entries end in this, while the mark and the writers' temporaries begin with a dot, which
// isEntry() rules out, so neither is ever listed or counted as an entry.
constexpr char kEntryEnding[] = ".queued";
constexpr char kMarkName[] = ".settled";

bool isEntry(const std::filesystem::directory_entry& item) {
    const std::string name = item.path().filename().string();
    std::error_code ec;
    return !name.starts_with(".") && item.path().extension() == kEntryEnding && item.is_regular_file(ec);
}

// Writes `file` whole or not at all (a hidden temporary, then a rename), without syncing.
bool writeUnsynced(const std::filesystem::path& file, std::string_view content) {
    // The pid and a count shared by the whole process make each temporary name belong to one
    // write; O_EXCL makes the open fail rather than reuse a file that already has the name.
    static std::atomic<unsigned> made{0};
    const std::filesystem::path temporary =
        file.parent_path() /
        ("." + file.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(made++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content);
    // close is checked even after a failed write, and a failure of either step unlinks the
    // temporary; rename replaces an entry of the same name in one step.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

// None when the time cannot be read, for example because the file is gone; callers then skip that
// file.
std::optional<RecordOutbox::Time> writtenAt(const std::filesystem::path& file) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return time;
}

}  // namespace

RecordOutbox::RecordOutbox(const std::filesystem::path& root)
    : records_(RecordsFolder(root)), folder_(RecordsFolder(root) / "Outbox") {}

std::filesystem::path RecordOutbox::stored(const std::filesystem::path& record) const {
    // Kept relative, so an installation folder that moves keeps its outbox.
    const std::filesystem::path relative = record.lexically_relative(records_);
    // A path outside the records folder (its relative form starts with "..") or one with no
    // relative form (empty) is kept absolute; <records>/<day>/100000-a.json is stored as
    // <day>/100000-a.json.
    return relative.empty() || relative.string().starts_with("..") ? record : relative;
}

std::filesystem::path RecordOutbox::resolved(const std::filesystem::path& stored) const {
    return stored.is_absolute() ? stored : records_ / stored;
}

// The first line must be wholly the time count, followed by one done record per line; an
// unreadable file or a first line that is not just a number gives none, which recover() and
// settle() treat as no mark.
std::optional<RecordOutbox::Mark> RecordOutbox::readMark() const {
    const auto text = ReadWholeFile(folder_ / kMarkName);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    Time::rep count = 0;
    if (!std::getline(lines, line)) return std::nullopt;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), count);
    if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
    // The count is the raw tick count that writeMark() wrote, so it is read back on the same file
    // clock.
    Mark mark{Time(Time::duration(count)), {}};
    while (std::getline(lines, line))
        if (!line.empty()) mark.done.push_back(resolved(line));
    return mark;
}

void RecordOutbox::writeMark(const Mark& mark) const {
    std::string text = std::to_string(mark.time.time_since_epoch().count()) + "\n";
    // Done records go through stored() like entries, so the list survives a move of the
    // installation folder.
    for (const auto& record : mark.done) text += stored(record).string() + "\n";
    WriteFileAtomically(folder_ / kMarkName, text);
}

// An error from create_directories is not checked: a folder that could not be made shows up as a
// failed entry write.
bool RecordOutbox::add(const std::string& id, const std::filesystem::path& record, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The entry holds the record's path as stored(), which resolved() turns back into the same
    // path.
    if (!writeUnsynced(folder_ / (id + kEntryEnding), stored(record).string())) {
        if (error) *error = "cannot write into " + folder_.string();
        return false;
    }
    // The first entry of an outbox starts the mark: older records are not its business.
    if (!std::filesystem::exists(folder_ / kMarkName, ec))
        if (const auto written = writtenAt(record)) writeMark({*written, {}});
    return true;
}

std::vector<RecordOutbox::Entry> RecordOutbox::entries() const {
    std::vector<Entry> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!isEntry(*it)) continue;
        const auto text = ReadWholeFile(it->path());
        // Removed meanwhile by another process, or emptied by a power cut (recover() mends that).
        if (!text || text->empty()) continue;
        // Entries come back as resolved paths, so they compare directly with the mark's done list
        // in recover().
        found.push_back({it->path(), resolved(*text)});
    }
    // The folder of the day and the time of the run come first in a record's path.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        // Two entries naming one record, queued under two ids, keep a fixed order by their entry
        // file.
        return a.record != b.record ? a.record < b.record : a.entry < b.entry;
    });
    return found;
}

// Counts by name alone without reading, so an emptied entry is counted here although entries()
// skips it.
std::size_t RecordOutbox::count() const {
    std::size_t n = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (isEntry(*it)) ++n;
    return n;
}

// A failure, such as an entry already removed by another process, is ignored.
void RecordOutbox::remove(const Entry& entry) const {
    std::error_code ignored;
    std::filesystem::remove(entry.entry, ignored);
}

std::size_t RecordOutbox::recover() const {
    std::error_code ec;
    // add() makes the folder, so without it there is nothing to recover and no mark is made.
    if (!std::filesystem::is_directory(folder_, ec)) return 0;
    const auto mark = readMark();
    if (!mark) {
        writeMark({Time::clock::now(), {}});
        return 0;
    }

    // Starts with the done records and gains every record that has a readable entry; neither is
    // queued again below.
    std::set<std::filesystem::path> queued(mark->done.begin(), mark->done.end());
    std::vector<std::filesystem::path> stale;  // emptied entries, and temporaries of writers that died
    // A hidden file older than kEntryDelay is left over, since an entry is written within that
    // time; a younger one may still be in use.
    const Time old = Time::clock::now() - kEntryDelay;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == kMarkName) continue;
        if (name.starts_with(".")) {
            if (const auto written = writtenAt(it->path()); written && *written < old)
                stale.push_back(it->path());
        } else if (isEntry(*it)) {
            const auto text = ReadWholeFile(it->path());
            // An entry that reads empty is stale; one that cannot be read at all is left alone.
            if (text && text->empty()) stale.push_back(it->path());
        }
    }
    // Emptied entries are skipped by entries(), so their records stay out of `queued` and are
    // queued again below.
    for (const Entry& entry : entries()) queued.insert(entry.record);
    for (const auto& file : stale) std::filesystem::remove(file, ec);

    std::size_t requeued = 0;
    for (std::filesystem::directory_iterator day(records_, ec), end; !ec && day != end; day.increment(ec)) {
        std::error_code dayEc;
        // A record placed into a folder changes the folder's time: older folders hold no new record.
        const auto changed = writtenAt(day->path());
        // A day folder whose time equals the mark is still read, because only an earlier time is
        // skipped.
        if (day->path() == folder_ || !day->is_directory(dayEc) || !changed || *changed < mark->time)
            continue;
        for (std::filesystem::directory_iterator it(day->path(), dayEc); !dayEc && it != end;
             it.increment(dayEc)) {
            if (it->path().extension() != ".json" || !it->is_regular_file(dayEc) || queued.count(it->path()))
                continue;
            const auto written = writtenAt(it->path());
            if (!written || *written < mark->time) continue;
            // Only a file that reads as a CentralRecord is queued again; any other result, or an
            // entry that cannot be written, skips it.
            const auto record = ReadCentralRecordFile(it->path());
            const auto* r = std::get_if<CentralRecord>(&record);
            if (!r || !add(r->id, it->path())) continue;
            // add() does not sync, so each entry made here is synced now and the folder once at
            // the end, which makes the requeue durable.
            SyncFile(folder_ / (r->id + kEntryEnding));
            ++requeued;
        }
    }
    if (requeued || !stale.empty()) SyncFolder(folder_);
    return requeued;
}

void RecordOutbox::settle(Time listed, const std::vector<std::filesystem::path>& done) const {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) return;
    const auto mark = readMark();
    // Entries older than the mark were forced onto the disk by an earlier settle.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isEntry(*it)) continue;
        const auto written = writtenAt(it->path());
        // With no mark or no readable time every entry is synced; otherwise only the entries
        // written at or after the mark.
        if (!mark || !written || *written >= mark->time) SyncFile(it->path());
    }
    // Syncing the folder makes the entries' names durable as well as their contents.
    SyncFolder(folder_);

    // The new mark trails `listed` by kEntryDelay but never moves back: with listed at 10:05 and
    // the old mark at 10:06, 10:04 loses and the mark stays at 10:06.
    Mark next{listed - kEntryDelay, {}};
    if (mark && mark->time > next.time) next.time = mark->time;
    // What is done and newer than the mark would otherwise be queued again by recover().
    std::set<std::filesystem::path> kept;
    auto keep = [&](const std::filesystem::path& record) {
        const auto written = writtenAt(record);
        // A record older than the new mark or with no readable time is dropped, since recover()
        // never looks at it, and each path is kept once.
        if (written && *written >= next.time && kept.insert(record).second) next.done.push_back(record);
    };
    if (mark)
        for (const auto& record : mark->done) keep(record);
    for (const auto& record : done) keep(record);
    // The mark file is rewritten only when its time or its done list changed.
    if (!mark || next.time != mark->time || next.done != mark->done) writeMark(next);
}

}  // namespace tovme
