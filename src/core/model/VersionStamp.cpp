#include "core/model/VersionStamp.h"

#include "core/model/ModelConfig.h"
#include "core/model/TextFile.h"
#include "core/shell/AtomicFile.h"

#include <cmath>
#include <string_view>

namespace tovme {

namespace {

// The leading number of a text: blanks, a sign, digits and a decimal fraction; 0 when there
// is none ("3.0" → 3, "2.6x" → 2.6, "x" → 0).
double leadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    double sign = 1;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) sign = text[pos++] == '-' ? -1 : 1;
    double value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10 + (text[pos] - '0');
    if (pos < text.size() && text[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
            value += (text[pos] - '0') * scale;
    }
    return sign * value;
}

double roundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// The stamp was a 16-bit whole number; a larger one could not be read.
constexpr double kLargestStamp = 32767;

bool writeStamp(const std::filesystem::path& languageFile, const std::string& version) {
    return WriteFileAtomically(languageFile, "Font=2\r\nVersion=" + version + "\r\n");
}

}  // namespace

int ReadVersionStamp(const std::filesystem::path& languageFile) {
    const FileText file = ReadTextFile(languageFile);
    if (file.status != FileStatus::Read) return kStampUnreadable;
    for (const auto& line : SplitLines(file.bytes)) {
        if (!IsVersionLine(line)) continue;
        const double stamp =
            roundHalfToEven(leadingNumber(line.size() > 8 ? std::string_view(line).substr(8) : ""));
        if (stamp > kLargestStamp) return kStampUnreadable;
        return stamp <= 2 ? kStampNeedsUpdate : static_cast<int>(stamp);
    }
    return kStampNeedsUpdate;
}

std::string ProgramVersionText() {
    return std::to_string(TOVME_VERSION_MAJOR) + "." + std::to_string(TOVME_VERSION_MINOR);
}

bool StampOlderThanProgram(int stamp) {
    // A whole number is below major.minor when it is below major, or equals it and minor is not 0.
    return stamp < TOVME_VERSION_MAJOR || (stamp == TOVME_VERSION_MAJOR && TOVME_VERSION_MINOR > 0);
}

bool WriteVersionStamp(const std::filesystem::path& languageFile) {
    return writeStamp(languageFile, ProgramVersionText());
}

bool WriteRestoredVersionStamp(const std::filesystem::path& languageFile) {
    return writeStamp(languageFile, "2.1");
}

}  // namespace tovme
