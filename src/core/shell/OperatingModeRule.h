#pragma once

#include "core/shell/Workstation.h"

#include <string>

namespace tovme {

// The operating mode the per-user registry store asks for (values Version, Create and EditorFull
// under Software\TovmeW). EditorFull is granted only before start-up has fixed the mode, or when
// the run already started in it; a later request for it gives Lowered (treated like Create), so the
// registry can lower the mode while the program runs but raise it only through a restart.
OperatingMode ReadOperatingMode(const Workstation& ws);

// "Normal", "Create", "EditorFull", or the empty text for Lowered.
std::string OperatingModeText(OperatingMode mode);

// Start-up's decision: the mode for the whole run, EditorFlag when it is EditorFull, and from now
// on the mode is fixed.
void DecideOperatingMode(Workstation& ws);

}  // namespace tovme
