#pragma once

#include <filesystem>

namespace tovme::test {

// A small training scenario for the demo installation's MZT-KQ40 (J, NTSC): A:62 set away from
// its adjusted value; the checks ask for A:62 in 7C–84 and adjustment button 1 run to OK, within
// 20 minutes. Titled "Dark picture" / "暗い映像".
void WriteTrainingScenario(const std::filesystem::path& file);

}  // namespace tovme::test
