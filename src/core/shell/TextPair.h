#pragma once

#include <string>

#include "core/shell/Workstation.h"

namespace tovme {

// A fixed text in both of the technician's languages, as tables of texts keep them.
struct TextPair {
    const char* japanese;
    const char* english;

    std::string in(Language language) const { return language == Language::Japanese ? japanese : english; }
};

}  // namespace tovme
