#pragma once

#include "core/autotest/AutoTestFile.h"
#include "core/autotest/AutoTestTables.h"
#include "core/autotest/ModelDataEnv.h"
#include "core/demo/DemoAutoTest.h"
#include "core/link/SimulatedUnit.h"
#include "core/model/ModelPaths.h"
#include "support/DemoCopy.h"
#include "support/TestWorkstation.h"

#include <QString>
#include <QtGlobal>

#include <filesystem>
#include <string>

namespace tovme::test {

inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A copy of the demo installation (saved model MZT-KQ40, NTSC, J) with its simulated camcorders
// on the link, and its auto-test file at hand.
struct AtmBench {
    explicit AtmBench(Language language = Language::English) {
        t.ws.language = language;
        OpenDemoCopy(t.ws, unit);
    }
    std::filesystem::path demoFile() const {
        return DemoAutoTestPath(t.ws.installation().modelRoot(), t.ws.current.model);
    }
    // The demo file opened as the AutoTest screen opens it.
    void openDemo() {
        if (file.open(demoFile()) != AutoTestOpen::Opened) qWarning("the demo auto-test file did not open");
    }
    ModelDataEnv env() { return ModelDataEnvOf(t.ws); }

    TestWorkstation t;
    SimulatedUnit unit{t.clock};
    AutoTestFile file{ModelDataEnvOf(t.ws), ProcessFolder(t.ws.installation().modelRoot())};
};

}  // namespace tovme::test
