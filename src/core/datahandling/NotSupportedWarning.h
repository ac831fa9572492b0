#pragma once

#include <chrono>
#include <optional>

namespace tovme {

class Clock;
class Messages;

// The warning for a model whose configuration file cannot be read. Changing model, system and
// destination in one action asks for it several times within moments; it is shown once, and again
// only for a request 300 ms or more after its box was closed.
class NotSupportedWarning {
public:
    static constexpr std::chrono::milliseconds kRearm{300};

    // Shows the exclamation box "This Model is Not Supported, or does not Exist." titled "TovmeW"
    // unless its box is open or was closed less than 300 ms ago. True when it was shown.
    bool show(Messages& messages, const Clock& clock);
    // Forgets that it was shown (the data handling screen loads).
    void reset() { closedAt_.reset(); }

private:
    std::optional<std::chrono::steady_clock::time_point> closedAt_;
    bool open_ = false;
};

}  // namespace tovme
