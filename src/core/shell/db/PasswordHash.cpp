#include "core/shell/db/PasswordHash.h"

#include "core/shell/db/Sha256.h"

#include <random>
#include <vector>

namespace tovme {

namespace {

constexpr int kRounds = 10000;

std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

std::string stretch(std::string_view salt, std::string_view password, int rounds) {
    std::string block = std::string(salt) + std::string(password);
    for (int i = 0; i < rounds; ++i) {
        const auto digest = Sha256(block);
        block.assign(digest.begin(), digest.end());
        block += salt;
    }
    return toHex(block.substr(0, 32));
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    std::random_device random;
    std::string salt;
    for (int i = 0; i < 16; ++i) salt.push_back(static_cast<char>(random() & 0xff));
    const std::string saltHex = toHex(salt);
    return "sha256$" + std::to_string(kRounds) + "$" + saltHex + "$" + stretch(saltHex, password, kRounds);
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    const auto parts = split(stored, '$');
    if (parts.size() != 4 || parts[0] != "sha256") return false;
    int rounds = 0;
    try {
        rounds = std::stoi(parts[1]);
    } catch (...) {
        return false;
    }
    if (rounds <= 0 || rounds > 10'000'000) return false;
    const std::string expected = stretch(parts[2], password, rounds);
    // Compare every character so the time does not tell how much matched.
    if (expected.size() != parts[3].size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i]) ^ static_cast<unsigned char>(parts[3][i]);
    return difference == 0;
}

}  // namespace tovme
