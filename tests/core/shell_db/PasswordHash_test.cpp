#include <gtest/gtest.h>

#include "core/shell/db/PasswordHash.h"

#include <string>

using namespace tovme;

namespace {

const std::string kSalt = "000102030405060708090a0b0c0d0e0f";

std::string record(const std::string& rounds, const std::string& salt, const std::string& hash) {
    return "pbkdf2-sha256$" + rounds + "$" + salt + "$" + hash;
}

}  // namespace

// PBKDF2-HMAC-SHA256, 32 bytes, computed independently with `openssl kdf -keylen 32
// -kdfopt digest:SHA256 -kdfopt pass:<password> -kdfopt hexsalt:<salt> -kdfopt iter:<rounds> PBKDF2`.
TEST(PasswordHash, IsPbkdf2HmacSha256) {
    struct Case {
        std::string password, rounds, hash;
    };
    const Case cases[] = {
        {"6481", "10000", "256515362f72a8a073144453b3a94357dcca8a848c3477cbefce221073a73c1a"},
        {"6481", "100000", "b28727b29d7db97261db161509a7ecfc948f0f627da8fe40a6b26826cb5e4566"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rounds);
        EXPECT_EQ(CheckPassword(c.password, record(c.rounds, kSalt, c.hash)), PasswordCheck::Matches);
        EXPECT_EQ(CheckPassword("6482", record(c.rounds, kSalt, c.hash)), PasswordCheck::DoesNotMatch);
    }
    // The salt is the 16 bytes the hex digits stand for: "passwd" with "salt" and twelve zero bytes.
    EXPECT_EQ(
        CheckPassword("passwd", record("10000", "73616c74000000000000000000000000",
                                       "756851faacb542066188e6456962af19787a27499213ac920d9ca80e21e34f64")),
        PasswordCheck::Matches);
}

TEST(PasswordHash, FreshSaltEachTimeAndOnlyTheRightPasswordMatches) {
    const std::string first = HashPassword("6481");
    const std::string second = HashPassword("6481");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.substr(0, 20), "pbkdf2-sha256$10000$");
    EXPECT_EQ(first.size(), 20 + 32 + 1 + 64u);
    for (const auto& stored : {first, second}) {
        EXPECT_EQ(CheckPassword("6481", stored), PasswordCheck::Matches);
        for (const char* wrong : {"6482", "", "6481 ", "64810"})
            EXPECT_EQ(CheckPassword(wrong, stored), PasswordCheck::DoesNotMatch) << wrong;
    }
}

// The same record with the same password matches again without stretching anew; a wrong password
// is hashed every time, also after the right one matched.
TEST(PasswordHash, AMatchIsRememberedAndAWrongPasswordAlwaysHashed) {
    const std::string stored = HashPassword("6481");
    auto before = PasswordHashesComputed();
    EXPECT_EQ(CheckPassword("6481", stored), PasswordCheck::Matches);
    EXPECT_EQ(PasswordHashesComputed(), before + 1);
    EXPECT_EQ(CheckPassword("6481", stored), PasswordCheck::Matches);
    EXPECT_EQ(PasswordHashesComputed(), before + 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(CheckPassword("6482", stored), PasswordCheck::DoesNotMatch);
    EXPECT_EQ(PasswordHashesComputed(), before + 3);
    // Another record with the same password is hashed on its own.
    EXPECT_EQ(CheckPassword("6481", HashPassword("6481")), PasswordCheck::Matches);
    EXPECT_EQ(PasswordHashesComputed(), before + 5);
}

// Anything but the layer's own record is damaged, whatever the password.
TEST(PasswordHash, RecordsOfAnotherShapeAreDamaged) {
    const std::string hash = "256515362f72a8a073144453b3a94357dcca8a848c3477cbefce221073a73c1a";
    const std::string cases[] = {
        "",
        "garbage",
        // the earlier hand-made scheme
        "sha256$10000$" + kSalt + "$" + hash,
        "PBKDF2-SHA256$10000$" + kSalt + "$" + hash,
        "pbkdf2-sha512$10000$" + kSalt + "$" + hash,
        // rounds outside the accepted range or not written as we write them
        record("10000000", kSalt, hash),
        record("100001", kSalt, hash),
        record("9999", kSalt, hash),
        record("0", kSalt, hash),
        record("-10000", kSalt, hash),
        record("010000", kSalt, hash),
        record("+10000", kSalt, hash),
        record("10000 ", kSalt, hash),
        record("99999999999999999999", kSalt, hash),
        record("", kSalt, hash),
        // salt of another length or not hex
        record("10000", kSalt + "00", hash),
        record("10000", kSalt.substr(2), hash),
        record("10000", std::string(2 * 1024 * 1024, 'a'), hash),
        record("10000", "", hash),
        record("10000", "000102030405060708090A0B0C0D0E0F", hash),
        record("10000", "0g0102030405060708090a0b0c0d0e0f", hash),
        // hash of another length, not hex, or more parts
        record("10000", kSalt, hash.substr(0, 62)),
        record("10000", kSalt, hash + "00"),
        record("10000", kSalt, ""),
        record("10000", kSalt, hash) + "$",
        record("10000", kSalt, hash.substr(0, 63) + "$"),
        // truncated
        "pbkdf2-sha256$10000$" + kSalt,
        "pbkdf2-sha256$10000",
        "pbkdf2-sha256",
        record("10000", kSalt, hash).substr(0, 60),
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.substr(0, 100));
        EXPECT_EQ(CheckPassword("6481", stored), PasswordCheck::Damaged);
    }
}
