#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/shell/Messages.h"

namespace tovme::bench {

// Any box would mean the benchmark measured a failure: each is printed and counted.
class CountingMessages final : public Messages {
public:
    int show(const MessageRequest& request) override {
        std::fprintf(stderr, "message: %s\n", request.text.c_str());
        ++count;
        return 0;
    }
    std::optional<std::string> input(const InputRequest&) override { return std::nullopt; }
    int count = 0;
};

}  // namespace tovme::bench
