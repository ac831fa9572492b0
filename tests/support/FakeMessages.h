#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Messages.h"

namespace tovme::test {

// Records every box and input box and answers from queues. With an empty queue a box answers
// its default button and an input box is cancelled, so an unexpected box never hangs a test.
class FakeMessages final : public Messages {
public:
    int show(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;

    // Queue answers: a standard answer (mapped to the box's button index) or a raw index.
    void answer(MsgAnswer answer) { answers_.push_back(Queued{answer, -1}); }
    void answerIndex(int index) { answers_.push_back(Queued{std::nullopt, index}); }
    void answerInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

    const std::vector<MessageRequest>& boxes() const { return boxes_; }
    const std::vector<InputRequest>& inputBoxes() const { return inputBoxes_; }
    // The texts of every box shown so far, in order.
    std::vector<std::string> texts() const;
    std::string lastText() const { return boxes_.empty() ? std::string() : boxes_.back().text; }
    void clear();

private:
    struct Queued {
        std::optional<MsgAnswer> answer;
        int index;
    };
    std::deque<Queued> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<MessageRequest> boxes_;
    std::vector<InputRequest> inputBoxes_;
};

}  // namespace tovme::test
