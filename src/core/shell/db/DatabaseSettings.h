#pragma once

#include <string>

namespace tovme {

// The locale text with which adjustment, auto-test and switch-check files are made.
inline constexpr const char* kDatabaseLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// PBKDF2 rounds for the password hash of a file made or given a new password. The password is an
// access gate, and each open pays for the rounds once (about 3 ms at 10,000).
inline constexpr int kPasswordHashRounds = 10'000;
// The rounds a file may name: a file outside this range is refused as damaged before anything is
// hashed, so a crafted file cannot make an open take long (100,000 rounds take about 30 ms).
inline constexpr int kPasswordHashMinRounds = 10'000;
inline constexpr int kPasswordHashMaxRounds = 100'000;
static_assert(kPasswordHashMinRounds <= kPasswordHashRounds && kPasswordHashRounds <= kPasswordHashMaxRounds);

// How the workstation opens its model databases. The password is a setting so that a site can
// change it; every file made or opened with a password takes it from here.
struct DatabaseSettings {
    std::string password = "6481";
};

}  // namespace tovme
