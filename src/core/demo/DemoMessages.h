#pragma once

#include "core/shell/Messages.h"

#include <optional>
#include <string>
#include <vector>

namespace tovme {

// Nobody answers while the demo installation is written: every box is kept as a problem (and
// answered with its default button), every question is answered with `inputAnswer` (cancelled
// when there is none).
class DemoMessages final : public Messages {
public:
    int show(const MessageRequest& request) override {
        shown.push_back(request.text);
        return request.defaultButton;
    }
    std::optional<std::string> input(const InputRequest&) override { return inputAnswer; }

    std::vector<std::string> shown;
    std::optional<std::string> inputAnswer;
};

}  // namespace tovme
