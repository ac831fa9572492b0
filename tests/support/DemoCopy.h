#pragma once

#include <filesystem>

namespace tovme {

class SimulatedUnit;
class Workstation;

}  // namespace tovme

namespace tovme::test {

// The demo installation, never changed: tests that work on one copy it into their own folder. Under
// CTest it is the one made once for the whole run (the folder $TOVME_TEST_DEMO); a test program run
// on its own makes one when first asked for.
const std::filesystem::path& DemoTemplate();

// Copies the demo installation into `folder` (made when missing; files already there are replaced).
void CopyDemoInstallation(const std::filesystem::path& folder);

// The bench most screens are tested on: the demo installation copied to the workstation's root, its
// saved model (MZT-KQ40, NTSC, J) read and its paths applied, and `unit` (the simulated camcorders)
// on the link. The workstation's language is set before, when a test wants another.
void OpenDemoCopy(Workstation& ws, SimulatedUnit& unit);

}  // namespace tovme::test
