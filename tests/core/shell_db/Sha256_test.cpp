/*
 * Checks the SHA-256 routine against fixed input/digest pairs, from the empty string up to a
 * million repeated characters. It also checks the password hashing built on that routine: hashing
 * one password twice gives two different stored strings, and verification accepts only the right
 * password in a well-formed stored value.
 */
#include <gtest/gtest.h>

#include "core/shell/db/PasswordHash.h"
#include "core/shell/db/Sha256.h"

using namespace tovme;

namespace {

// Turns the 32-byte digest into 64 lowercase hex characters, high nibble first, so it compares
// directly with the expected strings.
std::string hex(const std::array<std::uint8_t, 32>& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (auto b : digest) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input, digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The failure message shows at most the first 20 characters of the input, so the
    // million-character case does not flood the output.
    for (const auto& c : cases) EXPECT_EQ(hex(Sha256(c.input)), c.digest) << c.input.substr(0, 20);
}

TEST(PasswordHash, SaltedAndVerifiable) {
    const std::string first = HashPassword("6481");
    const std::string second = HashPassword("6481");
    EXPECT_NE(first, second);  // a fresh salt each time
    EXPECT_TRUE(VerifyPassword("6481", first));
    EXPECT_TRUE(VerifyPassword("6481", second));
    EXPECT_FALSE(VerifyPassword("6482", first));
    EXPECT_FALSE(VerifyPassword("", first));
    EXPECT_FALSE(VerifyPassword("6481", "garbage"));
    // A stored value with no recognisable layout fails, and so does one with the separators but
    // unusable fields; neither is treated as a match.
    EXPECT_FALSE(VerifyPassword("6481", "sha256$x$00$00"));
}
