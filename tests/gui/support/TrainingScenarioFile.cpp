/*
 * Writes a fixed bilingual training scenario as JSON.
 */
#include "support/TrainingScenarioFile.h"

#include "support/FileText.h"

namespace tovme::test {

void WriteTrainingScenario(const std::filesystem::path& file) {
    // Parent folders come first, so a path in a new folder can be written.
    std::filesystem::create_directories(file.parent_path());
    // A:62 starts at 40, outside the checked range 7C–84, so that range check fails until the byte
    // is changed.
    writeText(file, R"({
  "title": {"en": "Dark picture", "ja": "暗い映像"},
  "briefing": {"en": "The customer says the picture is dark.", "ja": "映像が暗いとの修理依頼です。"},
  "model": "MZT-KQ40",
  "destination": "J",
  "system": "NTSC",
  "camcorder": {"bytes": [{"page": "A", "address": "62", "value": "40"}]},
  "checks": {
    "ranges": [{"page": "A", "address": "62", "low": "7C", "high": "84"}],
    "buttons": [{"kind": "adjustment", "number": 1}],
    "time-limit-minutes": 20
  }
}
)");
}

}  // namespace tovme::test
