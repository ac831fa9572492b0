/*
 * Small checks on configuration text: spotting the Version mark, judging a file's format from its
 * first comma-separated item, and mapping page ids to the editor's 22 page boxes and back.
 */
#include "core/model/ModelConfig.h"

#include "core/model/ConfigSyntax.h"
#include "core/model/TextFile.h"

#include <cctype>

namespace tovme {

bool IsVersionLine(std::string_view text) {
    static constexpr std::string_view kMark = "version";
    if (text.size() < kMark.size()) return false;
    for (std::size_t i = 0; i < kMark.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kMark[i]) return false;
    return true;
}

ConfigFormat CheckConfigFormat(const std::filesystem::path& file) {
    const FileText text = ReadTextFile(file);
    if (text.status == FileStatus::Missing) return ConfigFormat::Missing;
    if (text.status != FileStatus::Read) return ConfigFormat::Unreadable;
    const auto lines = SplitLines(text.bytes);
    // Nothing to read is a read error, as reading past the end of the file was.
    if (lines.empty()) return ConfigFormat::Unreadable;
    std::string_view first = lines.front();
    // Only the text before the first comma, trimmed of blanks, is tested, so "  Version=3.0,x"
    // counts as the current format.
    first = syntax::TrimBlanks(first.substr(0, first.find(',')));
    return IsVersionLine(first) ? ConfigFormat::Current : ConfigFormat::Old;
}

int PageBoxIndex(std::string_view pageId) {
    // Lower-case hex digits are refused here, so "a" gives -1 while "A" gives 10.
    if (pageId.size() == 1 && syntax::IsHexDigit(pageId[0]) &&
        !std::islower(static_cast<unsigned char>(pageId[0])))
        return syntax::HexValue(pageId);
    // A two-character id must be exactly 1A to 1F, which gives boxes 16 to 21; for example, "1C"
    // gives 18.
    if (pageId.size() == 2 && pageId[0] == '1' && pageId[1] >= 'A' && pageId[1] <= 'F')
        return 16 + (pageId[1] - 'A');
    return -1;
}

std::string PageBoxId(int box) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (box >= 0 && box < 16) return std::string(1, kDigits[box]);
    if (box >= 16 && box < kPageBoxCount) return std::string("1") + static_cast<char>('A' + box - 16);
    return {};
}

}  // namespace tovme
