/*
 * Records each box and input box shown, and answers them from the queues, falling back to
 * defaults.
 */
#include "support/FakeMessages.h"

namespace tovme::test {

int FakeMessages::show(const MessageRequest& request) {
    boxes_.push_back(request);
    if (answers_.empty()) return request.defaultButton;
    const Queued next = answers_.front();
    answers_.pop_front();
    // A raw index is returned as queued, without checking it against the captions.
    if (!next.answer) return next.index;
    // The first button whose standard meaning matches is chosen; a Custom box, like an answer no
    // button gives, gets the default.
    for (int i = 0; i < static_cast<int>(request.captions.size()); ++i)
        if (request.buttons != MsgButtons::Custom && standardAnswer(request.buttons, i) == *next.answer)
            return i;
    return request.defaultButton;
}

std::optional<std::string> FakeMessages::input(const InputRequest& request) {
    inputBoxes_.push_back(request);
    if (inputs_.empty()) return std::nullopt;
    auto next = inputs_.front();
    inputs_.pop_front();
    return next;
}

std::vector<std::string> FakeMessages::texts() const {
    std::vector<std::string> result;
    for (const auto& box : boxes_) result.push_back(box.text);
    return result;
}

// Drops the queued answers as well as the records.
void FakeMessages::clear() {
    answers_.clear();
    inputs_.clear();
    boxes_.clear();
    inputBoxes_.clear();
}

}  // namespace tovme::test
