#pragma once

#include "core/shell/Workstation.h"
#include "support/FakeClock.h"
#include "support/FakeMessages.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace tovme::test {

// A run-wide state over a fresh installation folder (with its own registry store), the fake
// message service and the fake clock.
struct TestWorkstation {
    TempFolder root;
    FakeMessages messages;
    FakeClock clock;
    Workstation ws{Installation(root.path() / "TovmeW", root.path() / "config" / "registry.ini"), messages,
                   clock};

    TestWorkstation();
    const std::filesystem::path& folder() const { return ws.installation().root(); }

    // The saved model in TovmeW.ini.
    void saveModel(const std::string& model, const std::string& dest, const std::string& tvSystem,
                   const std::string& port);
    // The three registry values that decide the operating mode.
    void setRegistry(const std::string& version, const std::string& create, const std::string& editorFull);
    // Language.dat, byte for byte.
    void writeLanguageFile(const std::string& text);
};

}  // namespace tovme::test
