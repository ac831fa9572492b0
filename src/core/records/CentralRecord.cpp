/*
 * Reads a run-record file's JSON into the CentralRecord the central database stores. The
 * searchable fields are pulled out and checked, and the whole document is kept as text the server
 * can hold. Invalid UTF-8 is replaced before a second parse, and NUL characters in strings and
 * keys are replaced after parsing. The file's own bytes are kept only when AsWritten is asked for
 * and none of this was needed; otherwise the parsed document is dumped again on one line. A
 * failure comes back as a short reason string instead of a record.
 */
#include "core/records/CentralRecord.h"

#include <nlohmann/json.hpp>

#include "core/records/RecordId.h"
#include "core/records/RunRecordFormat.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/Utf8.h"

namespace tovme {

namespace {

using Json = nlohmann::json;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// `text` with every byte that starts no well-formed UTF-8 sequence replaced.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The position always advances by the decoder's length, so each sequence it reports as invalid
    // becomes one U+FFFD.
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        if (c.valid)
            out.append(text.substr(pos, c.length));
        else
            out += kReplacement;
        pos += c.length;
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

bool hasNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

std::string withoutNul(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\0')
            out += kReplacement;
        else
            out += c;
    }
    return out;
}

// Replaces NUL characters in every text and key of `value`.
void clean(Json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (hasNul(text)) text = withoutNul(text);
    } else if (value.is_array()) {
        for (Json& item : value) clean(item);
    } else if (value.is_object()) {
        // A key cannot be renamed in place, so the object is rebuilt only when some key holds a
        // NUL; values were already cleaned in the loop above, so the copies carry clean values.
        bool keysWithNul = false;
        for (auto it = value.begin(); it != value.end(); ++it) {
            keysWithNul = keysWithNul || hasNul(it.key());
            clean(it.value());
        }
        if (keysWithNul) {
            Json cleaned = Json::object();
            // Keys that become equal once cleaned collide, and the one iterated later overwrites
            // the earlier.
            for (auto it = value.begin(); it != value.end(); ++it) cleaned[withoutNul(it.key())] = it.value();
            value = std::move(cleaned);
        }
    }
}

std::optional<std::string> text(const Json& doc, const char* name) {
    const auto it = doc.find(name);
    // A field that is missing or is not a string reads as absent, not as an error.
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

std::variant<CentralRecord, std::string> ReadCentralRecord(std::string_view content, RecordDocument form) {
    // Parsing without exceptions: bad text gives a discarded value instead of throwing.
    Json doc = Json::parse(content, nullptr, false);
    // Well-formed UTF-8 without NUL characters (which JSON can only write as an escape) is what
    // the server takes as it is.
    bool asWritten = form == RecordDocument::AsWritten && !doc.is_discarded() &&
                     content.find("\\u0000") == std::string_view::npos;
    // A failed parse may come from bytes that are not UTF-8, so the text is tried again with those
    // bytes replaced; asWritten is already false in that case.
    if (doc.is_discarded()) doc = Json::parse(validUtf8(content), nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    if (!doc.is_object()) return std::string("not a run record");

    const auto version = doc.find("recordVersion");
    if (version == doc.end() || !version->is_number_integer()) return std::string("no record version");
    const int v = version->get<int>();
    if (v < kOldestRunRecordVersion || v > kRunRecordVersion)
        return "record version " + std::to_string(v) + " is not known to this program";
    // Checked after the version, so the full UTF-8 scan is skipped for records that are refused
    // anyway.
    if (asWritten) asWritten = isValidUtf8(content);
    if (!asWritten) clean(doc);

    CentralRecord r;
    // Version 1 has no id field, so its id comes from DerivedRecordId over the raw content, before
    // any cleaning.
    if (v >= 2) {
        auto id = text(doc, "id");
        if (!id || !IsRecordId(*id)) return std::string("no record id");
        r.id = *id;
        r.workstation = text(doc, "workstation");
        r.technician = text(doc, "technician");
    } else {
        r.id = DerivedRecordId(content);
    }
    auto kind = text(doc, "kind");
    auto start = text(doc, "start");
    if (!kind) return std::string("no kind");
    if (!start || !IsoTimeInstant(*start)) return std::string("start is not a time");
    r.kind = *kind;
    r.start = *start;
    r.model = text(doc, "model");
    r.destination = text(doc, "dest");
    r.system = text(doc, "system");
    r.serial = text(doc, "serialNo");
    if (const auto button = doc.find("button"); button != doc.end() && button->is_object()) {
        if (const auto number = button->find("number"); number != button->end() && number->is_number_integer())
            r.buttonNumber = number->get<int>();
        r.buttonTitle = text(*button, "title");
    }
    const auto outcome = doc.find("outcome");
    const auto result = outcome != doc.end() && outcome->is_object() ? text(*outcome, "result") : std::nullopt;
    if (!result || !RunResultFromName(*result)) return std::string("unknown outcome");
    r.outcome = *result;
    // An end that is missing or is not a valid time is dropped; unlike start, it does not refuse
    // the record.
    if (auto end = text(doc, "end"); end && IsoTimeInstant(*end)) r.end = end;
    if (const auto program = doc.find("program"); program != doc.end() && program->is_object())
        r.programVersion = text(*program, "version");
    // Indent -1 writes one line, and the replace handler turns any invalid UTF-8 left in a string
    // into U+FFFD instead of throwing.
    r.document = asWritten ? std::string(content) : doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    return r;
}

std::variant<CentralRecord, std::string> ReadCentralRecordFile(const std::filesystem::path& file,
                                                               RecordDocument form) {
    const auto content = ReadWholeFile(file);
    // A file that cannot be read gives a reason string, just as a bad record does.
    if (!content) return std::string("cannot be read");
    return ReadCentralRecord(*content, form);
}

}  // namespace tovme
