#pragma once

#include "gui/shell/WorkstationOptions.h"

namespace tovme {

class Messages;

// The workstation from its options to the end of the run: start-up, the main menu, and the
// application's event loop until the technician ends the program (or the loop is ended). The
// application must exist. Returns the exit code.
int RunWorkstation(const WorkstationOptions& options, Messages& messages);

}  // namespace tovme
