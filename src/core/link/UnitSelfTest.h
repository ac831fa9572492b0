#pragma once

#include <string>
#include <vector>

namespace tovme {

class Workstation;

// One step of the self-test and what it found.
struct UnitTestStep {
    std::string step;    // "open port 378", "version", "read page 0", "status"
    bool ok = false;
    std::string detail;  // the finding, or the failure code with its text
};

struct UnitSelfTest {
    std::vector<UnitTestStep> steps;
    bool ok() const;
};

// A read-only self-test of the unit on the link, for a maker trying a plugin: open on the current
// port, the firmware version, one page read (page 0), the command interface's status; the link is
// closed afterwards. Nothing is written to the camcorder. Every step runs, whatever the one before
// found.
UnitSelfTest RunUnitSelfTest(Workstation& ws);

}  // namespace tovme
