#pragma once

#include <string>

namespace tovme {

// The locale text with which adjustment, auto-test and switch-check files are made.
inline constexpr const char* kDatabaseLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// How the workstation opens its model databases. The password is a setting so that a site can
// change it; every file made or opened with a password takes it from here.
struct DatabaseSettings {
    std::string password = "6481";
};

}  // namespace tovme
