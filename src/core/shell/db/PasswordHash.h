#pragma once

#include <string>
#include <string_view>

namespace tovme {

// A database password is kept only as a salted, stretched hash: "sha256$<rounds>$<salt>$<hash>".
std::string HashPassword(std::string_view password);

// True when `password` is the one that `stored` (made by HashPassword) was made from.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace tovme
