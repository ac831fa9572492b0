/*
 * Converts a SimulatedUnitState to and from a line-based text file, and reads or writes that file.
 * FormatSimulatedUnit writes a header, the settings and rules, then each page as sixteen rows of
 * sixteen hexadecimal bytes. ParseSimulatedUnit reads the text back one trimmed line at a time and
 * hands each line to parseLine. parseLine throws LineError, which the caller turns into "line N:
 * reason". The header must come before any other entry, and a page line chooses the page that the
 * rows after it fill.
 */
#include "core/link/SimulatedUnitFile.h"

#include "core/link/KiroLibrary.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/HexDigits.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>
#include <vector>

namespace tovme {

namespace {

// The first line that is neither blank nor a comment must equal this text exactly; anything else
// is rejected before any entry is read.
constexpr std::string_view kHeader = "TovmeW simulated camcorder";

// Writes the low `digits` hexadecimal digits of value, most significant first, padded with zeros.
// Example: hex(0x3BC, 3) gives "3BC", hex(5, 2) gives "05", and hex(0x1234, 3) loses the top digit
// and gives "234".
std::string hex(int value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

// Main pages get one digit and sub pages two, both forms that parsePage reads back.
std::string pageId(int page) {
    return IsUnitSubPage(page) ? hex(page, 2) : hex(page, 1);
}

// A remaining count of 0 means the fault lasts until cleared and is written as always; parseCount
// turns always back into 0.
std::string countText(int remaining) {
    return remaining == 0 ? "always" : std::to_string(remaining);
}

// Splits on spaces and tabs only, skipping runs of them. The words are views into line and stay
// valid only while line does.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A trailing carriage return is dropped too, so files with CRLF line ends parse; a leading one is
// not.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A failure while reading one line: the parser adds the line number.
struct LineError {
    std::string what;
};

// A switch name as the rest of its line. A name that would not read back as it is (empty, blanks
// at either end, a line break, a leading quote) is written in quotes, with \" \\ \t \n \r.
bool needsQuotes(std::string_view name) {
    // Example: a name ending in a blank is quoted, while a name such as a"b, whose quote is
    // inside, is written bare, because parseName unquotes only names that start with a quote.
    if (name.empty() || name.front() == '"' || name.front() == ' ' || name.front() == '\t' ||
        name.back() == ' ' || name.back() == '\t')
        return true;
    return name.find_first_of("\r\n") != std::string_view::npos;
}

// Inside the quotes only the quote, the backslash, tab, line feed and carriage return are escaped;
// every other byte is copied as it is.
std::string nameText(std::string_view name) {
    if (!needsQuotes(name)) return std::string(name);
    std::string text = "\"";
    for (const char c : name) {
        switch (c) {
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            case '\t': text += "\\t"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
        }
    }
    return text + "\"";
}

std::string parseName(std::string_view rest) {
    // A name that does not start with a quote is taken as it stands, inner blanks included.
    if (rest.empty() || rest.front() != '"') return std::string(rest);
    std::string name;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            if (i + 1 != rest.size()) throw LineError{"text after the quoted switch name"};
            return name;
        }
        if (c != '\\') {
            name += c;
            continue;
        }
        // A backslash at the very end leaves the loop and is reported as a name that does not end.
        if (++i == rest.size()) break;
        switch (rest[i]) {
            case '"': name += '"'; break;
            case '\\': name += '\\'; break;
            case 't': name += '\t'; break;
            case 'n': name += '\n'; break;
            case 'r': name += '\r'; break;
            default: throw LineError{"unknown escape in the switch name"};
        }
    }
    throw LineError{"the quoted switch name does not end"};
}

// Whatever ParseHexDigits rejects for this word and digit limit becomes a LineError that quotes
// the word.
int parseHex(std::string_view word, std::size_t maxDigits, const char* what) {
    if (const auto value = ParseHexDigits(word, maxDigits)) return *value;
    throw LineError{std::string("bad ") + what + " \"" + std::string(word) + "\""};
}

// from_chars must consume the whole word, so "12x" and "+5" fail, as does any value outside
// lowest..highest.
long long parseDecimal(std::string_view word, long long lowest, long long highest, const char* what) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < lowest || value > highest)
        throw LineError{std::string("bad ") + what + " \"" + std::string(word) + "\""};
    return value;
}

// A decimal number such as 0.5, -1.25 or 64, within ±limit.
double parseReal(std::string_view word, double limit, const char* what) {
    double value = 0;
    // Besides partial words, infinities, NaN and values beyond ±limit are rejected.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) ||
        std::fabs(value) > limit)
        throw LineError{std::string("bad ") + what + " \"" + std::string(word) + "\""};
    return value;
}

// to_chars without a precision gives the shortest text that parses back to the same double, so
// gain and offset come back unchanged through parseReal.
std::string realText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);  // shortest exact form
    return std::string(text, result.ptr);
}

int parsePage(std::string_view word) {
    const int page = parseHex(word, 2, "page");
    // Up to two digits are read, then IsUnitPage decides whether such a page exists, whether main
    // or sub page.
    if (!IsUnitPage(page)) throw LineError{"no such page \"" + std::string(word) + "\""};
    return page;
}

// Write-enable entries and the sub-page register live on a main page: one digit.
int parseMainPage(std::string_view word) {
    return parseHex(word, 1, "page");
}

int parseByte(std::string_view word, const char* what) {
    // Exactly two digits are required, so 5 must be written 05.
    if (word.size() != 2) throw LineError{std::string("bad ") + what + " \"" + std::string(word) + "\""};
    return parseHex(word, 2, what);
}

int parseCount(std::string_view word) {
    // "always" gives 0, and a number must lie between 1 and 1000000, so a count of 0 can be
    // written only as always.
    return word == "always" ? 0 : static_cast<int>(parseDecimal(word, 1, 1000000, "count"));
}

// count includes the entry's keyword, while the message counts only the values. words is never
// empty here, because parseLine runs only on lines that are not blank.
void expectWords(const std::vector<std::string_view>& words, std::size_t count) {
    if (words.size() != count)
        throw LineError{"\"" + std::string(words[0]) + "\" takes " + std::to_string(count - 1) + " values"};
}

constexpr char kFollowForm[] =
    "a follow line reads: follow <page> <address> from <page> <address> gain <g> offset <o> noise <n>";
constexpr char kKeyForm[] =
    "a key line reads: key <command> <sub-command> sets|holds <page> <address> <value>";

UnitFollow parseFollow(const std::vector<std::string_view>& words, const SimulatedUnitState& state) {
    // The twelve words: follow, target page and address, from, source page and address, gain and
    // its value, offset and its value, noise and its value.
    if (words.size() != 12 || words[3] != "from" || words[6] != "gain" || words[8] != "offset" ||
        words[10] != "noise")
        throw LineError{kFollowForm};
    UnitFollow rule;
    rule.page = parsePage(words[1]);
    rule.address = parseByte(words[2], "address");
    rule.sourcePage = parsePage(words[4]);
    rule.sourceAddress = parseByte(words[5], "address");
    rule.gain = parseReal(words[7], 256, "gain");
    rule.offset = parseReal(words[9], 65536, "offset");
    rule.noise = static_cast<int>(parseDecimal(words[11], 0, 255, "noise"));
    // Only follows read so far are compared, so the second rule for a byte is the one reported.
    for (const auto& other : state.follows)
        if (other.page == rule.page && other.address == rule.address)
            throw LineError{"byte " + pageId(rule.page) + ":" + hex(rule.address, 2) +
                            " already follows another byte"};
    return rule;
}

UnitKeyEffect parseKeyEffect(const std::vector<std::string_view>& words) {
    // Exactly seven words, and the mode word must be sets or holds.
    if (words.size() != 7 || (words[3] != "sets" && words[3] != "holds")) throw LineError{kKeyForm};
    UnitKeyEffect effect;
    effect.command = parseByte(words[1], "command");
    effect.subCommand = parseByte(words[2], "sub-command");
    effect.kind = words[3] == "sets" ? UnitKeyEffectKind::Sets : UnitKeyEffectKind::Holds;
    effect.page = parsePage(words[4]);
    effect.address = parseByte(words[5], "address");
    effect.value = parseByte(words[6], "value");
    return effect;
}

// Reads one line of the file into the state; `page` is the page whose rows follow.
void parseLine(std::string_view line, SimulatedUnitState& state, int& page) {
    // The line is trimmed and not empty here, so words[0] exists.
    const auto words = splitWords(line);
    const std::string_view key = words[0];
    // A memory row starts with two hex digits and a colon, such as "A0:".
    if (key.size() == 3 && key[2] == ':') {
        // page starts at -1 in ParseSimulatedUnit, so rows that come before any page line fail.
        if (page < 0) throw LineError{"memory row outside a page"};
        const int row = parseHex(key.substr(0, 2), 2, "row");
        // Rows start on multiples of 0x10: "20:" is row 0x20 and "25:" is rejected. The 10 in the
        // message is hexadecimal, like the row keys.
        if (row % 16 != 0) throw LineError{"row \"" + std::string(key) + "\" is not a multiple of 10"};
        if (words.size() != 17) throw LineError{"a memory row holds 16 bytes"};
        for (int column = 0; column < 16; ++column) {
            const auto word = words[static_cast<std::size_t>(column) + 1];
            // "--" stores kNoByte, an absent byte. A row that is listed again overwrites the
            // earlier one.
            state.setByte(page, row + column, word == "--" ? kiro::kNoByte : parseByte(word, "byte"));
        }
    } else if (key == "page") {
        expectWords(words, 2);
        page = parsePage(words[1]);
        // A new page starts with every byte absent, so rows the file leaves out stay absent.
        if (state.pages.count(page)) throw LineError{"page " + pageId(page) + " is listed twice"};
        UnitPage none;
        none.fill(kiro::kNoByte);
        state.pages[page] = none;
    } else if (key == "version") {
        expectWords(words, 2);
        // Up to four hex digits are cast to 16 bits, so FFFF as written by the formatter reads
        // back as the same 16-bit pattern.
        state.version = static_cast<std::int16_t>(parseHex(words[1], 4, "version"));
    } else if (key == "port") {
        expectWords(words, 2);
        state.port = static_cast<std::int16_t>(parseHex(words[1], 4, "port"));
    } else if (key == "delay-ms") {
        expectWords(words, 2);
        state.delayMs = static_cast<int>(parseDecimal(words[1], 0, 60000, "delay"));
    } else if (key == "connected") {
        expectWords(words, 2);
        if (words[1] != "yes" && words[1] != "no") throw LineError{"connected is yes or no"};
        state.connected = words[1] == "yes";
    } else if (key == "sub-page-register") {
        expectWords(words, 5);
        // Words: page (one digit), address, sub-page data, normal data.
        state.subPage = UnitSubPageRegister{parseMainPage(words[1]), parseByte(words[2], "address"),
                                            parseByte(words[3], "data"), parseByte(words[4], "data")};
    } else if (key == "write-enable") {
        expectWords(words, 4);
        state.writeEnable.push_back(
            {parseMainPage(words[1]), parseByte(words[2], "address"), parseByte(words[3], "data")});
    } else if (key == "switch") {
        // At least eight words: the state word and one or more name words, so a name read from the
        // file is never empty.
        if (words.size() < 8)
            throw LineError{"a switch needs page, address, lower, upper, value, state, name"};
        UnitSwitch sw;
        sw.page = parsePage(words[1]);
        sw.address = parseByte(words[2], "address");
        sw.lower = parseByte(words[3], "lower bound");
        sw.upper = parseByte(words[4], "upper bound");
        sw.value = parseByte(words[5], "value");
        const std::string_view stateWord = words[6];
        // The state word splits at its first dash: "pressed-stuck" gives pressed and stuck, and
        // "released" gives released and no fault.
        const std::string_view pressedWord = stateWord.substr(0, stateWord.find('-'));
        const std::string_view faultWord =
            pressedWord.size() < stateWord.size() ? stateWord.substr(pressedWord.size() + 1) : "";
        if ((pressedWord != "pressed" && pressedWord != "released") ||
            (faultWord != "" && faultWord != "stuck" && faultWord != "dead"))
            throw LineError{"a switch is pressed or released, and may be -stuck or -dead"};
        sw.pressed = pressedWord == "pressed";
        sw.fault = faultWord == "stuck"  ? UnitSwitchFault::Stuck
                   : faultWord == "dead" ? UnitSwitchFault::Dead
                                         : UnitSwitchFault::None;
        // The value must lie within lower..upper, which also rejects a lower bound above the
        // upper.
        if (sw.lower > sw.upper || sw.value < sw.lower || sw.value > sw.upper)
            throw LineError{"the switch value lies outside its range"};
        // The name is the rest of the line and may hold blanks; quoted, it may be anything.
        const std::size_t afterState = static_cast<std::size_t>(words[6].data() - line.data()) + words[6].size();
        sw.name = parseName(trim(line.substr(afterState)));
        state.switches.push_back(std::move(sw));
    } else if (key == "watch") {
        expectWords(words, 4);
        // The write count is read back, so counting goes on across restarts.
        state.watches.push_back({parsePage(words[1]), parseByte(words[2], "address"),
                                 static_cast<int>(parseDecimal(words[3], 0, 2147483647LL, "count"))});
    } else if (key == "seed") {
        expectWords(words, 2);
        state.seed = static_cast<std::uint32_t>(parseDecimal(words[1], 0, 4294967295LL, "seed"));
    } else if (key == "follow") {
        state.follows.push_back(parseFollow(words, state));
    } else if (key == "key") {
        state.keyEffects.push_back(parseKeyEffect(words));
    } else if (key == "fault") {
        if (words.size() < 2) throw LineError{"a fault needs its kind"};
        UnitFault fault;
        // Read and write faults carry an address, page faults do not, and drop faults have no code
        // and store 0.
        if (words[1] == "read" || words[1] == "write") {
            expectWords(words, 6);
            fault.kind = words[1] == "read" ? UnitFaultKind::Read : UnitFaultKind::Write;
            fault.page = parsePage(words[2]);
            fault.address = parseByte(words[3], "address");
            // Fault codes must lie between -10 and -1.
            fault.code = static_cast<std::int16_t>(parseDecimal(words[4], -10, -1, "code"));
            fault.remaining = parseCount(words[5]);
        } else if (words[1] == "page") {
            expectWords(words, 5);
            fault.kind = UnitFaultKind::Page;
            fault.page = parsePage(words[2]);
            fault.code = static_cast<std::int16_t>(parseDecimal(words[3], -10, -1, "code"));
            fault.remaining = parseCount(words[4]);
        } else if (words[1] == "drop") {
            expectWords(words, 5);
            fault.kind = UnitFaultKind::Drop;
            fault.page = parsePage(words[2]);
            fault.address = parseByte(words[3], "address");
            fault.code = 0;
            fault.remaining = parseCount(words[4]);
        } else {
            throw LineError{"a fault is read, write, drop or page"};
        }
        state.faults.push_back(fault);
    } else {
        throw LineError{"unknown entry \"" + std::string(key) + "\""};
    }
}

}  // namespace

// Entries are written in a fixed order: settings, sub-page register, write-enable entries,
// switches, watches, faults, seed, follows, key effects and pages. After the header, the parser
// takes them in any order except that rows must follow their page line.
std::string FormatSimulatedUnit(const SimulatedUnitState& state) {
    std::ostringstream out;
    out << kHeader << "\n"
        << "# Numbers are hexadecimal, except fault codes, counts, the delay, the seed and the gain,\n"
        << "# offset and noise of a follow line; -- is a byte the camcorder does not have.\n";
    // The version is written as its 16-bit pattern in four digits, the form the parser casts back.
    out << "version " << hex(static_cast<std::uint16_t>(state.version), 4) << "\n";
    // At least the three digits of the usual ports (378, 278, 3BC), four when the port needs them:
    // the reader takes up to four.
    const int port = static_cast<std::uint16_t>(state.port);
    // Example: port 0x378 is written 378, and port 0x1000 is written 1000.
    out << "port " << hex(port, port > 0xFFF ? 4 : 3) << "\n";
    out << "delay-ms " << state.delayMs << "\n";
    out << "connected " << (state.connected ? "yes" : "no") << "\n";
    if (state.subPage) {
        const auto& r = *state.subPage;
        out << "# page address sub-page-data normal-data\n"
            << "sub-page-register " << hex(r.page, 1) << " " << hex(r.address, 2) << " " << hex(r.subData, 2)
            << " " << hex(r.normalData, 2) << "\n";
    }
    for (const auto& entry : state.writeEnable)
        out << "write-enable " << hex(entry.page, 1) << " " << hex(entry.address, 2) << " "
            << hex(entry.data, 2) << "\n";
    if (!state.switches.empty()) out << "# switch page address lower upper value state name\n";
    for (const auto& sw : state.switches)
        out << "switch " << pageId(sw.page) << " " << hex(sw.address, 2) << " " << hex(sw.lower, 2) << " "
            << hex(sw.upper, 2) << " " << hex(sw.value, 2) << " " << (sw.pressed ? "pressed" : "released")
            << (sw.fault == UnitSwitchFault::Stuck  ? "-stuck"
                : sw.fault == UnitSwitchFault::Dead ? "-dead"
                                                    : "")
            << " " << nameText(sw.name) << "\n";
    if (!state.watches.empty()) out << "# watch page address writes (decimal)\n";
    for (const auto& watch : state.watches)
        out << "watch " << pageId(watch.page) << " " << hex(watch.address, 2) << " " << watch.writes << "\n";
    for (const auto& fault : state.faults) {
        if (fault.kind == UnitFaultKind::Drop)
            out << "fault drop " << pageId(fault.page) << " " << hex(fault.address, 2) << " "
                << countText(fault.remaining) << "\n";
        else if (fault.kind == UnitFaultKind::Page)
            out << "fault page " << pageId(fault.page) << " " << fault.code << " "
                << countText(fault.remaining) << "\n";
        else
            out << "fault " << (fault.kind == UnitFaultKind::Read ? "read " : "write ") << pageId(fault.page)
                << " " << hex(fault.address, 2) << " " << fault.code << " " << countText(fault.remaining)
                << "\n";
    }
    if (!state.follows.empty())
        out << "# follow page address from page address gain g offset o noise n: the byte reads as\n"
            << "# round(g * source + o) + a draw from -n..n, kept within 00-FF\n";
    // The seed is written when follow rules use it or when it differs from a default state's seed;
    // otherwise the parser's default already gives the same value.
    if (!state.follows.empty() || state.seed != SimulatedUnitState{}.seed)
        out << "seed " << state.seed << "\n";
    for (const auto& rule : state.follows)
        out << "follow " << pageId(rule.page) << " " << hex(rule.address, 2) << " from "
            << pageId(rule.sourcePage) << " " << hex(rule.sourceAddress, 2) << " gain " << realText(rule.gain)
            << " offset " << realText(rule.offset) << " noise " << rule.noise << "\n";
    if (!state.keyEffects.empty()) out << "# key command sub-command sets|holds page address value\n";
    for (const auto& effect : state.keyEffects)
        out << "key " << hex(effect.command, 2) << " " << hex(effect.subCommand, 2) << " "
            << (effect.kind == UnitKeyEffectKind::Sets ? "sets " : "holds ") << pageId(effect.page) << " "
            << hex(effect.address, 2) << " " << hex(effect.value, 2) << "\n";
    // Each page is written whole, sixteen rows of sixteen bytes, in the map's iteration order.
    for (const auto& [page, bytes] : state.pages) {
        out << "page " << pageId(page) << "\n";
        for (int row = 0; row < 256; row += 16) {
            out << hex(row, 2) << ":";
            for (int column = 0; column < 16; ++column) {
                const int value = bytes[static_cast<std::size_t>(row + column)];
                // Any negative entry is written as "--".
                out << " " << (value < 0 ? std::string("--") : hex(value, 2));
            }
            out << "\n";
        }
    }
    return out.str();
}

std::optional<SimulatedUnitState> ParseSimulatedUnit(std::string_view text, std::string* error) {
    SimulatedUnitState state;
    // The default state's pages are cleared, so only the pages listed in the file exist.
    state.pages.clear();
    int page = -1;
    int lineNumber = 0;
    bool headerSeen = false;
    while (!text.empty()) {
        // A last line without a line feed is still read: find gives npos, and substr takes the
        // rest.
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Line numbers count every line, blank and comment lines too, starting at 1.
        ++lineNumber;
        const std::string_view line = trim(raw);
        // Only lines whose first non-blank character is # are comments; a # later in a line
        // belongs to the entry.
        if (line.empty() || line.front() == '#') continue;
        try {
            if (!headerSeen) {
                if (line != kHeader) throw LineError{"this is not a simulated camcorder file"};
                headerSeen = true;
                continue;
            }
            parseLine(line, state, page);
        } catch (const LineError& e) {
            // Parsing stops at the first bad line, and nothing of the partly filled state is
            // returned.
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + e.what;
            return std::nullopt;
        }
    }
    // Text with only blank or comment lines is reported as empty.
    if (!headerSeen) {
        if (error) *error = "the file is empty";
        return std::nullopt;
    }
    return state;
}

std::optional<SimulatedUnitState> LoadSimulatedUnit(const std::filesystem::path& file, std::string* error) {
    // An unreadable file and a malformed one get different messages, and both name the file.
    const auto text = ReadWholeFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string reason;
    auto state = ParseSimulatedUnit(*text, &reason);
    if (!state && error) *error = file.string() + ", " + reason;
    return state;
}

bool SaveSimulatedUnit(const std::filesystem::path& file, const SimulatedUnitState& state,
                       std::string* error) {
    std::error_code ec;
    // A failure to create the directories is not reported on its own; only the write's result
    // decides the answer.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The whole state is formatted and passed to WriteFileAtomically, and a false result becomes
    // the error text.
    if (WriteFileAtomically(file, FormatSimulatedUnit(state))) return true;
    if (error) *error = "cannot write " + file.string();
    return false;
}

}  // namespace tovme
