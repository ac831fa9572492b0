#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

// One byte of the page store as the grids show it: a byte ("0A"), a byte the camcorder did not
// deliver ("xx"), or no data (""). Keeping the three apart in the type means a cell that is not a
// byte can never be sent to the camcorder as 00.
class Cell {
public:
    Cell() = default;  // no data
    static Cell absent() { return Cell(kAbsent); }
    static Cell byte(std::uint8_t value) { return Cell(value); }

    // "" → no data; "xx" in any case → absent; one or two hex digits of either case → that byte.
    // Anything else is not a cell text.
    static std::optional<Cell> fromText(std::string_view text);

    bool isEmpty() const { return code_ == kEmpty; }
    bool isAbsent() const { return code_ == kAbsent; }
    // The byte to send to the camcorder; none for an empty or absent cell.
    std::optional<std::uint8_t> toByte() const;
    // "", "xx" or two upper-case hex digits.
    std::string text() const;

    bool operator==(const Cell&) const = default;

private:
    static constexpr std::int16_t kEmpty = -2;
    static constexpr std::int16_t kAbsent = -1;
    explicit Cell(std::int16_t code) : code_(code) {}
    std::int16_t code_ = kEmpty;
};

// Two upper-case hex digits of a byte: 10 → "0A".
std::string ByteText(std::uint8_t value);

// The value of one hex digit of either case, or -1.
int HexDigitValue(char c);

}  // namespace tovme
