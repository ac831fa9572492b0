#pragma once

#include <deque>
#include <iosfwd>
#include <string>

#include "core/shell/Messages.h"
#include "core/shell/RunObserver.h"

namespace tovme {

// How the questions of a run are answered when nobody sits at the terminal.
struct PromptAnswers {
    bool yes = false;                 // --yes: every box takes its default button, every input its default
    std::deque<std::string> answers;  // --answer: taken in order; a button number (1 = leftmost),
                                      // a caption, or the text of an input
};

// The message service of the command line: every box is printed to standard error (as text, or
// as one JSON object per line), and a box with a choice is answered from the given answers, else
// from the terminal. Without a terminal and without an answer nothing waits: the box is refused.
// A refused box never picks a branch of the run: it takes the button that stops the run where it
// has one ("STOP"), else its cancel button, and the command fails as wrong usage.
class TerminalMessages final : public Messages {
public:
    TerminalMessages(std::ostream& out, std::istream& in, bool interactive, bool json, PromptAnswers answers);

    int show(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;

    // How the last box or input was answered: "typed", "--answer", "--yes", "default" (a box with
    // one button, nobody asked) or "refused".
    std::string answerSource() const override { return source_; }

    // True when a question asked now could get an answer: a terminal, --yes, or an --answer left.
    bool canAnswer() const { return interactive_ || answers_.yes || !answers_.answers.empty(); }
    // The next box with one button is an operator's prompt: it waits to be confirmed like a question.
    void confirmNextBox() { confirmNext_ = true; }
    // Every box shown from now on is also told to `observer` (nullptr: no longer).
    void watch(RunObserver* observer) { observer_ = observer; }

    // A question found no answer (or an answer that fits none of its buttons).
    bool unanswered() const { return !unanswered_.empty(); }
    const std::string& unansweredReason() const { return unanswered_; }
    // The --answer values no question took.
    const std::deque<std::string>& unusedAnswers() const { return answers_.answers; }

private:
    // The answer to a box with `captions`: an index, or -1 when none could be had.
    int choose(const MessageRequest& request, std::string& how);
    void print(const MessageRequest& request, int answer, const std::string& how);
    void refuse(const std::string& reason);

    std::ostream& out_;
    std::istream& in_;
    bool interactive_;
    bool json_;
    PromptAnswers answers_;
    std::string unanswered_;
    std::string source_;
    bool confirmNext_ = false;
    RunObserver* observer_ = nullptr;
};

}  // namespace tovme
