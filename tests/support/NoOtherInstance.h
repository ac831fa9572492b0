#pragma once

#include "core/shell/MainMenu.h"

namespace tovme::test {

// No other workstation is running: the single-instance check lets the main menu start.
class NoOtherInstance final : public InstanceCheck {
public:
    bool anotherInstanceRunning() override { return false; }
};

}  // namespace tovme::test
