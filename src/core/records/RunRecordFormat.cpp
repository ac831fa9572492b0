/*
 * Formats and parses the fixed timestamp text of run records and maps run results to and from
 * their record names, so the writer and the reader of records agree on both. IsoTimeText and
 * IsoTimeInstant are the two directions of one 29-character layout; RunResultName and
 * RunResultFromName read the same table. The last two functions give the wording and the box shown
 * when a record could not be written.
 */
#include "core/records/RunRecordFormat.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/shell/Messages.h"

namespace tovme {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting the year from March moves February, and any leap day, to the end of the year, so
    // the day-of-year formula below needs no leap test.
    y -= m <= 2;
    // Subtracting 399 before dividing makes the division round down for negative years, so each
    // era starts on a multiple of 400.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly `width` decimal digits at `pos`.
bool digits(std::string_view text, std::size_t pos, std::size_t width, int& value) {
    // Fails when the field would run past the end of the text, and also on the first character
    // that is not a decimal digit.
    if (pos + width > text.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Both directions read this one table, so a name added here is written and read alike.
constexpr std::array<std::pair<RunResult, const char*>, 4> kResultNames{{
    {RunResult::Completed, "completed"},
    {RunResult::Ng, "ng"},
    {RunResult::Stopped, "stopped"},
    {RunResult::NotRun, "not-run"},
}};

}  // namespace

std::string IsoTimeText(const LocalDateTime& time) {
    // The offset's magnitude is formatted here; its sign is written on its own.
    const int offset = std::abs(time.utcOffsetMinutes);
    // Digit by digit where every field fits its width: a run stamps every call it makes, and
    // formatting through snprintf was a fair share of what a step costs.
    const auto fits = [](int value, int limit) { return value >= 0 && value < limit; };
    // Any field outside its width, such as a negative value or the year 12345, goes to snprintf,
    // which widens the field; that longer text is then not one IsoTimeInstant accepts.
    if (fits(time.year, 10000) && fits(time.month, 100) && fits(time.day, 100) && fits(time.hour, 100) &&
        fits(time.minute, 100) && fits(time.second, 100) && fits(time.millisecond, 1000) && fits(offset / 60, 100)) {
        // The separators are already in place, so put only overwrites the digit positions.
        std::string text = "0000-00-00T00:00:00.000+00:00";
        const auto put = [&text](std::size_t at, int value, int width) {
            // Writes from the rightmost digit leftwards: put(5, 7, 2) sets text[6] to '7' and then
            // text[5] to '0', giving "07".
            for (int i = width - 1; i >= 0; --i, value /= 10) text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        };
        put(0, time.year, 4);
        put(5, time.month, 2);
        put(8, time.day, 2);
        put(11, time.hour, 2);
        put(14, time.minute, 2);
        put(17, time.second, 2);
        put(20, time.millisecond, 3);
        // The sign comes from the signed offset: -90 minutes gives "-" then "01" and "30".
        text[23] = time.utcOffsetMinutes < 0 ? '-' : '+';
        put(24, offset / 60, 2);
        put(27, offset % 60, 2);
        return text;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, time.millisecond,
                  time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

// Only the exact 29-character form IsoTimeText writes is accepted.
std::optional<std::int64_t> IsoTimeInstant(std::string_view text) {
    // 2026-12-13T10:00:00.000+01:00
    if (text.size() != 29 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || (text[23] != '+' && text[23] != '-') || text[26] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second, ms, offsetHours, offsetMinutes;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second) ||
        !digits(text, 20, 3, ms) || !digits(text, 24, 2, offsetHours) || !digits(text, 27, 2, offsetMinutes))
        return std::nullopt;
    // No lower bound is checked for hours, minutes or seconds because digits never yields a
    // negative value.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    // The local time minus its offset is UTC: 10:00+01:00 is 36000 local seconds, less 3600, so
    // 09:00 UTC.
    const int offset = (text[23] == '-' ? -1 : 1) * (offsetHours * 60 + offsetMinutes);
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t localSeconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return (localSeconds - offset * 60) * 1000 + ms;
}

std::string RunResultName(RunResult result) {
    for (const auto& [value, name] : kResultNames)
        if (value == result) return name;
    // A result missing from the table is written as "unknown", which RunResultFromName does not
    // accept, so the reader lists such a record as damaged.
    return "unknown";
}

std::optional<RunResult> RunResultFromName(std::string_view name) {
    for (const auto& [value, text] : kResultNames)
        if (name == text) return value;
    return std::nullopt;
}

std::string RecordNotWrittenText(const std::filesystem::path& file) {
    return "The run record could not be written: " + file.string();
}

void ShowRecordNotWritten(Messages& messages, const std::filesystem::path& file) {
    // The box shows the file and the program name, with a single Ok button.
    msgBox(messages, RecordNotWrittenText(file), MsgButtons::Ok, MsgIcon::Exclamation, "TovmeW");
}

}  // namespace tovme
