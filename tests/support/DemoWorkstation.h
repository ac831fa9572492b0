#pragma once

#include "core/link/SimulatedUnit.h"
#include "support/DemoCopy.h"
#include "support/TestWorkstation.h"

namespace tovme::test {

// A test workstation on its own copy of the demo installation, opened as OpenDemoCopy opens it in
// `language`: saved model MZT-KQ40, NTSC, J, with the simulated camcorders on the link.
struct DemoWorkstation {
    explicit DemoWorkstation(Language language = Language::English) {
        t.ws.language = language;
        OpenDemoCopy(t.ws, unit);
    }

    TestWorkstation t;
    SimulatedUnit unit{t.clock};
};

}  // namespace tovme::test
