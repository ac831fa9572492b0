#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

class Messages;

// The four detail windows of the step editor: the operands of a step put in the terms of its
// action (a range, a bit pattern, an expression) and turned back into the step's fields. Each
// window opens on the step's fields and, on OK, gives the new fields or nothing (after saying
// what is wrong, the window staying open).

// The step fields a detail window reads and writes.
struct StepOperands {
    std::string addr, data, mask, comment;
    bool operator==(const StepOperands&) const = default;
};

enum class DetailWindow { None, CheckWidth, Bit, TwoByte, Calculation };

// The window a double click on the Mask field opens for `action`.
DetailWindow DetailWindowOf(std::string_view action);

// `value` as upper-case hexadecimal, at least `digits` digits.
std::string HexPadded(long value, int digits);

// "M1".."M9" in any case → 1..9; 0 for anything else.
int MemoryNamed(std::string_view addr);

// "Check Witdh  Window ": the range Data ± Mask as High and Low, or a run memory instead of
// the address.
struct CheckWidthBox {
    std::string high, low;  // two hexadecimal digits each
    bool memory = false;    // ChkMemory "Comparison with memory"
    int memoryNo = 0;       // OptMemory(1..9); 0 none chosen
};
CheckWidthBox OpenCheckWidth(const StepOperands& step);
// Ticking "Comparison with memory": the memory the address names, M1 when it names none.
int MemoryOnTick(const StepOperands& step);
std::optional<StepOperands> CheckWidthOk(const CheckWidthBox& box, StepOperands step, Messages& messages);

// "Bit": the mask as eight bits and Data as High (set) or Low (clear).
struct BitBox {
    std::array<bool, 8> bits{};  // ChkBit(0..7), bit i
    bool high = false;           // ChkHiLow(0) "High"; otherwise ChkHiLow(1) "Low"
};
BitBox OpenBits(const StepOperands& step);
StepOperands BitsOk(const BitBox& box, StepOperands step);

// "2Byte Check Witdh  Window ": the range of the two-byte value Data (upper) Addr (lower), or of
// one of its bytes.
struct TwoByteBox {
    std::string high, low;  // TxtWidth(0), TxtWidth(1)
    bool upper = true;      // Chk2UpLow(0)
    bool lower = true;      // Chk2UpLow(1)
    // Four digits when both bytes are checked, two otherwise.
    int digits() const { return upper && lower ? 4 : 2; }
};
TwoByteBox OpenTwoByte(const StepOperands& step);
// Unticking the one option left ticks it again.
TwoByteBox TickTwoByteOption(TwoByteBox box, bool upperOption, bool ticked);
std::optional<StepOperands> TwoByteOk(const TwoByteBox& box, StepOperands step, Messages& messages);

// "Calculation  Window ": the expression of a "Calcu" step.
// "Format Check": says "OK" or what is wrong; true for "OK".
bool CalcFormatCheck(std::string_view expression, Messages& messages);
// OK: the checked expression becomes the comment and its target the mask. Nothing when the
// check found a mistake.
std::optional<StepOperands> CalcOk(std::string_view expression, StepOperands step, Messages& messages);

}  // namespace tovme
