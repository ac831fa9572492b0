#pragma once

#include <filesystem>

namespace tovme::test {

// The demo installation, made once per test program when first asked for and never changed
// afterwards: tests that work on one copy it into their own folder.
const std::filesystem::path& DemoTemplate();

// Copies the demo installation into `folder` (made when missing; files already there are replaced).
void CopyDemoInstallation(const std::filesystem::path& folder);

}  // namespace tovme::test
