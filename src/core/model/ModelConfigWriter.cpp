/*
 * Turns a ModelConfig back into the text of a configuration file and writes it. CheckWritable
 * rejects content the format cannot carry. FormatModelConfig renders the items in a fixed order,
 * every line ending in CR LF: the version, No1, the No2 and No3 page lists each with one
 * full-range line per page, No4 with its count and entries, No5 only when a sub-page box is
 * ticked, and No10. WriteModelConfig checks the names, then the content, and only then writes the
 * file atomically under the resolved name.
 */
#include "core/model/ModelConfig.h"

#include "core/model/ConfigSyntax.h"
#include "core/model/ModelPaths.h"
#include "core/model/TextFile.h"
#include "core/model/VersionStamp.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/PathResolver.h"

#include <array>
#include <cstdio>

namespace tovme {

namespace {

using syntax::IsHex;
using syntax::TrimBlanks;
using syntax::Upper;

bool fitsOnOneItem(std::string_view text) {
    // A comma or line break in the model name would split the No1 item when the file is read back.
    return text.find_first_of(",\r\n") == std::string_view::npos;
}

// The reader's key-input rule, applied after trimming. Three empty fields pass and are written as
// "No10,..".
bool keyInputWritable(const KeyInputProhibition& key) {
    const std::string_view page = TrimBlanks(key.page), address = TrimBlanks(key.address),
                           bit = TrimBlanks(key.bit);
    return (page.empty() || IsHex(page, 1)) && (address.empty() || IsHex(address, 2)) &&
           (bit.empty() || (bit.size() == 1 && bit[0] >= '0' && bit[0] <= '7'));
}

bool isByte(int value) {
    return value >= 0 && value <= 0xFF;
}

std::string hexPair(int value) {
    char text[3];
    // Masking to one byte keeps snprintf to two digits, which fit the three-character buffer with
    // its terminator.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value) & 0xFFu);
    return text;
}

}  // namespace

// Written here only means that the content can be written.
ConfigWriteResult CheckWritable(const ModelConfig& config) {
    if (!fitsOnOneItem(config.model)) return ConfigWriteResult::BadContent;
    for (const auto& id : config.pageIds)
        if (PageBoxIndex(id) < 0) return ConfigWriteResult::BadContent;
    for (const auto& entry : config.writeEnable)
        if (!IsHex(entry.page, 1) || !IsHex(entry.address, 2) || !IsHex(entry.data, 2))
            return ConfigWriteResult::BadContent;
    if (!keyInputWritable(config.keyInput)) return ConfigWriteResult::BadContent;
    if (const auto& sub = config.subPage; sub && !(isByte(sub->page) && isByte(sub->address) &&
                                                   isByte(sub->subPageData) && isByte(sub->normalData)))
        return ConfigWriteResult::BadContent;
    return ConfigWriteResult::Written;
}

std::string FormatModelConfig(const ModelConfig& config) {
    // One flag per page box, so duplicate ids collapse into one and ids naming no box are dropped.
    std::array<bool, kPageBoxCount> ticked{};
    for (const auto& id : config.pageIds)
        if (const int box = PageBoxIndex(id); box >= 0) ticked[static_cast<std::size_t>(box)] = true;

    std::string text;
    const auto line = [&text](std::string_view content) {
        text += TrimBlanks(content);
        text += "\r\n";
    };
    // Ids as the lists write them: "0" + page digit, "0A".."0F", "1A".."1F".
    const auto listId = [](int box) { return box < 16 ? "0" + PageBoxId(box) : PageBoxId(box); };
    // Nothing is written for a block with no ticked box. Each ticked page gets one range line
    // covering 00-FF. No2 names the page by its plain id in the range line (list "05", range
    // "5:00-FF"), while No3 reuses the list id (for example "0A:00-FF").
    const auto pageBlock = [&](const char* tag, int firstBox, int endBox, bool rangeWithListId) {
        std::string list;
        std::vector<std::string> ranges;
        for (int box = firstBox; box < endBox; ++box) {
            if (!ticked[static_cast<std::size_t>(box)]) continue;
            if (!list.empty()) list += '.';
            list += listId(box);
            ranges.push_back((rangeWithListId ? listId(box) : PageBoxId(box)) + ":00-FF");
        }
        if (list.empty()) return;
        line(std::string(tag) + list);
        for (const auto& range : ranges) line(range);
    };

    line("Version=" + ProgramVersionText());
    line("No1," + config.model);
    pageBlock("No2,", 0, 10, false);
    pageBlock("No3,", 10, kPageBoxCount, true);
    // The count comes from the same vector the entries are written from, so it matches the entry
    // lines the reader will expect.
    line("No4," + std::to_string(config.writeEnable.size()));
    for (const auto& entry : config.writeEnable)
        line(Upper(entry.page) + ":" + Upper(entry.address) + ":" + Upper(entry.data));
    bool hasSubPages = false;
    for (int box = 16; box < kPageBoxCount; ++box)
        hasSubPages = hasSubPages || ticked[static_cast<std::size_t>(box)];
    // The sub-page record is dropped from the file when no box from 16 up is ticked, even if one
    // is set.
    if (hasSubPages && config.subPage) {
        const auto& sub = *config.subPage;
        line("No5," + hexPair(sub.page) + "," + hexPair(sub.address) + "," + hexPair(sub.subPageData) + ":" +
             hexPair(sub.normalData));
    }
    const auto& key = config.keyInput;
    // No10 is always written, even with every field empty.
    line("No10," + Upper(TrimBlanks(key.page)) + "." + Upper(TrimBlanks(key.address)) + "." +
         std::string(TrimBlanks(key.bit)));
    return text;
}

ConfigWriteResult WriteModelConfig(const std::filesystem::path& folder, const std::string& model,
                                   const std::string& destination, const ModelConfig& config) {
    const std::string name = CfgFileName(model, destination);
    if (!IsPlainName(model) || !IsPlainName(destination) || !IsPlainName(name))
        return ConfigWriteResult::BadName;
    if (const auto check = CheckWritable(config); check != ConfigWriteResult::Written) return check;
    // Replace a Windows-made file whose name differs only in case rather than writing a twin.
    const auto file = ResolvePath(folder, name);
    return WriteFileAtomically(file, FormatModelConfig(config)) ? ConfigWriteResult::Written
                                                                : ConfigWriteResult::WriteFailed;
}

}  // namespace tovme
