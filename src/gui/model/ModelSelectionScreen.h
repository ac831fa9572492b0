#pragma once

#include "gui/shell/MenuScreens.h"

namespace tovme {

class Workstation;

// Main menu item 0: unloads the selection screen of the last visit, loads a new one and shows it
// modally. Leaving it brings back the menu it was opened from; when there is no model data at all
// that menu is closed, which ends the program.
ScreenOpener ModelSelectionOpener(Workstation& ws);

}  // namespace tovme
