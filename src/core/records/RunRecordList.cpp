/*
 * Lists the run records under a root's Records folder, newest first, and names each file that is
 * not a readable record together with the reason. ListRunRecords walks each day folder, and
 * readRecord parses every *.json file into a summary plus the start time as milliseconds since
 * 1970 UTC; a failure becomes a reason string instead. Records are sorted by that instant, then by
 * folder, then by NameAndCopy, so records started in the same second keep a fixed order.
 */
#include "core/records/RunRecordList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/records/RecordPath.h"
#include "core/records/RunRecordFormat.h"
#include "core/shell/AtomicFile.h"

namespace tovme {

namespace {

// The instant is kept beside the summary only to sort by; the listing itself carries the start as
// written.
struct Found {
    RunRecordSummary summary;
    std::int64_t instant = 0;
};

// A field that is present but not a string counts as missing.
std::optional<std::string> textField(const nlohmann::json& doc, const char* name) {
    const auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The summary of one record, or the reason it is not one.
std::variant<Found, std::string> readRecord(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return std::string("cannot be read");
    // Parsing with exceptions off yields a discarded value instead of throwing on bad JSON.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    if (!doc.is_object()) return std::string("not a run record");

    Found found;
    RunRecordSummary& s = found.summary;
    s.file = file;
    // The four texts are required; the first one missing is named in the reason and the rest are
    // not read.
    for (auto [name, target] : {std::pair{"kind", &s.kind}, std::pair{"model", &s.model},
                                std::pair{"dest", &s.dest}, std::pair{"start", &s.start}}) {
        auto value = textField(doc, name);
        if (!value) return "no text \"" + std::string(name) + "\"";
        *target = std::move(*value);
    }
    const auto instant = IsoTimeInstant(s.start);
    if (!instant) return std::string("start is not a time");
    found.instant = *instant;

    // The button is optional: runs without one write null.
    if (const auto button = doc.find("button"); button != doc.end() && button->is_object()) {
        const auto number = button->find("number");
        if (number != button->end() && number->is_number_integer()) s.button = number->get<int>();
        s.buttonTitle = textField(*button, "title").value_or("");
    }

    const auto outcome = doc.find("outcome");
    if (outcome == doc.end() || !outcome->is_object()) return std::string("no outcome");
    const auto resultName = textField(*outcome, "result");
    // A result name outside the four known ones is reported like a missing one.
    const auto result = resultName ? RunResultFromName(*resultName) : std::nullopt;
    if (!result) return std::string("unknown outcome");
    s.outcome.result = *result;
    // Only an NG outcome must carry the step and action it failed at.
    if (*result == RunResult::Ng) {
        const auto step = outcome->find("step");
        const auto action = textField(*outcome, "action");
        if (step == outcome->end() || !step->is_number_integer() || !action)
            return std::string("NG outcome without its step");
        s.outcome.stepNo = step->get<int>();
        s.outcome.action = *action;
    }
    return found;
}

// A record file's name as its stem and the number WriteNewRecordFile added to it ("…-J-12.json":
// 12; none: 1), so that names taken in the same second order by number, not as text.
std::pair<std::string, long> NameAndCopy(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    const auto dash = stem.rfind('-');
    // Only one to six digits after the last dash count as a copy number, which keeps stol within
    // range.
    if (dash != std::string::npos && dash + 1 < stem.size() && stem.size() - dash <= 7 &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
        const long copy = std::stol(stem.substr(dash + 1));
        // A suffix of 0 or 1 stays part of the stem with copy 1, as WriteNewRecordFile's numbers
        // start at 2.
        if (copy >= 2) return {stem.substr(0, dash), copy};
    }
    return {stem, 1};
}

}  // namespace

RunRecordListing ListRunRecords(const std::filesystem::path& root) {
    RunRecordListing listing;
    std::vector<Found> found;
    const std::filesystem::path folder = RecordsFolder(root);
    std::error_code ec;
    // A folder that is missing or cannot be checked gives an empty listing with no damaged entry.
    if (!std::filesystem::exists(folder, ec)) return listing;

    auto damaged = [&](const std::filesystem::path& file, std::string reason) {
        listing.damaged.push_back({file, std::move(reason)});
    };
    // Iterated with error codes: a folder that turns unreadable half way is reported, not thrown.
    auto eachEntry = [&](const std::filesystem::path& dir, auto&& visit) {
        std::error_code ec;
        std::filesystem::directory_iterator it(dir, ec), end;
        // Iteration stops at the first error; the entries already visited stay listed.
        for (; !ec && it != end; it.increment(ec)) visit(*it);
        if (ec) damaged(dir, "cannot be read: " + ec.message());
    };
    eachEntry(folder, [&](const std::filesystem::directory_entry& day) {
        std::error_code ec;
        // Files lying directly in Records, and entries whose type cannot be read, are skipped
        // without a report.
        if (!day.is_directory(ec)) return;
        eachEntry(day.path(), [&](const std::filesystem::directory_entry& entry) {
            const std::filesystem::path& file = entry.path();
            // Dot-prefixed names are skipped, so a file named ".x.json" is never read.
            if (file.extension() != ".json" || file.filename().string().starts_with(".")) return;
            auto record = readRecord(file);
            if (auto* reason = std::get_if<std::string>(&record))
                damaged(file, std::move(*reason));
            else
                found.push_back(std::move(std::get<Found>(record)));
        });
    });

    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Comparing UTC instants, not the text, orders runs written with different offsets
        // correctly.
        if (a.instant != b.instant) return a.instant > b.instant;
        if (a.summary.file.parent_path() != b.summary.file.parent_path())
            return a.summary.file.parent_path() > b.summary.file.parent_path();
        // Pairs compare stem first, then copy: ("A", 2) beats ("A", 1), so "A-2" comes before "A".
        return NameAndCopy(a.summary.file) > NameAndCopy(b.summary.file);
    });
    for (Found& f : found) listing.records.push_back(std::move(f.summary));
    // Sorting by path makes the damaged list independent of the order the folder was read in.
    std::sort(listing.damaged.begin(), listing.damaged.end(),
              [](const DamagedRunRecord& a, const DamagedRunRecord& b) { return a.file < b.file; });
    return listing;
}

}  // namespace tovme
