#pragma once

#include "core/shell/Workstation.h"

namespace tovme {

// A fresh installation of the program has no installation folder yet (or an empty one).
bool IsNewInstallationFolder(const Installation& installation);

// Asks whether to create the demo installation in the new installation folder and creates it.
// True when the folder now holds it; false when the technician declined or it failed (the
// reason shown), and the program ends.
bool OfferDemoInstallation(Workstation& ws);

}  // namespace tovme
