#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovme {

// A database password is kept only as a salted, stretched hash (PBKDF2-HMAC-SHA256 from OpenSSL),
// stored as "pbkdf2-sha256$<rounds>$<salt, 32 hex digits>$<hash, 64 hex digits>".
std::string HashPassword(std::string_view password);

enum class PasswordCheck {
    Matches,
    DoesNotMatch,
    // The stored record is not one this layer makes: another scheme, a salt or hash of another
    // length, rounds outside the accepted range, or no record at all. Nothing was hashed for it,
    // so a crafted file cannot make an open slow.
    Damaged,
};

// Whether `password` is the one that `stored` (made by HashPassword) was made from. A record and
// password that matched before in this process match again without being hashed anew.
PasswordCheck CheckPassword(std::string_view password, std::string_view stored);

// How many hashes this process has computed (each costs the stretching's time), so a test can tell
// that a refusal hashed nothing.
std::uint64_t PasswordHashesComputed();

}  // namespace tovme
