/*
 * Evaluates the arithmetic of "Calcu" steps. EvaluateCalcu checks the characters and the single
 * "=", takes the target, and rewrites &H literals, memories and the byte D in the formula text as
 * decimal numbers. CalcTovme then checks that the bracket counts match, inserts implicit products
 * and zeros before signs, tokenizes, converts to postfix by operator priority, evaluates on a
 * stack of doubles and rounds to int32. Most stages show a message box and yield nullopt on a
 * fault, and later stages run only after earlier ones succeed.
 */
#include "core/adjust/CalcTovme.h"

#include "core/shell/HexText.h"
#include "core/shell/Messages.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace tovme {

namespace {

// Numbers, operators and brackets all count toward this limit, so the 51st token brings the
// too-long message.
constexpr int kMaxTokens = 50;

constexpr const char* kUnknownCharacter =
    "The character which cannot be understood is input."
    "The character which can be used is '+', '-', '*',',','/','^', and '(',')' besides the numerical "
    "value and the decimal point";

// Every input message uses an OK button and the exclamation icon; only the text and the title
// vary.
void inputError(Messages& messages, const std::string& text, const char* title) {
    msgBox(messages, text, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Upper-cases ASCII only; any other byte passes unchanged, so UTF-8 sequences stay intact.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The bytes of the character that starts at `i` (one byte, or a whole UTF-8 sequence).
std::size_t characterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte decides the length: 0xC3 gives 2, 0xE3 gives 3, and a stray continuation byte
    // (0x80–0xBF) counts as 1.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Clamped so that a sequence cut off at the end never reaches past the text.
    return std::min(length, text.size() - i);
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// --- The evaluation ---

int priority(const std::string& token) {
    // The bracket ranks below every operator, so popping by priority stops at it; operands get 5.
    if (token == "(") return 1;
    if (token == "+" || token == "-") return 2;
    if (token == "*" || token == "/") return 3;
    // Because toPostfix also pops on equal priority, "2^3^2" groups as (2^3)^2 = 64.
    if (token == "^") return 4;
    return 5;
}

bool isOperator(const std::string& token) {
    return token == "+" || token == "-" || token == "*" || token == "/" || token == "^";
}

bool isOperatorChar(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' || c == ')';
}

// Inserts the multiplications that brackets written side by side mean: 2(3) is 2*(3), (2)(3) is
// (2)*(3), -(2) is -1*(2), (2)3 is (2)*3.
std::string implicitProducts(std::string_view formula) {
    std::string out;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '(' && i > 0) {
            const char before = formula[i - 1];
            if (isDigit(before) || before == '.' || before == ')') out += '*';
            // A minus before a bracket becomes a factor of -1, so "-(2)" turns into "-1*(2)", and
            // zeroBeforeSigns then makes it "0-1*(2)".
            if (before == '-') out += "1*";
        }
        out += c;
        if (c == ')' && i + 1 < formula.size() && (isDigit(formula[i + 1]) || formula[i + 1] == '.'))
            out += '*';
    }
    return out;
}

// A leading sign, and a sign right after "(", gets a 0 to work on. The scan covers the formula's
// length as it was before the first insertion.
void zeroBeforeSigns(std::string& formula, bool brackets) {
    // For example, "-5+3" becomes "0-5+3" and "(+2)" becomes "(0+2)".
    if (!formula.empty() && (formula[0] == '+' || formula[0] == '-')) formula.insert(0, "0");
    if (!brackets) return;
    const std::size_t length = formula.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (formula[i] == '(' && i + 1 < formula.size() && (formula[i + 1] == '+' || formula[i + 1] == '-'))
            formula.insert(i + 1, "0");
    }
}

// Digits, '.', M and D gather into one operand. A space is skipped without ending the operand, so
// "1 2" reads as the operand "12".
std::optional<std::vector<std::string>> tokenize(std::string_view formula, Messages& messages) {
    std::vector<std::string> tokens;
    std::string operand;
    auto push = [&](std::string token) {
        if (static_cast<int>(tokens.size()) >= kMaxTokens) return false;
        tokens.push_back(std::move(token));
        return true;
    };
    auto tooLong = [&] {
        inputError(messages,
                   "The input expression is too long. Please adjust the total of the numerical value and "
                   "the operator to" +
                       std::to_string(kMaxTokens) + "or less.",
                   "InputError");
        return std::nullopt;
    };
    for (const char c : formula) {
        const char u = upper(c);
        if (isDigit(c) || c == '.' || u == 'M' || u == 'D') {
            operand += c;
        } else if (c == ' ') {
            continue;
        } else if (isOperatorChar(c)) {
            // An operator ends the operand being gathered: for "12+3", first "12" and then "+" are
            // pushed, and std::exchange leaves the operand empty.
            if (!operand.empty() && !push(std::exchange(operand, {}))) return tooLong();
            if (!push(std::string(1, c))) return tooLong();
        } else {
            inputError(messages, kUnknownCharacter, "Input Error");
            return std::nullopt;
        }
    }
    // The operand still being gathered at the end of the text is pushed here.
    if (!operand.empty() && !push(operand)) return tooLong();
    return tokens;
}

std::optional<std::vector<std::string>> toPostfix(const std::vector<std::string>& tokens,
                                                  Messages& messages) {
    std::vector<std::string> output;
    std::vector<std::string> stack;  // the bottom entry, priority 0, is implied
    for (const std::string& token : tokens) {
        if (token == "(") {
            stack.push_back(token);
        } else if (token == ")") {
            // A ")" moves operators to the output until the matching "(" is reached; the "("
            // itself is then dropped.
            while (!stack.empty() && stack.back() != "(") {
                output.push_back(stack.back());
                stack.pop_back();
            }
            if (!stack.empty()) stack.pop_back();
        } else {
            // Only operand tokens are checked, so "1.2.3" is refused here and never reaches the
            // evaluation.
            if (priority(token) == 5 && LookForMoji(token, '.') > 1) {
                inputError(messages, "The mistake is found in the decimal point. ", "Input Error");
                return std::nullopt;
            }
            // Operands also pass through the stack, and the next operator pops them at once
            // because they rank 5. Tracing "1+2": "1" is pushed; "+" pops "1" to the output and is
            // pushed; "2" is pushed above it; the end pops both, giving 1 2 +.
            while (!stack.empty() && priority(stack.back()) >= priority(token)) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
        }
    }
    while (!stack.empty()) {
        output.push_back(stack.back());
        stack.pop_back();
    }
    return output;
}

// The number an operand's text starts with ("12.5x" is 12.5, "" is 0).
double leadingNumber(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    const std::string number = text.substr(0, end);
    // A lone "." counts as 0; "5." gives 5 through strtod.
    return number.empty() || number == "." ? 0.0 : std::strtod(number.c_str(), nullptr);
}

std::optional<double> apply(const std::string& op, double left, double right) {
    double value = 0;
    if (op == "+") value = left + right;
    if (op == "-") value = left - right;
    if (op == "*") value = left * right;
    if (op == "/") {
        // Division by zero is refused rather than producing an infinity.
        if (right == 0) return std::nullopt;
        value = left / right;
    }
    if (op == "^") value = std::pow(left, right);
    // Refuses results that are not finite, such as 10^400 or pow(-8, 0.5).
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> evaluate(const std::vector<std::string>& postfix) {
    std::vector<double> stack;
    for (const std::string& entry : postfix) {
        if (entry == "(" || entry == ")") return std::nullopt;  // brackets in the wrong order
        if (!isOperator(entry)) {
            stack.push_back(leadingNumber(entry));
            continue;
        }
        // An operator without two values ends the evaluation: "2*-3" becomes postfix 2 * 3 -, and
        // "*" finds only one value.
        if (stack.size() < 2) return std::nullopt;
        const double right = stack.back();
        stack.pop_back();
        const auto value = apply(entry, stack.back(), right);
        if (!value) return std::nullopt;
        stack.back() = *value;
    }
    if (stack.empty()) return std::nullopt;
    return stack.front();
}

// --- The substitutions of a "Calcu" formula ---

void substituteHex(std::string& formula, Messages& messages) {
    // Each "&H" literal is replaced by its decimal value: "&HFF+1" becomes "255+1". The hex digits
    // are taken greedily, so "&HD" is consumed here and is never read as the byte D.
    for (std::size_t i = 0; i < formula.size();) {
        if (formula[i] != '&') {
            ++i;
            continue;
        }
        if (i + 1 >= formula.size() || upper(formula[i + 1]) != 'H') {
            // An "&" without H brings this message, but the scan goes on; the "&" stays in the
            // formula, and the tokenizer refuses it later.
            inputError(messages, "InputError", "Input Error");
            ++i;
            continue;
        }
        std::size_t end = i + 2;
        while (end < formula.size() && isHexDigit(formula[end])) ++end;
        const std::string value =
            std::to_string(Henkan16(std::string_view(formula).substr(i + 2, end - i - 2)));
        formula.replace(i, end - i, value);
        i += value.size();
    }
}

bool substituteMemories(std::string& formula, const CalcuContext& context) {
    for (std::size_t i = 0; i < formula.size();) {
        if (upper(formula[i]) != 'M') {
            ++i;
            continue;
        }
        if (i + 1 >= formula.size() || formula[i + 1] < '1' || formula[i + 1] > '9') {
            inputError(context.messages, "InputError", "Input Error");
            return false;
        }
        // The memory's value replaces its two-character name as decimal text, so "M3" becomes "7"
        // when memory 3 holds 7.
        const std::string value = std::to_string(context.memory(formula[i + 1] - '0'));
        formula.replace(i, 2, value);
        i += value.size();
    }
    return true;
}

bool substituteByte(std::string& formula, const CalcuContext& context) {
    for (std::size_t i = 0; i < formula.size();) {
        if (upper(formula[i]) != 'D') {
            ++i;
            continue;
        }
        // Every D triggers its own read; a failed read stops the substitution at once.
        const auto value = context.readD();
        if (!value) return false;
        const std::string text = std::to_string(*value);
        formula.replace(i, 1, text);
        i += text.size();
    }
    return true;
}

}  // namespace

bool IsCalcuTarget(std::string_view target) {
    // "d" and "M9" pass the check; "M0", "M10" and "" do not.
    if (target.size() == 1) return upper(target[0]) == 'D';
    return target.size() == 2 && upper(target[0]) == 'M' && target[1] >= '1' && target[1] <= '9';
}

std::int32_t Henkan16(std::string_view text) {
    return HexToLong(text);
}

int LookForMoji(std::string_view text, char character) {
    int count = 0;
    for (const char c : text)
        if (c == character) ++count;
    return count;
}

std::string InpStrCheck(std::string_view text) {
    // Letters are allowed only for M, D, &H and the hex digits; a lowercase character passes after
    // upper-casing. Every multibyte character is refused and returned whole.
    static constexpr std::string_view kAllowed = "0123456789.MD&H=+*/-^() ABCEF";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text, i);
        if (length == 1 && kAllowed.find(upper(text[i])) != std::string_view::npos) {
            ++i;
            continue;
        }
        std::string offending(text.substr(i, length));
        if (length == 1) offending[0] = upper(offending[0]);
        return offending;
    }
    return {};
}

void ShowInpStrCheckError(Messages& messages) {
    inputError(messages, kUnknownCharacter, "Input Error");
}

std::optional<std::int32_t> CalcTovme(std::string_view text, Messages& messages) {
    // Only the counts are compared here, so ")(" passes this check and then fails during
    // evaluation.
    const int opening = LookForMoji(text, '(');
    if (opening != LookForMoji(text, ')')) {
        inputError(messages, "The number of () is not corresponding. ", "Input Error");
        return std::nullopt;
    }
    // Implicit products and zeros after "(" are inserted only when the formula has brackets.
    const bool brackets = opening > 0;
    std::string formula = brackets ? implicitProducts(text) : std::string(text);
    zeroBeforeSigns(formula, brackets);

    const auto tokens = tokenize(formula, messages);
    if (!tokens) return std::nullopt;
    const auto postfix = toPostfix(*tokens, messages);
    if (!postfix) return std::nullopt;
    const auto value = evaluate(*postfix);
    // Halves go to the even neighbour, as the rounding of the original arithmetic does.
    std::fesetround(FE_TONEAREST);
    const double rounded = value ? std::nearbyint(*value) : 0.0;
    // The range is checked before the cast, so a value such as 3e9 is refused instead of being
    // converted.
    if (!value || rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        inputError(messages, "Not understand. ", "InputError");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> EvaluateCalcu(std::string_view expression, const CalcuContext& context,
                                          std::string& target) {
    Messages& messages = context.messages;
    // The whole expression is checked, the target on the left of "=" included.
    if (!InpStrCheck(expression).empty()) {
        ShowInpStrCheckError(messages);
        return std::nullopt;
    }
    if (LookForMoji(expression, '=') != 1) {
        msgBox(messages, "=がありません");
        return std::nullopt;
    }
    const std::size_t equals = expression.find('=');
    // `target` is written before its check, so the caller also sees a refused target. For example,
    // " m3 = 1+2" gives "m3".
    target = std::string(trimBlanks(expression.substr(0, equals)));
    if (!IsCalcuTarget(target)) {
        // A damaged step would otherwise compute a value, store it nowhere and report success.
        inputError(messages, kCalcuLeftSideMistake, "Input Error");
        return std::nullopt;
    }
    std::string formula(expression.substr(equals + 1));

    // Literals are replaced first, so hex digits such as the D in "&HD" are already gone before
    // the D substitution runs.
    substituteHex(formula, messages);
    // A bad memory name or a failed read empties the formula: nothing is evaluated.
    if (!substituteMemories(formula, context) || !substituteByte(formula, context)) return std::nullopt;
    return CalcTovme(formula, messages);
}

}  // namespace tovme
