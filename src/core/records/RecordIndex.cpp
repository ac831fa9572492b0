/*
 * Reads run records into list rows and keeps an index of the local records folder that is cheap to
 * refresh. ParseRecordRow turns one record's JSON into a row or a damage reason.
 * LocalRecordIndex::refresh walks the day folders, reuses cached entries whose times and sizes are
 * unchanged and parses the rest. It rebuilds the sorted rows and the damaged list only when
 * something came, changed or went. The filter and count functions work on indices into those rows.
 */
#include "core/records/RecordIndex.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/records/RecordPath.h"
#include "core/records/RecordSeries.h"
#include "core/records/RunRecordFormat.h"
#include "core/shell/AtomicFile.h"

namespace tovme {

namespace {

std::string text(const nlohmann::json& doc, const char* name) {
    const auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A field that is a name, or an object naming something ({"name": …}); both forms are read.
std::string nameOf(const nlohmann::json& doc, const char* field) {
    const auto it = doc.find(field);
    if (it == doc.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The object form takes its "name" member; other types give empty text.
    if (it->is_object()) return text(*it, "name");
    return {};
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Collects the non-empty values of one member across all rows, sorted and without duplicates by
// way of the set.
std::vector<std::string> distinct(const std::vector<RecordRow>& rows, std::string RecordRow::*field) {
    std::set<std::string> values;
    for (const RecordRow& row : rows)
        if (!(row.*field).empty()) values.insert(row.*field);
    return {values.begin(), values.end()};
}

}  // namespace

std::optional<RecordRow> ParseRecordRow(const std::string& content, std::string& damage) {
    // Parsed without exceptions: invalid JSON comes back discarded and is reported as damage.
    const nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
    if (doc.is_discarded()) {
        damage = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        damage = "not a run record";
        return std::nullopt;
    }
    RecordRow row;
    const std::string start = text(doc, "start");
    // A record whose start is not a time is damage, since the list sorts and filters by it.
    const auto instant = IsoTimeInstant(start);
    if (!instant) {
        damage = "start is not a time";
        return std::nullopt;
    }
    row.instant = *instant;
    // Date and time are cut by position from the start text: its first 10 characters, and 8 from
    // index 11.
    row.date = start.substr(0, 10);
    row.time = start.substr(11, 8);
    if (const auto v = doc.find("recordVersion"); v != doc.end() && v->is_number_integer())
        row.recordVersion = v->get<int>();
    row.kind = text(doc, "kind");
    row.model = text(doc, "model");
    row.dest = text(doc, "dest");
    row.serial = text(doc, "serialNo");
    if (const auto b = doc.find("button"); b != doc.end() && b->is_object()) {
        if (const auto n = b->find("number"); n != b->end() && n->is_number_integer()) row.button = n->get<int>();
        row.buttonTitle = text(*b, "title");
    }
    if (const auto o = doc.find("outcome"); o != doc.end() && o->is_object()) {
        row.resultName = text(*o, "result");
        row.result = RunResultFromName(row.resultName);
        if (const auto s = o->find("step"); s != o->end() && s->is_number_integer()) row.ngStep = s->get<int>();
        row.ngAction = text(*o, "action");
    }
    row.workstation = nameOf(doc, "workstation");
    row.technician = nameOf(doc, "technician");
    const std::vector<MeasuredStep> measured = MeasuredSteps(doc);
    // The final value is the last point of the step LastMeasuredStep picks, together with that
    // step's band.
    if (const MeasuredStep* last = LastMeasuredStep(measured)) {
        row.finalValue = last->points.back().value;
        row.bandLow = last->low;
        row.bandHigh = last->high;
    }
    return row;
}

LocalRecordIndex::LocalRecordIndex(std::filesystem::path root, const Clock* clock)
    : root_(std::move(root)), clock_(clock) {}

void LocalRecordIndex::refresh() {
    std::vector<DamagedRecord> unreadable;  // folders
    const std::filesystem::path folder = RecordsFolder(root_);
    static const SystemClock systemClock;
    // Today's folder name comes from the given clock, or from the system clock when none was
    // passed.
    const std::string today = RecordDayFolder(root_, (clock_ ? *clock_ : systemClock).localNow()).filename().string();
    // The first refresh always builds the lists, even from an empty folder.
    bool changed = !built_;
    std::set<std::string> seen;
    // Iterated with error codes: a folder that turns unreadable half way is reported, not thrown.
    auto eachEntry = [&](const std::filesystem::path& dir, auto&& visit) {
        std::error_code ec;
        std::filesystem::directory_iterator it(dir, ec), end;
        // A records folder or day folder that does not exist is not damage: it simply lists
        // nothing.
        if (ec == std::errc::no_such_file_or_directory) return true;
        for (; !ec && it != end; it.increment(ec)) visit(*it);
        // A folder read only in part is reported, and the false result keeps it from counting as
        // whole.
        if (ec) unreadable.push_back({dir.string(), "cannot be read: " + ec.message()});
        return !ec;
    };
    eachEntry(folder, [&](const std::filesystem::directory_entry& dayEntry) {
        std::error_code ec;
        if (!dayEntry.is_directory(ec)) return;
        const std::string dayKey = dayEntry.path().string();
        seen.insert(dayKey);
        const auto dayTime = dayEntry.last_write_time(ec);
        const auto [known, isNew] = days_.try_emplace(dayKey);
        Day& day = known->second;
        // Nothing was added, renamed or removed here since it was read: it stands as it is.
        if (!isNew && !ec && day.whole && day.modified == dayTime && dayEntry.path().filename() != today) return;
        std::map<std::string, Entry> files;
        const bool whole = eachEntry(dayEntry.path(), [&](const std::filesystem::directory_entry& file) {
            const std::filesystem::path& path = file.path();
            // Only .json files count, and names starting with a dot are passed over.
            if (path.extension() != ".json" || path.filename().string().starts_with(".")) return;
            ++filesLookedAt_;
            std::error_code statError;
            Entry entry;
            entry.size = file.file_size(statError);
            // A file whose size or time cannot be read is read again rather than reused.
            if (!statError) entry.modified = file.last_write_time(statError);
            const std::string key = path.string();
            if (const auto old = day.files.find(key); !statError && old != day.files.end() &&
                                                      old->second.size == entry.size &&
                                                      old->second.modified == entry.modified) {
                files.emplace(key, std::move(old->second));
                return;
            }
            ++filesRead_;
            changed = true;
            if (const auto content = ReadWholeFile(path)) {
                entry.row = ParseRecordRow(*content, entry.damage);
                if (entry.row) entry.row->location = key;
            } else {
                entry.damage = "cannot be read";
            }
            files.emplace(key, std::move(entry));
        });
        // New or changed files already set `changed`; a different count after that means files
        // were removed.
        if (files.size() != day.files.size()) changed = true;  // some were removed
        day.files = std::move(files);
        day.modified = dayTime;
        // `ec` here comes from reading the folder's own time; a failure there also keeps the
        // folder from being whole.
        day.whole = whole && !ec;  // a folder read only in part is read again next time
    });
    // Day folders not seen in this walk are dropped; losing one that held files is a change.
    for (auto it = days_.begin(); it != days_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        if (!it->second.files.empty()) changed = true;
        it = days_.erase(it);
    }
    built_ = true;
    if (changed) {
        // Made again only when a record came, changed or went.
        damagedFiles_.clear();
        rows_.clear();
        // Both levels are maps ordered by path, so rows start in a fixed order before sorting.
        for (const auto& [dayKey, day] : days_)
            for (const auto& [key, entry] : day.files) {
                if (entry.row)
                    rows_.push_back(*entry.row);
                else
                    damagedFiles_.push_back({key, entry.damage});
            }
        // Newest start first; equal starts order by location, descending, so the order does not
        // depend on reading order.
        std::stable_sort(rows_.begin(), rows_.end(), [](const RecordRow& a, const RecordRow& b) {
            if (a.instant != b.instant) return a.instant > b.instant;
            return a.location > b.location;
        });
    }
    // Unreadable folders are found afresh each refresh and appended to the cached file damage.
    damaged_ = damagedFiles_;
    damaged_.insert(damaged_.end(), unreadable.begin(), unreadable.end());
}

std::optional<std::string> LocalRecordIndex::recordText(const RecordRow& row) const {
    return ReadWholeFile(row.location);
}

bool RecordMatches(const RecordRow& row, const RecordFilter& filter) {
    // Dates compare as text, which orders ISO year-month-day correctly; bounds are inclusive and
    // empty means none.
    if (!filter.fromDate.empty() && row.date < filter.fromDate) return false;
    if (!filter.toDate.empty() && row.date > filter.toDate) return false;
    if (!filter.kind.empty() && row.kind != filter.kind) return false;
    if (!filter.model.empty() && row.model != filter.model) return false;
    if (filter.result && row.result != filter.result) return false;
    // Serial matches as a case-insensitive substring, so part of a serial is enough.
    if (!filter.serial.empty() && lower(row.serial).find(lower(filter.serial)) == std::string::npos)
        return false;
    return true;
}

std::vector<std::size_t> FilterRecords(const std::vector<RecordRow>& rows, const RecordFilter& filter) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (RecordMatches(rows[i], filter)) shown.push_back(i);
    return shown;
}

RecordCount CountRecords(const std::vector<RecordRow>& rows, const std::vector<std::size_t>& shown) {
    RecordCount count;
    count.runs = shown.size();
    for (std::size_t i : shown)
        if (rows[i].result == RunResult::Ng) ++count.ng;
    return count;
}

std::vector<std::string> DistinctKinds(const std::vector<RecordRow>& rows) {
    return distinct(rows, &RecordRow::kind);
}

std::vector<std::string> DistinctModels(const std::vector<RecordRow>& rows) {
    return distinct(rows, &RecordRow::model);
}

}  // namespace tovme
