#pragma once

#include "core/demo/DemoInstallation.h"
#include "support/TempFolder.h"

#include <QtGlobal>

#include <filesystem>

namespace tovme::test {

// The demo installation, made once per test program: making it syncs every database it writes.
// Tests copy it into their own folder.
inline const std::filesystem::path& DemoTemplate() {
    static TempFolder folder;
    static const bool made = MakeDemoInstallation(folder.path(), false).ok;
    if (!made) qWarning("the demo installation could not be made");
    return folder.path();
}

}  // namespace tovme::test
