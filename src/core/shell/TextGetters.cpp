#include "core/shell/TextGetters.h"

#include <initializer_list>

#include "core/shell/StringTable.h"

namespace tovme {

namespace {

struct Span {
    int first;
    int last;
};

// The text of number n of a group starting at `base`, when n lies in one of `spans`.
std::string groupText(Language language, int base, int n, std::initializer_list<Span> spans) {
    for (const Span& span : spans)
        if (n >= span.first && n <= span.last) return LocalText(language, base + n - 1);
    return {};
}

}  // namespace

std::string MenuText(Language language, int n) {
    if (n == 10) return "Please input the name data base.";
    return groupText(language, 4000, n, {{1, 9}, {11, 22}});
}

std::string ConfirmText(Language language, int n) {
    return groupText(language, 1300, n, {{1, 4}});
}

std::string InputErrorText(Language language, int n) {
    return groupText(language, 3300, n, {{1, 4}});
}

std::string ModelSettingText(Language language, int n) {
    return groupText(language, 1530, n, {{1, 3}, {6, 13}});
}

std::string SwitchDataText(Language language, int n) {
    return groupText(language, 3100, n, {{1, 10}, {12, 13}, {15, 18}});
}

}  // namespace tovme
