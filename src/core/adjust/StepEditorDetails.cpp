/*
 * Converts between a step's stored operands and what its action's detail window shows, and back
 * again on the window's OK. Check and 2ByteChk store a range as a centre in Data (and Addr) with a
 * half-width in Mask, while their windows show Low and High. WriteBit and CheckBit show Mask as
 * eight bit boxes, and Calcu keeps a checked expression in Comment. The Ok functions show a
 * message and return nothing when the input is refused.
 */
#include "core/adjust/StepEditorDetails.h"

#include "core/adjust/CalcTovme.h"
#include "core/shell/HexText.h"
#include "core/shell/Messages.h"

#include <algorithm>
#include <cstdio>

namespace tovme {

namespace {

constexpr const char* kInputMistake = "It is an input mistake.";

void inputMistake(Messages& messages) {
    msgBox(messages, kInputMistake, MsgButtons::Ok, MsgIcon::Critical, "With Window");
}

// twice / 2, a half going to the even neighbour.
long halfToEven(long twice) {
    const long half = twice / 2;
    // For example, twice 5 gives 2 and twice 7 gives 4.
    if (twice % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

// A range shown in a window stays within what its digits can hold: below 0 it shows 0, above the
// largest value the largest (so Data FE with width 02 shows High FF).
long clampTo(long value, int digits) {
    return std::clamp(value, 0L, digits == 4 ? 0xFFFFL : 0xFFL);
}

// Only spaces are trimmed; text that is all blanks gives an empty string.
std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

DetailWindow DetailWindowOf(std::string_view action) {
    if (action == "Check") return DetailWindow::CheckWidth;
    if (action == "WriteBit" || action == "CheckBit") return DetailWindow::Bit;
    if (action == "2ByteChk") return DetailWindow::TwoByte;
    if (action == "Calcu") return DetailWindow::Calculation;
    return DetailWindow::None;
}

// The output is upper-case hex, zero-padded to at least `digits`: 10 with 2 digits gives 0A. A
// value that needs more digits is not cut.
std::string HexPadded(long value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*lX", digits, static_cast<unsigned long>(value));
    return text;
}

// M1 to M9, in either case, name memories 1 to 9; anything else, M0 included, gives 0.
int MemoryNamed(std::string_view addr) {
    return addr.size() == 2 && (addr[0] == 'M' || addr[0] == 'm') && addr[1] >= '1' && addr[1] <= '9'
               ? addr[1] - '0'
               : 0;
}

CheckWidthBox OpenCheckWidth(const StepOperands& step) {
    CheckWidthBox box;
    box.memoryNo = MemoryNamed(step.addr);
    box.memory = box.memoryNo != 0;
    const long data = HexToLong(step.data);
    const long width = HexToLong(step.mask);
    box.high = HexPadded(clampTo(data + width, 2), 2);
    // Data 80 with width 05 shows Low 7B and High 85. Data that is exactly 00 always shows Low 00.
    box.low = step.data == "00" ? "00" : HexPadded(clampTo(data - width, 2), 2);
    return box;
}

// The memory number offered when the memory box is ticked: the one Addr names, otherwise 1.
int MemoryOnTick(const StepOperands& step) {
    const int named = MemoryNamed(step.addr);
    return named != 0 ? named : 1;
}

std::optional<StepOperands> CheckWidthOk(const CheckWidthBox& box, StepOperands step, Messages& messages) {
    const long high = HexToLong(box.high);
    const long low = HexToLong(box.low);
    if (high < low) {
        inputMistake(messages);
        return std::nullopt;
    }
    if (box.memory)
        step.addr = box.memoryNo >= 1 && box.memoryNo <= 9 ? "M" + std::to_string(box.memoryNo) : "";
    else if (MemoryNamed(step.addr) != 0)
        step.addr = "00";
    // Width is half the span rounded up, and Data is the midpoint rounded half to even. Low 10 and
    // High 13 give d = 3, width 02 and centre 12, which reopens as 10 to 14.
    const long d = high - low;
    step.mask = HexPadded((d + 1) / 2, 2);
    step.data = HexPadded(halfToEven(2 * low + d), 2);
    return step;
}

BitBox OpenBits(const StepOperands& step) {
    BitBox box;
    const long mask = HexToLong(step.mask);
    // Bit i of Mask ticks box i, starting from bit 0.
    for (int i = 0; i < 8; ++i) box.bits[static_cast<std::size_t>(i)] = (mask >> i) & 1;
    box.high = step.data != "00";
    return box;
}

StepOperands BitsOk(const BitBox& box, StepOperands step) {
    long mask = 0;
    for (int i = 0; i < 8; ++i)
        if (box.bits[static_cast<std::size_t>(i)]) mask += 1L << i;
    step.mask = HexPadded(mask, 2);
    step.data = box.high ? "01" : "00";
    return step;
}

TwoByteBox OpenTwoByte(const StepOperands& step) {
    TwoByteBox box;
    long centre = 0;
    // "--" in Addr means only the upper byte (Data) is used, and "--" in Data means only the lower
    // byte (Addr). Otherwise Data and Addr join as the high and low bytes of one four-digit value.
    if (step.addr == "--") {
        box.lower = false;
        centre = HexToLong(step.data);
    } else if (step.data == "--") {
        box.upper = false;
        centre = HexToLong(step.addr);
    } else {
        centre = HexToLong(step.data + step.addr);
    }
    const long width = HexToLong(step.mask);
    const int digits = box.digits();
    box.high = HexPadded(clampTo(centre + width, digits), digits);
    box.low = HexPadded(clampTo(centre - width, digits), digits);
    return box;
}

TwoByteBox TickTwoByteOption(TwoByteBox box, bool upperOption, bool ticked) {
    (upperOption ? box.upper : box.lower) = ticked;
    // At least one byte stays ticked: unticking the only ticked one ticks it again.
    if (!box.upper && !box.lower) (upperOption ? box.upper : box.lower) = true;
    return box;
}

std::optional<StepOperands> TwoByteOk(const TwoByteBox& box, StepOperands step, Messages& messages) {
    const long high = HexToLong(box.high);
    const long low = HexToLong(box.low);
    if (box.upper && box.lower) {
        if (high < low) {
            inputMistake(messages);
            return std::nullopt;
        }
        // For two bytes, Low 1000 and High 1010 give width 0008 and centre 1008, which splits into
        // Data 10 and Addr 08.
        const long width = halfToEven(high - low);
        step.mask = HexPadded(width, 4);
        const std::string centre = HexPadded(low + width, 4);
        step.data = centre.substr(0, 2);
        step.addr = centre.substr(2, 2);
        return step;
    }
    // For one byte, entries longer than two digits are refused. The arithmetic then matches
    // CheckWidthOk, and the unused byte is stored as "--".
    if (box.high.size() > 2 || box.low.size() > 2) {
        msgBox(messages, "The mistake is found in the input. ");
        return std::nullopt;
    }
    if (high < low) {
        inputMistake(messages);
        return std::nullopt;
    }
    const long d = high - low;
    step.mask = HexPadded((d + 1) / 2, 2);
    const std::string centre = HexPadded(halfToEven(2 * low + d), 2);
    if (box.upper) {
        step.data = centre;
        step.addr = "--";
    } else {
        step.addr = centre;
        step.data = "--";
    }
    return step;
}

bool CalcFormatCheck(std::string_view expression, Messages& messages) {
    // The expression is refused when InpStrCheck reports anything, when it has other than exactly
    // one "=", or when its trimmed left side is not a calculation target. On success the check
    // still shows OK.
    if (!InpStrCheck(expression).empty()) {
        ShowInpStrCheckError(messages);
        return false;
    }
    if (LookForMoji(expression, '=') != 1) {
        msgBox(messages, "=がありません");
        return false;
    }
    if (!IsCalcuTarget(trimBlanks(expression.substr(0, expression.find('='))))) {
        msgBox(messages, kCalcuLeftSideMistake);
        return false;
    }
    msgBox(messages, "OK");
    return true;
}

std::optional<StepOperands> CalcOk(std::string_view expression, StepOperands step, Messages& messages) {
    if (!CalcFormatCheck(expression, messages)) return std::nullopt;
    step.comment = std::string(expression);
    // Comment keeps the whole expression, and Mask keeps its trimmed left side, the target.
    step.mask = trimBlanks(expression.substr(0, expression.find('=')));
    return step;
}

}  // namespace tovme
