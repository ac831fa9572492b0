/*
 * Parses the text of a model configuration file into a ModelConfig and a list of problems, each
 * tied to a one-based line number. Parser splits the text into lines once and walks them with one
 * shared cursor, next_. Each item line is dispatched by its tag. Items that own the lines after
 * them (page lists, write-enable counts) pull those lines through takeFollowingLine, which moves
 * the same cursor, so the main loop resumes past them. A bad line never stops the parse: it
 * records a problem and reading goes on. ReadModelConfig returns a Missing or Unreadable status
 * without parsing when the file cannot be read.
 */
#include "core/model/ModelConfig.h"

#include "core/model/ConfigSyntax.h"
#include "core/model/TextFile.h"

#include <charconv>

namespace tovme {

namespace {

using syntax::IsHex;
using syntax::IsHexDigit;
using syntax::TrimBlanks;
using syntax::Upper;

// A line that starts an item of its own ("No4,3", "No10,..."), so it cannot be a range line or
// an entry that a count promised.
bool isItemLine(std::string_view line) {
    // A version line also ends a run of range lines or counted entries, just as a numbered item
    // does.
    if (IsVersionLine(line)) return true;
    const std::string_view tag = line.substr(0, line.find(','));
    // "No4" and "No10" pass, while "No", "NoX" and "Notes" fail: the tag needs at least one
    // character after "No", and every one of them must be a digit.
    if (tag.size() < 3 || tag.substr(0, 2) != "No") return false;
    for (char c : tag.substr(2))
        if (c < '0' || c > '9') return false;
    return true;
}

// "05" → "5", "0A" → "A", "1A" stays; nothing when the id names no page.
std::optional<std::string> pageIdFromList(std::string_view raw) {
    const std::string id = Upper(raw);
    // Only one or two characters are accepted: a single hex digit stays as it is, a leading '0' is
    // dropped, and a leading '1' is kept, so "2A" or "123" yield nothing.
    if (id.size() == 1 && IsHexDigit(id[0])) return id;
    if (id.size() == 2 && id[0] == '0' && IsHexDigit(id[1])) return id.substr(1);
    if (id.size() == 2 && id[0] == '1' && IsHexDigit(id[1])) return id;
    return std::nullopt;
}

// Always returns at least one part. Empty text gives one empty part, and "a..b" gives "a", "",
// "b", so callers must expect empty fields.
std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

class Parser {
public:
    // The lines are split once and owned by the parser. The trimmed views taken from them stay
    // valid for the parser's lifetime.
    explicit Parser(std::string_view text) : lines_(SplitLines(text)) {}

    ModelConfigRead run() {
        // The status stays Read even when problems are found; problems are reported only through
        // the list.
        result_.status = ModelConfigRead::Status::Read;
        bool anyText = false;
        for (const auto& line : lines_) anyText = anyText || !TrimBlanks(line).empty();
        if (!anyText) {
            problem(ConfigProblemKind::EmptyFile, 0);
            return std::move(result_);
        }
        const std::string_view first = TrimBlanks(lines_.front());
        // Only the first line can give a version. The value is everything after the first eight
        // characters, the length of the writer's "Version=" prefix, so "Version=1.2" gives "1.2".
        if (IsVersionLine(first) && first.size() > 8) result_.config.version = first.substr(8);
        while (next_ < lines_.size()) {
            // next_ is advanced before item() runs, so a handler that consumes following lines
            // pushes the cursor past them and they are not read again as items.
            const std::size_t index = next_++;
            item(index, TrimBlanks(lines_[index]));
        }
        return std::move(result_);
    }

private:
    void problem(ConfigProblemKind kind, std::size_t index) {
        result_.problems.push_back({kind, static_cast<int>(index) + 1});
    }

    // Tags other than the five handled, including a version line, are ignored without a problem.
    void item(std::size_t index, std::string_view line) {
        const std::size_t comma = line.find(',');
        const std::string_view tag = line.substr(0, comma);
        const std::string_view rest =
            comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        if (tag == "No1") {
            result_.config.model = std::string(rest);
            // A No1 item empties the page ids, so page lists read before it are discarded.
            result_.config.pageIds.clear();
        } else if (tag == "No2" || tag == "No3") {
            pageList(index, rest);
        } else if (tag == "No4") {
            writeEnable(index, TrimBlanks(rest));
        } else if (tag == "No5") {
            subPage(index, TrimBlanks(rest));
        } else if (tag == "No10") {
            keyInput(index, TrimBlanks(rest));
        }
    }

    // The next line that belongs to the item just read, or nothing when the item's lines end.
    std::optional<std::size_t> takeFollowingLine() {
        // Blank lines are skipped. An item line is left unconsumed, with next_ unchanged, so the
        // main loop still reads it as an item.
        std::size_t index = next_;
        while (index < lines_.size() && TrimBlanks(lines_[index]).empty()) ++index;
        if (index >= lines_.size() || isItemLine(TrimBlanks(lines_[index]))) return std::nullopt;
        next_ = index + 1;
        return index;
    }

    // Every non-empty list entry counts toward the range lines expected, even one with a bad id or
    // one past kMaxPages, so range lines stay paired with the list. For "05.0Z.1A", ids gains "5"
    // and "1A", a BadPageId problem is reported, and three range lines are consumed.
    void pageList(std::size_t index, std::string_view list) {
        auto& ids = result_.config.pageIds;
        int listed = 0;
        for (std::string_view raw : splitDots(list)) {
            raw = TrimBlanks(raw);
            if (raw.empty()) continue;
            ++listed;
            const auto id = pageIdFromList(raw);
            if (!id) {
                problem(ConfigProblemKind::BadPageId, index);
            } else if (ids.size() >= static_cast<std::size_t>(kMaxPages)) {
                // The TooManyPages problem is reported once per parse, shared by the No2 and No3
                // lists.
                if (!tooManyReported_) problem(ConfigProblemKind::TooManyPages, index);
                tooManyReported_ = true;
            } else {
                ids.push_back(*id);
            }
        }
        for (int i = 0; i < listed; ++i) {
            const auto rangeIndex = takeFollowingLine();
            if (!rangeIndex) {
                // Reported once, on the list's own line; the remaining expected range lines are
                // not looked for.
                problem(ConfigProblemKind::MissingRangeLine, index);
                return;
            }
            rangeLine(*rangeIndex, TrimBlanks(lines_[*rangeIndex]));
        }
    }

    // Expects an id of one or two hex digits, a colon, then dot-separated two-digit starts, each
    // optionally followed by "-XX" as its end. For "5:00-7F.90" the result is id "5" with ranges
    // {00,7F} and {90, no end}.
    void rangeLine(std::size_t index, std::string_view line) {
        const std::size_t colon = line.find(':');
        const std::string_view id =
            colon == std::string_view::npos ? line : TrimBlanks(line.substr(0, colon));
        // Without a colon the whole line stands in as the id, but the first test already rejects
        // it.
        if (colon == std::string_view::npos || id.empty() || id.size() > 2 || !IsHex(id, id.size())) {
            problem(ConfigProblemKind::BadRangeLine, index);
            return;
        }
        RangeLine range{Upper(id), {}};
        const std::string_view text = line.substr(colon + 1);
        for (std::size_t pos = 0; pos < text.size();) {
            if (text[pos] == '.') {
                ++pos;
            } else if (text[pos] == '-' && !range.ranges.empty() && range.ranges.back().end.empty() &&
                       IsHex(text.substr(pos + 1, 2), 2)) {
                // A dash binds only to the last range and only while that range has no end, so
                // "00-10-20" fails at the second dash.
                range.ranges.back().end = Upper(text.substr(pos + 1, 2));
                pos += 3;
            } else if (IsHex(text.substr(pos, 2), 2)) {
                range.ranges.push_back({Upper(text.substr(pos, 2)), {}});
                pos += 2;
            } else {
                problem(ConfigProblemKind::BadRangeLine, index);
                break;
            }
        }
        // Ranges read before a bad character are kept. Only a bad id drops the whole line.
        result_.config.rangeLines.push_back(std::move(range));
    }

    // The count must be plain decimal text with nothing after it; "+3" and "-1" are rejected. The
    // earlier entries are cleared only once the count is valid, so a bad count keeps those of a
    // previous No4.
    void writeEnable(std::size_t index, std::string_view countText) {
        int count = 0;
        const auto [end, error] =
            std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (countText.empty() || error != std::errc() || end != countText.data() + countText.size() ||
            count < 0) {
            problem(ConfigProblemKind::BadWriteEnableCount, index);
            return;
        }
        auto& entries = result_.config.writeEnable;
        entries.clear();
        for (int i = 0; i < count; ++i) {
            const auto entryIndex = takeFollowingLine();
            if (!entryIndex) {
                problem(ConfigProblemKind::MissingWriteEnableEntries, index);
                return;
            }
            const std::string_view entry = TrimBlanks(lines_[*entryIndex]);
            // Each entry is "P:AA:DD", for example "1:2f:0a", which is stored as "1", "2F", "0A".
            // A bad entry still uses up one of the counted lines.
            if (entry.size() == 7 && entry[1] == ':' && entry[4] == ':' && IsHex(entry.substr(0, 1), 1) &&
                IsHex(entry.substr(2, 2), 2) && IsHex(entry.substr(5, 2), 2)) {
                entries.push_back(
                    {Upper(entry.substr(0, 1)), Upper(entry.substr(2, 2)), Upper(entry.substr(5, 2))});
            } else {
                problem(ConfigProblemKind::BadWriteEnableEntry, *entryIndex);
            }
        }
    }

    // Four hex pairs at the positions 1, 4, 7 and 10: "00,10,01:00".
    void subPage(std::size_t index, std::string_view record) {
        // Only the four pairs are examined; the characters between them are not. "00,10,01:00"
        // gives page 0x00, address 0x10, sub-page data 0x01 and normal data 0x00.
        const bool good = record.size() == 11 && IsHex(record.substr(0, 2), 2) &&
                          IsHex(record.substr(3, 2), 2) && IsHex(record.substr(6, 2), 2) &&
                          IsHex(record.substr(9, 2), 2);
        if (!good) {
            problem(ConfigProblemKind::BadSubPageRecord, index);
            // A bad record also removes any record read earlier, rather than keeping it.
            result_.config.subPage.reset();
            return;
        }
        result_.config.subPage =
            SubPageRecord{syntax::HexValue(record.substr(0, 2)), syntax::HexValue(record.substr(3, 2)),
                          syntax::HexValue(record.substr(6, 2)), syntax::HexValue(record.substr(9, 2))};
    }

    // Needs exactly three dot-separated fields, page.address.bit, each of which may be empty.
    // "1.2f.3" gives "1", "2F", "3", while "1.2F" has two fields and clears the prohibition.
    void keyInput(std::size_t index, std::string_view text) {
        const auto parts = splitDots(text);
        const bool place = parts.size() == 3 && (parts[0].empty() || IsHex(parts[0], 1)) &&
                           (parts[1].empty() || IsHex(parts[1], 2));
        const bool bit =
            place && (parts[2].empty() || (parts[2].size() == 1 && parts[2][0] >= '0' && parts[2][0] <= '7'));
        if (!place) {
            problem(ConfigProblemKind::BadKeyInputProhibition, index);
            result_.config.keyInput = {};
            return;
        }
        // A bit outside 0-7 is kept as written: dropping it would make the switch check's
        // prohibition silently do nothing, where it must say that it cannot be set.
        if (!bit) problem(ConfigProblemKind::BadKeyInputProhibition, index);
        result_.config.keyInput = {Upper(parts[0]), Upper(parts[1]), std::string(parts[2])};
    }

    // Lines of the whole text; next_ is the index of the next line not yet read by any handler.
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    // Keeps the TooManyPages problem to a single report.
    bool tooManyReported_ = false;
    ModelConfigRead result_;
};

}  // namespace

ModelConfigRead ParseModelConfig(std::string_view text) {
    return Parser(text).run();
}

ModelConfigRead ReadModelConfig(const std::filesystem::path& file) {
    const FileText text = ReadTextFile(file);
    // Read, Missing and Unreadable are the only file statuses, so anything but Missing maps to
    // Unreadable here.
    if (text.status != FileStatus::Read) {
        ModelConfigRead result;
        result.status = text.status == FileStatus::Missing ? ModelConfigRead::Status::Missing
                                                           : ModelConfigRead::Status::Unreadable;
        return result;
    }
    return ParseModelConfig(text.bytes);
}

}  // namespace tovme
