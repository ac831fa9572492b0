#pragma once

#include <string>

#include "core/shell/Workstation.h"

namespace tovme {

// Numbered messages of one group each, in `language`. Every number outside a getter's list gives
// an empty text, even where the id it would compute happens to be in use.

// n = 1–9, 11–22: id 4000 + n - 1. n = 10 is the fixed "Please input the name data base." in
// every language.
std::string MenuText(Language language, int n);

// n = 1–4: id 1300 + n - 1 ("Can I finish?", "Can I overwrite?", ...).
std::string ConfirmText(Language language, int n);

// n = 1–4: id 3300 + n - 1 (wrong page, wrong address, wrong data, return to the menu).
std::string InputErrorText(Language language, int n);

// n = 1–3, 6–13: id 1530 + n - 1 (the model setting editor's messages).
std::string ModelSettingText(Language language, int n);

// n = 1–10, 12, 13, 15–18: id 3100 + n - 1 (the switch-check data maker's messages).
std::string SwitchDataText(Language language, int n);

}  // namespace tovme
