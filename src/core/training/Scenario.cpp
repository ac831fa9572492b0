/*
 * Turns the JSON text of a training scenario into a Scenario, and a Scenario back into that text.
 * ParseScenario parses with nlohmann::json, then a Reader walks the document, with readCamcorder
 * and readChecks handling the two sections. Each Reader accessor checks a value's kind, range and
 * allowed keys and records a problem with the value's dotted path instead of stopping, so one read
 * reports every fault it meets. A scenario is handed back only when no problem was recorded.
 * FormatScenario writes the same layout with ordered_json and leaves out empty lists and zero
 * values.
 */
#include "core/training/Scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/training/TrainingTexts.h"

namespace tovme {

namespace t = training_text;
using Json = nlohmann::json;

namespace {

// Each name's position is its enum value: choice casts the found index into the enum and the *Name
// functions index back. These lists must keep the order of ScenarioDiagnosisItem, ScenarioClear,
// ScenarioButtonKind and SwitchFault.
const std::vector<std::string> kItemNames = {"first-emg", "second-emg", "last-emg", "ejects", "head-hours"};
const std::vector<std::string> kClearNames = {"codes", "ejects", "head-hours"};
const std::vector<std::string> kKindNames = {"adjustment", "autotest"};
const std::vector<std::string> kFaultNames = {"stuck", "dead"};
const std::vector<std::string> kSystems = {"NTSC", "PAL"};

// Two capital hexadecimal digits at least, e.g. 10 gives "0A" and 255 gives "FF"; the reader
// parses these texts back.
std::string hex2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// The cast to unsigned char keeps std::toupper defined for bytes above 0x7F, such as UTF-8 text.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A hexadecimal number of 1–4 digits; nullopt for anything else.
std::optional<int> hexNumber(const std::string& text) {
    // At most four digits keeps the value at or below 0xFFFF, so the int cannot overflow; callers
    // add their own limits, such as byte's two digits.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Example: "1a" gives 1 * 16 + ('A' - 'A' + 10) = 26.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    return value;
}

// "0"–"F", "1A"–"1F" (as the models name their pages), in capitals.
std::optional<std::string> pageId(const std::string& text) {
    const std::string page = upper(text);
    // Example: "a" becomes "A" and "1c" becomes "1C"; "10", "20" and "1G" are refused.
    if (page.size() == 1 && std::isxdigit(static_cast<unsigned char>(page[0]))) return page;
    if (page.size() == 2 && page[0] == '1' && page[1] >= 'A' && page[1] <= 'F') return page;
    return std::nullopt;
}

// Walks the parsed document and keeps every problem with the path of its value.
class Reader {
public:
    Reader(std::string file, Language language) : file_(std::move(file)), language_(language) {}

    std::vector<ScenarioProblem> problems;

    // Only records the problem; the caller goes on reading, so later values are still checked.
    void problem(const std::string& place, std::string text) {
        problems.push_back({file_, place, std::move(text)});
    }
    Language language() const { return language_; }

    static std::string join(const std::string& path, const std::string& key) {
        // An empty path is the document root. Example: join("checks.ranges[1]", "high") gives
        // "checks.ranges[1].high", and index then adds "[0]"-style suffixes for list elements.
        return path.empty() ? key : path + "." + key;
    }
    static std::string index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

    // The object at `path`, its keys checked against `keys`; null (after a problem) when it is none.
    const Json* object(const Json& value, const std::string& path, std::initializer_list<const char*> keys) {
        // The root, with its empty path, gets its own wording; any other place says an object was
        // expected there.
        if (!value.is_object()) {
            problem(path, path.empty() ? t::Text(language_, t::Fixed::NotAnObject)
                                       : t::Text(language_, t::Fixed::ExpectedObject));
            return nullptr;
        }
        // Unknown keys are reported, but the object is still returned, so its known members are
        // read as well.
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                problem(join(path, key), t::Text(language_, t::Fixed::Unknown));
        }
        return &value;
    }

    // The member `key`; null when it is missing (a problem when `required`).
    const Json* member(const Json& object, const std::string& path, const char* key, bool required) {
        // A key that is present with a null value counts as present; later kind checks report it.
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) problem(join(path, key), t::Text(language_, t::Fixed::Missing));
            return nullptr;
        }
        return &*it;
    }

    // A present value that is not a string is a problem even when the key is optional.
    std::optional<std::string> text(const Json& object, const std::string& path, const char* key, bool required) {
        const Json* value = member(object, path, key, required);
        if (!value) return std::nullopt;
        if (!value->is_string()) {
            problem(join(path, key), t::Text(language_, t::Fixed::ExpectedText));
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    std::optional<long long> number(const Json& object, const std::string& path, const char* key, long long lowest,
                                    long long highest) {
        // Never required here; callers that need the number first call member with required set
        // (noise, buttons' number).
        const Json* value = member(object, path, key, false);
        if (!value) return std::nullopt;
        // Fractions such as 1.5 are not integers and are reported as such.
        if (!value->is_number_integer()) {
            problem(join(path, key), t::Text(language_, t::Fixed::ExpectedNumber));
            return std::nullopt;
        }
        // An unsigned value beyond the long long maximum would wrap when read as long long. It is
        // turned into highest + 1, so the range check below reports it instead.
        const long long n = value->is_number_unsigned() && value->get<unsigned long long>() > 0x7FFFFFFFFFFFFFFFULL
                                ? highest + 1
                                : value->get<long long>();
        if (n < lowest || n > highest) {
            problem(join(path, key), t::OutsideRange(language_, n, lowest, highest));
            return std::nullopt;
        }
        return n;
    }

    // The list `key` (missing: empty), each element given to `each` with its path.
    template <typename F>
    void list(const Json& object, const std::string& path, const char* key, F each) {
        const Json* value = member(object, path, key, false);
        if (!value) return;
        // A missing list reads as empty. A value that is not a list gives one problem. Each
        // element otherwise gets a path such as "camcorder.bytes[0]".
        if (!value->is_array()) return problem(join(path, key), t::Text(language_, t::Fixed::ExpectedList));
        for (std::size_t i = 0; i < value->size(); ++i) each((*value)[i], index(join(path, key), i));
    }

    std::optional<ScenarioText> bothLanguages(const Json& object, const std::string& path, const char* key,
                                              bool required) {
        // Both "en" and "ja" are optional, but at least one must be non-empty: {"en": ""} alone is
        // a problem.
        const Json* value = member(object, path, key, required);
        if (!value) return std::nullopt;
        const std::string here = join(path, key);
        if (!this->object(*value, here, {"en", "ja"})) return std::nullopt;
        ScenarioText result;
        const auto en = text(*value, here, "en", false);
        const auto jp = text(*value, here, "ja", false);
        result.english = en.value_or("");
        result.japanese = jp.value_or("");
        if (result.english.empty() && result.japanese.empty()) {
            problem(here, t::Text(language_, t::Fixed::NoTextInEitherLanguage));
            return std::nullopt;
        }
        return result;
    }

    template <typename E>
    std::optional<E> choice(const Json& value, const std::string& path, const std::vector<std::string>& names) {
        if (!value.is_string()) {
            problem(path, t::Text(language_, t::Fixed::ExpectedText));
            return std::nullopt;
        }
        const std::string text = value.get<std::string>();
        const auto it = std::find(names.begin(), names.end(), text);
        if (it == names.end()) {
            problem(path, t::NotOneOf(language_, text, names));
            return std::nullopt;
        }
        return static_cast<E>(it - names.begin());
    }

    // A byte given as 1–2 hexadecimal digits in a text.
    std::optional<int> byte(const Json& object, const std::string& path, const char* key) {
        // The byte is required. hexNumber allows four digits, so the size check narrows it to two:
        // "a" and "0A" pass, "100" and "00FF" fail.
        const auto value = text(object, path, key, true);
        if (!value) return std::nullopt;
        const auto n = hexNumber(*value);
        if (!n || value->size() > 2) {
            problem(join(path, key), t::NotAByte(language_, *value));
            return std::nullopt;
        }
        return n;
    }

    std::optional<ScenarioAddress> address(const Json& object, const std::string& path) {
        // The page and the address are both read even when the page fails, so both problems are
        // told in one pass.
        const auto page = text(object, path, "page", true);
        std::optional<std::string> id;
        if (page && !(id = pageId(*page))) problem(join(path, "page"), t::NotAPage(language_, *page));
        const auto at = byte(object, path, "address");
        if (!id || !at) return std::nullopt;
        return ScenarioAddress{*id, *at};
    }

private:
    std::string file_;
    Language language_;
};

// A camcorder value that is not an object returns an empty camcorder; the problem already recorded
// keeps ParseScenario from returning a scenario.
ScenarioCamcorder readCamcorder(Reader& r, const Json& value, const std::string& path) {
    ScenarioCamcorder camcorder;
    if (!r.object(value, path,
                  {"bytes", "diagnosis", "switches", "lost-writes", "frozen-pages", "noise", "seed"}))
        return camcorder;
    r.list(value, path, "bytes", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "address", "value"})) return;
        const auto at = r.address(e, here);
        const auto v = r.byte(e, here, "value");
        if (at && v) camcorder.bytes.push_back({*at, *v});
    });
    // Each key must be an item name, and each value an even-length hex text of two digits per
    // byte, e.g. "0A1F" gives {10, 31}.
    if (const Json* diagnosis = r.member(value, path, "diagnosis", false)) {
        const std::string here = Reader::join(path, "diagnosis");
        if (diagnosis->is_object()) {
            for (const auto& [key, bytes] : diagnosis->items()) {
                const std::string place = Reader::join(here, key);
                // The key is wrapped in a Json so choice can check it like any other text value.
                const auto item = r.choice<ScenarioDiagnosisItem>(Json(key), place, kItemNames);
                if (!item) continue;
                if (!bytes.is_string()) {
                    r.problem(place, t::Text(r.language(), t::Fixed::ExpectedText));
                    continue;
                }
                const std::string text = bytes.get<std::string>();
                ScenarioDiagnosis entry{*item, {}};
                // An empty or odd-length text fails at once; the loop stops at the first pair that
                // is not hexadecimal.
                bool ok = !text.empty() && text.size() % 2 == 0;
                for (std::size_t i = 0; ok && i < text.size(); i += 2) {
                    const auto b = hexNumber(text.substr(i, 2));
                    ok = b.has_value();
                    if (ok) entry.bytes.push_back(*b);
                }
                if (ok)
                    camcorder.diagnosis.push_back(std::move(entry));
                else
                    r.problem(place, t::NotBytes(r.language(), text));
            }
        } else {
            r.problem(here, t::Text(r.language(), t::Fixed::ExpectedObject));
        }
    }
    r.list(value, path, "switches", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"name", "fault"})) return;
        const auto name = r.text(e, here, "name", true);
        const Json* fault = r.member(e, here, "fault", true);
        // A missing fault has already been reported by member, so choice runs only on a present
        // value.
        const auto kind = fault ? r.choice<SwitchFault>(*fault, Reader::join(here, "fault"), kFaultNames)
                                : std::nullopt;
        if (name && kind) camcorder.switches.push_back({*name, *kind});
    });
    r.list(value, path, "lost-writes", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "address", "times"})) return;
        const auto at = r.address(e, here);
        const auto times = r.number(e, here, "times", 0, 1000);
        // An absent "times" stands for 0 (every write). A present but invalid one drops the entry
        // after its problem.
        if (at && (times || !e.contains("times"))) camcorder.lostWrites.push_back({*at, static_cast<int>(times.value_or(0))});
    });
    r.list(value, path, "frozen-pages", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "times"})) return;
        const auto page = r.text(e, here, "page", true);
        const auto id = page ? pageId(*page) : std::nullopt;
        if (page && !id) r.problem(Reader::join(here, "page"), t::NotAPage(r.language(), *page));
        // Same rule as lost-writes: an absent "times" is 0, and an invalid one drops the entry.
        const auto times = r.number(e, here, "times", 0, 1000);
        if (id && (times || !e.contains("times")))
            camcorder.frozenPages.push_back({*id, static_cast<int>(times.value_or(0))});
    });
    r.list(value, path, "noise", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "address", "noise"})) return;
        const auto at = r.address(e, here);
        // number does not require its key, so presence is checked here to report a missing noise.
        if (!r.member(e, here, "noise", true)) return;
        const auto noise = r.number(e, here, "noise", 0, 255);
        if (at && noise) camcorder.noise.push_back({*at, static_cast<int>(*noise)});
    });
    // The range 0–4294967295 is exactly what std::uint32_t holds, so the cast cannot lose bits.
    if (const auto seed = r.number(value, path, "seed", 0, 4294967295LL))
        camcorder.seed = static_cast<std::uint32_t>(*seed);
    return camcorder;
}

ScenarioChecks readChecks(Reader& r, const Json& value, const std::string& path) {
    ScenarioChecks checks;
    if (!r.object(value, path,
                  {"ranges", "diagnosis", "buttons", "switches-checked", "untouched", "time-limit-minutes"}))
        return checks;
    r.list(value, path, "ranges", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "address", "low", "high"})) return;
        const auto at = r.address(e, here);
        const auto low = r.text(e, here, "low", true);
        const auto high = r.text(e, here, "high", true);
        // -1: no number (the problem is told); a range check wants both.
        const int lowN = low ? hexNumber(*low).value_or(-1) : -2;
        const int highN = high ? hexNumber(*high).value_or(-1) : -2;
        if (lowN == -1) r.problem(Reader::join(here, "low"), t::NotAByte(r.language(), *low));
        if (highN == -1) r.problem(Reader::join(here, "high"), t::NotAByte(r.language(), *high));
        if (lowN < 0 || highN < 0) return;
        // hexNumber takes up to four digits, so bytes above 0xFF are caught here. Example: low
        // "80", high "1FF" gives 511 and a problem at "high". Low "F0", high "10" instead fails as
        // upside down below.
        if (lowN > 0xFF || highN > 0xFF)
            return r.problem(Reader::join(here, highN > 0xFF ? "high" : "low"),
                             t::RangeOutside(r.language(), upper(*low), upper(*high)));
        if (lowN > highN) return r.problem(here, t::RangeUpsideDown(r.language(), upper(*low), upper(*high)));
        if (at) checks.ranges.push_back({*at, lowN, highN});
    });
    if (const Json* diagnosis = r.member(value, path, "diagnosis", false)) {
        const std::string here = Reader::join(path, "diagnosis");
        if (r.object(*diagnosis, here, {"read", "cleared"})) {
            if (const Json* read = r.member(*diagnosis, here, "read", false)) {
                if (read->is_boolean())
                    checks.diagnosisRead = read->get<bool>();
                else
                    r.problem(Reader::join(here, "read"), t::Text(r.language(), t::Fixed::ExpectedYesNo));
            }
            // Each clear may be listed once; a repeat such as ["codes", "codes"] is reported at
            // the second element.
            r.list(*diagnosis, here, "cleared", [&](const Json& e, const std::string& place) {
                const auto clear = r.choice<ScenarioClear>(e, place, kClearNames);
                if (!clear) return;
                if (std::find(checks.diagnosisCleared.begin(), checks.diagnosisCleared.end(), *clear) !=
                    checks.diagnosisCleared.end())
                    return r.problem(place, t::Twice(r.language(), e.get<std::string>()));
                checks.diagnosisCleared.push_back(*clear);
            });
        }
    }
    r.list(value, path, "buttons", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"kind", "number"})) return;
        const Json* kind = r.member(e, here, "kind", true);
        const auto k = kind ? r.choice<ScenarioButtonKind>(*kind, Reader::join(here, "kind"), kKindNames)
                            : std::nullopt;
        if (!r.member(e, here, "number", true)) return;
        // 99 * 12 = 1188 is the highest button number accepted.
        const auto number = r.number(e, here, "number", 1, 99 * 12);
        if (k && number) checks.buttons.push_back({*k, static_cast<int>(*number)});
    });
    r.list(value, path, "switches-checked", [&](const Json& e, const std::string& here) {
        // Any text is accepted; names are not matched against a switch table here.
        if (!e.is_string()) return r.problem(here, t::Text(r.language(), t::Fixed::ExpectedText));
        checks.switchesChecked.push_back(e.get<std::string>());
    });
    r.list(value, path, "untouched", [&](const Json& e, const std::string& here) {
        if (!r.object(e, here, {"page", "address"})) return;
        if (const auto at = r.address(e, here)) checks.untouched.push_back(*at);
    });
    // 0 to 1440 minutes, a full day; 0 means no limit.
    if (const auto minutes = r.number(value, path, "time-limit-minutes", 0, 24 * 60))
        checks.timeLimitMinutes = static_cast<int>(*minutes);
    return checks;
}

// Line and column (from 1) of byte `offset` of `text`.
std::pair<int, int> lineColumn(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}


}  // namespace

const std::string& ScenarioText::in(Language language) const {
    // The asked language falls back to the other when its text is empty; if both are empty the
    // result is empty.
    if (language == Language::Japanese) return japanese.empty() ? english : japanese;
    return english.empty() ? japanese : english;
}

const char* ScenarioItemName(ScenarioDiagnosisItem item) {
    // The returned pointer points into a static table and stays valid for the whole program.
    return kItemNames[static_cast<std::size_t>(item)].c_str();
}
const char* ScenarioClearName(ScenarioClear clear) {
    return kClearNames[static_cast<std::size_t>(clear)].c_str();
}
const char* ScenarioButtonKindName(ScenarioButtonKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)].c_str();
}
const char* SwitchFaultName(SwitchFault fault) {
    return kFaultNames[static_cast<std::size_t>(fault)].c_str();
}

ScenarioRead ParseScenario(const std::string& text, const std::string& fileName, Language language) {
    Reader r(fileName, language);
    ScenarioRead read;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // byte - 1 turns the library's position into an offset for lineColumn; 0 stays at the
        // start of the text.
        const auto [line, column] = lineColumn(text, error.byte == 0 ? 0 : error.byte - 1);
        // nlohmann's own words after its "[json.exception.parse_error.101] parse error at …: ".
        std::string what = error.what();
        // Only the text after the first ": " is kept. If there is no colon, the whole message
        // stays.
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        r.problem(t::LineColumn(language, line, column), t::Damaged(language, what));
        read.problems = std::move(r.problems);
        return read;
    }
    // Only a root that is not an object stops here. Unknown top-level keys are reported and
    // reading goes on.
    if (!r.object(doc, "",
                  {"title", "briefing", "model", "destination", "system", "camcorder", "checks"})) {
        read.problems = std::move(r.problems);
        return read;
    }
    Scenario scenario;
    if (auto title = r.bothLanguages(doc, "", "title", true)) scenario.title = *title;
    if (auto briefing = r.bothLanguages(doc, "", "briefing", true)) scenario.briefing = *briefing;
    // A missing model becomes empty text, but its Missing problem keeps the scenario from being
    // returned.
    scenario.model = r.text(doc, "", "model", true).value_or("");
    scenario.destination = r.text(doc, "", "destination", true).value_or("");
    if (const Json* system = r.member(doc, "", "system", true))
        if (const auto index = r.choice<int>(*system, "system", kSystems))
            scenario.system = kSystems[static_cast<std::size_t>(*index)];
    // The camcorder section may be left out and keeps its defaults; the checks section is
    // required.
    if (const Json* camcorder = r.member(doc, "", "camcorder", false))
        scenario.camcorder = readCamcorder(r, *camcorder, "camcorder");
    if (const Json* checks = r.member(doc, "", "checks", true)) scenario.checks = readChecks(r, *checks, "checks");
    read.problems = std::move(r.problems);
    // Partial values are dropped: a scenario is given only when the whole walk found nothing
    // wrong.
    if (read.problems.empty()) read.scenario = std::move(scenario);
    return read;
}

ScenarioRead ReadScenario(const std::filesystem::path& file, Language language) {
    // Binary mode stops newline translation, so the parser's byte positions match the text that
    // lineColumn counts.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScenarioRead read;
        // An unreadable file has no place inside it, so the place is left empty.
        read.problems.push_back({file.filename().string(), "", t::Text(language, t::Fixed::CannotRead)});
        return read;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseScenario(text, file.filename().string(), language);
}

std::string FormatScenario(const Scenario& s) {
    using Ordered = nlohmann::ordered_json;
    auto both = [](const ScenarioText& text) { return Ordered{{"en", text.english}, {"ja", text.japanese}}; };
    auto at = [](const ScenarioAddress& a) { return Ordered{{"page", a.page}, {"address", hex2(a.address)}}; };
    Ordered doc{{"title", both(s.title)},
                {"briefing", both(s.briefing)},
                {"model", s.model},
                {"destination", s.destination},
                {"system", s.system}};
    const ScenarioCamcorder& c = s.camcorder;
    // The camcorder and checks objects are always written, even empty, while each empty list
    // inside them is left out.
    Ordered camcorder = Ordered::object();
    if (!c.bytes.empty()) {
        Ordered& list = camcorder["bytes"] = Ordered::array();
        for (const auto& b : c.bytes) {
            Ordered e = at(b.at);
            e["value"] = hex2(b.value);
            list.push_back(e);
        }
    }
    if (!c.diagnosis.empty()) {
        Ordered& items = camcorder["diagnosis"] = Ordered::object();
        for (const auto& d : c.diagnosis) {
            std::string bytes;
            // The bytes are joined as hex pairs, e.g. {10, 31} gives "0A1F", the form
            // readCamcorder splits back in twos.
            for (int b : d.bytes) bytes += hex2(b);
            items[ScenarioItemName(d.item)] = bytes;
        }
    }
    if (!c.switches.empty()) {
        Ordered& list = camcorder["switches"] = Ordered::array();
        for (const auto& sw : c.switches) list.push_back({{"name", sw.name}, {"fault", SwitchFaultName(sw.fault)}});
    }
    if (!c.lostWrites.empty()) {
        Ordered& list = camcorder["lost-writes"] = Ordered::array();
        for (const auto& lost : c.lostWrites) {
            Ordered e = at(lost.at);
            // A times of 0 is left out, because an absent times reads back as 0.
            if (lost.times > 0) e["times"] = lost.times;
            list.push_back(e);
        }
    }
    if (!c.frozenPages.empty()) {
        Ordered& list = camcorder["frozen-pages"] = Ordered::array();
        for (const auto& frozen : c.frozenPages) {
            Ordered e{{"page", frozen.page}};
            if (frozen.times > 0) e["times"] = frozen.times;
            list.push_back(e);
        }
    }
    if (!c.noise.empty()) {
        Ordered& list = camcorder["noise"] = Ordered::array();
        for (const auto& n : c.noise) {
            Ordered e = at(n.at);
            e["noise"] = n.noise;
            list.push_back(e);
        }
    }
    // The seed is written only when set, so a camcorder without one keeps using the camcorder's
    // own seed.
    if (c.seed) camcorder["seed"] = *c.seed;
    doc["camcorder"] = camcorder;

    const ScenarioChecks& k = s.checks;
    Ordered checks = Ordered::object();
    if (!k.ranges.empty()) {
        Ordered& list = checks["ranges"] = Ordered::array();
        for (const auto& r : k.ranges) {
            Ordered e = at(r.at);
            e["low"] = hex2(r.low);
            e["high"] = hex2(r.high);
            list.push_back(e);
        }
    }
    // The diagnosis object is written when either part is set; "cleared" is then always present,
    // possibly as an empty list.
    if (k.diagnosisRead || !k.diagnosisCleared.empty()) {
        Ordered cleared = Ordered::array();
        for (auto clear : k.diagnosisCleared) cleared.push_back(ScenarioClearName(clear));
        checks["diagnosis"] = {{"read", k.diagnosisRead}, {"cleared", cleared}};
    }
    if (!k.buttons.empty()) {
        Ordered& list = checks["buttons"] = Ordered::array();
        for (const auto& b : k.buttons) list.push_back({{"kind", ScenarioButtonKindName(b.kind)}, {"number", b.number}});
    }
    if (!k.switchesChecked.empty()) checks["switches-checked"] = k.switchesChecked;
    if (!k.untouched.empty()) {
        Ordered& list = checks["untouched"] = Ordered::array();
        for (const auto& a : k.untouched) list.push_back(at(a));
    }
    // A zero limit is left out; reading an absent limit gives 0 again.
    if (k.timeLimitMinutes > 0) checks["time-limit-minutes"] = k.timeLimitMinutes;
    doc["checks"] = checks;
    // The text is indented by two spaces and ends with a newline.
    return doc.dump(2) + "\n";
}

}  // namespace tovme
