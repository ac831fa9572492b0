#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovme {

class Messages;

// The arithmetic of the "Calcu" step: an expression "target=formula" over decimal numbers, &H
// hexadecimal literals, the run memories M1..M9 and the camcorder byte D. Every fault is told to
// the technician with the system's own texts.

// "D" or "M1".."M9" in any case: what a "Calcu" expression may have left of "=".
bool IsCalcuTarget(std::string_view target);
// Said when the text left of "=" is no such target.
inline constexpr char kCalcuLeftSideMistake[] = "The mistake is found in the left side.";

// A hexadecimal text as a number: every character a digit, A–F/a–f 10–15, anything else 0.
std::int32_t Henkan16(std::string_view text);

// How many times `character` occurs in `text`.
int LookForMoji(std::string_view text, char character);

// Empty when every character may stand in an expression; otherwise the first one that may not,
// upper-cased.
std::string InpStrCheck(std::string_view text);
// The message for a text that InpStrCheck refuses: which characters an expression may hold.
void ShowInpStrCheckError(Messages& messages);

// Evaluates a formula of numbers, + - * / ^ and brackets (every operator groups from the left);
// the value rounded to the nearest whole number, halves to even. nullopt after the message that
// says what is wrong.
std::optional<std::int32_t> CalcTovme(std::string_view formula, Messages& messages);

// What a "Calcu" step needs from its run.
struct CalcuContext {
    Messages& messages;
    std::function<std::int32_t(int)> memory;  // M1..M9 by number
    // The camcorder byte D, read anew for each use; nullopt when the read fails.
    std::function<std::optional<int>()> readD;
};

// A "Calcu" expression up to its value: the character check, the one "=", the substitutions of
// &H literals, memories and D, and the evaluation. `target` receives the text left of "=",
// without surrounding blanks; one that is not D or M1..M9 is a fault of its own. nullopt after a
// fault (its message already shown).
std::optional<std::int32_t> EvaluateCalcu(std::string_view expression, const CalcuContext& context,
                                          std::string& target);

}  // namespace tovme
