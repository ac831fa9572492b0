#pragma once

#include "core/shell/Workstation.h"

namespace tovme {

// The gate in front of the data handling screen: the current model's configuration file must
// exist, be readable and be of the current format. Shows why when it is not and returns false;
// true when the screen may open.
bool OpenDataHandling(Workstation& ws);

}  // namespace tovme
