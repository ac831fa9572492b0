/*
 * Makes a demo model's switch check table: fixed key lines, each an A/D input whose value bands
 * name its switches, turned into table rows and written through SwitchTableMaker. DemoSwitchRows
 * lays out the rows from keyLines, firstAddress and DemoSwitchPage. WriteDemoSwitchCheck creates
 * the file, adds the rows in order, sorts and closes it, and turns every message box the maker
 * raised into a problem.
 */
#include "core/demo/DemoSwitchCheck.h"

#include "core/demo/DemoMessages.h"
#include "core/switchcheck/SwitchTableMaker.h"

#include <cstdio>

namespace tovme {

namespace fs = std::filesystem;

namespace {

// One key line: the switches share an A/D input whose value falls into one band per switch;
// with no switch pressed it reads E0-FF, above every band.
struct KeyLine {
    int offset;  // from the model's first switch address
    std::vector<const char*> names;
};

constexpr int kBandWidth = 0x1C;

// Every model gets seven lines; MZT-RX22 and VZ-HC5 also get an eighth at offset 7.
std::vector<KeyLine> keyLines(const std::string& model) {
    std::vector<KeyLine> lines{
        {4, {"CASSETTE IN", "REC PROOF", "TAPE TOP", "TAPE END", "DEW", "CASSETTE LID OPEN"}},
        {0, {"STOP", "REW", "PLAY", "FF", "PAUSE", "REC", "SLOW", "EJECT"}},
        {1, {"START/STOP", "PHOTO", "ZOOM T", "ZOOM W", "BACK LIGHT", "FADER", "FOCUS", "EXPOSURE"}},
        {2, {"MENU", "EXEC", "UP", "DOWN", "DISPLAY", "DATA CODE", "TITLE", "END SEARCH"}},
        {3, {"POWER OFF", "POWER CAMERA", "POWER VTR", "POWER MEMORY"}},
        {5,
         {"EDIT SEARCH +", "EDIT SEARCH -", "REC REVIEW", "PROGRAM AE", "WHITE BALANCE", "NIGHT SHOT",
          "STEADY SHOT"}},
        {6, {"LCD OPEN", "LCD MIRROR", "VIEWFINDER OUT", "BATTERY RELEASE", "HEADPHONE"}},
    };
    if (model == "MZT-RX22") lines.push_back({7, {"REMOTE SENSOR", "TALLY", "WIDE SELECT", "DEMO MODE"}});
    if (model == "VZ-HC5")
        lines.push_back({7, {"MEMORY PLAY", "MEMORY INDEX", "MEMORY DELETE", "MEMORY MIX"}});
    return lines;
}

// The first switch address of each demo model, apart so the tables differ.
int firstAddress(const std::string& model) {
    if (model == "MZT-KQ40") return 0x60;
    if (model == "MZT-RX22") return 0x28;
    // Any other name, VZ-HC5 among them, gets A0.
    return 0xA0;
}

std::string hex(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

}  // namespace

// Gives the last one-digit page of the model, or 0 when it has none: MZT-RX22 gives 3 and MZT-KQ40
// gives 5.
std::string DemoSwitchPage(const DemoModel& model) {
    std::string page;
    for (const auto& id : model.config.pageIds)
        if (id.size() == 1 && id[0] >= '0' && id[0] <= '9') page = id;
    return page.empty() ? "0" : page;
}

std::vector<SwitchRow> DemoSwitchRows(const DemoModel& model) {
    const std::string& name = model.config.model;
    std::vector<SwitchRow> rows;
    for (const KeyLine& line : keyLines(name)) {
        for (std::size_t band = 0; band < line.names.size(); ++band) {
            // Band i covers i × 1C up to i × 1C + 1B. For example, PLAY, the third switch on line
            // offset 0 of MZT-KQ40, reads 38-53 at address 60; the eighth band ends at DF, below
            // the idle E0.
            const int lower = static_cast<int>(band) * kBandWidth;
            rows.push_back({0, DemoSwitchPage(model), hex(firstAddress(name) + line.offset),
                            hex(lower) + "-" + hex(lower + kBandWidth - 1), line.names[band]});
        }
    }
    return rows;
}

bool WriteDemoSwitchCheck(const fs::path& modelRoot, const DemoModel& model,
                          std::vector<std::string>& problems) {
    const std::string& name = model.config.model;
    DemoMessages messages;
    SwitchTableMaker maker(ModelDataEnv{messages, Language::English, {}}, KeychkFolder(modelRoot));
    // Creation must report Made. Then the rows are added in turn, stopping at the first refusal,
    // and the sort runs only if every step so far succeeded.
    bool ok = maker.create(name) == SwitchCreate::Made &&
              maker.open(KeychkFolder(modelRoot) / (name + kSwitchCheckExtension));
    for (const SwitchRow& row : DemoSwitchRows(model)) {
        if (!ok) break;
        SwitchBoxes boxes{maker.title(), "", row.page, row.address, row.data, row.name};
        ok = maker.add(boxes) == SwitchEdit::Done;
    }
    ok = ok && maker.finalSort();
    // The table is closed whatever happened; success needs every step to succeed and no box to be
    // shown.
    maker.close();
    for (const auto& text : messages.shown) problems.push_back(name + kSwitchCheckExtension + ": " + text);
    return ok && messages.shown.empty();
}

}  // namespace tovme
