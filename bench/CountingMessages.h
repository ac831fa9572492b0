#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Messages.h"

namespace tovme::bench {

// Any box but the expected ones would mean the benchmark measured a failure: each is printed and
// counted. A question for a name gets `name` when one is set.
class CountingMessages final : public Messages {
public:
    CountingMessages() = default;
    explicit CountingMessages(std::vector<std::string> expectedTexts) : expected(std::move(expectedTexts)) {}

    int show(const MessageRequest& request) override {
        if (std::find(expected.begin(), expected.end(), request.text) != expected.end()) return 0;
        std::fprintf(stderr, "message: %s\n", request.text.c_str());
        ++count;
        return 0;
    }
    std::optional<std::string> input(const InputRequest&) override { return name; }

    std::vector<std::string> expected;
    std::optional<std::string> name;
    int count = 0;
};

}  // namespace tovme::bench
