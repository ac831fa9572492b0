// The "Calcu" step of the adjustment engine: any text as its expression. The input's first 38
// bytes are the run's state: memories M1..M9 (four bytes each, little-endian), the camcorder byte
// D and whether reading D fails (odd: it fails); the rest is the expression.
#include "FuzzSupport.h"

#include "core/adjust/CalcTovme.h"

#include <array>

using namespace tovme;

namespace {
constexpr std::size_t kStateBytes = 9 * 4 + 2;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kStateBytes) return 0;
    std::array<std::int32_t, 9> memories{};
    for (std::size_t m = 0; m < memories.size(); ++m) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < 4; ++b) value |= std::uint32_t{data[m * 4 + b]} << (8 * b);
        memories[m] = static_cast<std::int32_t>(value);
    }
    const int d = data[36];
    const bool readFails = (data[37] & 1) != 0;

    fuzz::SilentMessages messages;
    const CalcuContext context{
        messages,
        [&memories](int n) { return memories.at(static_cast<std::size_t>(n - 1)); },
        [d, readFails]() -> std::optional<int> {
            if (readFails) return std::nullopt;
            return d;
        }};
    const std::string_view expression = fuzz::Bytes(data + kStateBytes, size - kStateBytes);
    std::string target;
    EvaluateCalcu(expression, context, target);
    CalcTovme(expression, messages);
    return 0;
}
