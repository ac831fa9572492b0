#include "core/shell/db/PasswordHash.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/shell/SharedLibrary.h"
#include "core/shell/db/DatabaseSettings.h"
#include "core/shell/db/DbError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tovme {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

using Salt = std::array<unsigned char, kSaltBytes>;
using Hash = std::array<unsigned char, kHashBytes>;

template <std::size_t N>
std::string toHex(const std::array<unsigned char, N>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper case is not what HashPassword writes
}

// Exactly 2 * N lower-case hex digits, else nothing.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> fromHex(std::string_view hex) {
    if (hex.size() != 2 * N) return std::nullopt;
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

// Rounds written as HashPassword writes them (decimal, no sign, no leading zero) and within the
// accepted range, else nothing.
std::optional<int> roundsFrom(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.front() == '0') return std::nullopt;
    int rounds = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        rounds = rounds * 10 + (c - '0');
    }
    if (rounds < kPasswordHashMinRounds || rounds > kPasswordHashMaxRounds) return std::nullopt;
    return rounds;
}

std::atomic<std::uint64_t> hashesComputed{0};

// Records and passwords that matched in this process. Opening a file checks its password every
// time, and the workstation opens the same model files again and again: a pair that matched once
// matches again without stretching anew. Only matches are kept, so a wrong password always costs
// the full hash.
class Matched {
public:
    bool contains(std::string_view stored, std::string_view password) {
        const std::lock_guard guard(lock_);
        for (const auto& [s, p] : pairs_)
            if (s == stored && p == password) return true;
        return false;
    }
    void add(std::string_view stored, std::string_view password) {
        const std::lock_guard guard(lock_);
        if (pairs_.size() == kKept) pairs_.erase(pairs_.begin());
        pairs_.emplace_back(std::string(stored), std::string(password));
    }

private:
    static constexpr std::size_t kKept = 16;
    std::mutex lock_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

Matched& matched() {
    static Matched pairs;
    return pairs;
}

// libcrypto's functions, taken from the library when a password is first hashed or checked, not
// at every start.
#define TOVME_CRYPTO_FUNCTIONS(X) X(PKCS5_PBKDF2_HMAC) X(EVP_sha256) X(RAND_bytes) X(CRYPTO_memcmp)
TOVME_LIBRARY_TABLE(Crypto, TOVME_CRYPTO_FUNCTIONS);

// The table, or a DbError with the loader's reason when libcrypto or one of its functions is
// missing.
const Crypto& crypto() {
    // The soname of the headers compiled against, so the functions' types are the library's.
    static const Crypto table = LoadTable<Crypto>(TOVME_SONAME("libcrypto", OPENSSL_SHLIB_VERSION));
    if (!table.usable) throw DbError(DbErrorKind::Engine, "Cannot hash passwords: " + table.reason);
    return table;
}

Hash pbkdf2(std::string_view password, const Salt& salt, int rounds) {
    const Crypto& c = crypto();
    ++hashesComputed;
    Hash hash{};
    if (c.PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                            static_cast<int>(salt.size()), rounds, c.EVP_sha256(),
                            static_cast<int>(hash.size()), hash.data()) != 1)
        throw DbError(DbErrorKind::Engine, "Cannot compute the password hash.");
    return hash;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    Salt salt{};
    if (crypto().RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw DbError(DbErrorKind::Engine, "Cannot make a salt for the password.");
    return std::string(kScheme) + "$" + std::to_string(kPasswordHashRounds) + "$" + toHex(salt) + "$" +
           toHex(pbkdf2(password, salt, kPasswordHashRounds));
}

std::uint64_t PasswordHashesComputed() {
    return hashesComputed.load();
}

PasswordCheck CheckPassword(std::string_view password, std::string_view stored) {
    // scheme $ rounds $ salt $ hash: exactly four parts, each checked before anything is hashed.
    std::array<std::string_view, 4> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = i + 1 < parts.size() ? stored.find('$', start) : stored.size();
        if (end == std::string_view::npos) return PasswordCheck::Damaged;
        parts[i] = stored.substr(start, end - start);
        start = end + 1;
    }
    const auto rounds = roundsFrom(parts[1]);
    const auto salt = fromHex<kSaltBytes>(parts[2]);
    const auto expected = fromHex<kHashBytes>(parts[3]);
    if (parts[0] != kScheme || !rounds || !salt || !expected) return PasswordCheck::Damaged;
    if (matched().contains(stored, password)) return PasswordCheck::Matches;
    const Hash hash = pbkdf2(password, *salt, *rounds);
    // The time of the comparison does not tell how much of the hash matched.
    if (crypto().CRYPTO_memcmp(hash.data(), expected->data(), hash.size()) != 0)
        return PasswordCheck::DoesNotMatch;
    matched().add(stored, password);
    return PasswordCheck::Matches;
}

}  // namespace tovme
