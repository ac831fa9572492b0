/*
 * Turns the rows of a model's switch table into the list the check polls, and reports a table that
 * breaks the page, group or row limits. BuildSwitchList walks the rows once in stored order. It
 * opens a new address group whenever the address text changes and gives each switch the index of
 * its group. LoadSwitchList reads the table, builds the list and shows the matching warning when
 * either step fails.
 */
#include "core/switchcheck/SwitchList.h"

#include "core/shell/HexText.h"
#include "core/shell/Messages.h"
#include "core/shell/TextGetters.h"

namespace tovme {

namespace {

// When the text is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
// text is erased.
std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool isDecimalDigit(const std::string& page) {
    return page.size() == 1 && page[0] >= '0' && page[0] <= '9';
}

// Data "20-3F" takes its lower bound from "20" and its upper bound from "3F"; data shorter than
// two characters uses its whole text for the upper bound.
SwitchEntry entryOf(const SwitchRow& row, int group) {
    SwitchEntry entry;
    entry.name = withoutTrailingBlanks(row.name);
    entry.lower = HexPairToInt(row.data.substr(0, 2));
    entry.upper = HexPairToInt(row.data.size() >= 2 ? row.data.substr(row.data.size() - 2) : row.data);
    entry.group = group;
    return entry;
}

}  // namespace

SwitchListBuild BuildSwitchList(const std::vector<SwitchRow>& rows) {
    SwitchListBuild build;
    SwitchList& list = build.list;
    // An empty table gives an empty list with no fault; LoadSwitchList never gets here with one,
    // since Empty is refused first.
    if (rows.empty()) return build;
    // The check reads the page as a decimal digit: any other page would read page 0 instead.
    if (!isDecimalDigit(rows.front().page)) {
        build.fault = SwitchListFault::Page;
        return build;
    }
    list.pageText = rows.front().page;
    list.page = list.pageText[0] - '0';
    int inGroup = 0;
    for (const SwitchRow& row : rows) {
        if (row.page != list.pageText) {
            build.fault = SwitchListFault::Page;
            return build;
        }
        // Only consecutive rows share a group: addresses 10, 10, 11, 10 make three groups, the
        // last 10 starting a fresh one that counts toward the limit of 16.
        if (list.groups.empty() || row.address != list.groups.back().addressText) {
            if (static_cast<int>(list.groups.size()) == kMaxSwitchGroups) {
                build.fault = SwitchListFault::Address;
                return build;
            }
            list.groups.push_back({HexPairToInt(row.address), row.address});
            inGroup = 0;
        }
        // The count restarts with each group, so the ninth row of one run is the Data fault.
        if (++inGroup > kMaxSwitchesPerGroup) {
            build.fault = SwitchListFault::Data;
            return build;
        }
        list.switches.push_back(entryOf(row, static_cast<int>(list.groups.size()) - 1));
    }
    return build;
}

std::string SwitchListFaultText(Language language, SwitchListFault fault) {
    switch (fault) {
        case SwitchListFault::Page:
            return InputErrorText(language, 1);
        case SwitchListFault::Address:
            return InputErrorText(language, 2);
        case SwitchListFault::Data:
            return InputErrorText(language, 3);
        case SwitchListFault::None:
            break;
    }
    return {};
}

std::string SwitchFileMissingText(Language language) {
    return language == Language::Japanese ? "ﾌｧｲﾙ(*.kch)が見つかりません。" : "The Model no Supported.";
}

std::optional<SwitchList> LoadSwitchList(const ModelDataEnv& env, const std::filesystem::path& file,
                                         std::string_view model) {
    const SwitchTableRead read = ReadSwitchTable(file, model, env.database.password);
    if (read.status != SwitchTableRead::Status::Read) {
        msgBox(env.messages, SwitchFileMissingText(env.language), MsgButtons::Ok, MsgIcon::Exclamation);
        return std::nullopt;
    }
    SwitchListBuild build = BuildSwitchList(read.rows);
    if (build.fault != SwitchListFault::None) {
        msgBox(env.messages, SwitchListFaultText(env.language, build.fault), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return std::nullopt;
    }
    return std::move(build.list);
}

}  // namespace tovme
