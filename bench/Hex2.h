#pragma once

#include <string>

namespace tovme::bench {

// Two upper-case hexadecimal digits of a byte, as the model files write addresses and pages.
inline std::string hex2(int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

}  // namespace tovme::bench
