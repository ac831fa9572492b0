#pragma once

namespace tovme {

struct MenuScreens;
class Workstation;

// Every screen the menus lead to, registered with them: the workstation's whole set of windows.
void RegisterScreens(MenuScreens& screens, Workstation& ws);

}  // namespace tovme
