/*
 * Turns one run record into printable lines and a print request, and proposes a PDF file name. The
 * title is built from the row's fields, and the body is the tree from RecordTree flattened depth
 * first. Any note RecordTree sets goes between the title and the body.
 */
#include "core/records/RecordPrint.h"

#include "core/printing/PaperSetting.h"
#include "core/records/RecordDetail.h"
#include "core/records/RecordPath.h"
#include "core/records/RecordTexts.h"

namespace tovme {

namespace {

void addLines(std::vector<std::string>& lines, const std::vector<RecordNode>& nodes, int depth) {
    for (const RecordNode& node : nodes) {
        // Each child follows its parent directly, two more blanks in, so the print reads the tree
        // top to bottom.
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.text);
        addLines(lines, node.children, depth + 1);
    }
}

}  // namespace

std::vector<std::string> RecordPrintLines(const std::string& json, const RecordRow& row, Language language) {
    std::string title = RecordsWindowTitle(language) + "  " + row.date + " " + row.time + "  " + row.model;
    for (const std::string* part : {&row.dest, &row.serial})
        if (!part->empty()) title += " " + *part;
    if (const std::string button = RecordButtonText(row); !button.empty()) title += "  " + button;
    title += "  " + RecordOutcomeText(language, row);
    std::vector<std::string> lines{title, ""};
    std::string note;
    addLines(lines, RecordTree(json, language, &note), 0);
    // Inserted at index 2, after the title and its blank line, with a blank line of its own after
    // it.
    if (!note.empty()) lines.insert(lines.begin() + 2, {note, ""});
    return lines;
}

TextPrintRequest RecordPrintRequest(const std::string& json, const RecordRow& row, Workstation& ws) {
    TextPrintRequest request;
    request.lines = RecordPrintLines(json, row, ws.language);
    request.paperSetting = ReadPaperSetting(ws.installation().iniFile());
    request.now = ws.clock().localNow();
    return request;
}

std::string RecordPdfName(const RecordRow& row) {
    std::string date = row.date, time = row.time;
    // With dashes and colons gone, RecordNamePart turns refused characters into '_' and cuts the
    // name at 48 bytes, which can drop the end of the serial.
    std::erase(date, '-');
    std::erase(time, ':');
    std::string name = date + "-" + time + "-" + row.model;
    if (!row.serial.empty()) name += "-" + row.serial;
    return RecordNamePart(name) + ".pdf";
}

}  // namespace tovme
