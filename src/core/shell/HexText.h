#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovme {

// Pages, addresses and data bytes are shown and typed as hexadecimal text without a prefix. These
// conversions never fail: a character that is not a digit counts as 0, an empty text gives 0.

// Every character is a digit of the whole text, most significant first; A–F and a–f count 10–15.
// The result wraps at 32 bits.
std::int32_t HexToLong(std::string_view text);

// Only the first two characters count, weighted as the leading digits of the whole text ("F" is
// 15, "FF" 255, "FF0" 4080); only upper-case A–F are digits here, so "ff" gives 0.
int HexPairToInt(std::string_view text);

// 1 when lower <= value <= upper (all three through HexPairToInt), else 2.
int InHexRange(std::string_view value, std::string_view upper, std::string_view lower);

// Nine characters 0/1, bit 8 first and bit 0 last.
std::string ToBinaryText(int value);

// Sets (on != 0) or clears (on == 0) in the byte `value` every bit of the byte `mask`; the other
// bits stay. Returns the new value and stores it back into `value`.
int SetMaskBits(int& value, int mask, int on);

}  // namespace tovme
