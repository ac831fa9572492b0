#pragma once

#include <string>
#include <vector>

#include "core/shell/Workstation.h"

namespace tovme {

// The numbered texts of the user interface. Japanese texts have ids 1000–4999; the English text of
// the same item has the id + 4000 (5000–8999).
constexpr int kEnglishIdOffset = 4000;
constexpr int kFirstJapaneseId = 1000;
constexpr int kLastJapaneseId = 4999;

// The text with this id; an id that is not in use gives an empty text.
std::string LoadText(int id);

// The id of Japanese item `japaneseId` in `language`: the id itself, or id + 4000 in English.
int LocalId(Language language, int japaneseId);

// The text of Japanese item `japaneseId` in `language`; empty when `japaneseId` is not a Japanese id.
std::string LocalText(Language language, int japaneseId);

// Every id in use, both languages, ascending.
std::vector<int> TextIds();

}  // namespace tovme
