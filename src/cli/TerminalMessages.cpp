/*
 * Answers message boxes and text inputs for the command line, taking queued --answer values first,
 * then --yes defaults, then lines typed on the terminal. show decides whether a box needs an
 * answer at all, gets it through choose, falls back to a refusal button when none comes, then
 * prints the box through print and tells the observer. The first reason a question went unanswered
 * is kept in unanswered_, and source_ records how the last question was answered. show and input
 * take --answer values from the front of one shared queue, so answers are matched to questions
 * strictly in the order the questions are asked.
 */
#include "cli/TerminalMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <utility>

namespace tovme {

namespace {

// Text that is all blanks gives an empty string; otherwise leading and trailing blanks, tabs and
// line ends are cut.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameWord(const std::string& a, const std::string& b) {
    // The four-iterator std::equal returns false for different lengths, so "OK" does not match
    // "OKAY"; case is folded byte by byte.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A typed or given answer as a button index: "2" is the second button, "ng" the button captioned NG.
int indexOf(const std::string& answer, const std::vector<std::string>& captions) {
    const std::string text = trimmed(answer);
    // An all-digit answer is read only as a button number, never compared with the captions.
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Four or more digits become 0, which is out of range, so stoi never sees a number too
        // large for int; with three captions "2" gives index 1, while "0" or "9" gives -1.
        const int n = text.size() < 4 ? std::stoi(text) : 0;
        return n >= 1 && n <= static_cast<int>(captions.size()) ? n - 1 : -1;
    }
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (sameWord(text, trimmed(captions[i]))) return static_cast<int>(i);
    return -1;
}

std::string choices(const std::vector<std::string>& captions) {
    std::string line;
    for (std::size_t i = 0; i < captions.size(); ++i)
        line += (i ? "  [" : "[") + std::to_string(i + 1) + "] " + trimmed(captions[i]);
    return line;
}

}  // namespace

TerminalMessages::TerminalMessages(std::ostream& out, std::istream& in, bool interactive, bool json,
                                   PromptAnswers answers)
    : out_(out), in_(in), interactive_(interactive), json_(json), answers_(std::move(answers)) {}

void TerminalMessages::refuse(const std::string& reason) {
    // Only the first reason is kept; later refusals in the same run leave it unchanged.
    if (unanswered_.empty()) unanswered_ = reason;
}

int TerminalMessages::choose(const MessageRequest& request, std::string& how) {
    const auto& captions = request.captions;
    if (!answers_.answers.empty()) {
        const std::string given = answers_.answers.front();
        answers_.answers.pop_front();
        const int index = indexOf(given, captions);
        // A wrong answer is still consumed and reported as --answer, and the -1 sends show to the
        // refusal button.
        if (index < 0) refuse("the answer \"" + given + "\" is none of " + choices(captions));
        how = "--answer";
        return index;
    }
    if (answers_.yes) {
        how = "--yes";
        return request.defaultButton;
    }
    if (!interactive_) {
        refuse("\"" + request.text + "\" needs an answer: give --yes or --answer N");
        return -1;
    }
    how = "typed";
    out_ << choices(captions) << "\n";
    for (std::string line;;) {
        out_ << "answer: " << std::flush;
        // End of input ends the loop, and the box counts as unanswered.
        if (!std::getline(in_, line)) break;
        // A prompt with one button is confirmed by Enter alone.
        if (captions.size() == 1 && trimmed(line).empty()) return 0;
        const int index = indexOf(line, captions);
        if (index >= 0) return index;
        out_ << "Type a number from 1 to " << captions.size() << ", or a caption.\n";
    }
    refuse("\"" + request.text + "\" was not answered");
    return -1;
}

void TerminalMessages::print(const MessageRequest& request, int answer, const std::string& how) {
    const auto& captions = request.captions;
    // A box counts as asked when it offered a choice or was answered by something other than the
    // default; only then are the answer and its source printed.
    const bool asked = captions.size() > 1 || how != "default";
    if (json_) {
        nlohmann::json line = {{"type", "message"},
                               {"text", request.text},
                               {"title", request.title},
                               {"icon", IconName(request.icon)},
                               {"buttons", captions}};
        if (asked) {
            line["answer"] = captions[static_cast<std::size_t>(answer)];
            line["answered"] = how;
        }
        out_ << line.dump() << "\n" << std::flush;
        return;
    }
    // In text mode, a typed answer is not printed again.
    if (asked && how == "typed") return;  // the terminal already shows the exchange
    out_ << request.text << "\n";
    if (asked) out_ << "  -> " << trimmed(captions[static_cast<std::size_t>(answer)]) << "\n";
    out_ << std::flush;
}

// The button a refused box takes: the one that stops the run where the box has one, so that an
// unanswered question never sends the run down a branch; else the cancel button, else the last.
static int RefusedButton(const MessageRequest& request) {
    for (std::size_t i = 0; i < request.captions.size(); ++i)
        if (sameWord(trimmed(request.captions[i]), "STOP")) return static_cast<int>(i);
    // With no STOP caption and no cancel button, the last button is taken: for captions OK, NG,
    // RETRY that is index 2.
    return request.cancelButton >= 0 ? request.cancelButton : static_cast<int>(request.captions.size()) - 1;
}

int TerminalMessages::show(const MessageRequest& request) {
    // Reading and clearing the flag in one step makes confirmNextBox apply only to the very next
    // box, whether or not that box needed confirming.
    const bool confirm = std::exchange(confirmNext_, false);
    int answer = 0;
    std::string how = "default";
    // A single-button box is shown without asking unless confirmation was requested; a box with no
    // buttons never asks and returns 0.
    if (request.captions.size() > 1 || (confirm && !request.captions.empty())) {
        // The text is printed here only when the answer will be typed, because print skips typed
        // boxes in text mode.
        if (!json_ && interactive_ && answers_.answers.empty() && !answers_.yes) out_ << request.text << "\n";
        answer = choose(request, how);
        if (answer < 0) {
            // Nothing waits for an answer that cannot come.
            how = "refused";
            answer = RefusedButton(request);
        }
    }
    source_ = how;
    print(request, answer, how);
    // The observer sees the answer actually taken, including a refusal button.
    if (observer_) observer_->messageShown(request, answer);
    return answer;
}

std::optional<std::string> TerminalMessages::input(const InputRequest& request) {
    std::optional<std::string> answer;
    // how stays "refused" when no source gives a text, including end of input at the terminal.
    std::string how = "refused";
    if (!answers_.answers.empty()) {
        answer = answers_.answers.front();
        answers_.answers.pop_front();
        how = "--answer";
    } else if (answers_.yes) {
        answer = request.defaultText;
        how = "--yes";
    } else if (interactive_) {
        out_ << request.prompt << "\n> " << std::flush;
        std::string line;
        if (std::getline(in_, line)) {
            answer = line;
            how = "typed";
        }
    }
    if (!answer) refuse("\"" + request.prompt + "\" needs an answer: give --yes or --answer TEXT");
    source_ = how;
    if (json_) {
        nlohmann::json line = {{"type", "input"}, {"prompt", request.prompt}, {"title", request.title}};
        // A refused input is written with a JSON null answer.
        line["answer"] = answer ? nlohmann::json(*answer) : nlohmann::json(nullptr);
        line["answered"] = how;
        out_ << line.dump() << "\n" << std::flush;
    } else if (how != "typed") {
        out_ << request.prompt << "\n  -> " << (answer ? *answer : std::string("(cancelled)")) << "\n"
             << std::flush;
    }
    return answer;
}

}  // namespace tovme
