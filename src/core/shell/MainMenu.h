#pragma once

#include "core/shell/Workstation.h"

#include <cstdint>
#include <string>

namespace tovme {

// Whether another workstation already runs on this installation.
class InstanceCheck {
public:
    virtual ~InstanceCheck() = default;
    // Lets the check begin ahead of anotherInstanceRunning(), beside other work; by default it
    // waits for that call.
    virtual void beginCheck() {}
    virtual bool anotherInstanceRunning() = 0;
};

// The text shown to a second start of the workstation.
std::string AlreadyRunningText(Language language);

// Loading the main menu: reads Language.dat, refuses a second instance with its message, opens the
// link and takes the saved model as the run's model. False when the program must end.
bool LoadMainMenu(Workstation& ws, InstanceCheck& instance);

// The model line of the menus: the saved model, destination and television system, or the request
// to select a model when none is saved. Reads TovmeW.ini afresh and leaves the run's model as it is.
std::string ModelLine(Workstation& ws);

// The model counts as set once model name, destination and port are all known.
bool ModelIsSet(const Workstation& ws);

// Data Handling and Test Menu without a model: the exclamation box asking for one.
void WarnModelNotSet(Workstation& ws);

// The main menu ends the program: the link is closed and the model is no longer confirmed.
void UnloadMainMenu(Workstation& ws);

// The test menu opens the link for the tests and keeps it open; a unit that does not answer is
// reported (the menu stays usable). Returns the open's result.
std::int16_t LoadTestMenu(Workstation& ws);

}  // namespace tovme
