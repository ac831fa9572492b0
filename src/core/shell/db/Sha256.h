#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tovme {

// SHA-256 of a byte string (FIPS 180-4), for the password gate of the model databases.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

}  // namespace tovme
