#include "cli/TerminalMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

namespace tovme {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool sameWord(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A typed or given answer as a button index: "2" is the second button, "ng" the button captioned NG.
int indexOf(const std::string& answer, const std::vector<std::string>& captions) {
    const std::string text = trimmed(answer);
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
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
    if (unanswered_.empty()) unanswered_ = reason;
}

int TerminalMessages::choose(const MessageRequest& request, std::string& how) {
    const auto& captions = request.captions;
    if (!answers_.answers.empty()) {
        const std::string given = answers_.answers.front();
        answers_.answers.pop_front();
        const int index = indexOf(given, captions);
        if (index < 0) refuse("the answer \"" + given + "\" is none of " + choices(captions));
        how = "given";
        return index;
    }
    if (answers_.yes) {
        how = "default";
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
        if (!std::getline(in_, line)) break;
        const int index = indexOf(line, captions);
        if (index >= 0) return index;
        out_ << "Type a number from 1 to " << captions.size() << ", or a caption.\n";
    }
    refuse("\"" + request.text + "\" was not answered");
    return -1;
}

void TerminalMessages::print(const MessageRequest& request, int answer, const std::string& how) {
    const auto& captions = request.captions;
    if (json_) {
        nlohmann::json line = {{"type", "message"},
                               {"text", request.text},
                               {"title", request.title},
                               {"icon", IconName(request.icon)},
                               {"buttons", captions}};
        if (captions.size() > 1) {
            line["answer"] = captions[static_cast<std::size_t>(answer)];
            line["answered"] = how;
        }
        out_ << line.dump() << "\n" << std::flush;
        return;
    }
    if (captions.size() > 1 && how == "typed") return;  // the terminal already shows the exchange
    out_ << request.text << "\n";
    if (captions.size() > 1) out_ << "  -> " << trimmed(captions[static_cast<std::size_t>(answer)]) << "\n";
    out_ << std::flush;
}

int TerminalMessages::show(const MessageRequest& request) {
    if (request.captions.size() <= 1) {
        print(request, 0, {});
        return 0;
    }
    std::string how;
    if (!json_ && interactive_ && answers_.answers.empty() && !answers_.yes) out_ << request.text << "\n";
    int answer = choose(request, how);
    if (answer < 0) {
        // Nothing waits for an answer that cannot come: the box is refused as Escape refuses it.
        how = "refused";
        answer =
            request.cancelButton >= 0 ? request.cancelButton : static_cast<int>(request.captions.size()) - 1;
    }
    print(request, answer, how);
    return answer;
}

std::optional<std::string> TerminalMessages::input(const InputRequest& request) {
    std::optional<std::string> answer;
    std::string how;
    if (!answers_.answers.empty()) {
        answer = answers_.answers.front();
        answers_.answers.pop_front();
        how = "given";
    } else if (answers_.yes) {
        answer = request.defaultText;
        how = "default";
    } else if (interactive_) {
        out_ << request.prompt << "\n> " << std::flush;
        std::string line;
        if (std::getline(in_, line)) answer = line;
        how = "typed";
    }
    if (!answer) refuse("\"" + request.prompt + "\" needs an answer: give --yes or --answer TEXT");
    if (json_) {
        nlohmann::json line = {{"type", "input"}, {"prompt", request.prompt}, {"title", request.title}};
        line["answer"] = answer ? nlohmann::json(*answer) : nlohmann::json(nullptr);
        out_ << line.dump() << "\n" << std::flush;
    } else if (how != "typed") {
        out_ << request.prompt << "\n  -> " << (answer ? *answer : std::string("(cancelled)")) << "\n"
             << std::flush;
    }
    return answer;
}

}  // namespace tovme
