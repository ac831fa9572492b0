/*
 * Defines the field lists of the Action List, button-step and Work tables, and finds the Process
 * folder. Also maps a 1-based button number to its page and to its position on that page, at
 * twelve buttons a page.
 */
#include "core/autotest/AutoTestTables.h"

#include "core/shell/PathResolver.h"

namespace tovme {

namespace {

constexpr int kInteger = 3;
constexpr int kText = 10;

// The button table and Work share these twelve fields and differ only in the size text given to
// Page.
std::vector<TableField> stepFields(const char* pageSize) {
    return {{"BNo", kInteger, ""},        {"No", kInteger, ""},       {"ButtonNo", kInteger, ""},
            {"ButtonTitle", kText, "30"}, {"Mode", kText, "15"},      {"ModeNo", kInteger, ""},
            {"Action", kText, "40"},      {"Page", kText, pageSize},  {"Time", kText, "4"},
            {"Data", kText, "2"},         {"NextStep", kInteger, ""}, {"Run", kText, "3"}};
}

}  // namespace

const std::vector<TableField>& ActionListFields() {
    static const std::vector<TableField> fields{
        {"No", kInteger, ""},    {"Page", kText, "1"},  {"Time", kText, "4"},    {"Data", kText, "2"},
        {"Action", kText, "40"}, {"Mode", kText, "15"}, {"ModeNo", kInteger, ""}};
    return fields;
}

const std::vector<TableField>& ButtonStepFields() {
    // Page is made with size 0: the engine's default width.
    static const std::vector<TableField> fields = stepFields("0");
    return fields;
}

const std::vector<TableField>& WorkFields() {
    static const std::vector<TableField> fields = stepFields("1");
    return fields;
}

std::filesystem::path ProcessFolder(const std::filesystem::path& modelRoot) {
    return ResolvePath(modelRoot, "Process");
}

// Example: button 13 gives (12)/12+1 = page 2, and (12)%12+1 = position 1. Button 12 stays on page
// 1 at position 12, and FirstButtonOfPage(2) gives 13 again.
int ButtonPage(int buttonNo) {
    return (buttonNo - 1) / kButtonsPerPage + 1;
}

int ButtonPosition(int buttonNo) {
    return (buttonNo - 1) % kButtonsPerPage + 1;
}

int FirstButtonOfPage(int page) {
    return kButtonsPerPage * (page - 1) + 1;
}

}  // namespace tovme
